#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/patterncatalogue.h"
#include "core/model/patternsettings.h"
#include "core/render/bitmap.h"
#include "core/render/renderer.h"
#include "core/render/supersampler.h"

using namespace mirevo;

namespace {

void fill(Bitmap& b, const std::vector<uint32_t>& pixels) {
    for (uint64_t y = 0; y < b.height(); ++y)
        for (uint64_t x = 0; x < b.width(); ++x) b.writePixel(pixels[y * b.width() + x], x, y);
}

uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return r | g << 8 | b << 16 | a << 24;
}

// Many fine rings and ripples: detail far below one pixel of a 64-pixel thumbnail.
PatternSettings fineSettings() {
    PatternSettings s(std::make_shared<PatternCatalogue>());
    const std::array<uint8_t, 18> bytes = {20, 15, 255, 128, 0, 15, 200, 200, 2,
                                           40, 170, 0,   0,   0, 0,  0,   0,   0};
    for (int i = 0; i < PatternSettings::kNumSettings; ++i) s.setting(i)->setByteValue(bytes[i]);
    return s;
}

// Mean absolute difference of the colour bytes.
double distance(const Bitmap& a, const Bitmap& b) {
    double sum = 0;
    for (uint64_t i = 0; i < a.byteCount(); ++i) sum += std::abs(int(a.data()[i]) - int(b.data()[i]));
    return sum / double(a.byteCount());
}

}  // namespace

// A 4 x 2 picture into 2 x 1: each block's bytes averaged, halves rounded up, and transparent
// samples counting as nothing rather than as black or white.
TEST(Supersampler, AveragesEachBlockOfPremultipliedBytes) {
    Bitmap large(4, 2), small(2, 1);
    fill(large, {rgba(0, 1, 255, 255), rgba(0, 1, 255, 255), rgba(200, 0, 0, 200), rgba(0, 0, 0, 0),
                 rgba(1, 1, 255, 255), rgba(1, 0, 255, 255), rgba(0, 0, 0, 0), rgba(0, 0, 0, 0)});
    ASSERT_TRUE(Supersampler::downsample(large, small, 2));
    EXPECT_EQ(small.pixel(0, 0), rgba(1, 1, 255, 255));  // 2/4 rounds up, 3/4 to 1
    EXPECT_EQ(small.pixel(1, 0), rgba(50, 0, 0, 50));    // a quarter covered: a quarter as strong
}

TEST(Supersampler, RefusesSidesThatDoNotMatch) {
    Bitmap large(8, 8), wrong(3, 4);
    wrong.writePixel(rgba(1, 2, 3, 4), 0, 0);
    EXPECT_FALSE(Supersampler::downsample(large, wrong, 2));
    EXPECT_FALSE(Supersampler::downsample(large, wrong, 0));
    EXPECT_EQ(wrong.pixel(0, 0), rgba(1, 2, 3, 4));
}

// The thumbnail is much nearer to the pattern seen from afar (a 16-times render averaged down)
// than one sample a pixel is, and the same every time.
TEST(Supersampler, ThumbnailLooksLikeThePatternAndRepeats) {
    Renderer driver;
    driver.loadSettings(fineSettings(), false);
    Bitmap reference(64, 64), pointSampled(64, 64), thumbnail(64, 64), again(64, 64);
    ASSERT_TRUE(Supersampler::render(driver, reference, 16));
    ASSERT_TRUE(driver.render(pointSampled));
    ASSERT_TRUE(Supersampler::render(driver, thumbnail));
    ASSERT_TRUE(Supersampler::render(driver, again));
    const double sampled = distance(pointSampled, reference);
    const double supersampled = distance(thumbnail, reference);
    EXPECT_GT(sampled, 3 * supersampled) << sampled << " vs " << supersampled;
    EXPECT_EQ(distance(thumbnail, again), 0.0);
}

// Factor 1, or a picture whose large render would pass the largest side, renders directly.
TEST(Supersampler, FallsBackToTheDirectRender) {
    Renderer driver;
    driver.loadSettings(fineSettings(), false);
    Bitmap direct(40, 30), one(40, 30);
    ASSERT_TRUE(driver.render(direct));
    ASSERT_TRUE(Supersampler::render(driver, one, 1));
    EXPECT_EQ(distance(direct, one), 0.0);

    Bitmap wide(3000, 1), wideDirect(3000, 1);
    ASSERT_TRUE(driver.render(wideDirect));
    ASSERT_TRUE(Supersampler::render(driver, wide, 4));
    EXPECT_EQ(distance(wide, wideDirect), 0.0);
}

TEST(Supersampler, CancelledRenderLeavesTheThumbnailAlone) {
    Renderer driver;
    driver.loadSettings(fineSettings(), false);
    Bitmap small(16, 16);
    driver.cancel();
    EXPECT_FALSE(Supersampler::render(driver, small));
    EXPECT_EQ(small.pixel(5, 5), rgba(255, 255, 255, 255));
}
