#pragma once
#include <cstdint>
#include <string>
#include <vector>

class MSettings;

// The text forms of a settings table: the compact settings record and its magic code, the stored
// current pattern, and descriptions for people and file names. No state.
class MSettingsStringRep {
public:
    static constexpr const char* kStoreKey = "CSettingsBlob";

    static uint8_t settingsBlobVersion() { return 16; }
    static int32_t totalStringLengthForSettings(const MSettings& settings);
    // The record: the version byte, then every setting's byte in index order.
    static std::vector<uint8_t> settingsRecordFromSettings(const MSettings& settings);
    static std::string encodedStringFromSettings(const MSettings& settings);
    static bool validEncodedString(const std::string& text, const MSettings& forSettings);
    static bool updateSettings(MSettings& settings, const std::string& fromEncodedString);
    static bool loadSettings(MSettings* settings);
    static bool saveSettings(const MSettings* settings);
    static std::string descriptionStringFullFromSettings(const MSettings& settings,
                                                         const std::string& separatorString);
    static std::vector<std::string> descriptionLinesFromSettings(const MSettings& settings);
    static std::string descriptionStringSummarizedFromSettings(const MSettings& settings);
    static std::string compactFilenameStringFromSettings(const MSettings& settings);
};
