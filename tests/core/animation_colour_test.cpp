/*
 * Checks how a pattern's settings move during animation and how its two colours come from them. A
 * step and a step count give a position t, triangle waves of t give normalized values, and those
 * are stored as the bytes that the tests compare. The looping animation keeps its current step in
 * static state shared by all settings objects, so startAnimation has to come before a sequence
 * that counts steps. The colour tests turn settings 9 and 10 into hues, and their fixture resets
 * the preference store around each test.
 */
#include <gtest/gtest.h>

#include "core/model/patterncatalogue.h"
#include "core/model/patternsettings.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"

using namespace mirevo;

namespace {
// Built once and shared by the settings objects of all tests, which take it as const.
std::shared_ptr<const PatternCatalogue> catalogue() {
    static auto c = std::make_shared<const PatternCatalogue>();
    return c;
}

// The settings that animateAtStep writes. The others have to keep their bytes.
const int kAnimated[] = {2, 3, 4, 5, 6, 9, 10};

std::vector<uint8_t> bytes(const PatternSettings& s) {
    std::vector<uint8_t> b;
    for (int i = 0; i < 18; ++i) b.push_back(s.byteValue(i));
    return b;
}

class Colours : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first so that the initial values go into a clean store, and nothing from
        // an earlier test shows in the colours.
        PreferenceStore::resetForTesting();
        preferences.saveInitialValues();
    }
    void TearDown() override { PreferenceStore::resetForTesting(); }
    Preferences preferences;
};
}  // namespace

// The second argument is the number of full waves while t goes from 0 to 1. A wave rises from 0 to
// 1 at its middle and falls back, so with two waves the first peak is at 0.25 and 0.5 is back at
// 0.
TEST(Animation, TriangleWave) {
    EXPECT_EQ(PatternSettings::triangleWave(0.0, 1), 0.0);
    EXPECT_EQ(PatternSettings::triangleWave(0.0, 5), 0.0);
    EXPECT_EQ(PatternSettings::triangleWave(0.5, 1), 1.0);
    EXPECT_EQ(PatternSettings::triangleWave(0.25, 1), 0.5);
    EXPECT_EQ(PatternSettings::triangleWave(0.75, 1), 0.5);
    EXPECT_EQ(PatternSettings::triangleWave(0.5, 2), 0.0);
    EXPECT_EQ(PatternSettings::triangleWave(0.25, 2), 1.0);
    EXPECT_EQ(PatternSettings::triangleWave(1.0, 3), 0.0);
    EXPECT_DOUBLE_EQ(PatternSettings::triangleWave(0.1, 1), 0.2);
}

TEST(Animation, StepZeroAndUntouchedSettings) {
    PatternSettings s(catalogue());
    for (int i = 0; i < 18; ++i) s.setting(i)->setByteValue(uint8_t(200 + i));
    // Read back instead of computed, so the check holds even if a setting does not keep the byte
    // it was given.
    const std::vector<uint8_t> before = bytes(s);
    s.animateAtStep(0, 80);
    for (int i : {2, 3, 4, 5, 6, 9}) EXPECT_EQ(s.normedValue(i), 0.0) << i;
    // Setting 10 never goes below one half, even where the wave is 0: 0.5 * 255 = 127.5 is stored
    // as 127.
    EXPECT_EQ(s.byteValue(10), 127);  // normalized 0.5
    for (int i = 0; i < 18; ++i) {
        if (std::find(std::begin(kAnimated), std::end(kAnimated), i) != std::end(kAnimated))
            continue;
        EXPECT_EQ(s.byteValue(i), before[i]) << i;
    }
}

TEST(Animation, ValuesAtAStep) {
    PatternSettings s(catalogue());
    s.animateAtStep(20, 80);  // t = 0.25
    // At t = 0.25 the waves are easy to follow: W(1), W(3) and W(5) are all 0.5 and W(4) is 0. So
    // setting 2 gets 0.125, setting 9 gets 0 and setting 10 sits right at its floor of 0.5.
    auto W = [](int m) { return PatternSettings::triangleWave(0.25, m); };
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
    // Goes through the whole loop because the peak comes at step 40, where t = 0.5 and W(1) = 1.
    for (int64_t k = 0; k < 80; ++k) {
        s.animateAtStep(k, 80);
        maxWaffle = std::max<int>(maxWaffle, s.byteValue(4));
        maxRipple = std::max<int>(maxRipple, s.byteValue(5));
        // The bound is a little under 0.5 because the stored byte 127 reads back as 127 / 255,
        // about 0.498.
        EXPECT_GE(s.normedValue(10), 0.49);
    }
    EXPECT_EQ(maxWaffle, 6);
    EXPECT_EQ(maxRipple, 4);
}

