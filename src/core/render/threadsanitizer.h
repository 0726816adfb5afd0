#pragma once

// MIREVO_THREAD_SANITIZER is set in thread-sanitizer builds. The packaged oneTBB is not
// instrumented, so such builds run their parallel loops on plain threads instead.
#if defined(__SANITIZE_THREAD__)
#define MIREVO_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define MIREVO_THREAD_SANITIZER 1
#endif
#endif
