/*
 * Holds the seeded noise field and the table-driven sine and cosine to pinned values and to
 * properties that must hold at their edges. The noise tests first fix the permutation table for
 * given seeds, then sample noiseX at whole, negative and widely spread coordinates. The
 * trigonometry tests compare the look-up with known sines, unusable arguments and a freshly built
 * table. Each test makes its own PerlinNoise, so their order does not matter.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "core/render/fasttrig.h"
#include "core/render/perlinnoise.h"

using namespace mirevo;

namespace {

TEST(RenderNoise, Seed173PermutationRows) {
    const PerlinNoise noise(173);
    const auto& p = noise.permutation();
    const std::vector<std::pair<int, std::vector<int32_t>>> rows = {
        {0, {162, 200, 183, 21, 135, 203, 27, 111, 251, 91, 191, 109, 254, 161, 168, 11}},
        {16, {9, 134, 49, 156, 90, 234, 228, 81, 2, 130, 103, 139, 157, 167, 220, 58}},
        {240, {141, 149, 7, 171, 184, 117, 225, 120, 41, 8, 140, 50, 101, 124, 188, 223}},
    };
    for (const auto& [start, values] : rows)
        for (size_t k = 0; k < values.size(); ++k)
            EXPECT_EQ(p[start + k], values[k]) << "entry " << start + k;
    // The second half repeats the first, so an index of 256 to 511 reads the same entry as that
    // index less 256.
    for (int i = 0; i < 256; ++i) EXPECT_EQ(p[i + 256], p[i]);
    std::vector<int32_t> sorted(p.begin(), p.begin() + 256);
    std::sort(sorted.begin(), sorted.end());
    // Once sorted, a permutation of 0 to 255 has entry i equal to i; a single duplicate or gap
    // breaks this.
    for (int i = 0; i < 256; ++i) ASSERT_EQ(sorted[i], i);
}

TEST(RenderNoise, SeedsThatStartTheEngineAtOneAgree) {
    // The standard minstd engines reduce a seed modulo 2147483647 and replace a zero result by 1,
    // so 0, 1 and 2147483647 all begin the same sequence.
    EXPECT_EQ(PerlinNoise(0).permutation(), PerlinNoise(2147483647u).permutation());
    EXPECT_EQ(PerlinNoise(0).permutation(), PerlinNoise(1).permutation());
    EXPECT_NE(PerlinNoise(173).permutation(), PerlinNoise(174).permutation());
}

TEST(RenderNoise, ReferencePermutation) {
    const PerlinNoise noise;
    const auto& p = noise.permutation();
    const int32_t start[] = {151, 160, 137, 91, 90, 15};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(p[i], start[i]);
    EXPECT_EQ(p[255], 180);
    std::vector<int32_t> sorted(p.begin(), p.begin() + 256);
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 256; ++i) ASSERT_EQ(sorted[i], i);
}

TEST(RenderNoise, LatticePointsGiveOneHalf) {
    const PerlinNoise noise(173);
    const double points[][3] = {{0, 0, 0}, {-3, 7, 2}, {255, 256, -1}, {1000, -1000, 5}};
    // At whole coordinates the offsets to the lattice point are zero, so the gradients add nothing
    // and the result is exactly the middle value.
    for (const auto& q : points) EXPECT_EQ(noise.noiseX(q[0], q[1], q[2]), 0.5);
}

TEST(RenderNoise, NegativeCoordinatesUseFloor) {
    // x = -0.25 lies in cell 255 at fraction 0.75, the same as x = 255.75.
    const PerlinNoise noise(173);
    EXPECT_EQ(noise.noiseX(-0.25, 0.3, 0.6), noise.noiseX(255.75, 0.3, 0.6));
    // The floor of -1.5 is -2, which wraps to cell 254 at fraction 0.5, as 254.5 does. Both
    // numbers are exact in binary, so equality is exact.
    EXPECT_EQ(noise.noiseX(0.4, -1.5, 0.2), noise.noiseX(0.4, 254.5, 0.2));
    // Truncation would land in cell 0 at fraction 0.25 instead.
    EXPECT_NE(noise.noiseX(-0.25, 0.3, 0.6), noise.noiseX(0.25, 0.3, 0.6));
}

TEST(RenderNoise, ValuesSpreadAroundOneHalf) {
    const PerlinNoise noise(173);
    double lo = 1.0, hi = 0.0;
    for (int i = 0; i < 2000; ++i) {
        // x runs to about 273.9 and so passes the 256-cell period, while y starts below zero.
        const double v = noise.noiseX(i * 0.137, i * 0.071 - 3.0, i * 0.013);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        ASSERT_GT(v, -0.6);
        ASSERT_LT(v, 1.6);
    }
    EXPECT_LT(lo, 0.2);
    EXPECT_GT(hi, 0.8);
}

TEST(RenderFastTrig, TelltaleValues) {
    const double kPi = 3.141592653589793;
    EXPECT_EQ(FastSin(0.0), 0.0);
    EXPECT_EQ(FastCos(0.0), 1.0);
    EXPECT_LT(FastSin(kPi / 2), 1.0);
    EXPECT_GT(FastSin(kPi / 2), 0.99);
    EXPECT_GT(FastSin(-kPi / 2), -1.0);
    EXPECT_LT(FastSin(-kPi / 2), -0.99);
    // Just below a whole turn the look-up ends on entry 511, not 512.
    const double t511 = fastTrigTables().sinTable[511];
    EXPECT_NEAR(t511, -0.01227, 1e-4);
    EXPECT_NEAR(FastSin(std::nextafter(6.283185307179586, 0.0)), t511, 1e-12);
    // Runs slightly slow against the true sine.
    EXPECT_NEAR(FastSin(1.0), std::sin(1.0 * 511.0 / 512.0), 1e-4);
    // The look-up is only roughly odd, hence a tolerance far wider than the one above.
    EXPECT_NEAR(FastSin(-1.0), -FastSin(1.0), 0.02);
}

TEST(RenderFastTrig, NotANumberAndHugeGiveZero) {
    // 1e12 radians is about 1.6e11 turns, beyond a 32-bit integer. The cosine gives 0 here too,
    // not 1.
    const double cases[] = {std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(), 1e12, -1e12};
    for (double x : cases) {
        EXPECT_EQ(FastSin(x), 0.0) << x;
        EXPECT_EQ(FastCos(x), 0.0) << x;
    }
    // Still inside the 32-bit range: an ordinary value.
    EXPECT_NE(FastCos(6.283185307179586 * 1e6 + 0.5), 0.0);
}

TEST(RenderFastTrig, WrittenOutTablesAreTheSineAndCosine) {
    // The written-out entries are the reference; a platform sine may differ in the last place.
    const auto& t = fastTrigTables();
    const FastTrigTables computed = buildFastTrigTables();
    for (int i = 0; i < FastTrigTables::kEntries; ++i) {
        for (auto [baked, fresh] : {std::pair{t.sinTable[i], computed.sinTable[i]},
                                    std::pair{t.cosTable[i], computed.cosTable[i]}}) {
            // The allowance is one step of the freshly computed value, so it shrinks with entries
            // near zero.
            const double ulp = std::nextafter(std::fabs(fresh), INFINITY) - std::fabs(fresh);
            ASSERT_LE(std::fabs(baked - fresh), ulp) << "entry " << i;
        }
    }
    EXPECT_EQ(t.sinTable[0], 0.0);
    EXPECT_EQ(t.cosTable[0], 1.0);
    EXPECT_EQ(t.sinTable[128], 1.0);
}

}  // namespace
