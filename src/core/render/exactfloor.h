#pragma once
#include <cmath>
#include <cstdint>

namespace mirevo {

// std::floor without the library call, giving the same double for every input: below 2^52 in
// magnitude the truncation through int64 is exact and the sign of -0.0 is kept; larger values,
// infinities and NaN are left to std::floor.
inline double exactFloor(double a) {
    if (!(std::fabs(a) < 4503599627370496.0)) return std::floor(a);
    double t = static_cast<double>(static_cast<int64_t>(a));
    if (t > a) t = t - 1.0;
    return std::copysign(t, a);
}

}  // namespace mirevo
