/*
 * Gives ParallelLoop one of three bodies, picked at compile time: plain threads, a oneTBB arena,
 * or the calling thread alone. In each, run blocks until its workers return, so they may use the
 * caller's locals.
 */
#include "core/render/parallelloop.h"

#include "core/render/threadsanitizer.h"

#if defined(MIREVO_THREAD_SANITIZER)
#include <thread>
#include <vector>
#elif defined(MIREVO_HAVE_TBB)
#include <tbb/info.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>
#endif

namespace mirevo {

#if defined(MIREVO_THREAD_SANITIZER)

bool ParallelLoop::isParallel() { return true; }

int ParallelLoop::concurrency() {
    const unsigned n = std::thread::hardware_concurrency();
    // hardware_concurrency may give 0 when the count is unknown.
    return n > 0 ? static_cast<int>(n) : 1;
}

void ParallelLoop::run(int workers, const std::function<void()>& worker) {
    std::vector<std::thread> threads;
    // Counts from 1 because the calling thread is a worker too: workers = 4 starts three threads.
    for (int i = 1; i < workers; ++i) threads.emplace_back([&worker] { worker(); });
    worker();
    for (std::thread& t : threads) t.join();
}

#elif defined(MIREVO_HAVE_TBB)

bool ParallelLoop::isParallel() { return true; }

int ParallelLoop::concurrency() { return tbb::info::default_concurrency(); }

void ParallelLoop::run(int workers, const std::function<void()>& worker) {
    if (workers <= 1) {
        worker();
        return;
    }
    // The arena caps the threads at workers; the static partitioner spreads the indices evenly
    // over them.
    tbb::task_arena arena(workers);
    arena.execute([&] {
        tbb::parallel_for(
            0, workers, [&](int) { worker(); }, tbb::static_partitioner());
    });
}

#else

bool ParallelLoop::isParallel() { return false; }

int ParallelLoop::concurrency() { return 1; }

void ParallelLoop::run(int, const std::function<void()>& worker) { worker(); }

#endif

}  // namespace mirevo
