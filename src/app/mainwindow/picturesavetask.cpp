#include "app/mainwindow/picturesavetask.h"

namespace mirevo {

PictureSaveTask::PictureSaveTask(PictureFileExport::Request request, QObject* parent)
    : QObject(parent), path_(request.path),
      job_(std::make_unique<PictureFileExport>(std::move(request))) {
    connect(this, &PictureSaveTask::workerPosted, this, &PictureSaveTask::deliver,
            Qt::QueuedConnection);
}

PictureSaveTask::~PictureSaveTask() {
    job_->cancel();
    if (thread_.joinable()) thread_.join();
}

void PictureSaveTask::start() {
    if (thread_.joinable()) return;
    thread_ = std::thread([this] {
        auto outcome = job_->run([this](int percent) {
            // Only whole steps cross over: the renderer reports every few rows.
            if (lastPercent_.exchange(percent) != percent) emit workerPosted();
        });
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            outcome_ = std::move(outcome);
        }
        // Queued to this object: the join in the destructor keeps it alive until here, and a
        // queued call dies with its receiver.
        emit workerPosted();
    });
}

void PictureSaveTask::cancel() { job_->cancel(); }

void PictureSaveTask::deliver() {
    if (delivered_) return;
    const int percent = lastPercent_.load();
    if (percent != shownPercent_ && percent >= 0) {
        shownPercent_ = percent;
        emit progressed(percent);
    }
    std::optional<PictureFileExport::Outcome> outcome;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        outcome = outcome_;
    }
    if (!outcome) return;
    delivered_ = true;
    emit finished(*outcome);
}

}  // namespace mirevo
