/*
 * Turns the loaded parameters into pixels, for a whole picture or a rectangle of it. Setters store
 * parameters, kernel and progress callback under one mutex; a render copies them at its start, so
 * later changes reach only the next render. A second mutex lets one render run at a time. Its rows
 * are shared among workers through an atomic counter, and a cancel request, polled between rows
 * and within wide ones, ends it early with false.
 */
#include "core/render/renderer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/render/bitmap.h"
#include "core/render/parallelloop.h"

namespace mirevo {

Renderer::Renderer() { seedNoise(kNoiseSeed); }

void Renderer::loadSettings(const PatternSettings& settings, bool grayscale) {
    const RenderParams params = RenderParams::fromSettings(settings, grayscale);
    loadRenderParams(params);
}

void Renderer::loadRenderParams(const RenderParams& params) {
    std::lock_guard<std::mutex> lock(paramsMutex_);
    params_ = params;
    hasSettings_ = true;
}

RenderParams Renderer::renderParams() const {
    std::lock_guard<std::mutex> lock(paramsMutex_);
    return params_;
}

void Renderer::setKernel(PixelKernel kernel) {
    std::lock_guard<std::mutex> lock(paramsMutex_);
    kernel_ = kernel;
}

PixelKernel Renderer::kernel() const {
    std::lock_guard<std::mutex> lock(paramsMutex_);
    return kernel_;
}

void Renderer::setProgressCallback(std::function<void(uint64_t, uint64_t)> callback) {
    std::lock_guard<std::mutex> lock(paramsMutex_);
    progress_ = std::move(callback);
}

// The same seed keeps the existing table. A new one destroys it, and pipelines hold a bare pointer
// to it, so the seed may change only while no render is running.
void Renderer::seedNoise(uint32_t seed) {
    if (seed != noiseSeed_) {
        noiseSeed_ = seed;
        perlin_.reset();
    }
    if (!perlin_) perlin_ = std::make_unique<PerlinNoise>(seed);
}

// Only the copying happens under the lock; the pipeline's derived values are computed after it is
// released, so setters wait briefly.
PixelPipeline Renderer::makePipeline(uint64_t width, uint64_t height) const {
    RenderParams params;
    bool hasSettings;
    PixelKernel kernel;
    {
        std::lock_guard<std::mutex> lock(paramsMutex_);
        params = params_;
        hasSettings = hasSettings_;
        kernel = kernel_;
    }
    return PixelPipeline(params, hasSettings, width, height, perlin_.get(), kernel);
}

bool Renderer::render(Bitmap& bitmap) {
    return renderRegion(bitmap, bitmap.width(), bitmap.height(), 0, 0);
}

bool Renderer::renderRegion(Bitmap& bitmap, uint64_t pictureWidth, uint64_t pictureHeight,
                            uint64_t x, uint64_t y) {
    return renderRegion(bitmap.data(), bitmap.bytesPerRow(),
                        {pictureWidth, pictureHeight, x, y, bitmap.width(), bitmap.height()});
}

bool Renderer::renderRegion(uint8_t* data, uint64_t bytesPerRow, const Region& region) {
    std::lock_guard<std::mutex> serial(renderMutex_);
    rendering_.store(true, std::memory_order_release);

    // Subtracting after the first comparison keeps the unsigned sums from wrapping: with
    // pictureWidth 100, x 90 and width 20, 20 <= 10 fails. Dividing bytesPerRow likewise avoids
    // overflow in 4 * width.
    const bool inside =
        region.x <= region.pictureWidth && region.width <= region.pictureWidth - region.x &&
        region.y <= region.pictureHeight && region.height <= region.pictureHeight - region.y &&
        bytesPerRow / 4 >= region.width;
    // Built for the whole picture's size, not the region's, so a region's pixels equal the same
    // pixels of a full render.
    const PixelPipeline pipeline = makePipeline(region.pictureWidth, region.pictureHeight);
    if (!PatternFunctions::isKnownID(pipeline.params().equationID))
        std::fputs("awry!\n", stderr);  // once per render; every pixel gets pattern value 0
    // Calling a copy leaves paramsMutex_ free, so the callback may use the setters. It must not
    // start a render on this object, since renderMutex_ is still held.
    std::function<void(uint64_t, uint64_t)> progress;
    {
        std::lock_guard<std::mutex> lock(paramsMutex_);
        progress = progress_;
    }

    // Null data, an empty region or one that does not fit gives zero rows: nothing is written, and
    // the result is still true unless a cancel is pending.
    const uint64_t rows = data && inside && region.width > 0 ? region.height : 0;
    std::atomic<bool> cancelled{false};
    std::atomic<uint64_t> nextRow{0};
    std::atomic<uint64_t> rowsDone{0};

    const auto stopping = [&] {
        if (cancelRequested_.load(std::memory_order_acquire)) {
            cancelled.store(true, std::memory_order_relaxed);
            return true;
        }
        return cancelled.load(std::memory_order_relaxed);
    };
    // Workers claim rows in order, top first. Each row is computed exactly as the serial walk
    // would, so the bytes do not depend on how many workers share them. A wide row is computed
    // into the worker's own buffer, with a look at the cancel flag every few hundred pixels, and
    // copied in only when whole, so a row is either wholly written or untouched.
    auto worker = [&] {
        const bool buffered = region.width > kCancelCheckPixels;
        std::vector<uint8_t> buffer(buffered ? 4 * region.width : 0);
        for (;;) {
            if (cancelled.load(std::memory_order_relaxed)) return;
            // Each worker's last claim lands at or past rows, so the counter may end above it.
            // Cancelling is looked at only after this test, so a worker that finds no row left
            // cannot mark a finished picture cancelled.
            const uint64_t y = nextRow.fetch_add(1, std::memory_order_relaxed);
            if (y >= rows) return;
            if (stopping()) return;
            uint8_t* out = data + y * bytesPerRow;
            if (buffered) {
                for (uint64_t x = 0; x < region.width; x += kCancelCheckPixels) {
                    // The first piece needs no check, as one was made just after the claim.
                    if (x > 0 && stopping()) return;
                    const uint64_t count = std::min(kCancelCheckPixels, region.width - x);
                    pipeline.renderSpan(buffer.data() + 4 * x, region.y + y, region.x + x, count);
                }
                std::memcpy(out, buffer.data(), buffer.size());
            } else {
                pipeline.renderSpan(out, region.y + y, region.x, region.width);
            }
            // Each count from 1 to rows is handed out at most once, but workers may report at the
            // same time and out of order.
            const uint64_t done = rowsDone.fetch_add(1, std::memory_order_relaxed) + 1;
            if (progress) progress(done, rows);
        }
    };

    if (rows == 0) {
        if (cancelRequested_.load(std::memory_order_acquire)) cancelled.store(true);
    } else {
        const int forced = threadCount_.load();
        const int workers = forced > 0 ? forced : ParallelLoop::concurrency();
        if (workers <= 1 || rows == 1)
            worker();
        else
            ParallelLoop::run(workers, worker);
    }

    const bool wasCancelled = cancelled.load();
    // The render that was stopped uses up the request, so the next one starts fresh.
    if (wasCancelled) cancelRequested_.store(false, std::memory_order_release);
    rendering_.store(false, std::memory_order_release);
    return !wasCancelled;
}

}  // namespace mirevo
