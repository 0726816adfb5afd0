#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "core/render/parallelloop.h"

using namespace mirevo;

// Workers claiming items from a shared counter get every item exactly once, for any count the
// loop is asked for; a build without threads runs them on the caller alone.
TEST(ParallelLoop, WorkersClaimingTheirWorkDoAllOfItOnce) {
    ASSERT_GE(ParallelLoop::concurrency(), 1);
    if (!ParallelLoop::isParallel()) {
        EXPECT_EQ(ParallelLoop::concurrency(), 1);
    }
    for (int workers : {1, 2, 3, 16, ParallelLoop::concurrency()}) {
        constexpr int kItems = 1000;
        std::atomic<int> next{0};
        std::vector<std::atomic<int>> done(kItems);
        std::mutex mutex;
        std::set<std::thread::id> threads;
        ParallelLoop::run(workers, [&] {
            {
                std::lock_guard<std::mutex> lock(mutex);
                threads.insert(std::this_thread::get_id());
            }
            for (int i; (i = next.fetch_add(1)) < kItems;) done[size_t(i)].fetch_add(1);
        });
        for (int i = 0; i < kItems; ++i) ASSERT_EQ(done[size_t(i)].load(), 1) << i;
        EXPECT_LE(int(threads.size()), workers);
        if (!ParallelLoop::isParallel() || workers == 1) {
            EXPECT_EQ(threads.size(), 1u);
            EXPECT_EQ(*threads.begin(), std::this_thread::get_id());
        }
    }
}
