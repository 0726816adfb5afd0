/*
 * Turns SIGTERM and SIGINT into an ordinary quit of the event loop. The handler writes the signal
 * number as one byte into a socket pair; a notifier on the other end wakes the event loop, where
 * readSignal() emits terminationRequested, which queues the quit.
 */
#include "services/omterminationsignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int gSignalFds[2] = {-1, -1};

void onSignal(int signalNumber) {
    // write() may change errno, which the interrupted code could be about to read.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // Only async-signal-safe calls here; a full pipe just drops the repeat.
    [[maybe_unused]] const ssize_t n = ::write(gSignalFds[0], &byte, 1);
    errno = savedErrno;
}
}  // namespace

OmTerminationSignals* OmTerminationSignals::install() {
    static OmTerminationSignals* instance = nullptr;
    if (instance != nullptr) return instance;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, gSignalFds) != 0)
        return nullptr;
    // Created after the pair and before the handlers, because its notifier needs an open
    // descriptor.
    instance = new OmTerminationSignals(QCoreApplication::instance());
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    return instance;
}

OmTerminationSignals::OmTerminationSignals(QObject* parent) : QObject(parent) {
    notifier_ = new QSocketNotifier(gSignalFds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &OmTerminationSignals::readSignal);
    connect(this, &OmTerminationSignals::terminationRequested, QCoreApplication::instance(),
            [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
}

void OmTerminationSignals::readSignal() {
    unsigned char byte = 0;
    // The socket is non-blocking, so the loop ends once it is drained.
    while (::read(gSignalFds[1], &byte, 1) == 1) {
        ++received_;
        emit terminationRequested(byte);
    }
}
