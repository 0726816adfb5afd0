#include <gtest/gtest.h>

#include "core/model/patternsettings.h"
#include "core/prefs/preferences.h"
#include "core/model/patterncatalogue.h"

using namespace mirevo;

namespace {
std::shared_ptr<const PatternCatalogue> catalogue() { return std::make_shared<PatternCatalogue>(); }
}  // namespace

TEST(Catalogue, EntriesNamesAndLookUps) {
    PatternCatalogue eq;
    ASSERT_EQ(eq.mEquationsArrayCount(), 64u);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(eq.equationsArray()[i].mEquationID(), i);
    auto names = eq.equationNamesArray();
    EXPECT_EQ(names.front(), "lipfinity.1");
    EXPECT_EQ(names.back(), "nualiens.64");
    EXPECT_EQ(names[55], "cribgrid.56");
    EXPECT_EQ(eq.equationIDAtEquationIndex(0), 0);
    EXPECT_EQ(eq.equationIDAtEquationIndex(63), 63);
    EXPECT_EQ(eq.equationIDAtEquationIndex(64), 65);
    EXPECT_EQ(eq.equationIDAtEquationIndex(UINT64_MAX), 65);
    ASSERT_NE(eq.equationWithEquationID(63), nullptr);
    EXPECT_EQ(eq.equationWithEquationID(63)->mKeyName(), "nualiens");
    EXPECT_EQ(eq.equationWithEquationID(64), nullptr);
    EXPECT_EQ(eq.equationWithEquationID(-1), nullptr);
}

TEST(SettingItem, DisplayTexts) {
    auto swirl = Setting::initFloatCenterRange(7, "s", "s", "Swirl", -360.0, 360.0);
    auto colour = Setting::initColorRange(3, "c", "c", "C");
    struct Case { Setting* item; uint8_t byte; const char* text; };
    const Case cases[] = {
        {&swirl, 127, "0.00"}, {&swirl, 128, "0.00"}, {&swirl, 126, "-4.24"}, {&swirl, 129, "4.24"},
        {&colour, 0, " 1"},    {&colour, 255, "99"},  {&colour, 128, "50"},   {&colour, 178, "69"},
    };
    for (const Case& c : cases) {
        c.item->setMCurrentBytePersistValue(c.byte);
        EXPECT_EQ(c.item->mCurrentValueForDisplay(), c.text) << int(c.byte);
    }
    Setting steps(1, "z", "z", "Zoom", Setting::SettingStyleDiscreteSteps, 16, std::nullopt);
    steps.setMCurrentBytePersistValue(20);
    EXPECT_EQ(steps.mCurrentNormedValue(), 1.0);
    EXPECT_EQ(steps.mCurrentValueForDisplay(), "20");
    Setting named(8, "n", "n", "N", Setting::SettingStyleDiscreteNamed, 8,
                       std::vector<std::string>(8, "x"));
    named.setMCurrentBytePersistValue(9);
    EXPECT_EQ(named.mCurrentValueForDisplay(), "?name_09?");
}

TEST(SettingItem, NormalizedRoundTripAndClamping) {
    for (int style : {0, 1, 4}) {
        Setting item(style);
        for (int b = 0; b < 256; ++b) {
            item.setMCurrentBytePersistValue(uint8_t(b));
            item.setMCurrentNormedValue(item.mCurrentNormedValue());
            // The centre style snaps byte 128 to the rest position 127 on purpose.
            const int expected = (style == 1 && b == 128) ? 127 : b;
            EXPECT_EQ(item.mCurrentBytePersistValue(), expected) << style << " " << b;
        }
        item.setMCurrentNormedValue(-0.5);
        EXPECT_EQ(item.mCurrentBytePersistValue(), 0);
        item.setMCurrentNormedValue(1.7);
        EXPECT_EQ(item.mCurrentBytePersistValue(), 255);
        item.setMCurrentNormedValue(0.999);
        EXPECT_EQ(item.mCurrentBytePersistValue(), 254);
    }
    for (uint64_t n : {2u, 8u, 16u, 41u, 64u}) {
        Setting item(0, "d", "d", "D", Setting::SettingStyleDiscreteSteps, n, std::nullopt);
        for (uint64_t s = 0; s < n; ++s) {
            item.setMCurrentBytePersistValue(uint8_t(s));
            item.setMCurrentNormedValue(item.mCurrentNormedValue());
            EXPECT_EQ(item.mCurrentBytePersistValue(), s) << n;
        }
        item.setMCurrentNormedValue(1.0);
        EXPECT_EQ(item.mCurrentBytePersistValue(), n - 1);
    }
}

