/*
 * Shrinks a large render into a small bitmap by averaging blocks of pixels. The renderer first
 * fills a temporary bitmap, which is then summed and divided block by block into the target.
 * Without that bitmap the renderer draws straight into the target.
 */
#include "core/render/supersampler.h"

#include <vector>

#include "core/render/bitmap.h"
#include "core/render/renderer.h"

namespace mirevo {

bool Supersampler::downsample(const Bitmap& large, Bitmap& small, uint32_t factor) {
    if (factor == 0 || !large.data() || !small.data()) return false;
    if (small.width() * factor != large.width() || small.height() * factor != large.height())
        return false;
    const uint64_t samples = uint64_t(factor) * factor;
    // Half the divisor makes the truncating division round to nearest: at factor 4, a sum of 40
    // gives (40 + 8) / 16 = 3, not 2.
    const uint64_t half = samples / 2;
    std::vector<uint64_t> sums(small.width() * 4);
    for (uint64_t y = 0; y < small.height(); ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        for (uint64_t dy = 0; dy < factor; ++dy) {
            const uint8_t* in = large.row(y * factor + dy);
            for (uint64_t x = 0; x < small.width(); ++x) {
                uint64_t* sum = &sums[4 * x];
                for (uint64_t dx = 0; dx < factor; ++dx, in += 4) {
                    sum[0] += in[0];
                    sum[1] += in[1];
                    sum[2] += in[2];
                    sum[3] += in[3];
                }
            }
        }
        // The mean of premultiplied bytes never exceeds the mean of their alphas, so the result
        // is a valid premultiplied pixel.
        uint8_t* out = small.row(y);
        for (uint64_t i = 0; i < sums.size(); ++i)
            out[i] = static_cast<uint8_t>((sums[i] + half) / samples);
    }
    return true;
}

bool Supersampler::render(Renderer& renderer, Bitmap& small, uint32_t factor) {
    const uint64_t width = small.width() * factor, height = small.height() * factor;
    if (factor > 1 && width <= Bitmap::kMaxSide && height <= Bitmap::kMaxSide) {
        Bitmap large(width, height, Bitmap::Content::Unset);
        if (large.data()) {
            // A cancelled render may leave rows of the uninitialised bitmap unwritten, so they
            // must not be averaged into the target.
            if (!renderer.render(large)) return false;
            return downsample(large, small, factor);
        }
    }
    return renderer.render(small);
}

}  // namespace mirevo
