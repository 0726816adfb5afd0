/*
 * Wraps event delivery so that an exception thrown by a handler is logged instead of unwinding
 * through Qt.
 */
#include "app/app/mirevoapplication.h"

#include <cstdio>
#include <exception>

namespace mirevo {

MirevoApplication::MirevoApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void MirevoApplication::logException(const char* description) {
    std::fprintf(stderr, "!! EXCEPTION: %s\n", description);
    std::fflush(stderr);
}

bool MirevoApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        logException(e.what());
    } catch (...) {
        logException("unknown exception");
    }
    // This is QCoreApplication::exit, not the C function: it returns, and exec() then yields 1 to
    // mirevoAppMain.
    exit(1);
    return false;
}

}  // namespace mirevo
