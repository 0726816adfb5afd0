/*
 * Runs the exporter on a thread and brings its reports back to the job's own thread. The worker
 * stores counts and result under mutex_ and emits workerPosted(); the queued deliver() copies them
 * and emits the public signals. cancel() only sets a flag, which the worker passes on at its next
 * report.
 */
#include "app/animationexport/animationexportjob.h"

namespace mirevo {

AnimationExportJob::AnimationExportJob(QObject* parent) : QObject(parent) {
    connect(this, &AnimationExportJob::workerPosted, this, &AnimationExportJob::deliver,
            Qt::QueuedConnection);
}

AnimationExportJob::~AnimationExportJob() {
    cancel();
    // Destroying a joinable std::thread would end the program, and the worker uses this object
    // until it returns.
    if (worker_.joinable()) worker_.join();
}

void AnimationExportJob::start(const PatternSettings& pattern,
                               const AnimationExportOptions& options, const QString& path) {
    if (worker_.joinable()) return;
    path_ = path;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        framesTotal_ = options.frames;
    }
    worker_ = std::thread([this, pattern, options, path] {
        auto progress = [this](int done, int total) {
            bool post = false;
            bool go = true;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                framesDone_ = done;
                framesTotal_ = total;
                // One notice in flight is enough: the GUI reads the latest count.
                post = !postPending_;
                postPending_ = true;
                go = !cancelRequested_;
            }
            if (post) emit workerPosted();
            return go;
        };
        QString error;
        const bool written =
            AnimationExporter::exportAnimation(pattern, options, path, progress, &error);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
            written_ = written;
            error_ = error;
        }
        // Posted even if a progress notice is pending, so that one deliver() is sure to see done_.
        emit workerPosted();
    });
}

void AnimationExportJob::cancel() {
    std::lock_guard<std::mutex> lock(mutex_);
    cancelRequested_ = true;
}

bool AnimationExportJob::wasCancelled() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // A cancel that came too late to stop a successful export does not count.
    return cancelRequested_ && !written_;
}

void AnimationExportJob::deliver() {
    int done = 0, total = 0;
    bool finishedNow = false, written = false;
    QString error;
    {
        // Copied out so that the signals go out unlocked: a slot calling cancel() or
        // wasCancelled() would otherwise lock mutex_ twice.
        std::lock_guard<std::mutex> lock(mutex_);
        postPending_ = false;
        done = framesDone_;
        total = framesTotal_;
        finishedNow = done_;
        written = written_;
        error = error_;
    }
    if (!finishedNow) {
        emit progressed(done, total);
        return;
    }
    // Several notices may still be queued after the last one; only the first joins.
    if (!worker_.joinable()) return;
    worker_.join();
    emit progressed(done, total);
    emit finished(written, error);
}

}  // namespace mirevo
