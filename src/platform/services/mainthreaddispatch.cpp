#include "platform/services/mainthreaddispatch.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <limits>

namespace mirevo {

namespace {
QObject* mainContext(QObject* context) {
    return context != nullptr ? context : QCoreApplication::instance();
}

std::chrono::milliseconds timerInterval(long long ns) {
    // Rounded up: a millisecond timer must not fire before the nanosecond delay has passed.
    return std::chrono::milliseconds((ns + 999'999) / 1'000'000);
}
}  // namespace

void MainThreadDispatch::dispatchBlockOnMainThread(Block block, QObject* context) {
    if (!block) return;
    QObject* target = mainContext(context);
    if (target == nullptr) return;  // no application: nothing can run it
    QMetaObject::invokeMethod(target, std::move(block), Qt::QueuedConnection);
}

long long MainThreadDispatch::delayNanoseconds(double seconds) {
    if (!(seconds > 0.0)) return 0;  // negative and NaN delays run as soon as possible
    const double ns = seconds * 1e9;
    if (ns >= static_cast<double>(std::numeric_limits<long long>::max()))
        return std::numeric_limits<long long>::max();
    return static_cast<long long>(ns);  // truncation toward zero
}

void MainThreadDispatch::dispatchBlockOnMainThread(Block block, double afterDelay, QObject* context) {
    if (!block) return;
    const long long ns = delayNanoseconds(afterDelay);
    // The timer is started from the main thread, whatever thread asked for it.
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    dispatchBlockOnMainThread(
        [block = std::move(block), ns, guard, hasContext]() mutable {
            QObject* target = hasContext ? guard.data() : QCoreApplication::instance();
            if (target == nullptr) return;
            const auto interval = timerInterval(ns);
            if (interval.count() > std::numeric_limits<int>::max()) return;  // beyond any run
            QTimer::singleShot(interval, Qt::PreciseTimer, target, std::move(block));
        },
        context);
}

QTimer* MainThreadDispatch::makeTimerFiringNSeconds(double seconds, Block block, QObject* parent) {
    auto* timer = new QTimer(parent);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(timerInterval(delayNanoseconds(seconds)));
    QObject::connect(timer, &QTimer::timeout, timer, std::move(block));
    timer->start();
    return timer;
}

}  // namespace mirevo
