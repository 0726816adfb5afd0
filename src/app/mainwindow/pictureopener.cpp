/*
 * Runs each picture read on its own std::thread and brings the answer back to this object's thread
 * through a queued signal. open() makes a Job shared by the object, the thread and workers_; the
 * worker fills it in under mutex_ and emits workerPosted, and deliver() then reports the result.
 * job_ marks the one read whose answer is still wanted, so resetting it is what drops a read.
 */
#include "app/mainwindow/pictureopener.h"

#include <QCursor>
#include <QGuiApplication>

namespace mirevo {

PictureOpener::PictureOpener(QObject* parent) : QObject(parent) {
    waitCursorDelay_.setSingleShot(true);
    waitCursorDelay_.setInterval(kWaitCursorDelayMs);
    connect(&waitCursorDelay_, &QTimer::timeout, this, [this] { showWaitCursor(true); });
    connect(this, &PictureOpener::workerPosted, this, &PictureOpener::deliver,
            Qt::QueuedConnection);
}

PictureOpener::~PictureOpener() {
    cancel();
    reap(true);
}

void PictureOpener::reap(bool all) {
    for (auto it = workers_.begin(); it != workers_.end();) {
        bool done = all;
        if (!done) {
            const std::lock_guard<std::mutex> lock(mutex_);
            done = it->first->done;
        }
        if (!done) {
            ++it;
            continue;
        }
        // Erasing a std::thread that is still joinable would end the program, so the join comes
        // first. For a worker that is done it waits only for its last emit.
        it->second.join();
        it = workers_.erase(it);
    }
}

void PictureOpener::open(const QString& path) {
    cancel();
    auto job = std::make_shared<Job>();
    job->path = path;
    job_ = job;
    waitCursorDelay_.start();
    emit readingChanged(true);
    reap(false);
    workers_.emplace_back(job, std::thread([this, job] {
        PictureCodeReader::Result result = PictureCodeReader::fromFile(job->path, &job->cancelled);
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            job->result = std::move(result);
            job->done = true;
        }
        // Queued to this object: the join in the destructor keeps it alive until here, and a
        // queued call dies with its receiver.
        emit workerPosted();
    }));
}

void PictureOpener::cancel() {
    if (!job_) return;
    job_->cancelled = true;
    job_.reset();
    waitCursorDelay_.stop();
    showWaitCursor(false);
    emit readingChanged(false);
}

void PictureOpener::deliver() {
    reap(false);
    // Only the current read counts: a cancelled or replaced one has no job_ to meet.
    if (!job_) return;
    PictureCodeReader::Result result;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // The signal may come from an older, cancelled worker while the current read still runs;
        // that read posts its own signal later.
        if (!job_->done) return;
        result = job_->result;
    }
    const QString path = job_->path;
    // Cleared before the signals go out, so a slot sees isReading() as false and may call open()
    // again.
    job_.reset();
    waitCursorDelay_.stop();
    showWaitCursor(false);
    emit readingChanged(false);
    emit finished(path, result);
}

void PictureOpener::showWaitCursor(bool shown) {
    // Qt stacks override cursors, so every set needs exactly one restore; the flag keeps them
    // paired when cancel() runs before the delay is up.
    if (shown == waitCursorShown_) return;
    waitCursorShown_ = shown;
    if (shown)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

}  // namespace mirevo
