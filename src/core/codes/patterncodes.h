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

    static uint8_t recordVersion() { return 16; }
    static int32_t codeLength(const PatternSettings& settings);
    // The record: the version byte, then every setting's byte in index order.
    static std::vector<uint8_t> record(const PatternSettings& settings);
    static std::string encode(const PatternSettings& settings);
    static bool isValidCode(const std::string& text, const PatternSettings& forSettings);
    static bool applyCode(PatternSettings& settings, const std::string& fromEncodedString);
    enum class ApplyResult { Applied, WrongLength, WrongVersion };
    static ApplyResult tryApply(PatternSettings& settings, const std::string& text);
    // Grey scale leaves out the two colour settings, which it does not use.
    static std::string fullDescription(const PatternSettings& settings,
                                       const std::string& separatorString, bool grayScale);
    static std::vector<std::string> descriptionLines(const PatternSettings& settings,
                                                     bool grayScale);
    static std::string summary(const PatternSettings& settings);
    // The pattern as a link: base, then the magic code as the fragment. The code's first
    // letters are its record's version, so the link says which format it holds.
    static std::string link(const PatternSettings& settings, const std::string& base);
    static std::string fileNameStem(const PatternSettings& settings);
};

}  // namespace mirevo
