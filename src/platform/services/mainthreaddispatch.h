#pragma once
#include <functional>
#include <memory>

class QObject;
class QTimer;

namespace mirevo {

// Main-thread scheduling. Blocks always run later on the main thread, one at a time, never at
// once, even when the caller is already on the main thread. Callable from any thread.
class MainThreadDispatch {
public:
    using Block = std::function<void()>;

    // With a context object, the block is dropped if the context is destroyed before it runs;
    // the context must then live on the main thread and be alive during the call.
    static void dispatchBlockOnMainThread(Block block, QObject* context = nullptr);
    // Runs no earlier than the delay (seconds, truncated to whole nanoseconds; negative = 0).
    static void dispatchBlockOnMainThread(Block block, double afterDelay,
                                          QObject* context = nullptr);

    // Whole nanoseconds of a delay in seconds, as the scheduler counts them.
    static long long delayNanoseconds(double seconds);

    // A repeating main-thread timer, already started, firing every `seconds`; owned by parent.
    static QTimer* makeTimerFiringNSeconds(double seconds, Block block, QObject* parent);
};

}  // namespace mirevo
