/*
 * Turns a settings table into a code string and back, keeps that string in the user defaults, and
 * words the settings for people and file names. Encoding goes from the table to a byte record and
 * then to text; decoding runs the other way and ends in apply, which both the load and the update
 * path use. A record counts only if it has one byte more than the table has settings and begins
 * with the current version byte. No state is held here: each call works on the table it is given,
 * and only loading, saving and the grey scale preference reach the user defaults.
 */
#include "msettingsstringrep.h"

#include <cmath>
#include <cstdio>

#include "prefs/appuserdefaults.h"
#include "keldecimalbytearray.h"
#include "render/mequations.h"
#include "model/msettings.h"
#include "prefs/omuserdefaults.h"

namespace {
// The two refusals are kept apart because loadSettings erases the stored text only for
// WrongVersion; updateSettings treats both as a plain failure.
enum class ApplyResult { Applied, WrongLength, WrongVersion };

// Both checks come before the first write, so a refused text leaves every setting as it was.
ApplyResult apply(MSettings& settings, const std::string& text) {
    const std::vector<uint8_t> record = KelDecimalByteArray::decryptDataFromKelDecimalString(text);
    const size_t n = settings.arrayOfSettings().size();
    // This must come before record[0] is read: n + 1 is at least 1, so a record that passes has a
    // version byte, while an empty one stops here.
    if (record.size() != n + 1) return ApplyResult::WrongLength;
    if (record[0] != MSettingsStringRep::settingsBlobVersion()) return ApplyResult::WrongVersion;
    // Byte 0 is the version, so setting i takes byte i + 1.
    for (size_t i = 0; i < n; ++i)
        settings.settingItemAtIndex(static_cast<int32_t>(i))->setMCurrentBytePersistValue(record[1 + i]);
    return ApplyResult::Applied;
}

// An index without an item gives an empty string, so the summary keeps its label and shows nothing
// after it.
std::string displayText(const MSettings& settings, int32_t i) {
    const MSettingItem* item = settings.settingItemAtIndex(i);
    return item ? item->mCurrentValueForDisplay() : std::string();
}
}  // namespace

int32_t MSettingsStringRep::totalStringLengthForSettings(const MSettings& settings) {
    const int32_t n = static_cast<int32_t>(settings.arrayOfSettings().size());
    // The record has n + 1 bytes at two characters each, 2n + 2, plus the separators between
    // groups of four. The division drops the remainder: 18 settings give 9 + 36 + 2 = 47.
    return (2 * n / 4) + 2 * n + 2;
}

std::vector<uint8_t> MSettingsStringRep::settingsRecordFromSettings(const MSettings& settings) {
    std::vector<uint8_t> record;
    record.reserve(settings.arrayOfSettings().size() + 1);
    // The version goes first because apply and validEncodedString look for it at position 0.
    record.push_back(settingsBlobVersion());
    for (const MSettingItem& item : settings.arrayOfSettings())
        record.push_back(item.mCurrentBytePersistValue());
    return record;
}

std::string MSettingsStringRep::encodedStringFromSettings(const MSettings& settings) {
    return KelDecimalByteArray(settingsRecordFromSettings(settings))
        .asKelDecimalStringWithUpperCase(false, 4);
}

bool MSettingsStringRep::validEncodedString(const std::string& text, const MSettings& forSettings) {
    const std::vector<uint8_t> record = KelDecimalByteArray::decryptDataFromKelDecimalString(text);
    // The length test has to stand on the left: it stops the evaluation before record[0] is read
    // from an empty record.
    return record.size() == forSettings.arrayOfSettings().size() + 1 &&
           record[0] == settingsBlobVersion();
}

bool MSettingsStringRep::updateSettings(MSettings& settings, const std::string& fromEncodedString) {
    return apply(settings, fromEncodedString) == ApplyResult::Applied;
}

// True means that a stored text was there, not that it was applied. A text of the wrong length
// changes nothing, stays stored and still gives true.
bool MSettingsStringRep::loadSettings(MSettings* settings) {
    const std::optional<std::string> stored = OmUserDefaults::stringForKey(kStoreKey);
    if (!settings || !stored || stored->empty()) return false;
    // A record of another version will never apply: drop it so it is not read again.
    if (apply(*settings, *stored) == ApplyResult::WrongVersion)
        OmUserDefaults::setString(std::nullopt, kStoreKey);
    return true;
}

