#include "platform/services/terminationsignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace mirevo {

namespace {
int gSignalFds[2] = {-1, -1};

void onSignal(int signalNumber) {
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // Only async-signal-safe calls here; a full pipe just drops the repeat.
    [[maybe_unused]] const ssize_t n = ::write(gSignalFds[0], &byte, 1);
    errno = savedErrno;
}
}  // namespace

TerminationSignals* TerminationSignals::install() {
    static TerminationSignals* instance = nullptr;
    if (instance != nullptr) return instance;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, gSignalFds) != 0)
        return nullptr;
    instance = new TerminationSignals(QCoreApplication::instance());
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    return instance;
}

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    notifier_ = new QSocketNotifier(gSignalFds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    connect(this, &TerminationSignals::terminationRequested, QCoreApplication::instance(),
            [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
}

void TerminationSignals::readSignal() {
    unsigned char byte = 0;
    while (::read(gSignalFds[1], &byte, 1) == 1) {
        ++received_;
        emit terminationRequested(byte);
    }
}

}  // namespace mirevo
