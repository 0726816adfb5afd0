/*
 * Keeps a setting's value as one byte and converts it to and from a 0..1 number and to display
 * text. setNormedValue writes the byte; normedValue and displayValue derive their results from it
 * on each call. Discrete settings treat it as a step number, the others as a fraction of 255.
 */
#include "core/model/setting.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace mirevo {

namespace {
// Truncation toward zero into int32, saturating where the language leaves it undefined.
int32_t truncToInt32(double x) {
    // NaN goes first: both comparisons below are false for it, so it would reach the cast, which
    // is undefined for NaN.
    if (std::isnan(x)) return 0;
    if (x <= -2147483648.0) return INT32_MIN;
    if (x >= 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(x);
}
}  // namespace

Setting::Setting(int32_t index, std::string idName, std::string assetName, std::string displayName,
                 SettingStyle style, uint64_t stepCount,
                 std::optional<std::vector<std::string>> valueNames, double displayMin,
                 double displayMax, uint8_t defaultByte)
    : byteValue_(defaultByte),
      defaultByte_(defaultByte),
      index_(index),
      style_(style),
      idName_(std::move(idName)),
      assetName_(std::move(assetName)),
      displayName_(std::move(displayName)),
      stepCount_(stepCount),
      valueNames_(std::move(valueNames)),
      displayMin_(displayMin),
      displayMax_(displayMax) {}

double Setting::normedValue() const {
    const uint8_t b = byteValue_;
    if (isDiscrete()) {
        if (stepCount_ < 2) return 0.0;  // a malformed item has no range to spread over
        const uint64_t last = stepCount_ - 1;
        // A byte past the last step reads as the last one. With 5 steps, byte 2 gives 2/4 = 0.5
        // and byte 9 gives 4/4 = 1.
        const uint64_t step = b < last ? b : last;
        return static_cast<double>(step) / static_cast<double>(last);
    }
    double n = b / 255.0;
    // No byte is exactly half of 255: 127 gives 0.498 and 128 gives 0.502. The snap lets a centred
    // setting read exactly 0.5.
    if (style_ == SettingStyle::FloatCenterRange && std::fabs(n - 0.5) < kCenterTolerance) n = 0.5;
    return n;
}

void Setting::setNormedValue(double value) {
    if (isDiscrete()) {
        // Scales by the count, not the last step, so the steps get equal shares of 0..1. With 5
        // steps, 0.5 gives 2.5 and stores 2; 1.0 gives 5 and is limited to 4.
        const int32_t t = truncToInt32(static_cast<double>(stepCount_) * value);
        const uint8_t low = static_cast<uint8_t>(static_cast<uint32_t>(t) & 0xFFu);
        byteValue_ = stepCount_ > low ? low : static_cast<uint8_t>((stepCount_ - 1) & 0xFFu);
        return;
    }
    // The cast below is undefined far outside the byte's range, so the value is limited first and
    // NaN becomes 0.
    if (std::isnan(value) || value < 0.0) value = 0.0;
    if (value > 1.0) value = 1.0;
    byteValue_ = static_cast<uint8_t>(value * 255.0);
}

std::string Setting::displayValue() const {
    char buf[64];
    switch (style_) {
        case SettingStyle::FloatRange:
        case SettingStyle::FloatCenterRange: {
            const double n = normedValue();
            const double value = (displayMax_ - displayMin_) * n + displayMin_;
#if defined(__cpp_lib_to_chars)
            // to_chars keeps the decimal point whatever locale the application runs in.
            auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
            std::string text(buf, res.ptr);
#else
            // The web build's library has no floating-point to_chars; it never leaves the C
            // locale, and its printf rounds the exact value as to_chars does.
            std::snprintf(buf, sizeof buf, "%.2f", value);
            std::string text(buf);
#endif
            // A tiny negative such as -0.001 rounds to a zero that keeps its minus sign.
            if (text == "-0.00") text = "0.00";
            return text;
        }
        case SettingStyle::ColorRange: {
            const int k = static_cast<int>(normedValue() * 98.0 + 1.0);
            std::snprintf(buf, sizeof buf, "%2d", k);
            return buf;
        }
        default: {
            const uint8_t b = byteValue_;
            if (valueNames_) {
                if (b < valueNames_->size()) return (*valueNames_)[b];
                std::snprintf(buf, sizeof buf, "?name_%02d?", b);
                return buf;
            }
            std::snprintf(buf, sizeof buf, "%d", b);
            return buf;
        }
    }
}

}  // namespace mirevo
