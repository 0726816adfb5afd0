/*
 * Creates the catalogue and the settings table that shares it, and passes that table to
 * MSettingsStringRep for loading and saving.
 */
#include "mvmodelcontroller.h"

#include <cmath>

#include "codes/msettingsstringrep.h"

// The catalogue member is declared before the table, so it is already built when the table's
// constructor receives it.
MvModelController::MvModelController()
    : mEquations_(std::make_shared<MEquations>()),
      mSettings_(std::make_shared<MSettings>(mEquations_)) {}

bool MvModelController::fillFromPersistentStore() {
    return MSettingsStringRep::loadSettings(mSettings_.get());
}

bool MvModelController::saveSettingsToPersistentStore() {
    return MSettingsStringRep::saveSettings(mSettings_.get());
}

void MvModelController::forceTransparencyOn() {
    // Only the last step ("Dark-Cutoff") has a normalized value of 1 or more.
    if (std::trunc(mSettings_->normedValueForSettingItemAtIndex(MSettings::kTransparency)) == 0.0)
        mSettings_->setNormedValue(1.0, MSettings::kTransparency);
}
