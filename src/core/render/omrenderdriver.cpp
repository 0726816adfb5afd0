/*
 * Runs one render at a time over a bitmap, sharing its rows among TBB worker threads. Settings,
 * the progress callback and overrides may be set beforehand; a render takes copies when it starts,
 * so later changes affect the next one. Cancellation is a flag polled between rows, and the return
 * value tells whether the render ran to its end.
 */
#include "omrenderdriver.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <cstdio>

#include "ombitmap.h"
#include "omfasttrig.h"
#include "prefs/appuserdefaults.h"

OmRenderDriver::OmRenderDriver() {
    omFastTrigTables();  // built before any render thread needs them
    prepPerlinWithSeed(kPerlinSeed);
}

void OmRenderDriver::loadSettings(const MSettings& settings) {
    const RenderParams params = RenderParams::fromSettings(settings);
    loadRenderParams(params);
}

void OmRenderDriver::loadRenderParams(const RenderParams& params) {
    std::lock_guard<std::mutex> lock(paramsMutex_);
    params_ = params;
    hasSettings_ = true;
}

RenderParams OmRenderDriver::renderParams() const {
    std::lock_guard<std::mutex> lock(paramsMutex_);
    return params_;
}

void OmRenderDriver::setProgressCallback(std::function<void(uint64_t, uint64_t)> callback) {
    std::lock_guard<std::mutex> lock(paramsMutex_);
    progress_ = std::move(callback);
}

void OmRenderDriver::prepPerlinWithSeed(uint32_t seed) {
    if (seed != perlinSeed_) {
        perlinSeed_ = seed;
        perlin_.reset();
    }
    // Covers both the first call and a changed seed; with the same seed the existing generator is
    // kept.
    if (!perlin_) perlin_ = std::make_unique<PerlinNoiseObjC>(seed);
}

OmPixelPipeline OmRenderDriver::prepFnXY(uint64_t width, uint64_t height) const {
    RenderParams params;
    bool hasSettings;
    {
        std::lock_guard<std::mutex> lock(paramsMutex_);
        params = params_;
        hasSettings = hasSettings_;
    }
    // A negative override means none is set and the stored preference decides; 0 forces grayscale
    // off and a positive value forces it on.
    const int forced = grayscaleOverride_.load();
    const bool grayscale = forced >= 0 ? forced != 0 : AppUserDefaults::useGrayScaleViaUserDefaults();
    // The pipeline receives the generator's bare address, so the generator must stay in place
    // until the render ends.
    return OmPixelPipeline(params, hasSettings, width, height, grayscale, perlin_.get());
}

bool OmRenderDriver::calcOffscreenImage(OmBitmap& bitmap) {
    // Held for the whole render, progress calls included, so a progress callback must not start
    // another render on this driver: it would wait for itself.
    std::lock_guard<std::mutex> serial(renderMutex_);
    mIsReCalculating_.store(true, std::memory_order_release);

    const OmPixelPipeline pipeline = prepFnXY(bitmap.width(), bitmap.height());
    if (!OmPatternFunctions::isKnownEquationID(pipeline.par().equationID))
        std::fputs("awry!\n", stderr);  // once per render; every pixel gets pattern value 0
    std::function<void(uint64_t, uint64_t)> progress;
    {
        std::lock_guard<std::mutex> lock(paramsMutex_);
        // Copied so that the callback runs without paramsMutex_ held and may itself load settings.
        progress = progress_;
    }

    // Without pixel memory there are no rows to draw, and the result is still true unless a cancel
    // request is pending.
    const uint64_t rows = bitmap.data() ? bitmap.height() : 0;
    std::atomic<bool> cancelled{false};
    std::atomic<uint64_t> rowsDone{0};

    // Rows are independent: each is computed exactly as the serial walk would, so the bytes do
    // not depend on how the rows are shared out. The cancellation check stays between rows.
    auto body = [&](const tbb::blocked_range<uint64_t>& range) {
        for (uint64_t y = range.begin(); y != range.end(); ++y) {
            if (cancelled.load(std::memory_order_relaxed)) return;
            // The first worker to see the request sets the local flag; the others then stop before
            // their next row, while rows already begun are finished.
            if (cancelCurrentCalcFlag_.load(std::memory_order_acquire)) {
                cancelled.store(true, std::memory_order_relaxed);
                return;
            }
            pipeline.renderRow(bitmap, y);
            const uint64_t done = rowsDone.fetch_add(1, std::memory_order_relaxed) + 1;
            // Runs on whichever thread finished the row, so calls can overlap and arrive out of
            // order, such as 5 before 4.
            if (progress) progress(done, rows);
        }
    };

    if (rows > 0) {
        const int forced = threadCount_.load();
        if (forced == 1) {
            // Passes all rows as one range and runs them on the calling thread, without TBB
            // scheduling.
            body(tbb::blocked_range<uint64_t>(0, rows, rows));
        } else {
            tbb::task_arena arena(forced > 0 ? forced : tbb::task_arena::automatic);
            arena.execute([&] {
                // Grain size 1 with simple_partitioner splits the work down to single rows, so
                // slow rows are spread among the threads.
                tbb::parallel_for(tbb::blocked_range<uint64_t>(0, rows, 1), body,
                                  tbb::simple_partitioner());
            });
        }
    } else if (cancelCurrentCalcFlag_.load(std::memory_order_acquire)) {
        cancelled.store(true);
    }

    const bool wasCancelled = cancelled.load();
    // The request is cleared only after this render has acted on it, so that it does not also stop
    // the next one.
    if (wasCancelled) cancelCurrentCalcFlag_.store(false, std::memory_order_release);
    mIsReCalculating_.store(false, std::memory_order_release);
    return !wasCancelled;
}
