#pragma once
#include <cstdint>
#include <memory>

namespace mirevo {

// The offscreen image the renderer fills: premultiplied RGBA, bytes in memory order R, G, B, A,
// rows top to bottom with no padding (bytesPerRow = 4 x width). A new bitmap is opaque white.
// Pixel operations do not check coordinates; callers stay inside the bitmap.
class Bitmap {
public:
    static constexpr uint64_t kMaxSide = 10000;

    // Unset leaves the bytes as the allocator gives them, for a bitmap a render fills whole.
    enum class Content { White, Unset };

    // A side outside 1..10000 becomes 1. If the memory cannot be had, data() is nullptr.
    Bitmap(uint64_t width, uint64_t height, Content content = Content::White);
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    uint64_t width() const { return width_; }
    uint64_t height() const { return height_; }
    uint64_t bytesPerRow() const { return bytesPerRow_; }
    uint64_t byteCount() const { return data_ ? bytesPerRow_ * height_ : 0; }

    uint8_t* data() { return data_.get(); }
    const uint8_t* data() const { return data_.get(); }

    // A pixel as a 32-bit value: A << 24 | B << 16 | G << 8 | R, i.e. the memory bytes R, G, B, A.
    uint32_t pixel(uint64_t x, uint64_t y) const;
    void writePixel(uint32_t pixel, uint64_t x, uint64_t y);
    uint8_t* row(uint64_t y) { return data_.get() + y * bytesPerRow_; }
    const uint8_t* row(uint64_t y) const { return data_.get() + y * bytesPerRow_; }
    uint8_t* pixelAddress(uint64_t x, uint64_t y) { return row(y) + 4 * x; }
    const uint8_t* pixelAddress(uint64_t x, uint64_t y) const { return row(y) + 4 * x; }

    // Premultiplies r, g, b by a with an exact floor(c * a / 255) and packs the pixel.
    static uint32_t premultipliedPixel(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        const uint32_t a32 = a;
        const uint32_t pr = (uint32_t(r) * a32 * 32897u) >> 23;
        const uint32_t pg = (uint32_t(g) * a32 * 32897u) >> 23;
        const uint32_t pb = (uint32_t(b) * a32 * 32897u) >> 23;
        return pr | (pg << 8) | (pb << 16) | (a32 << 24);
    }

private:
    uint64_t width_;
    uint64_t height_;
    uint64_t bytesPerRow_;
    std::unique_ptr<uint8_t[]> data_;
};

}  // namespace mirevo
