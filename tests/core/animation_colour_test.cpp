#include <gtest/gtest.h>

#include "core/model/patternsettings.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"
#include "core/model/patterncatalogue.h"

using namespace mirevo;

namespace {
std::shared_ptr<const PatternCatalogue> catalogue() {
    static auto c = std::make_shared<const PatternCatalogue>();
    return c;
}

const int kAnimated[] = {2, 3, 4, 5, 6, 9, 10};

std::vector<uint8_t> bytes(const PatternSettings& s) {
    std::vector<uint8_t> b;
    for (int i = 0; i < 18; ++i) b.push_back(s.byteAtIndex(i));
    return b;
}

class Colours : public ::testing::Test {
protected:
    void SetUp() override {
        PreferenceStore::resetForTesting();
        Preferences::saveInitialValues();
    }
    void TearDown() override { PreferenceStore::resetForTesting(); }
};
}  // namespace

TEST(Animation, TriangleWave) {
    EXPECT_EQ(PatternSettings::calcValueAtNormedStep(0.0, 1), 0.0);
    EXPECT_EQ(PatternSettings::calcValueAtNormedStep(0.0, 5), 0.0);
    EXPECT_EQ(PatternSettings::calcValueAtNormedStep(0.5, 1), 1.0);
    EXPECT_EQ(PatternSettings::calcValueAtNormedStep(0.25, 1), 0.5);
    EXPECT_EQ(PatternSettings::calcValueAtNormedStep(0.75, 1), 0.5);
    EXPECT_EQ(PatternSettings::calcValueAtNormedStep(0.5, 2), 0.0);
    EXPECT_EQ(PatternSettings::calcValueAtNormedStep(0.25, 2), 1.0);
    EXPECT_EQ(PatternSettings::calcValueAtNormedStep(1.0, 3), 0.0);
    EXPECT_DOUBLE_EQ(PatternSettings::calcValueAtNormedStep(0.1, 1), 0.2);
}

TEST(Animation, StepZeroAndUntouchedSettings) {
    PatternSettings s(catalogue());
    for (int i = 0; i < 18; ++i) s.settingItemAtIndex(i)->setMCurrentBytePersistValue(uint8_t(200 + i));
    const std::vector<uint8_t> before = bytes(s);
    s.animateSettingsAtStep(0, 80);
    for (int i : {2, 3, 4, 5, 6, 9}) EXPECT_EQ(s.normedValueForSettingItemAtIndex(i), 0.0) << i;
    EXPECT_EQ(s.byteAtIndex(10), 127);  // normalized 0.5
    for (int i = 0; i < 18; ++i) {
        if (std::find(std::begin(kAnimated), std::end(kAnimated), i) != std::end(kAnimated)) continue;
        EXPECT_EQ(s.byteAtIndex(i), before[i]) << i;
    }
}

TEST(Animation, ValuesAtAStep) {
    PatternSettings s(catalogue());
    s.animateSettingsAtStep(20, 80);  // t = 0.25
    auto W = [](int m) { return PatternSettings::calcValueAtNormedStep(0.25, m); };
    PatternSettings expected(catalogue());
    expected.setNormedValue(W(3) * 0.25, 2);
    expected.setNormedValue(W(5) * 0.25, 3);
    expected.setNormedValue(W(1) / 6.0, 4);
    expected.setNormedValue(W(1) * 0.25, 5);
    expected.setNormedValue(W(3) * 0.5, 6);
    expected.setNormedValue(W(4) * 0.5, 9);
    expected.setNormedValue(std::max(0.5, W(3)), 10);
    EXPECT_EQ(bytes(s), bytes(expected));
    // Waffle and Ripple Freq are discrete: W(1)/6 and W(1)/4 reach steps 0..6 and 0..4.
    int maxWaffle = 0, maxRipple = 0;
    for (int64_t k = 0; k < 80; ++k) {
        s.animateSettingsAtStep(k, 80);
        maxWaffle = std::max<int>(maxWaffle, s.byteAtIndex(4));
        maxRipple = std::max<int>(maxRipple, s.byteAtIndex(5));
        EXPECT_GE(s.normedValueForSettingItemAtIndex(10), 0.49);
    }
    EXPECT_EQ(maxWaffle, 6);
    EXPECT_EQ(maxRipple, 4);
}

TEST(Animation, StepAndCountLimits) {
    PatternSettings a(catalogue()), b(catalogue());
    auto same = [&](int64_t s1, int64_t n1, int64_t s2, int64_t n2) {
        a.animateSettingsAtStep(s1, n1);
        b.animateSettingsAtStep(s2, n2);
        return bytes(a) == bytes(b);
    };
    EXPECT_TRUE(same(1, 0, 1, 4));
    EXPECT_TRUE(same(3, 2, 3, 4));
    EXPECT_TRUE(same(3, -7, 3, 4));
    EXPECT_TRUE(same(2, 5, 2, 5));
    EXPECT_FALSE(same(2, 5, 2, 4));
    EXPECT_TRUE(same(250, 5000, 250, 999));
    EXPECT_TRUE(same(-3, 80, 0, 80));
    EXPECT_TRUE(same(100, 80, 79, 80));
    EXPECT_TRUE(same(9, 4, 3, 4));
}

