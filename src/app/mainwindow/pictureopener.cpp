#include "app/mainwindow/pictureopener.h"

#include <QCursor>
#include <QGuiApplication>

namespace mirevo {

PictureOpener::PictureOpener(QObject* parent) : QObject(parent) {
    pool_.setMaxThreadCount(1);
    waitCursorDelay_.setSingleShot(true);
    waitCursorDelay_.setInterval(kWaitCursorDelayMs);
    connect(&waitCursorDelay_, &QTimer::timeout, this, [this] { showWaitCursor(true); });
}

PictureOpener::~PictureOpener() {
    cancel();
    pool_.waitForDone();
}

void PictureOpener::open(const QString& path) {
    cancel();
    auto job = std::make_shared<Job>();
    job->path = path;
    job_ = job;
    waitCursorDelay_.start();
    emit readingChanged(true);
    pool_.start([this, job] {
        const PictureCodeReader::Result result = PictureCodeReader::fromFile(job->path, &job->cancelled);
        // Posted to this object: the pool's wait in the destructor keeps it alive until here,
        // and a posted call dies with its receiver.
        QMetaObject::invokeMethod(
            this, [this, job, result] { finish(job, result); }, Qt::QueuedConnection);
    });
}

void PictureOpener::cancel() {
    if (!job_) return;
    job_->cancelled = true;
    job_.reset();
    waitCursorDelay_.stop();
    showWaitCursor(false);
    emit readingChanged(false);
}

void PictureOpener::finish(const std::shared_ptr<Job>& job, const PictureCodeReader::Result& result) {
    if (job != job_ || job->cancelled) return;  // cancelled, or replaced by a newer read
    job_.reset();
    waitCursorDelay_.stop();
    showWaitCursor(false);
    emit readingChanged(false);
    emit finished(job->path, result);
}

void PictureOpener::showWaitCursor(bool shown) {
    if (shown == waitCursorShown_) return;
    waitCursorShown_ = shown;
    if (shown)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

}  // namespace mirevo
