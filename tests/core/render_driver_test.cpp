/*
 * Drives the renderer from outside and compares its pixels byte by byte: across kernels and thread
 * counts, parts against whole pictures, and after cancelled, repeated and simultaneous renders.
 * The helpers turn 18 setting bytes into settings, load them into a new renderer and return the
 * pixels of one picture. Such a picture usually serves as the reference for a second render of the
 * same bytes, so recorded hashes are needed only by the golden tests. Those build on the common
 * fixture, which resets the preference store around each test, and run once per kernel.
 */
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/patterncatalogue.h"
#include "core/model/patternsettings.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"
#include "core/render/bitmap.h"
#include "core/render/pixelkernel.h"
#include "core/render/renderer.h"

using namespace mirevo;

namespace mirevo {
// Test names and messages show the kernel's name.
void PrintTo(const PixelKernel& kernel, std::ostream* os) { *os << kernel.name(); }
}  // namespace mirevo

namespace {
using Bytes = std::array<uint8_t, 18>;

// The position in the array is the index of the setting, so byte 0 picks the pattern function and
// byte 11 the transparency that one test below sets to opaque.
PatternSettings settingsWithBytes(const Bytes& bytes) {
    PatternSettings s(std::make_shared<PatternCatalogue>());
    for (int i = 0; i < PatternSettings::kNumSettings; ++i) s.setting(i)->setByteValue(bytes[i]);
    return s;
}

// Each call uses a new renderer, so no loaded settings, pending cancel or callback can pass from
// one reference picture to the next.
std::vector<uint8_t> render(const Bytes& bytes, uint64_t w, uint64_t h, int threads = 0,
                            bool grayscale = false, PixelKernel kernel = PixelKernel::best()) {
    Renderer driver;
    driver.setThreadCount(threads);
    driver.setKernel(kernel);
    driver.loadSettings(settingsWithBytes(bytes), grayscale);
    Bitmap bitmap(w, h);
    // An ASSERT would not compile here, as it returns without a value from a function that must
    // return one.
    EXPECT_TRUE(driver.render(bitmap));
    // The pixels are copied out because the bitmap ends with this function.
    return std::vector<uint8_t>(bitmap.data(), bitmap.data() + bitmap.byteCount());
}

// Passing an earlier result as h carries the hash on, which lets one number cover several pictures
// in a fixed order.
uint64_t fnv1a(const std::vector<uint8_t>& data, uint64_t h = 1469598103934665603ull) {
    for (uint8_t b : data) h = (h ^ b) * 1099511628211ull;
    return h;
}

// A spread of settings, including bytes beyond their steps (symmetry 200, style 12, shape 9).
const Bytes kSpread[] = {
    {0, 1, 0, 0, 0, 1, 0, 127, 0, 0, 230, 0, 0, 0, 0, 0, 0, 0},
    {0, 5, 180, 77, 9, 3, 90, 200, 7, 40, 170, 1, 7, 1, 128, 100, 60, 1},
    {0, 255, 255, 255, 255, 255, 255, 0, 12, 255, 0, 9, 200, 255, 255, 255, 255, 9},
    {0, 2, 100, 30, 2, 0, 0, 40, 3, 128, 64, 3, 4, 2, 30, 200, 255, 2},
    {0, 0, 60, 200, 22, 7, 30, 255, 2, 200, 20, 4, 3, 0, 0, 90, 0, 0},
    {0, 9, 20, 128, 40, 15, 255, 60, 5, 60, 250, 2, 6, 3, 200, 40, 128, 1},
};

class RenderDriver : public ::testing::Test {
protected:
    // The reset comes first, so the initial values are saved into an empty state and not over what
    // an earlier test left. TearDown resets again for the tests that do not use this fixture.
    void SetUp() override {
        PreferenceStore::resetForTesting();
        preferences.saveInitialValues();
    }
    void TearDown() override { PreferenceStore::resetForTesting(); }
    Preferences preferences;
};

TEST_F(RenderDriver, ParallelBytesEqualTheSerialWalk) {
    // The serial walk is the scalar kernel on one thread; every kernel on any number of threads
    // gives its bytes.
    const int64_t ids[] = {0, 17, 46, 49, 54, 57, 63, 64};
    for (size_t k = 0; k < std::size(kSpread); ++k) {
        Bytes b = kSpread[k];
        b[0] = uint8_t(ids[k % std::size(ids)]);
        // The reference names its thread count and kernel outright, since the defaults of render
        // may pick a faster path, which is the very thing under test.
        const std::vector<uint8_t> serial = render(b, 53, 37, 1, false, PixelKernel::scalar());
        for (const PixelKernel& kernel : PixelKernel::all())
            for (int threads : {1, 2, 3, 7, 16, 0})
                EXPECT_EQ(render(b, 53, 37, threads, false, kernel), serial)
                    << k << " threads " << threads << " " << kernel.name();
    }
}

TEST_F(RenderDriver, APartHoldsExactlyThosePixelsOfTheWhole) {
    struct Part {
        uint64_t x0, y0, w, h;
    };
    const uint64_t W = 53, H = 37;
    for (size_t k = 0; k < std::size(kSpread); ++k) {
        Bytes b = kSpread[k];
        b[0] = uint8_t(k * 11);
        const std::vector<uint8_t> whole = render(b, W, H);
        // The parts are the whole picture, its first and last pixel, an inner block, the bottom
        // band (20 + 17 = 37 rows) and a strip at the top right (30 + 23 = 53 columns).
        for (const Part& p : {Part{0, 0, W, H}, Part{0, 0, 1, 1}, Part{52, 36, 1, 1},
                              Part{17, 5, 20, 31}, Part{0, 20, W, 17}, Part{30, 0, 23, 1}}) {
            Renderer driver;
            driver.loadSettings(settingsWithBytes(b), false);
            Bitmap part(p.w, p.h);
            ASSERT_TRUE(driver.renderRegion(part, W, H, p.x0, p.y0));
            // Row y of the part is row y0 + y of the whole. For the part at 17,5 the first row
            // starts at byte (5 * 53 + 17) * 4 = 1128.
            for (uint64_t y = 0; y < p.h; ++y)
                ASSERT_EQ(
                    std::memcmp(part.row(y), whole.data() + ((p.y0 + y) * W + p.x0) * 4, p.w * 4),
                    0)
                    << k << " part at " << p.x0 << "," << p.y0 << " row " << y;
        }
    }
}

TEST_F(RenderDriver, APartReachingOutsideTheWholeIsLeftAlone) {
    Renderer driver;
    driver.loadSettings(settingsWithBytes(kSpread[1]), false);
    Bitmap part(10, 10);
    const std::vector<uint8_t> fresh(part.data(), part.data() + part.byteCount());
    // The first part ends at column 55 of 50 and the second at row 105 of 100. In the third, x0 +
    // 10 wraps round to 9, so a bounds check that simply adds would let it through.
    for (const auto& [x0, y0] :
         {std::pair<uint64_t, uint64_t>{45, 0}, {0, 95}, {~uint64_t(0), 0}}) {
        driver.renderRegion(part, 50, 100, x0, y0);
        EXPECT_EQ(std::vector<uint8_t>(part.data(), part.data() + part.byteCount()), fresh) << x0;
    }
}

TEST_F(RenderDriver, RegionsAreThePixelsOfTheWholeRender) {
    const uint64_t W = 53, H = 37;
    struct Case {
        uint64_t x, y, w, h;
    };
    // Corners, one pixel, a single row and column, the whole picture.
    const Case cases[] = {{0, 0, 10, 7},  {43, 30, 10, 7}, {20, 11, 1, 1},
                          {0, 36, 53, 1}, {52, 0, 1, 37},  {0, 0, 53, 37}};
    for (size_t k = 0; k < std::size(kSpread); ++k) {
        Bytes b = kSpread[k];
        // This gives the function bytes 3, 14, 25, 36, 47 and 58, other ones than the test of
        // parts above uses.
        b[0] = uint8_t(11 * k + 3);
        const std::vector<uint8_t> whole = render(b, W, H, 1);
        for (const Case& c : cases)
            for (int threads : {1, 0}) {
                Renderer driver;
                driver.setThreadCount(threads);
                driver.loadSettings(settingsWithBytes(b), false);
                // Rows further apart than the region, to see each row land in its place.
                const uint64_t stride = 4 * c.w + 8;
                // Zero marks bytes that were not written, which the check of the gap after each
                // row relies on.
                std::vector<uint8_t> out(stride * c.h, 0);
                ASSERT_TRUE(driver.renderRegion(out.data(), stride, {W, H, c.x, c.y, c.w, c.h}));
                for (uint64_t y = 0; y < c.h; ++y) {
                    ASSERT_EQ(std::memcmp(out.data() + y * stride,
                                          whole.data() + ((c.y + y) * W + c.x) * 4, 4 * c.w),
                              0)
                        << k << " at " << c.x << "," << c.y << " row " << y;
                    // The last 8 bytes of each row lie between regions and belong to the caller,
                    // so the renderer must not touch them.
                    ASSERT_TRUE(std::all_of(out.data() + y * stride + 4 * c.w,
                                            out.data() + (y + 1) * stride,
                                            [](uint8_t v) { return v == 0; }));
                }
            }
    }
}

TEST_F(RenderDriver, RegionsOutsideThePictureRenderNothing) {
    // The values are the picture's width and height, then x, y, width and height of the region.
    // The first two reach 11 in a picture of 10, the third starts past the edge with no width, and
    // in the last x + 2 wraps round to 1.
    const Renderer::Region outside[] = {{10, 10, 5, 0, 6, 1},
                                        {10, 10, 0, 9, 1, 2},
                                        {10, 10, 11, 0, 0, 1},
                                        {10, 10, UINT64_MAX, 0, 2, 1}};
    for (const Renderer::Region& r : outside) {
        Renderer driver;
        std::vector<uint8_t> out(4 * 12 * 3, 0);
        // False is the answer of a cancelled render, so a region with nothing to draw still
        // returns true.
        EXPECT_TRUE(driver.renderRegion(out.data(), 4 * 12, r));
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t v) { return v == 0; }));
    }
    Renderer driver;
    std::vector<uint8_t> out(4 * 4, 0);
    // Four pixels need 16 bytes, but the rows are only 12 bytes apart, so writing them would run
    // past each row's share.
    EXPECT_TRUE(driver.renderRegion(out.data(), 4 * 3, {10, 10, 0, 0, 4, 1}));  // rows too short
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t v) { return v == 0; }));
}

