#pragma once
#include <functional>

namespace mirevo {

// Runs the workers of a parallel loop: on oneTBB's threads where the build has oneTBB, on plain
// threads under the thread sanitizer (the packaged oneTBB is not instrumented, so the sanitizer
// cannot see its hand-offs), and on the calling thread alone where there is neither (the web
// build, builds without oneTBB).
//
// Workers claim their work themselves and return when none is left, so one worker alone does
// all of it: the loop may run fewer copies than asked for, never a different result.
class ParallelLoop {
public:
    // Whether workers really run at the same time in this build.
    static bool isParallel();
    // The workers a loop runs when no count is forced: every core, or 1 without threads.
    static int concurrency();
    // Runs up to `workers` copies of worker at once and returns when all have returned.
    static void run(int workers, const std::function<void()>& worker);
};

}  // namespace mirevo
