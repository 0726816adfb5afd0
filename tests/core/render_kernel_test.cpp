#include <array>
#include <cctype>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/patterncatalogue.h"
#include "core/model/patternsettings.h"
#include "core/render/bitmap.h"
#include "core/render/patternfunctions.h"
#include "core/render/perlinnoise.h"
#include "core/render/pixelkernel.h"
#include "core/render/pixelpipeline.h"
#include "core/render/renderer.h"

using namespace mirevo;

namespace {
using Bytes = std::array<uint8_t, 18>;

std::vector<uint8_t> render(const Bytes& bytes, uint64_t w, uint64_t h, PixelKernel kernel,
                            bool grayscale = false) {
    PatternSettings s(std::make_shared<PatternCatalogue>());
    for (int i = 0; i < PatternSettings::kNumSettings; ++i) s.setting(i)->setByteValue(bytes[i]);
    Renderer driver;
    driver.setThreadCount(1);
    driver.setKernel(kernel);
    driver.loadSettings(s, grayscale);
    Bitmap bitmap(w, h);
    EXPECT_TRUE(driver.render(bitmap));
    return std::vector<uint8_t>(bitmap.data(), bitmap.data() + bitmap.byteCount());
}

std::string describe(const Bytes& b, uint64_t w, uint64_t h) {
    std::string s = std::to_string(w) + "x" + std::to_string(h) + " bytes";
    for (uint8_t v : b) s += " " + std::to_string(v);
    return s;
}

TEST(RenderKernel, TheMachineHasVectorKernelsAndTheyAreNamed) {
    const std::vector<PixelKernel> all = PixelKernel::all();
#ifdef MIREVO_SCALAR_KERNEL_ONLY
    // A build without the vector kernels (the web build's configuration) has the walk alone.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_TRUE(all.front().isScalar());
    EXPECT_EQ(PixelKernel::best(), PixelKernel::scalar());
    EXPECT_EQ(PixelKernel::named("SIMD"), PixelKernel::scalar());
    EXPECT_FALSE(PixelKernel::named("avx2"));
    GTEST_SKIP() << "this build has no vector kernels";
#endif
    ASSERT_GE(all.size(), 2u);  // the scalar walk and at least the fallback vector target
    EXPECT_TRUE(all.front().isScalar());
    // The best is the widest, unless only the emulating targets are there, or NEON, which is
    // chosen by name only.
    const std::string widest = all[1].name();
    if (widest == "SSSE3" || widest == "ONE_LANE" || widest == "NEON")
        EXPECT_EQ(PixelKernel::best(), PixelKernel::scalar());
    else
        EXPECT_EQ(PixelKernel::best(), all[1]);
    for (size_t i = 1; i < all.size(); ++i) {
        EXPECT_FALSE(all[i].isScalar());
        const std::optional<PixelKernel> byName = PixelKernel::named(all[i].name());
        ASSERT_TRUE(byName) << all[i].name();
        EXPECT_EQ(*byName, all[i]);
        std::string lower = all[i].name();
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(PixelKernel::named(lower), all[i]) << lower;
    }
    EXPECT_EQ(PixelKernel::named("scalar"), PixelKernel::scalar());
    EXPECT_EQ(PixelKernel::named("SIMD"), PixelKernel::best());
    for (const char* unknown : {"", "avx", "scalar2", "neon-ish"})
        EXPECT_FALSE(PixelKernel::named(unknown)) << unknown;
}

// Thousands of random settings, bytes beyond the named values included, on small odd sizes so
// that rows end in every lane position and the one-pixel-wide cases are there. Each vector
// kernel must give the scalar walk's bytes exactly.
TEST(RenderKernel, EveryVectorKernelGivesTheScalarBytesOnRandomPatterns) {
#ifdef MIREVO_SCALAR_KERNEL_ONLY
    GTEST_SKIP() << "this build has no vector kernels";
#endif
    std::mt19937 engine(20261218);
    const auto below = [&](uint32_t n) { return uint32_t(engine() % n); };
    const std::vector<PixelKernel> kernels = PixelKernel::all();
    int compared = 0;
    for (int k = 0; k < 2500; ++k) {
        Bytes b;
        for (uint8_t& v : b) v = uint8_t(below(256));
        b[0] = uint8_t(below(8) == 0 ? below(256) : below(65));  // mostly the catalogue
        if (below(2)) b[7] = 127;                                // swirl at rest
        if (below(2)) b[6] = 0;                                  // no lens bulge
        if (below(3) == 0) b[5] = 0;                             // no ripple
        if (below(3) == 0) b[4] = 0;                             // no waffle
        if (below(3) == 0) b[15] = 0;                            // no border
        if (below(4) == 0) b[13] = uint8_t(below(4));            // few tiles
        const uint64_t w = 1 + below(29), h = 1 + below(9);
        const bool grey = below(10) == 0;
        const std::vector<uint8_t> reference = render(b, w, h, PixelKernel::scalar(), grey);
        for (size_t i = 1; i < kernels.size(); ++i) {
            ASSERT_EQ(render(b, w, h, kernels[i], grey), reference)
                << kernels[i].name() << " " << describe(b, w, h) << (grey ? " grey" : "");
            ++compared;
        }
    }
    EXPECT_EQ(compared, 2500 * int(kernels.size() - 1));
}

// A span may start at any column of a region: each lane's x must be the serial walk's.
TEST(RenderKernel, RegionsStartingAtAnyColumnMatchTheScalarWhole) {
    const Bytes bytes = {17, 5, 180, 77, 9, 3, 90, 200, 7, 40, 170, 1, 7, 1, 128, 100, 60, 1};
    const uint64_t W = 67, H = 5;
    const std::vector<uint8_t> whole = render(bytes, W, H, PixelKernel::scalar());
    PatternSettings s(std::make_shared<PatternCatalogue>());
    for (int i = 0; i < PatternSettings::kNumSettings; ++i) s.setting(i)->setByteValue(bytes[i]);
    for (const PixelKernel& kernel : PixelKernel::all())
        for (uint64_t x = 0; x < 9; ++x)
            for (uint64_t w : {uint64_t(1), uint64_t(3), uint64_t(58 - x)}) {
                Renderer driver;
                driver.setKernel(kernel);
                driver.loadSettings(s, false);
                std::vector<uint8_t> out(4 * w * H);
                ASSERT_TRUE(driver.renderRegion(out.data(), 4 * w, {W, H, x, 0, w, H}));
                for (uint64_t y = 0; y < H; ++y)
                    ASSERT_EQ(
                        std::memcmp(out.data() + 4 * w * y, whole.data() + 4 * (W * y + x), 4 * w),
                        0)
                        << kernel.name() << " x " << x << " w " << w << " row " << y;
            }
}

// A regrouped sum in a vector formula moves the last bits of a value and seldom a byte, so the
// doubles themselves are compared: the pattern value, the waffle term and the shaped value and
// alpha of every pixel, bit for bit, for every function under random parameters.
TEST(RenderKernel, VectorDoublesAreTheScalarDoublesBitForBit) {
    const PerlinNoise perlin(173);
    std::mt19937 engine(4242);
    const auto unit = [&] { return double(engine() % 1000001) / 1000000.0; };
    const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    constexpr uint64_t kW = 24, kH = 11;  // a whole number of vectors of every width
    const std::vector<PixelKernel> kernels = PixelKernel::all();
    for (int32_t id = -1; id <= 65; ++id)
        for (int round = 0; round < 6; ++round) {
            RenderParams p;
            p.equationID = id;
            p.zoomStep = engine() % 40;
            p.amplitude = unit();
            p.sliceHeight = unit();
            p.waffleValue = round % 3 == 0 ? 0 : engine() % 256;
            p.rippleStep = engine() % 8;
            p.lensBulge = round % 2 == 0 ? 0.0 : unit();
            p.swirl = round % 2 == 0 ? 0.0 : unit() * 2.0 - 1.0;
            p.colorStyle = ColoringStyle(engine() % 10);
            p.lightHue = unit();
            p.darkHue = unit();
            p.transparencyStyle = Transparency(engine() % 6);
            p.symmetryMode = Symmetry(engine() % 10);
            p.tileUpCount = 1 + engine() % 4;
            p.cropInsetPercent = unit() * 20.0;
            p.borderInset = round % 3 == 1 ? 0.0 : unit();
            p.borderFeathering = unit();
            p.borderShape = BorderShape(engine() % 4);
            const PixelPipeline scalar(p, true, kW, kH, &perlin, PixelKernel::scalar());
            for (size_t k = 1; k < kernels.size(); ++k) {
                const PixelPipeline vector(p, true, kW, kH, &perlin, kernels[k]);
                std::vector<double> values(4 * kW);
                for (uint64_t y = 0; y < kH; ++y) {
                    kernels[k].values()(vector, values.data(), y, 0, kW);
                    for (uint64_t x = 0; x < kW; ++x) {
                        const PatternInputs in = scalar.patternInputs(double(x), double(y));
                        const double f = PatternFunctions::patternValue(id, in);
                        const auto va = scalar.shapeValue(f, in.Wf, double(x), double(y));
                        const double want[4] = {f, in.Wf, va.first, va.second};
                        for (int j = 0; j < 4; ++j)
                            ASSERT_TRUE(same(values[4 * x + j], want[j]))
                                << kernels[k].name() << " ID " << id << " round " << round << " at "
                                << x << "," << y << " value " << j << ": " << values[4 * x + j]
                                << " vs " << want[j];
                    }
                }
            }
        }
}

}  // namespace