TEST(Animation, StepAndCountLimits) {
    PatternSettings a(catalogue()), b(catalogue());
    // Tells whether two step and count pairs give the same settings. Counts are held to 4 through
    // 999 and steps to 0 through count - 1. A step past the end stays on the last one and does not
    // wrap: step 9 of 4 acts as 3, not as 1.
    auto same = [&](int64_t s1, int64_t n1, int64_t s2, int64_t n2) {
        a.animateAtStep(s1, n1);
        b.animateAtStep(s2, n2);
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
    s.startAnimation();
    EXPECT_EQ(PatternSettings::animationStep(), 0);
    for (int64_t k = 0; k < 80; ++k) {
        t.animateAtStep(k, 80);
        // Applies the current step first and moves on afterwards, so the first call after
        // startAnimation shows step 0 and the 80th leaves the step at 0 again.
        s.advanceAnimation();
        EXPECT_EQ(bytes(s), bytes(t)) << k;
        EXPECT_EQ(PatternSettings::animationStep(), (k + 1) % 80);
    }
    EXPECT_EQ(PatternSettings::animationStep(), 0);
    for (int k = 0; k < 7; ++k) s.advanceAnimation();
    EXPECT_EQ(PatternSettings::animationStep(), 7);
    // A full loop from the middle comes back to the same step, 7.
    for (int k = 0; k < 80; ++k) s.advanceAnimation();
    EXPECT_EQ(PatternSettings::animationStep(), 7);
    s.startAnimation();
    EXPECT_EQ(PatternSettings::animationStep(), 0);
}

TEST_F(Colours, HsvConversion) {
    EXPECT_EQ(hsvToRgb(0.0, 1.0, 1.0, 1.0), (Rgba{1.0, 0.0, 0.0, 1.0}));
    // Hue is a circle, so 1.0 is red just like 0.0. Alpha passes through unchanged.
    EXPECT_EQ(hsvToRgb(1.0, 1.0, 1.0, 0.5), (Rgba{1.0, 0.0, 0.0, 0.5}));
    EXPECT_EQ(hsvToRgb(1.0 / 3.0, 1.0, 1.0, 1.0).g, 1.0);
    EXPECT_EQ(hsvToRgb(0.5, 1.0, 1.0, 1.0), (Rgba{0.0, 1.0, 1.0, 1.0}));
    EXPECT_EQ(hsvToRgb(0.3, 0.0, 0.7, 1.0), (Rgba{0.7, 0.7, 0.7, 1.0}));
    // The smallest channel is 0.8 * (1 - 0.5) = 0.4. The hue lies halfway through its sixth of the
    // circle, 0.75 * 6 = 4.5, which puts red midway between 0.4 and 0.8.
    const Rgba c = hsvToRgb(0.75, 0.5, 0.8, 1.0);  // violet
    EXPECT_DOUBLE_EQ(c.r, 0.6);
    EXPECT_DOUBLE_EQ(c.g, 0.4);
    EXPECT_DOUBLE_EQ(c.b, 0.8);
    // Whatever the hue, the largest channel equals the value, 1, and the smallest is 1 - 0.95 =
    // 0.05.
    for (double h = 0; h < 1.0; h += 0.01) {
        const Rgba x = hsvToRgb(h, 0.95, 1.0, 1.0);
        EXPECT_DOUBLE_EQ(std::max({x.r, x.g, x.b}), 1.0);
        EXPECT_NEAR(std::min({x.r, x.g, x.b}), 0.05, 1e-12);
    }
}

TEST_F(Colours, LightAndDark) {
    PatternSettings s(catalogue());
    s.setting(9)->setByteValue(0);
    const Rgba light = s.lightColor(false);
    EXPECT_EQ(light.r, 1.0);
    EXPECT_NEAR(light.g, 0.05, 1e-12);
    EXPECT_NEAR(light.b, 0.05, 1e-12);
    EXPECT_EQ(light.a, 1.0);
    // Byte 255 is hue 1.0, which is red again, now at full saturation and a value of 0.35.
    s.setting(10)->setByteValue(255);
    EXPECT_EQ(s.darkColor(false), (Rgba{0.35, 0.0, 0.0, 1.0}));
    // The defaults: hues 128/255 and 178/255.
    PatternSettings d(catalogue());
    EXPECT_EQ(d.lightColor(false), hsvToRgb(128 / 255.0, 0.95, 1.0, 1.0));
    EXPECT_EQ(d.darkColor(false), hsvToRgb(178 / 255.0, 1.0, 0.35, 1.0));
}

TEST_F(Colours, GrayScale) {
    PatternSettings s(catalogue());
    // Grey mode ignores the hues: the light colour is white and the dark one black for the lowest,
    // a middle and the highest byte.
    for (uint8_t b : {0, 77, 255}) {
        s.setting(9)->setByteValue(b);
        s.setting(10)->setByteValue(b);
        EXPECT_EQ(s.lightColor(true), (Rgba{1.0, 1.0, 1.0, 1.0}));
        EXPECT_EQ(s.darkColor(true), (Rgba{0.0, 0.0, 0.0, 1.0}));
    }
    // The same settings without grey mode still give a colour, so the white above comes from the
    // argument.
    EXPECT_NE(s.lightColor(false), (Rgba{1.0, 1.0, 1.0, 1.0}));
}
