#pragma once

namespace mirevo {

// Written as the doubles the formulas were tuned with; every use keeps its own order of
// evaluation (x / kTwoPi stays a division).
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kFourPi = 12.566370614359172;

}  // namespace mirevo
