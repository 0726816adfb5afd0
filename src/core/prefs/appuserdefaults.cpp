/*
 * Maps the application's preferences and bookmark lists to keys in the OmUserDefaults store.
 * Numbers outside their range are replaced on reading, and for image size and volume on writing
 * too, so the readers return a number in range whatever integer is stored. Bookmark lists travel
 * as serialized text. Loading the main list can also write, because its archived items are saved
 * as displayable text under a key made from a revision.
 */
#include "appuserdefaults.h"

#include <cstdio>

#include "codes/bookmarklist.h"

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
    return v >= AppUserDefaults::kImagePixelSizeMin && v <= AppUserDefaults::kImagePixelSizeMax;
}
// The unsigned comparison catches negatives too: -1 becomes a huge number and so yields the
// maximum, not 0.
int64_t volumeLimited(int64_t v) {
    return static_cast<uint64_t>(v) > static_cast<uint64_t>(AppUserDefaults::kSoundVolumeMax)
               ? AppUserDefaults::kSoundVolumeMax
               : v;
}
}  // namespace

// Each value has the type its reader asks for, integer or bool. The file name prefix has no entry,
// so its reader supplies the empty text itself.
OmUserDefaults::Dictionary AppUserDefaults::initialUserDefaults() {
    return {
        {kStartupTileStyle, int64_t{1}},     {kFileType, int64_t{0}},
        {kImagePixelSize, int64_t{600}},     {kUseCropMarksOnFiles, false},
        {kUseCropMarksOnPrints, true},       {kUseGrayScale, false},
        {kDarkModeStyle, false},             {kStickySettingSliders, false},
        {kShowSettingsLabelText, false},     {kPromptForReview, true},
        {kSfxEnabled, true},                 {kSfxVolume, int64_t{5}},
    };
}

void AppUserDefaults::saveInitialValues() {
    OmUserDefaults::registerDefaultsFromDictionary(initialUserDefaults());
}

int64_t AppUserDefaults::startupTileStyleViaUserDefaults() {
    const int64_t v = OmUserDefaults::integerForKey(kStartupTileStyle);
    // Accepts 1 and 2; other numbers fall back to 1, the initial value. The matching save stores
    // its argument unchecked, so this test is what holds the range.
    return v == 1 || v == 2 ? v : 1;
}
void AppUserDefaults::saveStartupTileStyleViaUserDefaults(int64_t value) {
    OmUserDefaults::setInteger(value, kStartupTileStyle);
}

int64_t AppUserDefaults::fileTypeViaUserDefaults() {
    const int64_t v = OmUserDefaults::integerForKey(kFileType);
    // The unsigned cast lets one test reject negatives along with numbers above 1; both read as 0.
    return static_cast<uint64_t>(v) <= 1 ? v : 0;
}
void AppUserDefaults::saveFileTypeViaUserDefaults(int64_t value) {
    OmUserDefaults::setInteger(value, kFileType);
}

int64_t AppUserDefaults::imagePixelSizeViaUserDefaults() {
    const int64_t v = OmUserDefaults::integerForKey(kImagePixelSize);
    // An out-of-range size becomes the maximum, not the nearest limit, so a size one below the
    // minimum also reads as the maximum.
    return inImageSizeRange(v) ? v : kImagePixelSizeMax;
}
void AppUserDefaults::saveImagePixelSizeViaUserDefaults(int64_t value) {
    OmUserDefaults::setInteger(inImageSizeRange(value) ? value : kImagePixelSizeMax,
                               kImagePixelSize);
}

// Defines a reader and a writer on the same key, so the two cannot drift apart. Both names are
// arguments, since the writers do not share one prefix: one starts with set, the others with save.
#define MIREVO_BOOL_PREF(Read, Write, Key)                                          \
    bool AppUserDefaults::Read() { return OmUserDefaults::boolForKey(Key); }       \
    void AppUserDefaults::Write(bool value) { OmUserDefaults::setBool(value, Key); }

MIREVO_BOOL_PREF(useCropMarksOnFilesViaUserDefaults, saveUseCropMarksOnFilesViaUserDefaults,
                 kUseCropMarksOnFiles)
MIREVO_BOOL_PREF(useCropMarksOnPrintsViaUserDefaults, saveUseCropMarksOnPrintsViaUserDefaults,
                 kUseCropMarksOnPrints)
MIREVO_BOOL_PREF(useGrayScaleViaUserDefaults, saveUseGrayScaleViaUserDefaults, kUseGrayScale)
MIREVO_BOOL_PREF(darkModeStyleViaUserDefaults, saveDarkModeStyleViaUserDefaults, kDarkModeStyle)
MIREVO_BOOL_PREF(stickySettingSlidersViaUserDefaults, saveStickySettingSlidersViaUserDefaults,
                 kStickySettingSliders)
MIREVO_BOOL_PREF(showSettingsLabelTextViaUserDefaults, saveShowSettingsLabelTextViaUserDefaults,
                 kShowSettingsLabelText)
MIREVO_BOOL_PREF(showReviewPromptViaUserDefaults, setShowReviewPromptViaUserDefaults,
                 kPromptForReview)
