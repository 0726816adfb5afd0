/*
 * Checks the settings model from the outside in: pattern lookups in the catalogue, the conversions
 * of one Setting between byte, normed value and display text, and then the full table of 18
 * settings built on a catalogue. The byte is the stored form, and the tests set it and read the
 * other forms back, or go the other way. Every test builds its own objects; what they share is the
 * static Random generator, so the test that draws from it seeds it before each run.
 */
#include <gtest/gtest.h>

#include "core/model/patterncatalogue.h"
#include "core/model/patternsettings.h"
#include "core/model/random.h"
#include "core/prefs/preferences.h"

using namespace mirevo;

namespace {
std::shared_ptr<const PatternCatalogue> catalogue() { return std::make_shared<PatternCatalogue>(); }
}  // namespace

TEST(Catalogue, EntriesNamesAndLookUps) {
    PatternCatalogue eq;
    // Fatal on a mismatch, because the loop below indexes 64 entries without a further check.
    ASSERT_EQ(eq.size(), 64u);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(eq.entries()[i].id(), i);
    auto names = eq.displayNames();
    // A display name is the entry's name, a dot and its ID plus one: ID 55 shows as "cribgrid.56".
    EXPECT_EQ(names.front(), "lipfinity.1");
    EXPECT_EQ(names.back(), "nualiens.64");
    EXPECT_EQ(names[55], "cribgrid.56");
    EXPECT_EQ(eq.idAt(0), 0);
    EXPECT_EQ(eq.idAt(63), 63);
    // Positions past the last entry all give 65, an ID no entry has, and even the largest index
    // must not wrap round to a real one.
    EXPECT_EQ(eq.idAt(64), 65);
    EXPECT_EQ(eq.idAt(UINT64_MAX), 65);
    ASSERT_NE(eq.entryWithID(63), nullptr);
    EXPECT_EQ(eq.entryWithID(63)->name(), "nualiens");
    EXPECT_EQ(eq.entryWithID(64), nullptr);
    EXPECT_EQ(eq.entryWithID(-1), nullptr);
}

TEST(SettingItem, DisplayTexts) {
    Setting swirl(7, "s", "s", "Swirl", SettingStyle::FloatCenterRange, 0, std::nullopt, -360.0,
                  360.0, 127);
    Setting colour(3, "c", "c", "C", SettingStyle::ColorRange, 0, std::nullopt, 0.0, 1.0);
    struct Case {
        Setting* item;
        uint8_t byte;
        const char* text;
    };
    // Swirl's 256 bytes have their midpoint at 127.5, so 127 and 128 both show as rest. Byte 126
    // lies 1.5 below it: 1.5 / 255 of the 720-degree span is 4.24. Colours run from 1 to 99
    // instead of 0 to 100, with a single digit padded to two places.
    const Case cases[] = {
        {&swirl, 127, "0.00"}, {&swirl, 128, "0.00"}, {&swirl, 126, "-4.24"}, {&swirl, 129, "4.24"},
        {&colour, 0, " 1"},    {&colour, 255, "99"},  {&colour, 128, "50"},   {&colour, 178, "69"},
    };
    for (const Case& c : cases) {
        c.item->setByteValue(c.byte);
        EXPECT_EQ(c.item->displayValue(), c.text) << int(c.byte);
    }
    Setting steps(1, "z", "z", "Zoom", SettingStyle::DiscreteSteps, 16, std::nullopt);
    // Byte 20 lies beyond the 16 steps: the normed value is held at 1.0 while the text still shows
    // the raw byte.
    steps.setByteValue(20);
    EXPECT_EQ(steps.normedValue(), 1.0);
    EXPECT_EQ(steps.displayValue(), "20");
    Setting named(8, "n", "n", "N", SettingStyle::DiscreteNamed, 8,
                  std::vector<std::string>(8, "x"));
    // With eight names the last valid byte is 7, so 9 gives a placeholder holding the byte in two
    // digits.
    named.setByteValue(9);
    EXPECT_EQ(named.displayValue(), "?name_09?");
}

