#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "omuserdefaults.h"

class BookmarkList;

// The application's preferences: keys, registered defaults, and typed reads and writes with
// their range rules. A range rule never rewrites a stored value on reading.
class AppUserDefaults {
public:
    static OmUserDefaults::Dictionary initialUserDefaults();
    static void saveInitialValues();  // registers the fallbacks; stores nothing

    static int64_t startupTileStyleViaUserDefaults();  // 1 = last pattern, 2 = randomize
    static void saveStartupTileStyleViaUserDefaults(int64_t value);
    static int64_t fileTypeViaUserDefaults();  // 0 = PNG, 1 = JPEG
    static void saveFileTypeViaUserDefaults(int64_t value);
    static int64_t imagePixelSizeViaUserDefaults();
    static void saveImagePixelSizeViaUserDefaults(int64_t value);
    static bool useCropMarksOnFilesViaUserDefaults();
    static void saveUseCropMarksOnFilesViaUserDefaults(bool value);
    static bool useCropMarksOnPrintsViaUserDefaults();
    static void saveUseCropMarksOnPrintsViaUserDefaults(bool value);
    static bool useGrayScaleViaUserDefaults();
    static void saveUseGrayScaleViaUserDefaults(bool value);
    static bool darkModeStyleViaUserDefaults();
    static void saveDarkModeStyleViaUserDefaults(bool value);
    static bool stickySettingSlidersViaUserDefaults();
    static void saveStickySettingSlidersViaUserDefaults(bool value);
    static bool showSettingsLabelTextViaUserDefaults();
    static void saveShowSettingsLabelTextViaUserDefaults(bool value);
    static bool showReviewPromptViaUserDefaults();
    static void setShowReviewPromptViaUserDefaults(bool value);
    static bool soundEffectsEnabledViaUserDefaults();
    static void saveSoundEffectsEnabledViaUserDefaults(bool value);
    static int64_t soundEffectsVolumeViaUserDefaults();
    static void saveSoundEffectsVolumeViaUserDefaults(int64_t value);
    static double soundEffectsNormalizedVolumeViaUserDefaults();
    static std::string fileNamePrefixViaUserDefaults();
    static void saveFileNamePrefixViaUserDefaults(const std::optional<std::string>& value);

    // Bookmarks: the list under "BookmarkList", a separate archive list under
    // "BookmarkListArchive", and the display texts of archived bookmarks of revision r under
    // "BookmarkArchiveBDFRev%02d". Reading the list stores the texts of what it had to archive.
    static BookmarkList bookmarkListViaUserDefaults(uint64_t withMaxItems, uint64_t maxItemLength,
                                                    uint8_t bdfIDExpected,
                                                    uint8_t bdfRevisionExpected,
                                                    uint64_t bdfChecksumExpected);
    static void saveBookmarkListViaUserDefaults(const BookmarkList& list);
    static BookmarkList bookmarkListArchiveViaUserDefaults(uint64_t withMaxItems,
                                                           uint64_t maxItemLength,
                                                           uint8_t bdfIDExpected,
                                                           uint8_t bdfRevisionExpected,
                                                           uint64_t bdfChecksumExpected);
    static void saveBookmarkListArchiveViaUserDefaults(const BookmarkList& list);
    static std::string archivedBookmarkStringsKeyAtRevision(uint8_t revision);
    static void saveArchivedBookmarkStringsFromBookmarkList(const BookmarkList& list);
    static constexpr const char* kBookmarkListKey = "BookmarkList";
    static constexpr const char* kBookmarkListArchiveKey = "BookmarkListArchive";

    static constexpr int64_t kImagePixelSizeMin = 100;
    static constexpr int64_t kImagePixelSizeMax = 600;
    static constexpr int64_t kSoundVolumeMax = 11;
};
