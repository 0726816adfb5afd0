#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/prefs/preferencebackend.h"

namespace mirevo {

// The one gateway to persistent key-value storage: a stored layer (the platform's store) over a
// registered fallback layer that lives in memory. Every operation is safe from any thread.
class PreferenceStore {
public:
    using Dictionary = std::map<std::string, PreferenceValue>;

    // Chooses the stored layer; without a call an in-memory store is used.
    static void setDefaultsStore(std::unique_ptr<PreferenceBackend> store);
    // Drops the stored layer and every registered fallback (tests start clean with it).
    static void resetForTesting();

    static void registerDefaultsFromDictionary(const Dictionary& dictionary);
    static bool valueExistsForKey(const std::string& key);
    static bool boolForKey(const std::string& key);
    static void setBool(bool value, const std::string& forKey);
    static int64_t integerForKey(const std::string& key);
    static void setInteger(int64_t value, const std::string& forKey);
    static void incrementIntegerForKey(const std::string& key);
    static std::optional<std::string> stringForKey(const std::string& key);
    static void setString(const std::optional<std::string>& value, const std::string& forKey);
    using Date = std::chrono::system_clock::time_point;
    static void setDate(const std::optional<Date>& value, const std::string& forKey);
    static std::optional<Date> dateForKey(const std::string& key);

    // Launch bookkeeping.
    static bool firstLaunch();
    static void setFirstLaunch(bool value);
    static int64_t launchCount();
    static void bumpLaunchCount();
    static void recordFirstLaunchDate();
    static std::optional<std::string> storedAppShortVersion();
    static void recordAppShortVersion();
    static bool introScreenWindowAllowed();
    static void setIntroScreenWindowAllowed(bool value);
    // The introduction's own box: shown at every start rather than once per first start or
    // upgrade. False when never stored.
    static bool introEveryStart();
    static void setIntroEveryStart(bool value);

    // The running application's short version ("CFBundleShortVersionString" of the bundle).
    static std::string appShortVersion();
};

}  // namespace mirevo
