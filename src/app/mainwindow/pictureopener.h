#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <QObject>
#include <QString>
#include <QTimer>

#include "platform/output/picturecodereader.h"

namespace mirevo {

// Reads the magic code of a picture the user opened or dropped, off the main thread: the
// window stays responsive, shows a wait cursor when a read takes a moment, and a read can be
// cancelled. One read at a time; a new one cancels the last.
class PictureOpener : public QObject {
    Q_OBJECT
public:
    explicit PictureOpener(QObject* parent = nullptr);
    ~PictureOpener() override;

    void open(const QString& path);
    // The read in progress gives no answer.
    void cancel();
    bool isReading() const { return job_ != nullptr; }

    static constexpr int kWaitCursorDelayMs = 300;

signals:
    void readingChanged(bool reading);
    void finished(const QString& path, const mirevo::PictureCodeReader::Result& result);
    // From the worker: a result is waiting (queued to deliver).
    void workerPosted();

private:
    struct Job {
        QString path;
        std::atomic<bool> cancelled{false};
        bool done = false;  // guarded by mutex_, as is result
        PictureCodeReader::Result result;
    };
    void deliver();
    void showWaitCursor(bool shown);
    // Joins the workers whose read is over; all of them when `all`.
    void reap(bool all);

    std::mutex mutex_;
    std::shared_ptr<Job> job_;
    QTimer waitCursorDelay_;
    bool waitCursorShown_ = false;
    // A read replaced by a newer one still runs to its end (a second at most): its thread is
    // joined then, or when this goes away.
    std::vector<std::pair<std::shared_ptr<Job>, std::thread>> workers_;
};

}  // namespace mirevo
