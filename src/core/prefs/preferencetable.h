/*
 * Builds a compile-time list giving each preference its stored key, type, default and, for
 * integers, permitted range. A PreferenceKey's numeric value doubles as its row number, so
 * preferenceDefinition finds a row by plain indexing, without a search. The static asserts at the
 * end stop the build when rows and key values drift apart.
 */
#pragma once
#include <array>
#include <cstddef>

#include "core/prefs/preferencedefinition.h"

namespace mirevo {

// Every application preference. Stored keys and formats are those of files already on disk:
// never rename a key. The volume's range is an unsigned "at most 11", so a negative stored
// volume reads (and is written) as 11.
inline constexpr std::array<PreferenceDefinition, 18> kPreferenceTable = [] {
    using K = PreferenceKey;
    using T = PreferenceDefinition::Type;
    // Fields a row leaves out keep the defaults PreferenceDefinition gives them. The key string
    // can differ from the enumerator: SoundEffectsEnabled is stored as sfxEnabled. The outside
    // value need not be the nearest limit: an ImagePixelSize of 50, below the minimum of 100,
    // becomes 600.
    return std::array<PreferenceDefinition, 18>{{
        {.id = K::StartupTileStyle,
         .key = "StartupTileStyle",
         .type = T::Integer,
         .defaultValue = 1,
         .range = {.min = 1, .max = 2, .outside = 1}},
        {.id = K::FileType,
         .key = "FileType",
         .type = T::Integer,
         .range = {.min = 0, .max = 1, .outside = 0}},
        {.id = K::ImagePixelSize,
         .key = "ImagePixelSize",
         .type = T::Integer,
         .defaultValue = 600,
         .range = {.min = 100, .max = 600, .outside = 600, .onWrite = true}},
        {.id = K::UseCropMarksOnFiles, .key = "UseCropMarksOnFiles", .type = T::Boolean},
        {.id = K::UseCropMarksOnPrints,
         .key = "UseCropMarksOnPrints",
         .type = T::Boolean,
         .defaultValue = 1},
        {.id = K::UseGrayScale,
         .key = "UseGrayScale",
         .type = T::Boolean,
         .affectsAppearance = true},
        {.id = K::DarkModeStyle,
         .key = "DarkModeStyle",
         .type = T::Boolean,
         .affectsAppearance = true},
        {.id = K::StickySettingSliders,
         .key = "StickySettingSliders",
         .type = T::Boolean,
         .affectsAppearance = true},
        {.id = K::ShowSettingsLabelText,
         .key = "ShowSettingsLabelText",
         .type = T::Boolean,
         .affectsAppearance = true},
        {.id = K::PromptForReview, .key = "PromptForReview", .type = T::Boolean, .defaultValue = 1},
        {.id = K::SoundEffectsEnabled, .key = "sfxEnabled", .type = T::Boolean, .defaultValue = 1},
        {.id = K::SoundEffectsVolume,
         .key = "sfxVolume",
         .type = T::Integer,
         .defaultValue = 5,
         .range = {.min = 0, .max = 11, .outside = 11, .onWrite = true}},
        {.id = K::FileNamePrefix, .key = "FileNamePrefix", .type = T::Text, .registered = false},
        {.id = K::LockedSettings, .key = "LockedSettings", .type = T::Text, .registered = false},
        {.id = K::LastSaveFolder, .key = "LastSaveFolder", .type = T::Text, .registered = false},
        {.id = K::ShowTiledPreview, .key = "ShowTiledPreview", .type = T::Boolean},
        {.id = K::MainWindowGeometry,
         .key = "MainWindowGeometry",
         .type = T::Text,
         .registered = false},
        {.id = K::LinkBase, .key = "LinkBase", .type = T::Text, .registered = false},
    }};
}();

// The index is not checked, so id must be one of the table's keys, 0 to 17 as numbers.
constexpr const PreferenceDefinition& preferenceDefinition(PreferenceKey id) {
    return kPreferenceTable[static_cast<std::size_t>(id)];
}

namespace detail {
// Row i must hold the key whose value is i; swapping the FileType (1) and ImagePixelSize (2) rows
// would give false at i = 1.
constexpr bool preferenceTableInKeyOrder() {
    for (std::size_t i = 0; i < kPreferenceTable.size(); ++i)
        if (static_cast<std::size_t>(kPreferenceTable[i].id) != i) return false;
    return true;
}
}  // namespace detail
static_assert(detail::preferenceTableInKeyOrder(), "the table is indexed by PreferenceKey");
// With the order check, this pins LinkBase to 17, the last row. It covers every key only while
// LinkBase is the last enumerator, so a key added after it must be named here instead.
static_assert(kPreferenceTable.back().id == PreferenceKey::LinkBase,
              "every key has a row");

}  // namespace mirevo
