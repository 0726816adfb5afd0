#pragma once
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <QObject>
#include <QSize>

#include "core/render/bitmap.h"
#include "core/render/renderer.h"
#include "core/render/renderparams.h"

namespace mirevo {

// Renders preview bitmaps on one background thread, so the interface never waits for a render.
//
// render() hands over the parameters, grey scale included; a request that arrives while a render
// runs supersedes it: the running render stops within its next 256 pixels (the renderer looks
// for a cancel that often) and the newest request starts at once. Each finished render is
// announced by rendered() on the thread the renderer lives on (the GUI thread), in the order
// finished; superseded requests are never announced.
class PreviewRenderer : public QObject {
    Q_OBJECT
public:
    explicit PreviewRenderer(QObject* parent = nullptr);
    ~PreviewRenderer() override;

    // With `supersample` above 1 the picture is rendered that many times larger and averaged
    // down (Supersampler), for small pictures that should look like the pattern.
    void render(const RenderParams& params, const QSize& size, quint64 serial,
                uint32_t supersample = 1);
    // A bitmap no longer shown, for the worker to render into again when the size matches.
    void recycle(std::shared_ptr<Bitmap> bitmap);

    // Renders started (cancelled ones included) and the most that ever ran at once (must be 1).
    quint64 startedRenderCount() const;
    int maxOverlappingRenders() const;

signals:
    void rendered(std::shared_ptr<mirevo::Bitmap> bitmap, quint64 serial);
    // From the worker, queued: carries nothing, so every hand-over between the threads goes
    // through mutex_ (the thread sanitizer cannot see the locks inside Qt's event queue).
    void finishedWaiting();

private:
    struct Request {
        quint64 serial = 0;
        RenderParams params;
        QSize size;
        uint32_t supersample = 1;
    };
    void run();
    void deliverFinished();

    Renderer renderer_;  // the worker's; cancel from any thread
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Request> pending_;                                     // guarded by mutex_
    std::shared_ptr<Bitmap> spare_;                                      // guarded by mutex_
    bool busy_ = false;                                                  // guarded by mutex_
    bool stopping_ = false;                                              // guarded by mutex_
    quint64 started_ = 0;                                                // guarded by mutex_
    int running_ = 0;                                                    // guarded by mutex_
    int maxRunning_ = 0;                                                 // guarded by mutex_
    std::vector<std::pair<std::shared_ptr<Bitmap>, quint64>> finished_;  // guarded by mutex_
    std::thread worker_;
};

}  // namespace mirevo
