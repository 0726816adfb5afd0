#include "core/document/patterndocument.h"

#include <cmath>

#include "core/codes/patterncodes.h"
#include "core/prefs/preferencestore.h"

namespace mirevo {

PatternDocument::PatternDocument()
    : mEquations_(std::make_shared<PatternCatalogue>()),
      mSettings_(std::make_shared<PatternSettings>(mEquations_)) {}

bool PatternDocument::fillFromPersistentStore() { return loadSettings(mSettings_.get()); }

bool PatternDocument::saveSettingsToPersistentStore() { return saveSettings(mSettings_.get()); }

void PatternDocument::forceTransparencyOn() {
    // Only the last step ("Dark-Cutoff") has a normalized value of 1 or more.
    if (std::trunc(mSettings_->normedValueForSettingItemAtIndex(PatternSettings::kTransparency)) == 0.0)
        mSettings_->setNormedValue(1.0, PatternSettings::kTransparency);
}

bool PatternDocument::loadSettings(PatternSettings* settings) {
    const std::optional<std::string> stored = PreferenceStore::stringForKey(PatternCodes::kStoreKey);
    if (!settings || !stored || stored->empty()) return false;
    // A record of another version will never apply: drop it so it is not read again.
    if (PatternCodes::applyRecord(*settings, *stored) == PatternCodes::ApplyResult::WrongVersion)
        PreferenceStore::setString(std::nullopt, PatternCodes::kStoreKey);
    return true;
}

bool PatternDocument::saveSettings(const PatternSettings* settings) {
    if (!settings) return false;
    const std::string code = PatternCodes::encodedStringFromSettings(*settings);
    if (code.empty()) return false;
    PreferenceStore::setString(code, PatternCodes::kStoreKey);
    return true;
}

}  // namespace mirevo
