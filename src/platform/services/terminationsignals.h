#pragma once
#include <QObject>

class QSocketNotifier;

namespace mirevo {

// Turns SIGTERM and SIGINT (logout, shutdown, Ctrl-C) into an ordinary quit of the event loop,
// so the application shuts down the same clean way as after its Quit command. The signal
// handler only writes one byte to a self-pipe; the quit runs on the main thread.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers once; later calls return the same object. Needs a QCoreApplication.
    static TerminationSignals* install();
    // Signals received so far (for tests).
    int signalsReceived() const { return received_; }

signals:
    void terminationRequested(int signalNumber);

private:
    explicit TerminationSignals(QObject* parent);
    void readSignal();

    QSocketNotifier* notifier_ = nullptr;
    int received_ = 0;
};

}  // namespace mirevo
