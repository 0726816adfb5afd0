#include "app/views/previewwidget.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "core/prefs/preferences.h"
#include "platform/output/bitmapimage.h"
#include "platform/services/mainthreaddispatch.h"

namespace mirevo {

PreviewWidget::PreviewWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    worker_ = std::thread([this] { workerLoop(); });
}

PreviewWidget::~PreviewWidget() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        pending_.reset();
    }
    driver_.cancel();
    wake_.notify_all();
    worker_.join();
}

QSize PreviewWidget::bitmapSizeForViewSize(const QSizeF& size) {
    auto side = [](double v) {
        if (!(v >= 1.0)) return 1;  // below one point, and NaN
        if (v > static_cast<double>(Bitmap::kMaxSide)) return 1;  // as the bitmap itself does
        return static_cast<int>(std::trunc(v));
    };
    return {side(size.width()), side(size.height())};
}

void PreviewWidget::prepareOmBitmapView() {
    prepared_ = true;
    if (settings_) kickOffRecalcWithCompletionBlock();
}

void PreviewWidget::loadSettings(const PatternSettings& settings) { settings_ = settings; }

void PreviewWidget::kickOffRecalcWithCompletionBlock(std::function<void()> completion) {
    const uint64_t serial = ++lastSubmitted_;
    if (completion) completions_.emplace_back(serial, std::move(completion));
    if (!settings_) {
        // Nothing to render yet: the completion still runs, later, as after a render.
        MainThreadDispatch::dispatchBlockOnMainThread(
            [this, serial] { deliverRender(nullptr, serial); }, this);
        return;
    }
    Request request{serial, *settings_, bitmapSizeForViewSize(QSizeF(size())),
                    Preferences::useGrayScale()};
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.emplace(std::move(request));
    if (workerBusy_) driver_.cancel();  // superseded: start the newest at once
    wake_.notify_one();
}

bool PreviewWidget::isRendering() const { return lastSubmitted_ > lastDelivered_; }

uint64_t PreviewWidget::startedRenderCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return started_;
}

int PreviewWidget::maxOverlappingRenders() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return maxRunning_;
}

QImage PreviewWidget::snapshot() const {
    return front_ ? bitmapSnapshot(*front_) : QImage();
}

void PreviewWidget::workerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
        if (stopping_) return;
        Request request = std::move(*pending_);
        pending_.reset();
        workerBusy_ = true;
        std::shared_ptr<Bitmap> bitmap;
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
        driver_.loadSettings(request.settings, request.grayscale);
        bool finished = false;
        for (;;) {
            lock.lock();
            ++started_;
            maxRunning_ = std::max(maxRunning_, ++running_);
            lock.unlock();
            finished = driver_.render(*bitmap);
            lock.lock();
            --running_;
            // A cancel meant for a render that had already finished stops this one: run again.
            if (!finished && !pending_ && !stopping_) {
                lock.unlock();
                continue;
            }
            break;
        }
        workerBusy_ = false;
        if (stopping_) return;
        if (!finished) {
            spare_ = std::move(bitmap);
            continue;
        }
        // The finished render goes through the mutex; the queued call carries nothing, so
        // every hand-over between the threads is one the mutex orders.
        finished_.emplace_back(std::move(bitmap), request.serial);
        lock.unlock();
        QMetaObject::invokeMethod(this, "deliverFinishedRenders", Qt::QueuedConnection);
        lock.lock();
    }
}

void PreviewWidget::deliverFinishedRenders() {
    std::vector<std::pair<std::shared_ptr<Bitmap>, uint64_t>> finished;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        finished.swap(finished_);
    }
    for (auto& [bitmap, serial] : finished) deliverRender(std::move(bitmap), serial);
}

void PreviewWidget::deliverRender(std::shared_ptr<Bitmap> bitmap, uint64_t serial) {
    if (bitmap) {
        std::shared_ptr<Bitmap> old = std::move(front_);
        front_ = std::move(bitmap);
        ++completedRenders_;
        if (old) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!spare_) spare_ = std::move(old);
        }
    }
    lastDelivered_ = std::max(lastDelivered_, serial);
    trigger_setNeedsDisplay();
    // Completions may ask for new renders; take ours out first.
    std::vector<std::function<void()>> due;
    auto firstLater = std::stable_partition(completions_.begin(), completions_.end(),
                                            [serial](const auto& c) { return c.first <= serial; });
    for (auto it = completions_.begin(); it != firstLater; ++it) due.push_back(std::move(it->second));
    completions_.erase(completions_.begin(), firstLater);
    emit renderCompleted();
    for (auto& completion : due) completion();
}

void PreviewWidget::paintEvent(QPaintEvent*) {
    mIsReDrawing_ = true;
    if (front_) {
        QPainter painter(this);
        const QImage image = bitmapAsImage(*front_);
        if (!image.isNull()) painter.drawImage(QRectF(rect()), image);
    }
    mIsReDrawing_ = false;
}

void PreviewWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!prepared_ || bitmapSizeForViewSize(QSizeF(event->size())) ==
                          bitmapSizeForViewSize(QSizeF(event->oldSize()))) {
        return;
    }
    MainThreadDispatch::dispatchBlockOnMainThread(
        [this] {
            if (settings_) kickOffRecalcWithCompletionBlock();
        },
        this);
}

}  // namespace mirevo