TEST(SettingItem, NormalizedRoundTripAndClamping) {
    for (SettingStyle style :
         {SettingStyle::FloatRange, SettingStyle::FloatCenterRange, SettingStyle::ColorRange}) {
        Setting item(0, "f", "f", "F", style, 0, std::nullopt);
        for (int b = 0; b < 256; ++b) {
            item.setByteValue(uint8_t(b));
            item.setNormedValue(item.normedValue());
            // The centre style snaps byte 128 to the rest position 127 on purpose.
            const int expected = (style == SettingStyle::FloatCenterRange && b == 128) ? 127 : b;
            EXPECT_EQ(item.byteValue(), expected) << int(style) << " " << b;
        }
        item.setNormedValue(-0.5);
        EXPECT_EQ(item.byteValue(), 0);
        item.setNormedValue(1.7);
        EXPECT_EQ(item.byteValue(), 255);
        // 0.999 * 255 is about 254.7 and must give 254: the fraction is dropped, so rounding to
        // nearest would fail here even though whole bytes survive the round trip.
        item.setNormedValue(0.999);
        EXPECT_EQ(item.byteValue(), 254);
    }
    for (uint64_t n : {2u, 8u, 16u, 41u, 64u}) {
        Setting item(0, "d", "d", "D", SettingStyle::DiscreteSteps, n, std::nullopt);
        for (uint64_t s = 0; s < n; ++s) {
            item.setByteValue(uint8_t(s));
            item.setNormedValue(item.normedValue());
            EXPECT_EQ(item.byteValue(), s) << n;
        }
        // The top of the range is the last step, not the step count: with 41 steps, 1.0 gives byte
        // 40.
        item.setNormedValue(1.0);
        EXPECT_EQ(item.byteValue(), n - 1);
    }
}

TEST(SettingItem, ResetRestoresTheDefaultByte) {
    // The last argument is the default byte, which the setting holds from construction and returns
    // to on reset.
    Setting item(9, "a", "a", "a", SettingStyle::ColorRange, 0, std::nullopt, 0.0, 1.0, 128);
    EXPECT_EQ(item.byteValue(), 128);
    item.setByteValue(3);
    item.reset();
    EXPECT_EQ(item.byteValue(), 128);
}

TEST(SettingsTable, ConstructionAccessAndReset) {
    PatternSettings s(catalogue());
    // Indexed by setting. The 127 at index 7 is swirl's rest position, where a zero would mean a
    // full negative turn.
    const uint8_t defaults[18] = {0, 0, 0, 0, 0, 0, 0, 127, 0, 128, 178, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(s.all().size(), 18u);
    EXPECT_EQ(s.setting(0)->stepCount(), 64u);
    EXPECT_EQ(s.setting(4)->stepCount(), 41u);
    EXPECT_EQ(s.setting(18), nullptr);
    EXPECT_EQ(s.setting(-1), nullptr);
    EXPECT_EQ(s.normedValue(18), 0.0);
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(s.setting(i)->index(), i);
        EXPECT_EQ(s.byteValue(i), defaults[i]) << i;
        // Bytes 200 to 217 differ from every default, the largest being 178, so a setting that
        // resetAll missed would show up below.
        s.setting(i)->setByteValue(uint8_t(200 + i));
    }
    // The value comes first and the index second. Index 18 is one past the last setting, so the
    // call has nothing to write to.
    s.setNormedValue(0.5, 18);
    s.resetAll();
    for (int i = 0; i < 18; ++i) EXPECT_EQ(s.byteValue(i), defaults[i]) << i;
    EXPECT_EQ(s.setting(0)->displayValue(), "lipfinity.1");
    // Both ends belong to the range, and NaN lies in none.
    EXPECT_TRUE(PatternSettings::isBetween(0.3, 0.3, 0.6));
    EXPECT_TRUE(PatternSettings::isBetween(0.6, 0.3, 0.6));
    EXPECT_FALSE(PatternSettings::isBetween(std::nan(""), 0.3, 0.6));
}

