#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <QObject>

#include "platform/output/picturefileexport.h"

namespace mirevo {

// One picture file written off the main thread: progress and the outcome come back as signals
// on the main thread. Destroying the task cancels the write and waits for its thread.
class PictureSaveTask : public QObject {
    Q_OBJECT
public:
    PictureSaveTask(PictureFileExport::Request request, QObject* parent = nullptr);
    ~PictureSaveTask() override;

    void start();
    void cancel();
    QString path() const { return path_; }

signals:
    void progressed(int percent);
    void finished(mirevo::PictureFileExport::Outcome outcome);
    // From the worker: news is waiting (queued to deliver).
    void workerPosted();

private:
    void deliver();

    QString path_;
    std::unique_ptr<PictureFileExport> job_;
    std::thread thread_;
    // The worker leaves its news here and only pokes the main thread, so nothing it allocates
    // crosses through Qt's event queue.
    std::atomic<int> lastPercent_{-1};
    int shownPercent_ = -1;
    std::mutex mutex_;
    std::optional<PictureFileExport::Outcome> outcome_;  // guarded by mutex_
    bool delivered_ = false;
};

}  // namespace mirevo
