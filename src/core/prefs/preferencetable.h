/*
 * Builds the table of application preferences at compile time and gives look-up by PreferenceKey.
 * The key's numeric value is the row index, so finding a row is a plain array access without a
 * search. That works only while rows stand in the order of the enum, which the checks at the end
 * verify during compilation.
 */
#pragma once
#include <array>
#include <cstddef>

#include "core/prefs/preferencedefinition.h"

namespace mirevo {

// Every application preference. Stored keys and formats are those of files already on disk:
// never rename a key. The volume's range is an unsigned "at most 11", so a negative stored
// volume reads (and is written) as 11.
inline constexpr std::array<PreferenceDefinition, 17> kPreferenceTable = [] {
    using K = PreferenceKey;
    using T = PreferenceDefinition::Type;
    using R = PreferenceDefinition::Range;
    // Shared by the rows that set no range of their own, namely the Boolean and Text ones.
    constexpr R kAny{};
    return std::array<PreferenceDefinition, 17>{{
        {K::StartupTileStyle, "StartupTileStyle", T::Integer, 1, true, R{1, 2, 1, false}, false},
        {K::FileType, "FileType", T::Integer, 0, true, R{0, 1, 0, false}, false},
        {K::ImagePixelSize, "ImagePixelSize", T::Integer, 600, true, R{100, 600, 600, true}, false},
        {K::UseCropMarksOnFiles, "UseCropMarksOnFiles", T::Boolean, 0, true, kAny, false},
        {K::UseCropMarksOnPrints, "UseCropMarksOnPrints", T::Boolean, 1, true, kAny, false},
        {K::UseGrayScale, "UseGrayScale", T::Boolean, 0, true, kAny, true},
        {K::DarkModeStyle, "DarkModeStyle", T::Boolean, 0, true, kAny, true},
        {K::StickySettingSliders, "StickySettingSliders", T::Boolean, 0, true, kAny, true},
        {K::ShowSettingsLabelText, "ShowSettingsLabelText", T::Boolean, 0, true, kAny, true},
        {K::PromptForReview, "PromptForReview", T::Boolean, 1, true, kAny, false},
        {K::SoundEffectsEnabled, "sfxEnabled", T::Boolean, 1, true, kAny, false},
        {K::SoundEffectsVolume, "sfxVolume", T::Integer, 5, true, R{0, 11, 11, true}, false},
        {K::FileNamePrefix, "FileNamePrefix", T::Text, 0, false, kAny, false},
        {K::LockedSettings, "LockedSettings", T::Text, 0, false, kAny, false},
        {K::LastSaveFolder, "LastSaveFolder", T::Text, 0, false, kAny, false},
        {K::ShowTiledPreview, "ShowTiledPreview", T::Boolean, 0, true, kAny, false},
        {K::MainWindowGeometry, "MainWindowGeometry", T::Text, 0, false, kAny, false},
    }};
}();

// Does no bounds check: the id must be one of the enumerators, not an arbitrary number cast to
// PreferenceKey.
constexpr const PreferenceDefinition& preferenceDefinition(PreferenceKey id) {
    return kPreferenceTable[static_cast<std::size_t>(id)];
}

namespace detail {
// Compares each row's id with its position; for example, UseGrayScale must have the value 5,
// because it is the sixth row.
constexpr bool preferenceTableInKeyOrder() {
    for (std::size_t i = 0; i < kPreferenceTable.size(); ++i)
        if (static_cast<std::size_t>(kPreferenceTable[i].id) != i) return false;
    return true;
}
}  // namespace detail
static_assert(detail::preferenceTableInKeyOrder(), "the table is indexed by PreferenceKey");
// Only the last row is compared with the key named here, so appending a key means adding its row,
// raising the array size and naming the new key in this check.
static_assert(kPreferenceTable.back().id == PreferenceKey::MainWindowGeometry,
              "every key has a row");

}  // namespace mirevo
