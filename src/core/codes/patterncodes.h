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
    enum class ApplyResult { Applied, WrongLength, WrongVersion };
    static ApplyResult applyRecord(PatternSettings& settings, const std::string& text);
    // Grey scale leaves out the two colour settings, which it does not use.
    static std::string descriptionStringFullFromSettings(const PatternSettings& settings,
                                                         const std::string& separatorString,
                                                         bool grayScale);
    static std::vector<std::string> descriptionLinesFromSettings(const PatternSettings& settings,
                                                                 bool grayScale);
    static std::string descriptionStringSummarizedFromSettings(const PatternSettings& settings);
    static std::string compactFilenameStringFromSettings(const PatternSettings& settings);
};

}  // namespace mirevo
