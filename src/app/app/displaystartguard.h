#pragma once
#include <QtGlobal>

namespace mirevo {

// Held while the application object starts. Qt aborts with five lines of its own (exit 134)
// when its platform plugin cannot open a display; under the guard that abort becomes one line
// of ours and exit status 1. Whatever else Qt says meanwhile reaches the previous message
// handler when the guard ends.
class DisplayStartGuard {
public:
    DisplayStartGuard();
    ~DisplayStartGuard();
    DisplayStartGuard(const DisplayStartGuard&) = delete;
    DisplayStartGuard& operator=(const DisplayStartGuard&) = delete;
};

}  // namespace mirevo