TEST_F(RenderDriver, RendersBeforeAnyLoadUseTheDefaults) {
    Renderer fresh;
    Bitmap a(24, 24);
    EXPECT_FALSE(fresh.isRendering());
    EXPECT_TRUE(fresh.render(a));
    EXPECT_FALSE(fresh.isRendering());

    Renderer loaded;
    // Loading default parameters by hand gives the picture that a renderer without any load must
    // match.
    loaded.loadRenderParams(RenderParams());
    Bitmap b(24, 24);
    loaded.render(b);
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.byteCount()), 0);
    EXPECT_EQ(fresh.noiseSeed(), 173u);
}

TEST_F(RenderDriver, CancelBeforeTheRenderStopsItBeforeTheFirstRow) {
    Renderer driver;
    Bitmap bitmap(16, 16);
    driver.cancel();
    EXPECT_FALSE(driver.render(bitmap));
    // 0xFF is what a new bitmap holds, so any other byte would mean that a row was drawn.
    for (uint64_t i = 0; i < bitmap.byteCount(); ++i) ASSERT_EQ(bitmap.data()[i], 0xFF);
    EXPECT_FALSE(driver.isRendering());
    EXPECT_TRUE(driver.render(bitmap));  // the flag was cleared
}

TEST_F(RenderDriver, CancelledRowsAreWhollyWrittenOrUntouched) {
    // Rows narrower and wider than the pixels between two looks at the flag.
    for (const uint64_t W : {uint64_t(48), 3 * Renderer::kCancelCheckPixels + 5}) {
        SCOPED_TRACE(W);
        const uint64_t H = 400;
        Bytes bytes = kSpread[1];
        bytes[11] = 0;  // opaque, so no pattern row is all zero
        const std::vector<uint8_t> full = render(bytes, W, H, 1);
        for (int threads : {1, 4, 0}) {
            Renderer driver;
            driver.setThreadCount(threads);
            driver.loadSettings(settingsWithBytes(bytes), false);
            std::atomic<bool> sawFlag{false};
            driver.setProgressCallback([&](uint64_t done, uint64_t) {
                // render returns only when it is done, so the callback is where this test can see
                // the flag set.
                if (driver.isRendering()) sawFlag = true;
                // Cancelling from inside the callback ties the stop to a row count. A timer or a
                // second thread would stop at a different row on each run.
                if (done == 20) driver.cancel();
            });
            Bitmap bitmap(W, H);
            // No opaque pattern pixel is all zero.
            std::memset(bitmap.data(), 0, bitmap.byteCount());
            EXPECT_FALSE(driver.render(bitmap));
            EXPECT_TRUE(sawFlag);
            EXPECT_FALSE(driver.isRendering());
            uint64_t written = 0;
            for (uint64_t y = 0; y < H; ++y) {
                const uint8_t* row = bitmap.row(y);
                const bool same = std::memcmp(row, full.data() + y * W * 4, W * 4) == 0;
                const bool untouched =
                    std::all_of(row, row + W * 4, [](uint8_t v) { return v == 0; });
                // A row that was cut off part way equals neither the full picture nor the zero
                // fill, so it fails here.
                ASSERT_TRUE(same || untouched) << "row " << y << " threads " << threads;
                written += same;
            }
            // Rows reported before the cancel stay written. With more threads, rows already begun
            // may still be finished, so only a single thread gives exactly 20.
            EXPECT_GE(written, 20u);
            EXPECT_LT(written, H);
            if (threads == 1) {
                EXPECT_EQ(written, 20u);
            }
            // The cancellation was used up by that render.
            driver.setProgressCallback(nullptr);
            // The callback had to be removed first, or it would cancel this render at row 20 as
            // well.
            EXPECT_TRUE(driver.render(bitmap));
            EXPECT_EQ(std::memcmp(bitmap.data(), full.data(), full.size()), 0);
        }
    }
}

