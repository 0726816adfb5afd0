#pragma once
#include "core/model/patternsettings.h"

namespace mirevo {

class Preferences;

// The settings a user locked against Randomize, kept in the preferences so they outlive a
// restart; unknown or repeated entries in the stored list are ignored.
class SettingLocks {
public:
    static PatternSettings::LockMask mask(const Preferences& preferences);
    static bool isLocked(const Preferences& preferences, int32_t index);
    static void setLocked(Preferences& preferences, int32_t index, bool locked);
};

}  // namespace mirevo