bool MSettingsStringRep::saveSettings(const MSettings* settings) {
    if (!settings) return false;
    const std::string code = encodedStringFromSettings(*settings);
    // An empty code is not written, so the text stored earlier survives.
    if (code.empty()) return false;
    OmUserDefaults::setString(code, kStoreKey);
    return true;
}

std::vector<std::string> MSettingsStringRep::descriptionLinesFromSettings(const MSettings& settings) {
    const bool grayScale = AppUserDefaults::useGrayScaleViaUserDefaults();
    std::vector<std::string> lines;
    for (const MSettingItem& item : settings.arrayOfSettings()) {
        const int32_t i = item.mSettingIndex();
        // The test uses the item's own index, not its place in the loop, to leave out both
        // colours.
        if (grayScale && (i == MSettings::kLightColor || i == MSettings::kDarkColor)) continue;
        lines.push_back(item.mDisplayName() + ": " + item.mCurrentValueForDisplay());
    }
    return lines;
}

std::string MSettingsStringRep::descriptionStringFullFromSettings(const MSettings& settings,
                                                                  const std::string& separatorString) {
    std::string out;
    bool first = true;
    for (const std::string& line : descriptionLinesFromSettings(settings)) {
        // The separator goes in front of each line but the first, so none trails at the end, and
        // an empty list gives an empty string.
        if (!first) out += separatorString;
        out += line;
        first = false;
    }
    return out;
}

std::string MSettingsStringRep::descriptionStringSummarizedFromSettings(const MSettings& settings) {
    std::string symmetry = displayText(settings, MSettings::kSymmetry);
    const size_t paren = symmetry.find('(');
    // Only the part before the bracket is kept, including the space in front of it: "ab (c)"
    // becomes "ab ". A text without a bracket stays whole.
    if (paren != std::string::npos) symmetry.resize(paren);
    return displayText(settings, MSettings::kFunction) + " Zoom:" +
           displayText(settings, MSettings::kZoom) + " Waff:" +
           displayText(settings, MSettings::kWaffle) + " RipF:" +
           displayText(settings, MSettings::kRippleFreq) + " LnsB:" +
           displayText(settings, MSettings::kLensBulge) + " " +
           displayText(settings, MSettings::kColoringStyle) + " " + symmetry;
}

std::string MSettingsStringRep::compactFilenameStringFromSettings(const MSettings& settings) {
    const uint8_t function = settings.byteAtIndex(MSettings::kFunction);
    // A Function byte beyond the catalogue only comes from a decoded record; such a pattern
    // renders as value 0, and its files are named "unknownNN" after the byte so that two of
    // them still get told apart.
    std::string keyName;
    const auto& equations = settings.equations();
    // A table without a catalogue also takes the "unknown" branch, whatever its Function byte is;
    // the size test keeps the lookup inside the array.
    if (equations && function < equations->equationsArray().size()) {
        keyName = equations->equationsArray()[function].mKeyName();
    } else {
        char buf[16];
        // At least two digits are written: byte 7 gives "unknown07" and byte 200 gives
        // "unknown200".
        std::snprintf(buf, sizeof buf, "unknown%02u", static_cast<unsigned>(function));
        keyName = buf;
    }
    const MSettingItem* lens = settings.settingItemAtIndex(MSettings::kLensBulge);
    // Lens Bulge goes in as its displayed value, capped at 10 and cut to a whole number, so 5.7
    // becomes 5. The other four numbers are the raw setting bytes.
    const double lensValue = std::trunc(
        std::fmin(lens->mCurrentNormedValue() * lens->mMaxValueFloatForUIDisplay(), 10.0));
    char buf[96];
    std::snprintf(buf, sizeof buf, "_Zm%dWf%dRf%dLb%dSm%d",
                  static_cast<int>(settings.byteAtIndex(MSettings::kZoom)),
                  static_cast<int>(settings.byteAtIndex(MSettings::kWaffle)),
                  static_cast<int>(settings.byteAtIndex(MSettings::kRippleFreq)),
                  static_cast<int>(lensValue),
                  static_cast<int>(settings.byteAtIndex(MSettings::kSymmetry)));
    return keyName + buf;
}