TEST(SettingsTable, WaffleDecoding) {
    struct Row {
        uint8_t w;
        const char* name;
        bool rotated;
        double scale;
        double thickness;
    };
    // The scales are compared exactly, so 1 / r2 and 2 / r2 must match to the last bit.
    const double r2 = 1.4142135623730951;
    // Zero is off; after it the values come in groups of four: rotated thick, straight thick,
    // rotated thin, straight thin. Value 5 opens the second group, hence 2x and rotated, and its
    // scale is divided by the square root of 2 for the 45-degree turn.
    const Row rows[] = {
        {0, "off", false, 0, 0.0},
        {1, "1x-45d-Thk", true, 1 / r2, 0.0},
        {2, "1x-0d-Thk", false, 1, 0.0},
        {3, "1x-45d-Thn", true, 1 / r2, 0.5},
        {4, "1x-0d-Thn", false, 1, 0.5},
        {5, "2x-45d-Thk", true, 2 / r2, 0.0},
        {9, "4x-45d-Thk", true, 4 / r2, 0.0},
        {40, "18x-0d-Thn", false, 18, 0.5},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(Waffle::description(r.w), r.name);
        EXPECT_EQ(Waffle::isRotated(r.w), r.rotated);
        EXPECT_EQ(Waffle::scale(r.w), r.scale);
        EXPECT_EQ(Waffle::thickness(r.w), r.thickness);
        EXPECT_EQ(Waffle::rotation(r.w), r.rotated ? 0.7853981633974483 : 0.0);
    }
    // The scale changes between 4 and 5 and between 8 and 9, and the third group jumps to 4, so
    // the result is a multiplier and not the group's number.
    const uint8_t scaleIn[] = {4, 5, 8, 9}, scaleOut[] = {1, 2, 2, 4};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Waffle::scaleIndex(scaleIn[i]), scaleOut[i]);
    // Values 0 and 1 both give 0, so this index alone cannot tell off from the first variant.
    const uint8_t modOut[] = {0, 0, 1, 2, 3, 0};
    for (int w = 0; w < 6; ++w) EXPECT_EQ(Waffle::modIndex(uint8_t(w)), modOut[w]);
    EXPECT_EQ(Waffle::valueNames().size(), 41u);
}

