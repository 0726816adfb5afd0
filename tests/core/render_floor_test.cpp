/*
 * Checks that the project's own floor gives the same bits as std::floor, first on chosen edge
 * values and then on many random ones.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "core/render/exactfloor.h"

using namespace mirevo;

namespace {
// Comparing bytes tells -0.0 from 0.0, which == would treat as equal.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

TEST(ExactFloor, GivesStdFloorsBitsEverywhere) {
    // From here on doubles are at least 1 apart, so each is already whole. Just below, big - 0.5
    // still has a fraction.
    const double big = 4503599627370496.0;  // 2^52, where the fast path ends
    const double inf = std::numeric_limits<double>::infinity();
    // 9.3e18 is beyond a signed 64-bit integer, where a floor made by a plain cast would fail.
    const double cases[] = {0.0,
                            -0.0,
                            0.5,
                            -0.5,
                            1.0,
                            -1.0,
                            1e-310,
                            -1e-310,
                            -1e-300,
                            std::nextafter(1.0, 0.0),
                            std::nextafter(-1.0, 0.0),
                            2.5,
                            -2.5,
                            big - 0.5,
                            -(big - 0.5),
                            big,
                            -big,
                            big + 1.0,
                            -(big + 1.0),
                            1e300,
                            -1e300,
                            9.3e18,
                            -9.3e18,
                            inf,
                            -inf,
                            std::numeric_limits<double>::quiet_NaN()};
    for (double a : cases) {
        // NaNs may differ in their bits, so two NaNs count as a match.
        const bool bothNaN = std::isnan(a) && std::isnan(exactFloor(a));
        EXPECT_TRUE(sameBits(exactFloor(a), std::floor(a)) || bothNaN) << a;
    }
    // The fixed seed repeats the same values on each run.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> spread(-1e6, 1e6);
    for (int i = 0; i < 100000; ++i) {
        const double a = spread(random);
        ASSERT_TRUE(sameBits(exactFloor(a), std::floor(a))) << a;
    }
}
