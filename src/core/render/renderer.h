#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "core/render/perlinnoise.h"
#include "core/render/pixelkernel.h"
#include "core/render/pixelpipeline.h"
#include "core/render/renderparams.h"

namespace mirevo {

class PatternSettings;
class Bitmap;

// Renders a pattern into a bitmap: the part of the pattern view that needs no window. The
// pattern view and the export each own one.
//
// Threads: loadSettings, cancel and the accessors may be called from any thread.
// render() may too; two renders of one renderer never overlap (a second call waits for
// the first to finish). A render works on a copy of the parameters taken when it starts, so a
// loadSettings during a render affects only the next one.
class Renderer {
public:
    static constexpr uint32_t kNoiseSeed = 173;
    // Pixels between two looks at the cancel flag within a row: a drag cancels many renders.
    static constexpr uint64_t kCancelCheckPixels = 256;

    Renderer();  // default parameters, noise seed 173

    // Copies the settings' values and the grey-scale choice into the parameter block.
    void loadSettings(const PatternSettings& settings, bool grayscale);
    // Sets the parameter block directly; counts as loaded settings.
    void loadRenderParams(const RenderParams& params);
    RenderParams renderParams() const;

    // The per-render preparation for a bitmap of this size: a copy of the parameter block and
    // the derived values.
    PixelPipeline makePipeline(uint64_t width, uint64_t height) const;

    // Renders every row, top to bottom in effect, over all cores (or the forced thread count).
    // The bytes are those of the serial walk for any thread count. Returns false when the render
    // was cancelled: each row is then either wholly written by this render or untouched. A
    // bitmap without memory is left alone (true, nothing to do).
    bool render(Bitmap& bitmap);

    // A rectangle of a pictureWidth x pictureHeight picture: its pixels are exactly those of the
    // whole render at the same places.
    struct Region {
        uint64_t pictureWidth = 0, pictureHeight = 0;
        uint64_t x = 0, y = 0, width = 0, height = 0;
    };
    // Renders the region into memory laid out as a bitmap's rows (R, G, B, A premultiplied,
    // bytesPerRow apart, its first row and column being the region's), as render() does: any
    // thread count, the same bytes, cancellation between rows, progress in the region's rows. A
    // region reaching outside the picture, or no memory, renders nothing (true).
    bool renderRegion(uint8_t* data, uint64_t bytesPerRow, const Region& region);
    // The region whose top left corner is (x, y) and whose size is the bitmap's.
    bool renderRegion(Bitmap& bitmap, uint64_t pictureWidth, uint64_t pictureHeight, uint64_t x,
                      uint64_t y);

    // Stops the running render within a few hundred pixels, leaving the row it was on untouched;
    // if none is running, the next render stops before its first row. Either way the flag is
    // cleared by the render that obeys it.
    void cancel() { cancelRequested_.store(true, std::memory_order_release); }
    bool isRendering() const { return rendering_.load(std::memory_order_acquire); }

    // 0 (the default) uses every core; n > 0 forces n worker threads.
    void setThreadCount(int threads) { threadCount_.store(threads); }

    // The code that computes the pixels from the next render on; MIREVO_KERNEL's choice (the
    // widest vector kernel unless it says otherwise) by default. Every kernel gives the same
    // bytes.
    void setKernel(PixelKernel kernel);
    PixelKernel kernel() const;

    // Called after every finished row with (rows done, rows in all), from the worker threads.
    void setProgressCallback(std::function<void(uint64_t, uint64_t)> callback);

    void seedNoise(uint32_t seed);
    uint32_t noiseSeed() const { return noiseSeed_; }
    const PerlinNoise& perlin() const { return *perlin_; }

private:
    mutable std::mutex paramsMutex_;
    RenderParams params_;
    bool hasSettings_ = false;
    PixelKernel kernel_ = PixelKernel::fromEnvironment();
    std::function<void(uint64_t, uint64_t)> progress_;

    std::mutex renderMutex_;
    std::atomic<bool> cancelRequested_{false};
    std::atomic<bool> rendering_{false};
    std::atomic<int> threadCount_{0};

    uint32_t noiseSeed_ = 0;
    std::unique_ptr<PerlinNoise> perlin_;
};

}  // namespace mirevo
