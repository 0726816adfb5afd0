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

    const std::shared_ptr<PatternCatalogue>& catalogue() const { return catalogue_; }
    PatternSettings& settings() { return *settings_; }
    const PatternSettings& settings() const { return *settings_; }

    // True when a non-empty stored record was found, whether or not it could be applied.
    bool load();
    bool save();
    void forceTransparencyOn();

    // The stored current pattern, for any settings table. Loading is true when a non-empty
    // record was found, whether or not it could be applied.
    static bool loadStored(PatternSettings* settings);
    static bool saveStored(const PatternSettings* settings);

private:
    std::shared_ptr<PatternCatalogue> catalogue_;
    std::shared_ptr<PatternSettings> settings_;
};

}  // namespace mirevo
