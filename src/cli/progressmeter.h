#pragma once
#include <mutex>
#include <string>

namespace mirevo {

// A percentage on one terminal line of standard error that only ever moves forward. Safe to
// update from the render's worker threads: the check and the print happen under one lock, so a
// slower thread can never print an older figure after a newer one.
class ProgressMeter {
public:
    // Off unless enabled is true; the caller decides (a terminal, no --quiet, a large picture).
    ProgressMeter(std::string prefix, bool enabled);
    ~ProgressMeter();

    void show(int percent);
    // Ends the line when anything was shown.
    void finish();

private:
    std::mutex mutex_;
    std::string prefix_;
    bool enabled_;
    int shown_ = -1;
};

}  // namespace mirevo
