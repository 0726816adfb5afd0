#pragma once
#include <cstdint>
#include <memory>

#include "core/model/patterncatalogue.h"
#include "core/model/patternsettings.h"

namespace mirevo {

// The one way the windows reach the pattern model: owns the catalogue and the settings table
// built on it, and loads and saves the current pattern through the stored settings record.
class PatternDocument {
public:
    PatternDocument();  // a new catalogue and a table holding the defaults
    PatternDocument(const PatternDocument&) = delete;
    PatternDocument& operator=(const PatternDocument&) = delete;

    const std::shared_ptr<PatternCatalogue>& equations() const { return mEquations_; }
    PatternSettings& settings() { return *mSettings_; }
    const PatternSettings& settings() const { return *mSettings_; }
    const std::shared_ptr<PatternCatalogue>& mEquations() const { return mEquations_; }
    void setMEquations(std::shared_ptr<PatternCatalogue> equations) { mEquations_ = std::move(equations); }
    const std::shared_ptr<PatternSettings>& mSettings() const { return mSettings_; }
    void setMSettings(std::shared_ptr<PatternSettings> settings) { mSettings_ = std::move(settings); }

    // True when a non-empty stored record was found, whether or not it could be applied.
    bool fillFromPersistentStore();
    bool saveSettingsToPersistentStore();
    void forceTransparencyOn();
    void setCurrentEquationToIndex(uint64_t) {}  // the Function setting chooses the equation

    // The stored current pattern, for any settings table. Loading is true when a non-empty
    // record was found, whether or not it could be applied.
    static bool loadSettings(PatternSettings* settings);
    static bool saveSettings(const PatternSettings* settings);

private:
    std::shared_ptr<PatternCatalogue> mEquations_;
    std::shared_ptr<PatternSettings> mSettings_;
};

}  // namespace mirevo