TEST_F(RenderDriver, ACancelFromAnotherThreadLeavesWholeRows) {
    // The cancel lands inside rows wider than the gap between looks at the flag.
    const uint64_t W = 4000, H = 60;
    const Bytes bytes = kSpread[1];
    const std::vector<uint8_t> full = render(bytes, W, H, 1);
    for (int threads : {1, 3}) {
        Renderer driver;
        driver.setThreadCount(threads);
        driver.loadSettings(settingsWithBytes(bytes), false);
        Bitmap bitmap(W, H);
        std::memset(bitmap.data(), 0, bitmap.byteCount());
        std::atomic<bool> started{false};
        driver.setProgressCallback([&](uint64_t, uint64_t) { started = true; });
        // The thread waits for the first progress report, so the cancel comes after the render has
        // begun and cannot stop it before its first row.
        std::thread canceller([&] {
            while (!started) std::this_thread::yield();
            driver.cancel();
        });
        const bool finished = driver.render(bitmap);
        // After the join the cancel has surely been called, so the value of finished tells whether
        // that render used it or it is still pending.
        canceller.join();
        for (uint64_t y = 0; y < H; ++y) {
            const uint8_t* row = bitmap.row(y);
            const bool same = std::memcmp(row, full.data() + y * W * 4, W * 4) == 0;
            const bool untouched = std::all_of(row, row + W * 4, [](uint8_t v) { return v == 0; });
            ASSERT_TRUE(same || untouched) << "row " << y << " threads " << threads;
        }
        if (finished) driver.render(bitmap);  // the flag came too late: used by this one
        driver.setProgressCallback(nullptr);
        EXPECT_TRUE(driver.render(bitmap));
        EXPECT_EQ(std::memcmp(bitmap.data(), full.data(), full.size()), 0);
    }
}

