#include "core/codes/patterncodes.h"

#include <cmath>
#include <cstdio>

#include "core/codes/lettercodebytes.h"
#include "core/model/patterncatalogue.h"
#include "core/model/patternsettings.h"

namespace mirevo {

PatternCodes::ApplyResult PatternCodes::applyRecord(PatternSettings& settings,
                                                    const std::string& text) {
    const std::vector<uint8_t> record = LetterCodeBytes::decodeBytes(text);
    const size_t n = settings.arrayOfSettings().size();
    if (record.size() != n + 1) return ApplyResult::WrongLength;
    if (record[0] != PatternCodes::settingsBlobVersion()) return ApplyResult::WrongVersion;
    for (size_t i = 0; i < n; ++i)
        settings.settingItemAtIndex(static_cast<int32_t>(i))->setMCurrentBytePersistValue(record[1 + i]);
    return ApplyResult::Applied;
}

namespace {
std::string displayText(const PatternSettings& settings, int32_t i) {
    const Setting* item = settings.settingItemAtIndex(i);
    return item ? item->mCurrentValueForDisplay() : std::string();
}
}  // namespace

int32_t PatternCodes::totalStringLengthForSettings(const PatternSettings& settings) {
    const int32_t n = static_cast<int32_t>(settings.arrayOfSettings().size());
    return (2 * n / 4) + 2 * n + 2;
}

std::vector<uint8_t> PatternCodes::settingsRecordFromSettings(const PatternSettings& settings) {
    std::vector<uint8_t> record;
    record.reserve(settings.arrayOfSettings().size() + 1);
    record.push_back(settingsBlobVersion());
    for (const Setting& item : settings.arrayOfSettings())
        record.push_back(item.mCurrentBytePersistValue());
    return record;
}

std::string PatternCodes::encodedStringFromSettings(const PatternSettings& settings) {
    return LetterCodeBytes(settingsRecordFromSettings(settings))
        .toLetterCode(false, 4);
}

bool PatternCodes::validEncodedString(const std::string& text, const PatternSettings& forSettings) {
    const std::vector<uint8_t> record = LetterCodeBytes::decodeBytes(text);
    return record.size() == forSettings.arrayOfSettings().size() + 1 &&
           record[0] == settingsBlobVersion();
}

bool PatternCodes::updateSettings(PatternSettings& settings, const std::string& fromEncodedString) {
    return applyRecord(settings, fromEncodedString) == ApplyResult::Applied;
}

std::vector<std::string> PatternCodes::descriptionLinesFromSettings(const PatternSettings& settings,
                                                                    bool grayScale) {
    std::vector<std::string> lines;
    for (const Setting& item : settings.arrayOfSettings()) {
        const int32_t i = item.mSettingIndex();
        if (grayScale && (i == PatternSettings::kLightColor || i == PatternSettings::kDarkColor)) continue;
        lines.push_back(item.mDisplayName() + ": " + item.mCurrentValueForDisplay());
    }
    return lines;
}

std::string PatternCodes::descriptionStringFullFromSettings(const PatternSettings& settings,
                                                                  const std::string& separatorString,
                                                                  bool grayScale) {
    std::string out;
    bool first = true;
    for (const std::string& line : descriptionLinesFromSettings(settings, grayScale)) {
        if (!first) out += separatorString;
        out += line;
        first = false;
    }
    return out;
}

std::string PatternCodes::descriptionStringSummarizedFromSettings(const PatternSettings& settings) {
    std::string symmetry = displayText(settings, PatternSettings::kSymmetry);
    const size_t paren = symmetry.find('(');
    if (paren != std::string::npos) symmetry.resize(paren);
    return displayText(settings, PatternSettings::kFunction) + " Zoom:" +
           displayText(settings, PatternSettings::kZoom) + " Waff:" +
           displayText(settings, PatternSettings::kWaffle) + " RipF:" +
           displayText(settings, PatternSettings::kRippleFreq) + " LnsB:" +
           displayText(settings, PatternSettings::kLensBulge) + " " +
           displayText(settings, PatternSettings::kColoringStyle) + " " + symmetry;
}

std::string PatternCodes::compactFilenameStringFromSettings(const PatternSettings& settings) {
    const uint8_t function = settings.byteAtIndex(PatternSettings::kFunction);
    // A Function byte beyond the catalogue only comes from a decoded record; such a pattern
    // renders as value 0, and its files are named "unknownNN" after the byte so that two of
    // them still get told apart.
    std::string keyName;
    const auto& equations = settings.equations();
    if (equations && function < equations->equationsArray().size()) {
        keyName = equations->equationsArray()[function].mKeyName();
    } else {
        char buf[16];
        std::snprintf(buf, sizeof buf, "unknown%02u", static_cast<unsigned>(function));
        keyName = buf;
    }
    const Setting* lens = settings.settingItemAtIndex(PatternSettings::kLensBulge);
    const double lensValue = std::trunc(
        std::fmin(lens->mCurrentNormedValue() * lens->mMaxValueFloatForUIDisplay(), 10.0));
    char buf[96];
    std::snprintf(buf, sizeof buf, "_Zm%dWf%dRf%dLb%dSm%d",
                  static_cast<int>(settings.byteAtIndex(PatternSettings::kZoom)),
                  static_cast<int>(settings.byteAtIndex(PatternSettings::kWaffle)),
                  static_cast<int>(settings.byteAtIndex(PatternSettings::kRippleFreq)),
                  static_cast<int>(lensValue),
                  static_cast<int>(settings.byteAtIndex(PatternSettings::kSymmetry)));
    return keyName + buf;
}

}  // namespace mirevo
