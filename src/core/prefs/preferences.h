#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/prefs/preferencestore.h"

namespace mirevo {

class BookmarkList;

// The application's preferences: keys, registered defaults, and typed reads and writes with
// their range rules. A range rule never rewrites a stored value on reading.
class Preferences {
public:
    static PreferenceStore::Dictionary initialUserDefaults();
    static void saveInitialValues();  // registers the fallbacks; stores nothing

    static int64_t startupTileStyle();  // 1 = last pattern, 2 = randomize
    static void setStartupTileStyle(int64_t value);
    static int64_t fileType();  // 0 = PNG, 1 = JPEG
    static void setFileType(int64_t value);
    static int64_t imagePixelSize();
    static void setImagePixelSize(int64_t value);
    static bool useCropMarksOnFiles();
    static void setUseCropMarksOnFiles(bool value);
    static bool useCropMarksOnPrints();
    static void setUseCropMarksOnPrints(bool value);
    static bool useGrayScale();
    static void setUseGrayScale(bool value);
    static bool darkModeStyle();
    static void setDarkModeStyle(bool value);
    static bool stickySettingSliders();
    static void setStickySettingSliders(bool value);
    static bool showSettingsLabelText();
    static void setShowSettingsLabelText(bool value);
    static bool showReviewPrompt();
    static void setShowReviewPrompt(bool value);
    static bool soundEffectsEnabled();
    static void setSoundEffectsEnabled(bool value);
    static int64_t soundEffectsVolume();
    static void setSoundEffectsVolume(int64_t value);
    static double soundEffectsNormalizedVolume();
    static std::string fileNamePrefix();
    static void setFileNamePrefix(const std::optional<std::string>& value);

    // Bookmarks: the list under "BookmarkList", a separate archive list under
    // "BookmarkListArchive", and the display texts of archived bookmarks of revision r under
    // "BookmarkArchiveBDFRev%02d". Reading the list stores the texts of what it had to archive.
    static BookmarkList bookmarkList(uint64_t withMaxItems, uint64_t maxItemLength,
                                                    uint8_t bdfIDExpected,
                                                    uint8_t bdfRevisionExpected,
                                                    uint64_t bdfChecksumExpected);
    static void setBookmarkList(const BookmarkList& list);
    static BookmarkList bookmarkListArchive(uint64_t withMaxItems,
                                                           uint64_t maxItemLength,
                                                           uint8_t bdfIDExpected,
                                                           uint8_t bdfRevisionExpected,
                                                           uint64_t bdfChecksumExpected);
    static void setBookmarkListArchive(const BookmarkList& list);
    static std::string archivedBookmarkStringsKeyAtRevision(uint8_t revision);
    static void saveArchivedBookmarkStringsFromBookmarkList(const BookmarkList& list);
    static constexpr const char* kBookmarkListKey = "BookmarkList";
    static constexpr const char* kBookmarkListArchiveKey = "BookmarkListArchive";

    static constexpr int64_t kImagePixelSizeMin = 100;
    static constexpr int64_t kImagePixelSizeMax = 600;
    static constexpr int64_t kSoundVolumeMax = 11;
};

}  // namespace mirevo
