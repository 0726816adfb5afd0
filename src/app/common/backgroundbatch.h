#pragma once
#include <atomic>
#include <functional>
#include <thread>

#include <QObject>
#include <QTimer>

namespace mirevo {

// Runs work(i) for i = 0 .. count - 1, one after the other, on a thread of its own, so the
// window stays responsive while files are read or written. The main thread learns of progress
// and of the end by looking (a short timer), never by a call from the worker; when finished()
// comes the thread is joined, so whatever the work wrote for each item may be read then.
//
// cancel() stops before the next item; the destructor cancels and waits for the item in hand.
class BackgroundBatch : public QObject {
    Q_OBJECT
public:
    using Work = std::function<void(int index, const std::atomic<bool>& cancelled)>;

    BackgroundBatch(int count, Work work, QObject* parent = nullptr);
    ~BackgroundBatch() override;

    void start();
    void cancel();
    int count() const { return count_; }
    bool wasCancelled() const { return cancelled_; }

    static constexpr int kPollMs = 25;

signals:
    void progressed(int done);
    void finished();

private:
    void poll();

    int count_;
    Work work_;
    std::thread thread_;
    std::atomic<int> done_{0};
    std::atomic<bool> over_{false};
    std::atomic<bool> cancelled_{false};
    int reported_ = 0;
    QTimer poll_;
};

}  // namespace mirevo