TEST(SettingsTable, EveryRowAsStored) {
    struct Row {
        const char* id;
        const char* asset;
        const char* display;
        SettingStyle style;
        uint64_t steps;
        double min, max;
    };
    using S = SettingStyle;
    // Row i is compared with setting i, so the order here is the index order. Continuous styles
    // have a step count of 0, and discrete ones have a display range of 0 to 0.
    const Row rows[PatternSettings::kNumSettings] = {
        {"SettingIndex_FoXY", "function", "Function", S::DiscreteNamed, 64, 0, 0},
        {"SettingIndex_Zoom", "zoom", "Zoom", S::DiscreteSteps, 16, 0, 0},
        {"SettingIndex_Amplitude", "amplitude", "Amplitude", S::FloatRange, 0, 0, 1},
        {"SettingIndex_Altitude", "sliceheight", "Slice Height", S::FloatRange, 0, 0, 1},
        {"SettingIndex_Waffle", "waffle", "Waffle", S::DiscreteNamed, 41, 0, 0},
        {"SettingIndex_RippleFreq", "ripplefreq", "Ripple Freq", S::DiscreteSteps, 16, 0, 0},
        {"SettingIndex_LensBulge", "lensbulge", "Lens Bulge", S::FloatRange, 0, 0, 10},
        {"SettingIndex_Swirl", "swirl", "Swirl", S::FloatCenterRange, 0, -360, 360},
        {"SettingIndex_Colorstyle", "coloringstyle", "Coloring Style", S::DiscreteNamed, 8, 0, 0},
        {"SettingIndex_Color1", "lightcolor", "Light Color", S::ColorRange, 0, 0, 1},
        {"SettingIndex_Color2", "darkcolor", "Dark Color", S::ColorRange, 0, 0, 1},
        {"SettingIndex_TransparentStyle", "transparency", "Transparency", S::DiscreteNamed, 5, 0,
         0},
        {"SettingIndex_Symmetry", "symmetry", "Symmetry", S::DiscreteNamed, 8, 0, 0},
        {"SettingIndex_TileUp", "tile", "Tile-Up", S::DiscreteNamed, 4, 0, 0},
        {"SettingIndex_CropInset", "cropinset", "Crop Inset", S::FloatRange, 0, 0, 20},
        {"SettingIndex_Borderinset", "borderinset", "Border Inset", S::FloatRange, 0, 0, 99},
        {"SettingIndex_Borderfeathering", "bordersoftness", "Border Feathering", S::FloatRange, 0,
         0, 100},
        {"SettingIndex_Borderstyle", "borderstyle", "Border Shape", S::DiscreteNamed, 3, 0, 0},
    };
    PatternSettings s(catalogue());
    for (int i = 0; i < PatternSettings::kNumSettings; ++i) {
        const Setting& item = *s.setting(i);
        const Row& r = rows[i];
        EXPECT_EQ(item.idName(), r.id) << i;
        EXPECT_EQ(item.assetName(), r.asset) << i;
        EXPECT_EQ(item.displayName(), r.display) << i;
        EXPECT_EQ(item.style(), r.style) << i;
        EXPECT_EQ(item.stepCount(), r.steps) << i;
        EXPECT_EQ(item.displayMin(), r.min) << i;
        EXPECT_EQ(item.displayMax(), r.max) << i;
        // Only the named style carries a list of names; plain steps have a count but no list.
        EXPECT_EQ(item.valueNames().has_value(), r.style == S::DiscreteNamed) << i;
        if (item.valueNames()) {
            EXPECT_EQ(item.valueNames()->size(), r.steps) << i;
        }
    }
    EXPECT_EQ(s.setting(SettingIndex::Symmetry)->valueNames()->back(),
              "4-axis (Diag&Perpindicular X+)");
    EXPECT_EQ(s.setting(SettingIndex::Transparency)->valueNames()->at(2), "Light-Cutoff");
    // Without a catalogue the Function setting has no values to step through.
    PatternSettings bare(nullptr);
    EXPECT_EQ(bare.setting(SettingIndex::Function)->stepCount(), 0u);
    // The list is present but empty, which keeps the rule that a named setting has one.
    EXPECT_TRUE(bare.setting(SettingIndex::Function)->valueNames()->empty());
}

TEST(SettingsTable, LockedSettingsKeepTheirValuesAndTheDrawsStayTheSame) {
    struct Case {
        uint32_t state;
        PatternSettings::LockMask locked;
    };
    // Bit i of a mask locks setting i: 0b11 locks the first two, 0x3FFFF all 18 and 0 none.
    const Case cases[] = {{1, 0b11},
                          {7, 1u << 9 | 1u << 10},
                          {42, 1u << 1},
                          {4294967295u, 0x3FFFF},
                          {123456, 1u << 7 | 1u << 2},
                          {9, 0}};
    for (const Case& c : cases) {
        PatternSettings start(catalogue());
        Random::setSeed(99);
        start.randomize();
        // Both copies need values of their own, since start is read again below as the reference
        // for locked settings.
        PatternSettings free = start, locked = start;
        Random::setSeed(c.state);
        free.randomize();
        // One more draw after randomize shows how far the generator has moved. If a locked setting
        // skipped its draw, the second run would be at another position here and the unlocked
        // settings after it would get different values.
        const double nextFree = Random::nextNormed();
        Random::setSeed(c.state);
        locked.randomize(c.locked);
        EXPECT_EQ(Random::nextNormed(), nextFree) << c.state;  // the same draws were taken
        for (int32_t i = 0; i < PatternSettings::kNumSettings; ++i) {
            const bool isLocked = (c.locked >> i & 1U) != 0;
            EXPECT_EQ(locked.byteValue(i), isLocked ? start.byteValue(i) : free.byteValue(i))
                << c.state << " setting " << i;
        }
    }
}
