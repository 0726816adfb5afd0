/*
 * Converts a settings table to and from a compact byte record written as letters, and builds
 * descriptions and file names from the same table. Going out, record() collects the bytes and
 * encode() turns them into text, which link() appends to an address. Coming in, tryApply() decodes
 * the text and checks it before it writes to the table. Descriptions use the settings' display
 * values instead of the record. Nothing is kept between calls.
 */
#include "core/codes/patterncodes.h"

#include <cmath>
#include <cstdio>

#include "core/codes/lettercodebytes.h"
#include "core/model/patterncatalogue.h"
#include "core/model/patternsettings.h"

namespace mirevo {

// Both checks come before the first write, so a rejected text leaves the settings as they were.
// The byte values themselves are not compared with any range here.
PatternCodes::ApplyResult PatternCodes::tryApply(PatternSettings& settings,
                                                 const std::string& text) {
    const std::vector<uint8_t> record = LetterCodeBytes::decodeBytes(text);
    const size_t n = settings.all().size();
    // The length test has to come first: n + 1 is at least 1, so passing it guarantees that
    // record[0] exists even when the text decodes to nothing.
    if (record.size() != n + 1) return ApplyResult::WrongLength;
    if (record[0] != PatternCodes::recordVersion()) return ApplyResult::WrongVersion;
    for (size_t i = 0; i < n; ++i)
        settings.setting(static_cast<int32_t>(i))->setByteValue(record[1 + i]);
    return ApplyResult::Applied;
}

namespace {
std::string displayText(const PatternSettings& settings, SettingIndex i) {
    const Setting* item = settings.setting(i);
    return item ? item->displayValue() : std::string();
}
}  // namespace

// Counts two characters for each of the n + 1 record bytes, plus one for every four in 2 * n, by
// integer division. With 18 settings that is 9 + 36 + 2 = 47.
int32_t PatternCodes::codeLength(const PatternSettings& settings) {
    const int32_t n = static_cast<int32_t>(settings.all().size());
    return (2 * n / 4) + 2 * n + 2;
}

// The order must match what tryApply reads back: setting i lands at position 1 + i. Adding a
// setting changes the length, so codes made before it are refused as WrongLength.
std::vector<uint8_t> PatternCodes::record(const PatternSettings& settings) {
    std::vector<uint8_t> record;
    record.reserve(settings.all().size() + 1);
    record.push_back(recordVersion());
    for (const Setting& item : settings.all()) record.push_back(item.byteValue());
    return record;
}

std::string PatternCodes::encode(const PatternSettings& settings) {
    return LetterCodeBytes(record(settings)).toLetterCode(false, 4);
}

// Makes the same two tests as tryApply without touching the table, so the two must change
// together. The order of the && keeps record[0] from being read when the record is empty.
bool PatternCodes::isValidCode(const std::string& text, const PatternSettings& forSettings) {
    const std::vector<uint8_t> record = LetterCodeBytes::decodeBytes(text);
    return record.size() == forSettings.all().size() + 1 && record[0] == recordVersion();
}

// Folds both kinds of refusal into false; a caller that must tell them apart, as
// PatternDocument::loadStored does, uses tryApply.
bool PatternCodes::applyCode(PatternSettings& settings, const std::string& fromEncodedString) {
    return tryApply(settings, fromEncodedString) == ApplyResult::Applied;
}

std::vector<std::string> PatternCodes::descriptionLines(const PatternSettings& settings,
                                                        bool grayScale) {
    std::vector<std::string> lines;
    for (const Setting& item : settings.all()) {
        const auto i = static_cast<SettingIndex>(item.index());
        if (grayScale && (i == SettingIndex::LightColor || i == SettingIndex::DarkColor)) continue;
        lines.push_back(item.displayName() + ": " + item.displayValue());
    }
    return lines;
}

std::string PatternCodes::fullDescription(const PatternSettings& settings,
                                          const std::string& separatorString, bool grayScale) {
    std::string out;
    bool first = true;
    for (const std::string& line : descriptionLines(settings, grayScale)) {
        if (!first) out += separatorString;
        out += line;
        first = false;
    }
    return out;
}

std::string PatternCodes::summary(const PatternSettings& settings) {
    std::string symmetry = displayText(settings, SettingIndex::Symmetry);
    const size_t paren = symmetry.find('(');
    // Drops the part in parentheses: "1-axis (Vertical |)" becomes "1-axis " with its space, while
    // "No Symmetry" stays whole.
    if (paren != std::string::npos) symmetry.resize(paren);
    return displayText(settings, SettingIndex::Function) +
           " Zoom:" + displayText(settings, SettingIndex::Zoom) +
           " Waff:" + displayText(settings, SettingIndex::Waffle) +
           " RipF:" + displayText(settings, SettingIndex::RippleFreq) +
           " LnsB:" + displayText(settings, SettingIndex::LensBulge) + " " +
           displayText(settings, SettingIndex::ColoringStyle) + " " + symmetry;
}

std::string PatternCodes::fileNameStem(const PatternSettings& settings) {
    const uint8_t function = settings.byteValue(SettingIndex::Function);
    // A Function byte beyond the catalogue only comes from a decoded record; such a pattern
    // renders as value 0, and its files are named "unknownNN" after the byte so that two of
    // them still get told apart.
    std::string keyName;
    const auto& catalogue = settings.catalogue();
    // The byte serves directly as the catalogue position. A table without a catalogue also takes
    // the other branch, where byte 5 gives "unknown05".
    if (catalogue && function < catalogue->entries().size()) {
        keyName = catalogue->entries()[function].name();
    } else {
        char buf[16];
        std::snprintf(buf, sizeof buf, "unknown%02u", static_cast<unsigned>(function));
        keyName = buf;
    }
    const Setting* lens = settings.setting(SettingIndex::LensBulge);
    // Lens Bulge goes into the name in display units, not as a byte: the normalized value times
    // the display maximum of 10, capped at 10 and cut to a whole number, so 0.37 gives 3.
    const double lensValue = std::trunc(std::fmin(lens->normedValue() * lens->displayMax(), 10.0));
    char buf[96];
    std::snprintf(buf, sizeof buf, "_Zm%dWf%dRf%dLb%dSm%d",
                  static_cast<int>(settings.byteValue(SettingIndex::Zoom)),
                  static_cast<int>(settings.byteValue(SettingIndex::Waffle)),
                  static_cast<int>(settings.byteValue(SettingIndex::RippleFreq)),
                  static_cast<int>(lensValue),
                  static_cast<int>(settings.byteValue(SettingIndex::Symmetry)));
    return keyName + buf;
}

std::string PatternCodes::link(const PatternSettings& settings, const std::string& base) {
    // A base that already ends its address at a fragment mark keeps only one.
    const std::string stem = !base.empty() && base.back() == '#' ? base.substr(0, base.size() - 1) : base;
    return stem + "#" + encode(settings);
}

}  // namespace mirevo