TEST_F(RenderDriver, LoadDuringARenderAffectsOnlyTheNext) {
    const Bytes first = kSpread[1];
    Bytes second = kSpread[3];
    second[0] = 52;
    const std::vector<uint8_t> firstAlone = render(first, 40, 120);
    const std::vector<uint8_t> secondAlone = render(second, 40, 120);
    // If both pictures were the same, the comparisons below could not tell which settings a render
    // had used.
    ASSERT_NE(firstAlone, secondAlone);

    Renderer driver;
    driver.loadSettings(settingsWithBytes(first), false);
    // Built before the render, so the callback has nothing to do but load.
    const PatternSettings later = settingsWithBytes(second);
    std::atomic<bool> loaded{false};
    driver.setProgressCallback([&](uint64_t, uint64_t) {
        // exchange returns the old value, so only the first report loads, even if two threads
        // report at the same moment.
        if (!loaded.exchange(true)) driver.loadSettings(later, false);
    });
    Bitmap bitmap(40, 120);
    EXPECT_TRUE(driver.render(bitmap));
    EXPECT_TRUE(loaded);
    EXPECT_EQ(std::vector<uint8_t>(bitmap.data(), bitmap.data() + bitmap.byteCount()), firstAlone);
    EXPECT_TRUE(driver.render(bitmap));
    EXPECT_EQ(std::vector<uint8_t>(bitmap.data(), bitmap.data() + bitmap.byteCount()), secondAlone);
}

