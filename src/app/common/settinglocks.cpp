/*
 * Converts between a comma-separated list of setting indices in the preferences and a bit mask
 * with one bit per setting. Nothing is cached: each query parses the text again, and setLocked()
 * reads, changes and rewrites the whole list.
 */
#include "app/common/settinglocks.h"

#include <string>

#include "core/prefs/preferences.h"

namespace mirevo {

PatternSettings::LockMask SettingLocks::mask(const Preferences& preferences) {
    const std::string text = preferences.lockedSettings();
    PatternSettings::LockMask result = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(start, end - start);
        // At most two digits, and digits only, so std::stoi can neither throw nor overflow.
        if (!item.empty() && item.size() <= 2 &&
            item.find_first_not_of("0123456789") == std::string::npos) {
            const int index = std::stoi(item);
            if (index < PatternSettings::kNumSettings)
                result |= PatternSettings::LockMask{1} << index;
        }
        start = end + 1;
    }
    return result;
}

bool SettingLocks::isLocked(const Preferences& preferences, int32_t index) {
    // The range test comes first because shifting by a negative or too large count is undefined.
    return index >= 0 && index < PatternSettings::kNumSettings &&
           (mask(preferences) >> index & 1U) != 0;
}

void SettingLocks::setLocked(Preferences& preferences, int32_t index, bool locked) {
    if (index < 0 || index >= PatternSettings::kNumSettings) return;
    PatternSettings::LockMask m = mask(preferences);
    const PatternSettings::LockMask bit = PatternSettings::LockMask{1} << index;
    m = locked ? (m | bit) : (m & ~bit);
    std::string text;
    // Rewriting in index order drops junk and repeats: locking 5 in "7,3,3,x" stores "3,5,7",
    // given indices in range.
    for (int32_t i = 0; i < PatternSettings::kNumSettings; ++i) {
        if ((m >> i & 1U) == 0) continue;
        if (!text.empty()) text += ',';
        text += std::to_string(i);
    }
    preferences.setLockedSettings(text);
}

}  // namespace mirevo
