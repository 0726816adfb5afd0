/*
 * Allocates the pixel buffer and converts between 32-bit pixel values and their four bytes by
 * shifting, so the byte order in memory does not depend on the processor.
 */
#include "core/render/bitmap.h"

#include <cstring>
#include <new>

namespace mirevo {

namespace {
// For 0 the subtraction wraps to the largest uint64_t, so one comparison rejects both 0 and
// anything above 10000.
uint64_t sideOrOne(uint64_t side) { return side - 1 < Bitmap::kMaxSide ? side : 1; }
}  // namespace

Bitmap::Bitmap(uint64_t width, uint64_t height, Content content)
    : width_(sideOrOne(width)), height_(sideOrOne(height)), bytesPerRow_(4 * width_) {
    // At most 4 x 10000 x 10000 = 400,000,000 bytes, because the sides are already limited here.
    const uint64_t size = bytesPerRow_ * height_;
    data_.reset(new (std::nothrow) uint8_t[size]);
    if (data_ && content == Content::White) std::memset(data_.get(), 0xFF, size);
}

uint32_t Bitmap::pixel(uint64_t x, uint64_t y) const {
    const uint8_t* p = pixelAddress(x, y);
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

void Bitmap::writePixel(uint32_t pixel, uint64_t x, uint64_t y) {
    uint8_t* p = pixelAddress(x, y);
    p[0] = uint8_t(pixel);
    p[1] = uint8_t(pixel >> 8);
    p[2] = uint8_t(pixel >> 16);
    p[3] = uint8_t(pixel >> 24);
}

}  // namespace mirevo
