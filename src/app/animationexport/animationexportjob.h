#pragma once
#include <mutex>
#include <thread>

#include <QObject>
#include <QString>

#include "core/model/patternsettings.h"
#include "platform/output/animationexporter.h"

namespace mirevo {

// One animation export on a worker thread of its own. progressed() and finished() arrive on
// the thread the job lives on (the GUI thread); finished() comes after the worker has been
// joined. Destroying a running job cancels it and waits for the worker, so nothing it wrote
// is left at the path.
class AnimationExportJob : public QObject {
    Q_OBJECT
public:
    explicit AnimationExportJob(QObject* parent = nullptr);
    ~AnimationExportJob() override;

    // Once per job; the pattern and options are copied.
    void start(const PatternSettings& pattern, const AnimationExportOptions& options,
               const QString& path);
    // From the next progress report on, the exporter is told to stop.
    void cancel();
    bool isRunning() const { return worker_.joinable(); }
    bool wasCancelled() const;
    const QString& path() const { return path_; }

signals:
    void progressed(int framesDone, int framesTotal);
    void finished(bool written, const QString& error);
    // From the worker, queued: carries nothing, so every hand-over between the threads goes
    // through mutex_ (the thread sanitizer cannot see the locks inside Qt's event queue).
    void workerPosted();

private:
    void deliver();

    QString path_;
    std::thread worker_;
    mutable std::mutex mutex_;
    bool cancelRequested_ = false;  // guarded by mutex_
    bool postPending_ = false;      // guarded by mutex_
    bool done_ = false;             // guarded by mutex_
    bool written_ = false;          // guarded by mutex_
    int framesDone_ = 0;            // guarded by mutex_
    int framesTotal_ = 0;           // guarded by mutex_
    QString error_;                 // guarded by mutex_
};

}  // namespace mirevo
