#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace mirevo {

class PatternSettings;

// The text forms of a settings table: the compact settings record and its magic code, the stored
// current pattern, and descriptions for people and file names. No state.
class PatternCodes {
public:
    static constexpr const char* kStoreKey = "CSettingsBlob";

    static uint8_t settingsBlobVersion() { return 16; }
    static int32_t totalStringLengthForSettings(const PatternSettings& settings);
    // The record: the version byte, then every setting's byte in index order.
    static std::vector<uint8_t> settingsRecordFromSettings(const PatternSettings& settings);
    static std::string encodedStringFromSettings(const PatternSettings& settings);
    static bool validEncodedString(const std::string& text, const PatternSettings& forSettings);
    static bool updateSettings(PatternSettings& settings, const std::string& fromEncodedString);
    static bool loadSettings(PatternSettings* settings);
    static bool saveSettings(const PatternSettings* settings);
    static std::string descriptionStringFullFromSettings(const PatternSettings& settings,
                                                         const std::string& separatorString);
    static std::vector<std::string> descriptionLinesFromSettings(const PatternSettings& settings);
    static std::string descriptionStringSummarizedFromSettings(const PatternSettings& settings);
    static std::string compactFilenameStringFromSettings(const PatternSettings& settings);
};

}  // namespace mirevo
