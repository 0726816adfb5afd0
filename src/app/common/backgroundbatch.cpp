/*
 * The worker reports through done_ and over_, which poll turns into signals on the timer's thread;
 * cancelled_ carries the stop request the other way.
 */
#include "app/common/backgroundbatch.h"

namespace mirevo {

BackgroundBatch::BackgroundBatch(int count, Work work, QObject* parent)
    : QObject(parent), count_(count), work_(std::move(work)) {
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, &BackgroundBatch::poll);
}

BackgroundBatch::~BackgroundBatch() {
    cancel();
    if (thread_.joinable()) thread_.join();
}

void BackgroundBatch::start() {
    // Once joined, the thread is no longer joinable, so over_ keeps a finished batch from running
    // again.
    if (thread_.joinable() || over_) return;
    thread_ = std::thread([this] {
        for (int i = 0; i < count_ && !cancelled_; ++i) {
            work_(i, cancelled_);
            done_ = i + 1;
        }
        over_ = true;
    });
    poll_.start();
}

void BackgroundBatch::cancel() { cancelled_ = true; }

void BackgroundBatch::poll() {
    const int done = done_;
    if (done != reported_) {
        reported_ = done;
        emit progressed(done);
    }
    if (!over_) return;
    poll_.stop();
    // Setting over_ is the worker's last step, so this wait is brief.
    thread_.join();
    emit finished();
}

}  // namespace mirevo
