#include "app/mainwindow/picturesavetask.h"

namespace mirevo {

PictureSaveTask::PictureSaveTask(PictureFileExport::Request request, QObject* parent)
    : QObject(parent), path_(request.path),
      job_(std::make_unique<PictureFileExport>(std::move(request))) {}

PictureSaveTask::~PictureSaveTask() {
    job_->cancel();
    if (thread_.joinable()) thread_.join();
}

void PictureSaveTask::start() {
    if (thread_.joinable()) return;
    thread_ = std::thread([this] {
        const auto outcome = job_->run([this](int percent) {
            // Only whole steps cross over: the renderer reports every few rows.
            if (lastPercent_.exchange(percent) == percent) return;
            QMetaObject::invokeMethod(
                this, [this, percent] { emit progressed(percent); }, Qt::QueuedConnection);
        });
        QMetaObject::invokeMethod(
            this, [this, outcome] { emit finished(outcome); }, Qt::QueuedConnection);
    });
}

void PictureSaveTask::cancel() { job_->cancel(); }

}  // namespace mirevo
