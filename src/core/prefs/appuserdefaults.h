#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "omuserdefaults.h"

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

    static constexpr int64_t kImagePixelSizeMin = 100;
    static constexpr int64_t kImagePixelSizeMax = 600;
    static constexpr int64_t kSoundVolumeMax = 11;
};
