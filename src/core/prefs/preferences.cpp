#include "core/prefs/preferences.h"

#include <cstdio>

#include "core/codes/bookmarklist.h"

namespace mirevo {

namespace {
const char* const kStartupTileStyle = "StartupTileStyle";
const char* const kFileType = "FileType";
const char* const kImagePixelSize = "ImagePixelSize";
const char* const kUseCropMarksOnFiles = "UseCropMarksOnFiles";
const char* const kUseCropMarksOnPrints = "UseCropMarksOnPrints";
const char* const kUseGrayScale = "UseGrayScale";
const char* const kDarkModeStyle = "DarkModeStyle";
const char* const kStickySettingSliders = "StickySettingSliders";
const char* const kShowSettingsLabelText = "ShowSettingsLabelText";
const char* const kPromptForReview = "PromptForReview";
const char* const kSfxEnabled = "sfxEnabled";
const char* const kSfxVolume = "sfxVolume";
const char* const kFileNamePrefix = "FileNamePrefix";

bool inImageSizeRange(int64_t v) {
    return v >= Preferences::kImagePixelSizeMin && v <= Preferences::kImagePixelSizeMax;
}
int64_t volumeLimited(int64_t v) {
    return static_cast<uint64_t>(v) > static_cast<uint64_t>(Preferences::kSoundVolumeMax)
               ? Preferences::kSoundVolumeMax
               : v;
}
}  // namespace

PreferenceStore::Dictionary Preferences::initialUserDefaults() {
    return {
        {kStartupTileStyle, int64_t{1}},     {kFileType, int64_t{0}},
        {kImagePixelSize, int64_t{600}},     {kUseCropMarksOnFiles, false},
        {kUseCropMarksOnPrints, true},       {kUseGrayScale, false},
        {kDarkModeStyle, false},             {kStickySettingSliders, false},
        {kShowSettingsLabelText, false},     {kPromptForReview, true},
        {kSfxEnabled, true},                 {kSfxVolume, int64_t{5}},
    };
}

void Preferences::saveInitialValues() {
    PreferenceStore::registerDefaultsFromDictionary(initialUserDefaults());
}

int64_t Preferences::startupTileStyle() {
    const int64_t v = PreferenceStore::integerForKey(kStartupTileStyle);
    return v == 1 || v == 2 ? v : 1;
}
void Preferences::setStartupTileStyle(int64_t value) {
    PreferenceStore::setInteger(value, kStartupTileStyle);
}

int64_t Preferences::fileType() {
    const int64_t v = PreferenceStore::integerForKey(kFileType);
    return static_cast<uint64_t>(v) <= 1 ? v : 0;
}
void Preferences::setFileType(int64_t value) {
    PreferenceStore::setInteger(value, kFileType);
}

int64_t Preferences::imagePixelSize() {
    const int64_t v = PreferenceStore::integerForKey(kImagePixelSize);
    return inImageSizeRange(v) ? v : kImagePixelSizeMax;
}
void Preferences::setImagePixelSize(int64_t value) {
    PreferenceStore::setInteger(inImageSizeRange(value) ? value : kImagePixelSizeMax,
                               kImagePixelSize);
}

#define MIREVO_BOOL_PREF(Read, Write, Key)                                          \
    bool Preferences::Read() { return PreferenceStore::boolForKey(Key); }       \
    void Preferences::Write(bool value) { PreferenceStore::setBool(value, Key); }

MIREVO_BOOL_PREF(useCropMarksOnFiles, setUseCropMarksOnFiles,
                 kUseCropMarksOnFiles)
MIREVO_BOOL_PREF(useCropMarksOnPrints, setUseCropMarksOnPrints,
                 kUseCropMarksOnPrints)
MIREVO_BOOL_PREF(useGrayScale, setUseGrayScale, kUseGrayScale)
MIREVO_BOOL_PREF(darkModeStyle, setDarkModeStyle, kDarkModeStyle)
MIREVO_BOOL_PREF(stickySettingSliders, setStickySettingSliders,
                 kStickySettingSliders)
MIREVO_BOOL_PREF(showSettingsLabelText, setShowSettingsLabelText,
                 kShowSettingsLabelText)
MIREVO_BOOL_PREF(showReviewPrompt, setShowReviewPrompt,
                 kPromptForReview)
MIREVO_BOOL_PREF(soundEffectsEnabled, setSoundEffectsEnabled,
                 kSfxEnabled)
#undef MIREVO_BOOL_PREF

int64_t Preferences::soundEffectsVolume() {
    if (!PreferenceStore::valueExistsForKey(kSfxVolume)) return 5;
    return volumeLimited(PreferenceStore::integerForKey(kSfxVolume));
}
void Preferences::setSoundEffectsVolume(int64_t value) {
    PreferenceStore::setInteger(volumeLimited(value), kSfxVolume);
}
double Preferences::soundEffectsNormalizedVolume() {
    return static_cast<double>(soundEffectsVolume()) / 11.0;
}

std::string Preferences::fileNamePrefix() {
    return PreferenceStore::stringForKey(kFileNamePrefix).value_or("");
}
void Preferences::setFileNamePrefix(const std::optional<std::string>& value) {
    if (value) PreferenceStore::setString(*value, kFileNamePrefix);
}

namespace {
BookmarkList storedBookmarkList(const char* key, uint64_t maxItems, uint64_t maxItemLength,
                                uint8_t bdfID, uint8_t bdfRevision, uint64_t bdfChecksum) {
    const auto text = PreferenceStore::stringForKey(key);
    if (text && !text->empty())
        return BookmarkList::fromText(*text, maxItems, maxItemLength, bdfID,
                                                   bdfRevision, bdfChecksum);
    return BookmarkList(maxItems, maxItemLength, bdfID, bdfRevision, bdfChecksum);
}
}  // namespace

BookmarkList Preferences::bookmarkList(uint64_t withMaxItems,
                                                          uint64_t maxItemLength,
                                                          uint8_t bdfIDExpected,
                                                          uint8_t bdfRevisionExpected,
                                                          uint64_t bdfChecksumExpected) {
    BookmarkList list = storedBookmarkList(kBookmarkListKey, withMaxItems, maxItemLength,
                                           bdfIDExpected, bdfRevisionExpected, bdfChecksumExpected);
    if (list.archivedCount() > 0) saveArchivedBookmarkStringsFromBookmarkList(list);
    return list;
}

void Preferences::setBookmarkList(const BookmarkList& list) {
    PreferenceStore::setString(BookmarkList::toText(list), kBookmarkListKey);
}

BookmarkList Preferences::bookmarkListArchive(uint64_t withMaxItems,
                                                                 uint64_t maxItemLength,
                                                                 uint8_t bdfIDExpected,
                                                                 uint8_t bdfRevisionExpected,
                                                                 uint64_t bdfChecksumExpected) {
    return storedBookmarkList(kBookmarkListArchiveKey, withMaxItems, maxItemLength, bdfIDExpected,
                              bdfRevisionExpected, bdfChecksumExpected);
}

void Preferences::setBookmarkListArchive(const BookmarkList& list) {
    PreferenceStore::setString(BookmarkList::toText(list), kBookmarkListArchiveKey);
}

std::string Preferences::archivedBookmarkStringsKeyAtRevision(uint8_t revision) {
    char key[40];
    std::snprintf(key, sizeof key, "BookmarkArchiveBDFRev%02d", static_cast<int>(revision));
    return key;
}

void Preferences::saveArchivedBookmarkStringsFromBookmarkList(const BookmarkList& list) {
    const Bookmark* first = list.archivedAt(0);
    if (first == nullptr) return;  // nothing archived, nothing to say
    std::string text;
    for (uint64_t i = 0; i < list.archivedCount(); ++i) {
        if (i > 0) text += '\n';
        text += list.archivedDisplayText(i);
    }
    PreferenceStore::setString(text, archivedBookmarkStringsKeyAtRevision(first->bookmarkRevision()));
}

}  // namespace mirevo
