/*
 * Pins down the pixel buffer that pictures are drawn into: the size it really takes, its first
 * contents, the packing of a colour into 32 bits and the place of a pixel in memory. Each test
 * builds its own buffer or calls the static packer, and raw bytes are compared, so a change of
 * byte order shows up.
 */
#include <algorithm>
#include <array>

#include <gtest/gtest.h>

#include "core/render/bitmap.h"

using namespace mirevo;

namespace {

TEST(RenderBitmap, SizeRuleTurnsOutOfRangeSidesIntoOne) {
    struct Case {
        uint64_t w, h, expectW, expectH;
    };
    // The longest side kept is 10000. Each side is judged alone, so 10001 x 3 becomes 1 x 3, with
    // 4 bytes a row and 12 in all.
    const Case cases[] = {{0, 0, 1, 1},          {10000, 3, 10000, 3}, {10001, 3, 1, 3},
                          {5, UINT64_MAX, 5, 1}, {1, 1, 1, 1},         {97, 61, 97, 61}};
    for (const Case& c : cases) {
        const Bitmap b(c.w, c.h);
        EXPECT_EQ(b.width(), c.expectW) << c.w << "x" << c.h;
        EXPECT_EQ(b.height(), c.expectH) << c.w << "x" << c.h;
        EXPECT_EQ(b.bytesPerRow(), 4 * c.expectW);
        EXPECT_EQ(b.byteCount(), 4 * c.expectW * c.expectH);
    }
}

TEST(RenderBitmap, NewBitmapIsOpaqueWhite) {
    const Bitmap b(37, 11);
    ASSERT_NE(b.data(), nullptr);
    EXPECT_TRUE(
        std::all_of(b.data(), b.data() + b.byteCount(), [](uint8_t v) { return v == 0xFF; }));
}

TEST(RenderBitmap, PremultipliedPacking) {
    auto bytes = [](uint32_t p) {
        return std::array<int, 4>{int(p & 0xFF), int((p >> 8) & 0xFF), int((p >> 16) & 0xFF),
                                  int(p >> 24)};
    };
    EXPECT_EQ(bytes(Bitmap::premultipliedPixel(255, 128, 0, 255)),
              (std::array<int, 4>{255, 128, 0, 255}));
    // Colour is scaled by alpha, 255 * 128 / 255 = 128, while alpha itself is stored as given.
    EXPECT_EQ(bytes(Bitmap::premultipliedPixel(255, 255, 255, 128)),
              (std::array<int, 4>{128, 128, 128, 128}));
    EXPECT_EQ(Bitmap::premultipliedPixel(200, 17, 99, 0), 0u);
    // The shift-multiply equals floor(c * a / 255) for every pair of bytes.
    for (uint32_t c = 0; c < 256; ++c)
        for (uint32_t a = 0; a < 256; ++a)
            ASSERT_EQ(Bitmap::premultipliedPixel(uint8_t(c), 0, 0, uint8_t(a)) & 0xFF, c * a / 255)
                << c << " " << a;
}

TEST(RenderBitmap, PixelAddressingFollowsTheMemoryLayout) {
    Bitmap b(5, 3);
    // Rows are 20 bytes, so this pixel starts at byte 2 * 20 + 4 * 4 = 56 of 60, lowest byte
    // first.
    b.writePixel(0x44332211u, 4, 2);  // the last pixel: the last four bytes
    const uint8_t* end = b.data() + b.byteCount();
    EXPECT_EQ(end[-4], 0x11);
    EXPECT_EQ(end[-3], 0x22);
    EXPECT_EQ(end[-2], 0x33);
    EXPECT_EQ(end[-1], 0x44);
    EXPECT_EQ(b.pixel(4, 2), 0x44332211u);
    b.writePixel(0x01020304u, 1, 2);
    EXPECT_EQ(b.pixelAddress(1, 2), b.data() + 2 * 20 + 4);
    EXPECT_EQ(b.row(2)[4], 0x04);
    EXPECT_EQ(b.pixel(0, 0), 0xFFFFFFFFu);
}

}  // namespace
