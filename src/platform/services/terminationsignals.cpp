/*
 * Carries quit signals from the handler to the event loop through a socket pair, with an alarm as
 * the fallback. onSignal() writes the signal number as one byte; readSignal() drains the other end
 * and emits terminationRequested, which queues the quit. install() opens the pair first, since
 * both the notifier and the handler use its descriptors.
 */
#include "platform/services/terminationsignals.h"

#include <cerrno>
#include <csignal>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace mirevo {

namespace {
int gSignalFds[2] = {-1, -1};
volatile sig_atomic_t gFirstSignal = 0;

const int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

// The graceful quit did not end the process in time (a blocked event loop, a hung exit).
void onGraceOver(int) { ::_exit(128 + gFirstSignal); }

void onSignal(int signalNumber) {
    const int savedErrno = errno;
    // Only the first signal arms the alarm, so repeated ones cannot postpone the deadline. SIGTERM
    // (15) followed by SIGINT still ends with status 128 + 15 = 143.
    if (gFirstSignal == 0) {
        gFirstSignal = signalNumber;
        ::alarm(TerminationSignals::kGraceSeconds);
    }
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
    for (const int signalNumber : kQuitSignals) ::sigaction(signalNumber, &action, nullptr);
    struct sigaction grace {};
    grace.sa_handler = onGraceOver;
    sigemptyset(&grace.sa_mask);
    ::sigaction(SIGALRM, &grace, nullptr);
    return instance;
}

// Clearing gFirstSignal as well lets the next signal arm a new alarm.
void TerminationSignals::cancelGrace() {
    ::alarm(0);
    gFirstSignal = 0;
}

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    notifier_ = new QSocketNotifier(gSignalFds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    // Queued, so the quit runs in a later pass of the event loop, after readSignal() has finished
    // draining.
    connect(
        this, &TerminationSignals::terminationRequested, QCoreApplication::instance(),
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
