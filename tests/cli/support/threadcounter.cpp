// Preloaded into a command under test: counts the threads it starts and, as it exits, writes the
// count to the file MIREVO_TEST_THREAD_COUNT names.
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>
#include <pthread.h>

namespace {
std::atomic<int> started{0};

struct Report {
    ~Report() {
        const char* path = std::getenv("MIREVO_TEST_THREAD_COUNT");
        if (!path) return;
        if (std::FILE* out = std::fopen(path, "w")) {
            std::fprintf(out, "%d\n", started.load());
            std::fclose(out);
        }
    }
} report;
}  // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*start)(void*), void* argument) {
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto real = reinterpret_cast<Create>(::dlsym(RTLD_NEXT, "pthread_create"));
    ++started;
    return real(thread, attributes, start, argument);
}
