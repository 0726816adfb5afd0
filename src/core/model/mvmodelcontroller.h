#pragma once
#include <cstdint>
#include <memory>

#include "msettings.h"
#include "render/mequations.h"

// The one way the windows reach the pattern model: owns the catalogue and the settings table
// built on it, and loads and saves the current pattern through the stored settings record.
class MvModelController {
public:
    MvModelController();  // a new catalogue and a table holding the defaults
    MvModelController(const MvModelController&) = delete;
    MvModelController& operator=(const MvModelController&) = delete;

    const std::shared_ptr<MEquations>& equations() const { return mEquations_; }
    MSettings& settings() { return *mSettings_; }
    const MSettings& settings() const { return *mSettings_; }
    const std::shared_ptr<MEquations>& mEquations() const { return mEquations_; }
    void setMEquations(std::shared_ptr<MEquations> equations) { mEquations_ = std::move(equations); }
    const std::shared_ptr<MSettings>& mSettings() const { return mSettings_; }
    void setMSettings(std::shared_ptr<MSettings> settings) { mSettings_ = std::move(settings); }

    // True when a non-empty stored record was found, whether or not it could be applied.
    bool fillFromPersistentStore();
    bool saveSettingsToPersistentStore();
    void forceTransparencyOn();
    void setCurrentEquationToIndex(uint64_t) {}  // the Function setting chooses the equation

private:
    std::shared_ptr<MEquations> mEquations_;
    std::shared_ptr<MSettings> mSettings_;
};
