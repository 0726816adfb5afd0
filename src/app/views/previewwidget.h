#pragma once
#include <QSize>
#include <QWidget>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/model/patternsettings.h"
#include "core/render/bitmap.h"
#include "core/render/renderer.h"

namespace mirevo {

// The pattern preview: a widget that owns a render driver and its bitmap and renders on its
// own worker thread, so the interface never waits for a preview render.
//
// loadSettings() takes a copy of the settings; kickOffRecalcWithCompletionBlock() asks for a
// render of the last settings loaded. A request that arrives during a render supersedes it
// (the running render is cancelled at its next row and the newest settings start at once), so
// the last settings loaded always end up on screen. Completions run on the main thread, in
// order, once a render at least as new as their request has finished; a superseded request's
// completion is not lost.
//
// The bitmap has the widget's size in device-independent pixels (a resize renders again).
// The worker renders into a back bitmap and the main thread swaps it in when the render is
// complete, so painting never reads pixels being written nor memory being freed.
class PreviewWidget : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWidget(QWidget* parent = nullptr);
    ~PreviewWidget() override;

    bool allowScreenScaling() const { return allowScreenScaling_; }
    void setAllowScreenScaling(bool allow) { allowScreenScaling_ = allow; }

    // Sizes the bitmap to the widget (1 x 1 below one point) and renders the last settings.
    void prepareOmBitmapView();
    // The bitmap size for a widget of `size`: each side truncated to a whole number, 1..10000.
    static QSize bitmapSizeForViewSize(const QSizeF& size);

    void loadSettings(const PatternSettings& settings);
    void kickOffRecalcWithCompletionBlock(std::function<void()> completion = {});
    void trigger_setNeedsDisplay() { update(); }

    // A render is asked for or running.
    bool isRendering() const;
    bool mIsReDrawing() const { return mIsReDrawing_; }
    // The bitmap on screen (null before the first render finished). Main thread.
    const Bitmap* offscreenOmBitmap() const { return front_.get(); }
    QImage snapshot() const;
    // Finished renders so far and renders the worker started (cancelled ones included).
    uint64_t completedRenderCount() const { return completedRenders_; }
    uint64_t startedRenderCount() const;
    // The most renders that ever ran at the same time (must stay 1).
    int maxOverlappingRenders() const;

    Renderer& renderDriver() { return driver_; }

signals:
    void renderCompleted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void deliverFinishedRenders();

private:
    struct Request {
        uint64_t serial = 0;
        PatternSettings settings;
        QSize size;
        bool grayscale = false;
    };
    void workerLoop();
    void submitRequest();
    void deliverRender(std::shared_ptr<Bitmap> bitmap, uint64_t serial);

    bool allowScreenScaling_ = false;
    bool mIsReDrawing_ = false;
    bool prepared_ = false;
    std::optional<PatternSettings> settings_;  // the last settings loaded (main thread)
    std::shared_ptr<Bitmap> front_;     // shown; main thread only
    uint64_t completedRenders_ = 0;
    uint64_t lastSubmitted_ = 0;
    uint64_t lastDelivered_ = 0;
    std::vector<std::pair<uint64_t, std::function<void()>>> completions_;

    Renderer driver_;  // used by the worker only (cancel from anywhere)
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Request> pending_;       // guarded by mutex_
    std::shared_ptr<Bitmap> spare_;      // guarded by mutex_: a bitmap the worker may reuse
    std::vector<std::pair<std::shared_ptr<Bitmap>, uint64_t>> finished_;  // guarded by mutex_
    bool workerBusy_ = false;              // guarded by mutex_
    bool stopping_ = false;                // guarded by mutex_
    uint64_t started_ = 0;                 // guarded by mutex_
    int running_ = 0;                      // guarded by mutex_
    int maxRunning_ = 0;                   // guarded by mutex_
    std::thread worker_;
};

}  // namespace mirevo