TEST_F(RenderDriver, RendersFromTwoThreadsDoNotOverlap) {
    // A second render of the same driver waits for the first; both finish with whole pictures.
    const std::vector<uint8_t> expected = render(kSpread[4], 64, 64);
    Renderer driver;
    driver.loadSettings(settingsWithBytes(kSpread[4]), false);
    Bitmap a(64, 64), b(64, 64);
    std::thread t([&] { driver.render(a); });
    driver.render(b);
    // The join comes before the comparison, as bitmap a may still be being written until then.
    t.join();
    EXPECT_EQ(std::memcmp(a.data(), expected.data(), expected.size()), 0);
    EXPECT_EQ(std::memcmp(b.data(), expected.data(), expected.size()), 0);
}

TEST_F(RenderDriver, GreyScaleComesWithTheSettingsNotThePreference) {
    const Bytes bytes = kSpread[0];
    const std::vector<uint8_t> colour = render(bytes, 20, 20);
    const std::vector<uint8_t> grey = render(bytes, 20, 20, 0, true);
    ASSERT_NE(grey, colour);
    // Each step is one pixel. Its first three bytes must be equal, and the fourth, alpha, is left
    // out.
    for (size_t i = 0; i < grey.size(); i += 4) {
        ASSERT_EQ(grey[i], grey[i + 1]);
        ASSERT_EQ(grey[i], grey[i + 2]);
    }
    // The preference is set against the argument both ways: on while colour is asked for, then off
    // while grey is asked for.
    preferences.setUseGrayScale(true);
    EXPECT_EQ(render(bytes, 20, 20), colour);
    preferences.setUseGrayScale(false);
    EXPECT_EQ(render(bytes, 20, 20, 0, true), grey);
}

// Hashes recorded from the serial render: any change in a formula's order of evaluation, a
// table entry or the colouring shows up here. Each covers the six settings of kSpread (the
// second-last with grey scale) at 48 x 40.
uint64_t goldenHashForFunctionByte(uint8_t functionByte, PixelKernel kernel) {
    uint64_t h = 1469598103934665603ull;
    for (size_t k = 0; k < std::size(kSpread); ++k) {
        Bytes b = kSpread[k];
        b[0] = functionByte;
        // With six settings k + 2 == 6 holds for k = 4, which is the grey one. The result goes
        // back in as h, so the six pictures form one chain.
        h = fnv1a(render(b, 48, 40, 1, k + 2 == std::size(kSpread), kernel), h);
    }
    return h;
}

// One instance per kernel, so the kernels' pictures are checked side by side.
class RenderGolden : public RenderDriver, public ::testing::WithParamInterface<PixelKernel> {};