TEST(Animation, AdvanceLoopsIn80Steps) {
    PatternSettings s(catalogue()), t(catalogue());
    s.startAnimationWithProgressCallback([] { FAIL() << "the callback is not kept"; });
    EXPECT_EQ(PatternSettings::animationStepCounter(), 0);
    for (int64_t k = 0; k < 80; ++k) {
        t.animateSettingsAtStep(k, 80);
        s.advanceAnimation();
        EXPECT_EQ(bytes(s), bytes(t)) << k;
        EXPECT_EQ(PatternSettings::animationStepCounter(), (k + 1) % 80);
    }
    EXPECT_EQ(PatternSettings::animationStepCounter(), 0);
    for (int k = 0; k < 7; ++k) s.advanceAnimation();
    s.stopAnimation();
    EXPECT_EQ(PatternSettings::animationStepCounter(), 7);
    for (int k = 0; k < 80; ++k) s.advanceAnimation();
    EXPECT_EQ(PatternSettings::animationStepCounter(), 7);
    s.startAnimationWithProgressCallback(nullptr);
    EXPECT_EQ(PatternSettings::animationStepCounter(), 0);
}

TEST_F(Colours, HsvConversion) {
    EXPECT_EQ(PatternSettings::colorFromH(0.0, 1.0, 1.0, 1.0), (Rgba{1.0, 0.0, 0.0, 1.0}));
    EXPECT_EQ(PatternSettings::colorFromH(1.0, 1.0, 1.0, 0.5), (Rgba{1.0, 0.0, 0.0, 0.5}));
    EXPECT_EQ(PatternSettings::colorFromH(1.0 / 3.0, 1.0, 1.0, 1.0).g, 1.0);
    EXPECT_EQ(PatternSettings::colorFromH(0.5, 1.0, 1.0, 1.0), (Rgba{0.0, 1.0, 1.0, 1.0}));
    EXPECT_EQ(PatternSettings::colorFromH(0.3, 0.0, 0.7, 1.0), (Rgba{0.7, 0.7, 0.7, 1.0}));
    const Rgba c = PatternSettings::colorFromH(0.75, 0.5, 0.8, 1.0);  // violet
    EXPECT_DOUBLE_EQ(c.r, 0.6);
    EXPECT_DOUBLE_EQ(c.g, 0.4);
    EXPECT_DOUBLE_EQ(c.b, 0.8);
    for (double h = 0; h < 1.0; h += 0.01) {
        const Rgba x = PatternSettings::colorFromH(h, 0.95, 1.0, 1.0);
        EXPECT_DOUBLE_EQ(std::max({x.r, x.g, x.b}), 1.0);
        EXPECT_NEAR(std::min({x.r, x.g, x.b}), 0.05, 1e-12);
    }
}

TEST_F(Colours, LightAndDark) {
    PatternSettings s(catalogue());
    s.settingItemAtIndex(9)->setMCurrentBytePersistValue(0);
    const Rgba light = s.color1RGB(false);
    EXPECT_EQ(light.r, 1.0);
    EXPECT_NEAR(light.g, 0.05, 1e-12);
    EXPECT_NEAR(light.b, 0.05, 1e-12);
    EXPECT_EQ(light.a, 1.0);
    s.settingItemAtIndex(10)->setMCurrentBytePersistValue(255);
    EXPECT_EQ(s.color2RGB(false), (Rgba{0.35, 0.0, 0.0, 1.0}));
    // The defaults: hues 128/255 and 178/255.
    PatternSettings d(catalogue());
    EXPECT_EQ(d.color1RGB(false), PatternSettings::colorFromH(128 / 255.0, 0.95, 1.0, 1.0));
    EXPECT_EQ(d.color2RGB(false), PatternSettings::colorFromH(178 / 255.0, 1.0, 0.35, 1.0));
}

TEST_F(Colours, GrayScale) {
    PatternSettings s(catalogue());
    for (uint8_t b : {0, 77, 255}) {
        s.settingItemAtIndex(9)->setMCurrentBytePersistValue(b);
        s.settingItemAtIndex(10)->setMCurrentBytePersistValue(b);
        EXPECT_EQ(s.color1RGB(true), (Rgba{1.0, 1.0, 1.0, 1.0}));
        EXPECT_EQ(s.color2RGB(true), (Rgba{0.0, 0.0, 0.0, 1.0}));
    }
    EXPECT_NE(s.color1RGB(false), (Rgba{1.0, 1.0, 1.0, 1.0}));
}
