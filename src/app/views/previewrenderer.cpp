/*
 * Renders patterns on one worker thread, keeping only the newest waiting request. render() stores
 * the request and cancels a running render, run() picks it up, and finished pictures queue up
 * until deliverFinished emits them in the object's own thread. One mutex guards the state shared
 * between the threads and is released while drawing. A bitmap handed back through recycle() can
 * serve the next render.
 */
#include "app/views/previewrenderer.h"

#include <algorithm>

#include "core/render/supersampler.h"

namespace mirevo {

PreviewRenderer::PreviewRenderer(QObject* parent) : QObject(parent) {
    // finishedWaiting is emitted on the worker thread; the queued connection moves delivery to
    // this object's thread.
    connect(this, &PreviewRenderer::finishedWaiting, this, &PreviewRenderer::deliverFinished,
            Qt::QueuedConnection);
    worker_ = std::thread([this] { run(); });
}

PreviewRenderer::~PreviewRenderer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so the worker cannot miss it between testing its wait condition and
        // going to sleep. The join must come before the members the worker uses are destroyed.
        stopping_ = true;
        pending_.reset();
    }
    renderer_.cancel();
    wake_.notify_all();
    worker_.join();
}

void PreviewRenderer::render(const RenderParams& params, const QSize& size, quint64 serial,
                             uint32_t supersample) {
    Request request{serial, params, size, supersample};
    std::lock_guard<std::mutex> lock(mutex_);
    // Replaces a request still waiting: if 2 and then 3 arrive while 1 is rendering, 2 may never
    // start.
    pending_.emplace(std::move(request));
    if (busy_) renderer_.cancel();  // superseded: start the newest at once
    wake_.notify_one();
}

void PreviewRenderer::recycle(std::shared_ptr<Bitmap> bitmap) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Holds a single spare; further ones are let go. The caller must be done with the bitmap, as a
    // later render may draw into it.
    if (!spare_) spare_ = std::move(bitmap);
}

void PreviewRenderer::deliverFinished() {
    std::vector<std::pair<std::shared_ptr<Bitmap>, quint64>> finished;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Emitting happens after the lock is released, because a slot may call render() or
        // recycle(), which take the same mutex. With two pictures waiting, the first call delivers
        // both and the second finds none.
        finished.swap(finished_);
    }
    for (auto& [bitmap, serial] : finished) emit rendered(std::move(bitmap), serial);
}

quint64 PreviewRenderer::startedRenderCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return started_;
}

int PreviewRenderer::maxOverlappingRenders() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return maxRunning_;
}

void PreviewRenderer::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
        if (stopping_) return;
        Request request = std::move(*pending_);
        pending_.reset();
        busy_ = true;
        std::shared_ptr<Bitmap> bitmap;
        // Only a spare of exactly the requested size is reused; any other is dropped below.
        if (spare_ && spare_->width() == static_cast<uint64_t>(request.size.width()) &&
            spare_->height() == static_cast<uint64_t>(request.size.height())) {
            bitmap = std::move(spare_);
        }
        spare_.reset();
        lock.unlock();

        if (!bitmap) {
            bitmap = std::make_shared<Bitmap>(static_cast<uint64_t>(request.size.width()),
                                              static_cast<uint64_t>(request.size.height()));
        }
        renderer_.loadRenderParams(request.params);
        bool finished = false;
        for (;;) {
            lock.lock();
            ++started_;
            maxRunning_ = std::max(maxRunning_, ++running_);
            lock.unlock();
            finished = request.supersample > 1
                           ? Supersampler::render(renderer_, *bitmap, request.supersample)
                           : renderer_.render(*bitmap);
            lock.lock();
            --running_;
            // A cancel meant for a render that had already finished stops this one: run again.
            if (!finished && !pending_ && !stopping_) {
                // The loop's top locks again, so the lock must be free here, whereas the break
                // leaves it held for the code after the loop.
                lock.unlock();
                continue;
            }
            break;
        }
        busy_ = false;
        if (stopping_) return;
        if (!finished) {
            // A superseded render delivers nothing, but its bitmap is kept for the next request.
            spare_ = std::move(bitmap);
            continue;
        }
        finished_.emplace_back(std::move(bitmap), request.serial);
        lock.unlock();
        emit finishedWaiting();
        lock.lock();
    }
}

}  // namespace mirevo
