/*
 * Rewrites a percentage in place on standard error by starting each print with a carriage return;
 * shown_ is -1 until the first one, and finish, which the destructor also calls, ends a started
 * line and switches the meter off.
 */
#include "cli/progressmeter.h"

#include <cstdio>

namespace mirevo {

ProgressMeter::ProgressMeter(std::string prefix, bool enabled)
    : prefix_(std::move(prefix)), enabled_(enabled) {}

ProgressMeter::~ProgressMeter() { finish(); }

void ProgressMeter::show(int percent) {
    if (!enabled_) return;
    const std::lock_guard<std::mutex> lock(mutex_);
    if (percent <= shown_) return;
    shown_ = percent;
    std::fprintf(stderr, "\r%s%3d%%", prefix_.c_str(), percent);
    std::fflush(stderr);
}

void ProgressMeter::finish() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!enabled_ || shown_ < 0) return;
    std::fputc('\n', stderr);
    shown_ = -1;
    enabled_ = false;
}

}  // namespace mirevo
