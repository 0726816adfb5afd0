#pragma once
#include <QObject>

class QSocketNotifier;

namespace mirevo {

// Turns SIGTERM, SIGINT, SIGHUP and SIGQUIT (logout, shutdown, Ctrl-C, a closed terminal)
// into an ordinary quit of the event loop, so the application shuts down the same clean way as
// after its Quit command. The signal handler only writes one byte to a self-pipe; the quit runs
// on the main thread. The first signal also arms an alarm: if the process still runs
// kGraceSeconds later (the main thread blocked), it ends at once with status 128 + signal.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    static constexpr unsigned kGraceSeconds = 3;

    // Installs the handlers once; later calls return the same object. Needs a QCoreApplication.
    static TerminationSignals* install();
    // Stops the armed alarm, for a process that goes on after a signal (tests).
    static void cancelGrace();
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
