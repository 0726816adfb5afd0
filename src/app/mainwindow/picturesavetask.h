#pragma once
#include <atomic>
#include <memory>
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

private:
    QString path_;
    std::unique_ptr<PictureFileExport> job_;
    std::thread thread_;
    std::atomic<int> lastPercent_{-1};
};

}  // namespace mirevo
