#include "core/document/patterndocument.h"

#include <cmath>

#include "core/codes/patterncodes.h"
#include "core/prefs/preferencestore.h"

namespace mirevo {

PatternDocument::PatternDocument()
    : catalogue_(std::make_shared<PatternCatalogue>()),
      settings_(std::make_shared<PatternSettings>(catalogue_)) {}

bool PatternDocument::load() { return loadStored(settings_.get()); }

bool PatternDocument::save() { return saveStored(settings_.get()); }

void PatternDocument::forceTransparencyOn() {
    // Only the last step ("Dark-Cutoff") has a normalized value of 1 or more.
    if (std::trunc(settings_->normedValue(SettingIndex::Transparency)) == 0.0)
        settings_->setNormedValue(1.0, SettingIndex::Transparency);
}

bool PatternDocument::loadStored(PatternSettings* settings) {
    const std::optional<std::string> stored =
        PreferenceStore::stringForKey(PatternCodes::kStoreKey);
    if (!settings || !stored || stored->empty()) return false;
    // A record of another version will never apply: drop it so it is not read again.
    if (PatternCodes::tryApply(*settings, *stored) == PatternCodes::ApplyResult::WrongVersion)
        PreferenceStore::setString(std::nullopt, PatternCodes::kStoreKey);
    return true;
}

bool PatternDocument::saveStored(const PatternSettings* settings) {
    if (!settings) return false;
    const std::string code = PatternCodes::encode(*settings);
    if (code.empty()) return false;
    PreferenceStore::setString(code, PatternCodes::kStoreKey);
    return true;
}

}  // namespace mirevo
