#pragma once
#include <cmath>
#include <cstdint>

#include "core/render/mathconstants.h"

namespace mirevo {

// Tabulated sine and cosine used by every per-pixel formula. The look-up scales a turn by 511
// over a 513-entry table stepped by 1/512 turn, so FastSin(x) runs slightly slow against sin(x);
// patterns depend on these exact values.
struct FastTrigTables {
    static constexpr int kEntries = 513;
    double sinTable[kEntries];
    double cosTable[kEntries];
};

// Entry i is sin (cos) of (i * 2pi) * 0.001953125. The entries are written out, so they are
// ready before any code runs, need no check on the per-pixel path, and stay the same whatever
// the platform's own sine does in the last place.
extern const FastTrigTables gFastTrigTables;
inline const FastTrigTables& fastTrigTables() { return gFastTrigTables; }

// The same tables computed with the platform's sine and cosine.
FastTrigTables buildFastTrigTables();

inline double fastTrigLookup(const double* table, double x) {
    double t = x / kTwoPi;
    if (t >= 0.0) {
        if (!(t < 2147483648.0)) return 0.0;  // would not fit the 32-bit whole part
        const int32_t k = static_cast<int32_t>(t);
        t = t - k;
    } else {
        const double tm1 = t - 1.0;
        if (!(tm1 > -2147483649.0)) return 0.0;  // too large, or not a number
        const int32_t k = static_cast<int32_t>(tm1);
        t = std::fabs(t - k);
    }
    if (t < 0.0 || t > 1.0) return 0.0;
    const double u = t * 511.0;
    const int32_t i = static_cast<int32_t>(u);
    const double f = u - i;
    return (1.0 - f) * table[i] + f * table[i + 1];
}

inline double FastSin(double x) { return fastTrigLookup(fastTrigTables().sinTable, x); }
inline double FastCos(double x) { return fastTrigLookup(fastTrigTables().cosTable, x); }

}  // namespace mirevo
