#pragma once
#include <cstdint>

namespace mirevo {

// The application's preferences, in the order of kPreferenceTable (which indexes by them).
enum class PreferenceKey : uint8_t {
    StartupTileStyle,
    FileType,
    ImagePixelSize,
    UseCropMarksOnFiles,
    UseCropMarksOnPrints,
    UseGrayScale,
    DarkModeStyle,
    StickySettingSliders,
    ShowSettingsLabelText,
    PromptForReview,
    SoundEffectsEnabled,
    SoundEffectsVolume,
    FileNamePrefix,
    LockedSettings,
    LastSaveFolder,
    ShowTiledPreview,
    MainWindowGeometry,
    LinkBase,
};

}  // namespace mirevo
