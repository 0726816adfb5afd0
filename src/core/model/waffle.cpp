/*
 * Splits a byte above 0 into a group of four, which sets the scale, and a place in that group,
 * which sets turn and line.
 */
#include "core/model/waffle.h"

namespace mirevo {

namespace Waffle {

bool isRotated(uint8_t w) { return (w & 1u) != 0; }

uint8_t modIndex(uint8_t w) { return w == 0 ? 0 : static_cast<uint8_t>((w - 1) & 3); }

double rotation(uint8_t w) { return isRotated(w) ? 0.7853981633974483 : 0.0; }

// Bytes 1..4 give 1, 5..8 give 2, 9..12 give 4, up to 18 for 37..40. For byte 7, (10 >> 1) - 2 is
// 3, and clearing the low bit makes it 2.
uint8_t scaleIndex(uint8_t w) {
    if (w == 0) return 0;
    if (w < 5) return 1;
    return static_cast<uint8_t>((((w + 3) >> 1) - 2) & ~1);
}

double scale(uint8_t w) {
    double s = scaleIndex(w);
    // A turned grid spans the diagonal: shrink it so its cells keep their size.
    if (isRotated(w)) s = s / 1.4142135623730951;
    return s;
}

double thickness(uint8_t w) { return modIndex(w) < 2 ? 0.0 : 0.5; }

std::string description(uint8_t w) {
    if (w == 0) return "off";
    const uint8_t m = modIndex(w);
    return std::to_string(scaleIndex(w)) + "x-" + (m & 1 ? "0d" : "45d") + "-" +
           (m < 2 ? "Thk" : "Thn");
}

std::vector<std::string> valueNames() {
    std::vector<std::string> names;
    for (int w = 0; w <= 40; ++w) names.push_back(description(uint8_t(w)));
    return names;
}

}  // namespace Waffle

}  // namespace mirevo