TEST(SettingItem, FreshDefaults) {
    EXPECT_EQ(Setting::initColorRange(9, "a", "a", "a").mCurrentBytePersistValue(), 128);
    EXPECT_EQ(Setting::initColorRange(10, "a", "a", "a").mCurrentBytePersistValue(), 178);
    EXPECT_EQ(Setting::initColorRange(3, "a", "a", "a").mCurrentBytePersistValue(), 0);
    EXPECT_EQ(Setting::initFloatCenterRange(3, "a", "a", "a", -1, 1).mCurrentBytePersistValue(), 127);
    EXPECT_EQ(Setting::initFloatRange(3, "a", "a", "a", 0, 1).mCurrentBytePersistValue(), 0);
}

TEST(SettingsTable, ConstructionAccessAndReset) {
    PatternSettings s(catalogue());
    const uint8_t defaults[18] = {0, 0, 0, 0, 0, 0, 0, 127, 0, 128, 178, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(s.arrayOfSettings().size(), 18u);
    EXPECT_EQ(s.settingItemAtIndex(0)->mNumIntegerSteps(), 64u);
    EXPECT_EQ(s.settingItemAtIndex(4)->mNumIntegerSteps(), 41u);
    EXPECT_EQ(s.settingItemAtIndex(18), nullptr);
    EXPECT_EQ(s.settingItemAtIndex(-1), nullptr);
    EXPECT_EQ(s.normedValueForSettingItemAtIndex(18), 0.0);
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(s.settingItemAtIndex(i)->mSettingIndex(), i);
        EXPECT_EQ(s.byteAtIndex(i), defaults[i]) << i;
        s.settingItemAtIndex(i)->setMCurrentBytePersistValue(uint8_t(200 + i));
    }
    s.setNormedValue(0.5, 18);
    s.resetAllSettingsValues();
    for (int i = 0; i < 18; ++i) EXPECT_EQ(s.byteAtIndex(i), defaults[i]) << i;
    EXPECT_EQ(s.settingItemAtIndex(0)->mCurrentValueForDisplay(), "lipfinity.1");
    EXPECT_TRUE(PatternSettings::isValue(0.3, 0.3, 0.6));
    EXPECT_TRUE(PatternSettings::isValue(0.6, 0.3, 0.6));
    EXPECT_FALSE(PatternSettings::isValue(std::nan(""), 0.3, 0.6));
}

TEST(SettingsTable, WaffleDecoding) {
    struct Row { uint8_t w; const char* name; bool rotated; double scale; double thickness; };
    const double r2 = 1.4142135623730951;
    const Row rows[] = {
        {0, "off", false, 0, 0.0},       {1, "1x-45d-Thk", true, 1 / r2, 0.0},
        {2, "1x-0d-Thk", false, 1, 0.0}, {3, "1x-45d-Thn", true, 1 / r2, 0.5},
        {4, "1x-0d-Thn", false, 1, 0.5}, {5, "2x-45d-Thk", true, 2 / r2, 0.0},
        {9, "4x-45d-Thk", true, 4 / r2, 0.0}, {40, "18x-0d-Thn", false, 18, 0.5},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(PatternSettings::waffleDescStringFromWaffleValue(r.w), r.name);
        EXPECT_EQ(PatternSettings::waffleIsRotatedFromWaffleValue(r.w), r.rotated);
        EXPECT_EQ(PatternSettings::waffleScaleFromWaffleValue(r.w), r.scale);
        EXPECT_EQ(PatternSettings::waffleThicknessFromWaffleValue(r.w), r.thickness);
        EXPECT_EQ(PatternSettings::waffleRotAngleFromWaffleValue(r.w), r.rotated ? 0.7853981633974483 : 0.0);
    }
    const uint8_t scaleIn[] = {4, 5, 8, 9}, scaleOut[] = {1, 2, 2, 4};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(PatternSettings::waffleScaleIndexFromWaffleValue(scaleIn[i]), scaleOut[i]);
    const uint8_t modOut[] = {0, 0, 1, 2, 3, 0};
    for (int w = 0; w < 6; ++w) EXPECT_EQ(PatternSettings::waffleModIndexFromWaffleValue(uint8_t(w)), modOut[w]);
    EXPECT_EQ(PatternSettings::waffleValueNamesArray().size(), 41u);
}
