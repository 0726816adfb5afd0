#pragma once
#include <atomic>
#include <memory>

#include <QObject>
#include <QString>
#include <QThreadPool>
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

private:
    struct Job {
        QString path;
        std::atomic<bool> cancelled{false};
    };
    void finish(const std::shared_ptr<Job>& job, const PictureCodeReader::Result& result);
    void showWaitCursor(bool shown);

    std::shared_ptr<Job> job_;
    QTimer waitCursorDelay_;
    bool waitCursorShown_ = false;
    // Its own pool, so that going away waits for the one read it may have started.
    QThreadPool pool_;
};

}  // namespace mirevo
