/*
 * Builds a catalogue and a settings table on top of it, and leaves loading and saving of that
 * table to PatternCodes.
 */
#include "core/model/patterndocument.h"

#include <cmath>

#include "core/codes/patterncodes.h"

namespace mirevo {

PatternDocument::PatternDocument()
    : mEquations_(std::make_shared<PatternCatalogue>()),
      mSettings_(std::make_shared<PatternSettings>(mEquations_)) {}

bool PatternDocument::fillFromPersistentStore() {
    return PatternCodes::loadSettings(mSettings_.get());
}

bool PatternDocument::saveSettingsToPersistentStore() {
    return PatternCodes::saveSettings(mSettings_.get());
}

// A value of 0.8 truncates to 0 and is raised to 1.0; a value already at 1.0 is not set again.
void PatternDocument::forceTransparencyOn() {
    // Only the last step ("Dark-Cutoff") has a normalized value of 1 or more.
    if (std::trunc(mSettings_->normedValueForSettingItemAtIndex(PatternSettings::kTransparency)) == 0.0)
        mSettings_->setNormedValue(1.0, PatternSettings::kTransparency);
}

}  // namespace mirevo