MIREVO_BOOL_PREF(soundEffectsEnabledViaUserDefaults, saveSoundEffectsEnabledViaUserDefaults,
                 kSfxEnabled)
#undef MIREVO_BOOL_PREF

int64_t AppUserDefaults::soundEffectsVolumeViaUserDefaults() {
    // A missing entry yields 5, the same as the initial value, so the level does not depend on
    // saveInitialValues() having run; a stored 0 stays 0.
    if (!OmUserDefaults::valueExistsForKey(kSfxVolume)) return 5;
    return volumeLimited(OmUserDefaults::integerForKey(kSfxVolume));
}
void AppUserDefaults::saveSoundEffectsVolumeViaUserDefaults(int64_t value) {
    OmUserDefaults::setInteger(volumeLimited(value), kSfxVolume);
}
double AppUserDefaults::soundEffectsNormalizedVolumeViaUserDefaults() {
    // Volume 5 gives 5/11, about 0.45.
    return static_cast<double>(soundEffectsVolumeViaUserDefaults()) / 11.0;
}

std::string AppUserDefaults::fileNamePrefixViaUserDefaults() {
    return OmUserDefaults::stringForKey(kFileNamePrefix).value_or("");
}
void AppUserDefaults::saveFileNamePrefixViaUserDefaults(const std::optional<std::string>& value) {
    // Without a value the stored prefix stays as it is; an empty string is stored like other text.
    if (value) OmUserDefaults::setString(*value, kFileNamePrefix);
}

namespace {
// Missing and empty text both give a new list built with the caller's limits and bdf values, so a
// first run needs no special case. Otherwise the same values go to the deserializer.
BookmarkList storedBookmarkList(const char* key, uint64_t maxItems, uint64_t maxItemLength,
                                uint8_t bdfID, uint8_t bdfRevision, uint64_t bdfChecksum) {
    const auto text = OmUserDefaults::stringForKey(key);
    if (text && !text->empty())
        return BookmarkList::deserializeFromString(*text, maxItems, maxItemLength, bdfID,
                                                   bdfRevision, bdfChecksum);
    return BookmarkList(maxItems, maxItemLength, bdfID, bdfRevision, bdfChecksum);
}
}  // namespace

BookmarkList AppUserDefaults::bookmarkListViaUserDefaults(uint64_t withMaxItems,
                                                          uint64_t maxItemLength,
                                                          uint8_t bdfIDExpected,
                                                          uint8_t bdfRevisionExpected,
                                                          uint64_t bdfChecksumExpected) {
    BookmarkList list = storedBookmarkList(kBookmarkListKey, withMaxItems, maxItemLength,
                                           bdfIDExpected, bdfRevisionExpected, bdfChecksumExpected);
    // Runs on each load that reports archived items, so the displayable copy is written again each
    // time. The list itself is not saved back here.
    if (list.archivedBookmarkItemsCount() > 0) saveArchivedBookmarkStringsFromBookmarkList(list);
    return list;
}

void AppUserDefaults::saveBookmarkListViaUserDefaults(const BookmarkList& list) {
    OmUserDefaults::setString(BookmarkList::serializeToString(list), kBookmarkListKey);
}

BookmarkList AppUserDefaults::bookmarkListArchiveViaUserDefaults(uint64_t withMaxItems,
                                                                 uint64_t maxItemLength,
                                                                 uint8_t bdfIDExpected,
                                                                 uint8_t bdfRevisionExpected,
                                                                 uint64_t bdfChecksumExpected) {
    // Unlike the main list's loader, this one does not save archived items as text.
    return storedBookmarkList(kBookmarkListArchiveKey, withMaxItems, maxItemLength, bdfIDExpected,
                              bdfRevisionExpected, bdfChecksumExpected);
}

void AppUserDefaults::saveBookmarkListArchiveViaUserDefaults(const BookmarkList& list) {
    OmUserDefaults::setString(BookmarkList::serializeToString(list), kBookmarkListArchiveKey);
}

std::string AppUserDefaults::archivedBookmarkStringsKeyAtRevision(uint8_t revision) {
    char key[40];
    // Pads to two digits: revision 7 gives BookmarkArchiveBDFRev07. Three digits, the most a byte
    // needs, still fit the buffer.
    std::snprintf(key, sizeof key, "BookmarkArchiveBDFRev%02d", static_cast<int>(revision));
    return key;
}

void AppUserDefaults::saveArchivedBookmarkStringsFromBookmarkList(const BookmarkList& list) {
    const BookmarkItem* first = list.archivedBookmarkItemAtIndex(0);
    if (first == nullptr) return;  // nothing archived, nothing to say
    std::string text;
    for (uint64_t i = 0; i < list.archivedBookmarkItemsCount(); ++i) {
        if (i > 0) text += '\n';
        text += list.archivedBookmarkItemsDisplayableStringAtIndex(i);
    }
    // The first item's revision names the key for the whole text, so the other items land under it
    // whatever their own revision is.
    OmUserDefaults::setString(text, archivedBookmarkStringsKeyAtRevision(first->bookmarkRevision()));
}
