#pragma once
#include <cstdint>
#include <memory>

namespace mirevo {

class Bitmap;
class Renderer;

// Small pictures (thumbnails, the Variations grid) that look like the pattern: one pixel sampled
// per thumbnail pixel turns fine detail into noise, so the pattern is rendered `factor` times
// larger and each factor x factor block is averaged into one pixel. The average is taken of the
// premultiplied bytes, so transparent parts neither darken nor bleed colour, and it is integer
// arithmetic in a fixed order: the same settings always give the same thumbnail.
//
// Pictures saved at a chosen size never come through here: they stay exact renders.
class Supersampler {
public:
    // 4 x 4 samples a pixel: a 128-pixel thumbnail renders 512 x 512.
    static constexpr uint32_t kDefaultFactor = 4;

    // Each factor x factor block of `large` averaged, rounded to nearest, into one pixel of
    // `small`, whose sides times factor must be those of `large` (false otherwise, or when either
    // has no memory, and `small` is left alone).
    static bool downsample(const Bitmap& large, Bitmap& small, uint32_t factor);

    // Renders the loaded settings into `small` through a render at factor times its size. A
    // factor of 1, or a large render that would pass the bitmap's largest side or cannot be
    // allocated, renders `small` directly instead. False when the render was cancelled (`small`
    // is then left alone).
    static bool render(Renderer& renderer, Bitmap& small, uint32_t factor = kDefaultFactor);
};

}  // namespace mirevo
