#pragma once
#include <cmath>

namespace mirevo {

// A colour as four doubles in 0..1.
struct Rgba {
    double r = 0.0, g = 0.0, b = 0.0, a = 1.0;
    bool operator==(const Rgba&) const = default;
};

// The standard sector HSV-to-RGB conversion, hue in turns (1.0 is the same as 0.0). Our own, so
// the pattern colours are exact doubles on every machine.
inline Rgba hsvToRgb(double h, double s, double v, double a = 1.0) {
    if (h < 0.0 || h >= 1.0) h = h - std::floor(h);
    double h6 = h * 6.0;
    if (h6 >= 6.0) h6 = 0.0;
    const int sector = static_cast<int>(h6);
    const double f = h6 - sector;
    const double p = v * (1.0 - s);
    const double q = v * (1.0 - s * f);
    const double t = v * (1.0 - s * (1.0 - f));
    switch (sector) {
        case 0:
            return {v, t, p, a};
        case 1:
            return {q, v, p, a};
        case 2:
            return {p, v, t, a};
        case 3:
            return {p, q, v, a};
        case 4:
            return {t, p, v, a};
        default:
            return {v, p, q, a};
    }
}

}  // namespace mirevo