TEST_P(RenderGolden, EveryFunctionMatchesItsRecordedPicture) {
    static const std::vector<std::pair<uint8_t, uint64_t>> kGolden = {
        {0, 0xa84a52839f3d0667ull},  {1, 0xf90b106e79478ba7ull},  {2, 0x4dc71454e2667c32ull},
        {3, 0xbe4bc1df196892e9ull},  {4, 0x4b760e8f3168bb55ull},  {5, 0x9a15136490846028ull},
        {6, 0xc49140987d03b238ull},  {7, 0xfdc054d2e3283ffeull},  {8, 0x736638d69583c487ull},
        {9, 0xa99f615c97c05bf8ull},  {10, 0xc655b778bd4d0f2cull}, {11, 0x6a6ff8528aa61cdcull},
        {12, 0x70f86ab4ca65c258ull}, {13, 0xe26f9bbd27eff04aull}, {14, 0x75915f7f0ba46930ull},
        {15, 0x3da6d0f97681a314ull}, {16, 0x0b7f44cc06e724ffull}, {17, 0xa961634426c13d72ull},
        {18, 0xf8cf5732001dfaebull}, {19, 0x35bb2b0d3c5c4628ull}, {20, 0xa50fb23b99d914f6ull},
        {21, 0xe0a154e3c5e7ad16ull}, {22, 0x3c40e3da1eba64fcull}, {23, 0x5c2a6703c58ff47eull},
        {24, 0xaa433dd6e52fcb51ull}, {25, 0x9ebadd7f39c8853cull}, {26, 0x4f91a43224c5c64cull},
        {27, 0x2af1ef7dd4d782dfull}, {28, 0x2ee8e92fa10b9a9dull}, {29, 0x40548e3886f65e6bull},
        {30, 0x85455ef407b08e45ull}, {31, 0xd2e03b255d7397d9ull}, {32, 0xdac8e2f1fb05d8bdull},
        {33, 0x01bd79ce58038220ull}, {34, 0x1b148e7cb31ddbefull}, {35, 0x9d649ec35b9be788ull},
        {36, 0xd0ce37a1574109faull}, {37, 0x5e3c723ea3d3e1ebull}, {38, 0x21b9fa27db16b7c0ull},
        {39, 0xc79e9526aaca58e0ull}, {40, 0x1b090832dc505a04ull}, {41, 0x97a9c78fd1fdf202ull},
        {42, 0x5da1af35df5c7ad1ull}, {43, 0x5b18b2b59b1309e9ull}, {44, 0xe2db75904b7b1346ull},
        {45, 0x8cb481a3edcda845ull}, {46, 0x974c35a10db06ff9ull}, {47, 0xe96a18763c25e290ull},
        {48, 0x2219bbb8387e5a67ull}, {49, 0x666cdab5557fee2dull}, {50, 0xd167852613b25e7full},
        {51, 0x71e5befaaaa174efull}, {52, 0xf072133ceabe241eull}, {53, 0xce59751265137557ull},
        {54, 0x7eb98fa68fd5de2dull}, {55, 0xc70f2d5e990f27c4ull}, {56, 0x4cab2353c859e112ull},
        {57, 0xcc0532683f64a542ull}, {58, 0x95667aacc4051882ull}, {59, 0x579d36b8264171d9ull},
        {60, 0x21502a49f1681a14ull}, {61, 0xdf99889e5f8ac386ull}, {62, 0x28629def328d37b5ull},
        {63, 0x9ea329a49002ec3cull}, {64, 0x1314572aea05d373ull},
    };
    const PixelKernel kernel = GetParam();
    std::string actual;
    // There are 65 rows because function bytes 0 to 64 are tested. The size is checked since a
    // byte without a row would otherwise be passed over in silence.
    bool allMatch = kGolden.size() == 65;
    for (int fb = 0; fb <= 64; ++fb) {
        const uint64_t h = goldenHashForFunctionByte(uint8_t(fb), kernel);
        char line[64];
        std::snprintf(line, sizeof line, "        {%d, 0x%016llxull},\n", fb,
                      (unsigned long long)h);
        actual += line;
        for (const auto& [byte, expected] : kGolden)
            if (byte == fb && expected != h) {
                allMatch = false;
                // The loop goes on after a mismatch, so one run names every function that changed
                // for this kernel and prints its full table.
                ADD_FAILURE() << "function byte " << fb;
            }
    }
    EXPECT_TRUE(allMatch) << actual;
}

INSTANTIATE_TEST_SUITE_P(EveryKernel, RenderGolden, ::testing::ValuesIn(PixelKernel::all()),
                         [](const ::testing::TestParamInfo<PixelKernel>& info) {
                             // The kernel's name becomes part of the test name, so it must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(info.param.name());
                         });

}  // namespace
