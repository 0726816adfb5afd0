/*
 * Tests the Random generator, its clock periods and the randomizing of PatternSettings. The Rand
 * fixture gives every test a saved generator state to return to, because seed and clock are shared
 * by the whole process. Expected numbers come from step(), a second copy of the generator, so a
 * test can predict the state after any number of draws. The Randomizer tests build on that:
 * Reference replays the randomizer's rules from the same starting state, and both the resulting
 * bytes and the final state must agree. An added, dropped or reordered draw therefore shows up as
 * a mismatch.
 */
#include "core/model/random.h"

#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/model/patterncatalogue.h"
#include "core/model/patternsettings.h"
#include "core/prefs/preferencestore.h"

using namespace mirevo;

namespace {
// The fake time sits in a global because the clock is installed as a plain function, which cannot
// carry state. It keeps its value between tests, so a test that installs fakeClock sets it before
// asking for a time.
uint64_t gFakeNow = 0;
uint64_t fakeClock() { return gFakeNow; }

// Saves the generator state before a test and puts it back afterwards. TearDown also passes
// nullptr as the clock, so fakeClock does not stay installed for the tests that follow.
class Rand : public ::testing::Test {
protected:
    void SetUp() override { saved_ = Random::seed(); }
    void TearDown() override {
        Random::setClockForTesting(nullptr);
        Random::setSeed(saved_);
    }
    uint32_t saved_ = 0;
};

// Runs f with standard output captured; returns what it printed.
template <class F>
std::string capturedStdout(F f) {
    // Text already buffered must leave for the real output first, or it would land in the
    // temporary file and be returned as if f had printed it.
    std::fflush(stdout);
    // A writable array, since mkstemp replaces the X characters in place; unlink later needs the
    // resulting name.
    char path[] = "/tmp/mirevo_stdout_XXXXXX";
    const int fd = mkstemp(path);
    const int saved = dup(1);
    dup2(fd, 1);
    f();
    // f's output may still sit in the stdio buffer. It has to be flushed while descriptor 1 still
    // points at the file, before the next dup2 switches back.
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
    std::string out;
    // Descriptor 1 was a duplicate of fd and shared its file offset, which now stands at the end
    // of the written text. Without the rewind, read would return nothing.
    lseek(fd, 0, SEEK_SET);
    char buf[256];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    close(fd);
    unlink(path);
    return out;
}

// The generator written out once more, for counting and predicting draws.
uint32_t step(uint32_t s) {
    // The product needs 64 bits: a 32-bit state times 16807 overflows 32. The remainder is 0 to
    // 2147483646, so adding 1 gives a state from 1 to 2147483647.
    return static_cast<uint32_t>((uint64_t{s} * 16807u) % 2147483647u + 1);
}
}  // namespace

TEST_F(Rand, NextValueEdgeCases) {
    // The modulus is 2147483647. State 1 gives 16807 + 1. State 2147483646 acts as -1, giving
    // 2147483647 - 16807 + 1 = 2147466841. State 4294967295 is twice the modulus plus 1, so it
    // behaves like 1. State 0 gives 1, so the generator does not get stuck there.
    Random::setSeed(1);
    EXPECT_EQ(Random::next(), 16808u);
    EXPECT_EQ(Random::seed(), 16808u);
    Random::setSeed(2147483646u);
    EXPECT_EQ(Random::next(), 2147466841u);
    Random::setSeed(4294967295u);
    EXPECT_EQ(Random::next(), 16808u);
    Random::setSeed(0);
    EXPECT_EQ(Random::next(), 1u);
    EXPECT_EQ(Random::next(), 16808u);
}

TEST_F(Rand, Modulo) {
    Random::setSeed(1);
    EXPECT_EQ(Random::nextModulo(0), 0u);
    EXPECT_EQ(Random::seed(), 16808u);  // still advanced
    EXPECT_EQ(Random::nextModulo(1000), step(16808) % 1000);
    Random::setSeed(12345);
    for (int i = 0; i < 1000; ++i) EXPECT_LT(Random::nextModulo(7), 7u);
}

TEST_F(Rand, NormedStaysInsideTheOpenInterval) {
    Random::setSeed(0);  // gives 1, the smallest value
    const double smallest = Random::nextNormed();
    EXPECT_GT(smallest, 0.0);
    EXPECT_EQ(smallest, 1.0 / 2147483647.5);
    for (uint32_t s : {0u, 1u, 2147483646u, 4294967295u, 123456789u}) {
        Random::setSeed(s);
        const double r = Random::nextNormed();
        EXPECT_GT(r, 0.0);
        EXPECT_LT(r, 1.0);
    }
    // The largest possible state, 2^31 - 1, still gives less than 1.
    EXPECT_LT(2147483647.0 / 2147483647.5, 1.0);
    Random::setSeed(99);
    // A failed ASSERT leaves only the lambda, so standard output is still restored. The empty
    // capture also checks that ordinary draws print nothing.
    const std::string out = capturedStdout([] {
        for (int i = 0; i < 10000; ++i) {
            const double r = Random::nextNormed();
            ASSERT_TRUE(r > 0.0 && r < 1.0);
        }
    });
    EXPECT_EQ(out, "");
}

TEST_F(Rand, Biased) {
    Random::setSeed(77);
    // A bias beyond 1 in either direction is refused: the result is 0.0, a message is printed and
    // the state stays put. The bounds themselves are accepted, as the checks with 1.0 and -1.0
    // below show.
    const std::string out = capturedStdout([] { EXPECT_EQ(Random::nextNormedBiased(1.5), 0.0); });
    EXPECT_EQ(Random::seed(), 77u);  // no draw
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(out.rfind("!! Error: OmRand::NextRandValueNormedBiased()", 0), 0u) << out;
    EXPECT_NE(out.back(), '\n');
    EXPECT_EQ(capturedStdout([] { Random::nextNormedBiased(-1.01); }).empty(), false);

    // The draw expected from state 77 before any bending. A bias as small as 0.0005 leaves it
    // unchanged; larger ones raise it to a power, 3.5 for 0.5, 6 for 1.0 and 0.3 for -1.0.
    const double plain = step(77) / 2147483647.5;
    Random::setSeed(77);
    EXPECT_EQ(Random::nextNormedBiased(0.0005), plain);
    Random::setSeed(77);
    EXPECT_EQ(Random::nextNormedBiased(-0.0005), plain);
    Random::setSeed(77);
    EXPECT_EQ(Random::nextNormedBiased(1.0), std::pow(plain, 6.0));
    Random::setSeed(77);
    EXPECT_EQ(Random::nextNormedBiased(-1.0), std::pow(plain, 1.0 - 0.7));
    Random::setSeed(77);
    EXPECT_EQ(Random::nextNormedBiased(0.5), std::pow(plain, 3.5));
    // Bent toward 0 for a positive bias, toward 1 for a negative one.
    Random::setSeed(5);
    double up = 0, down = 0;
    for (int i = 0; i < 2000; ++i) up += Random::nextNormedBiased(0.8);
    for (int i = 0; i < 2000; ++i) down += Random::nextNormedBiased(-0.8);
    // A uniform value raised to the power e averages 1 / (e + 1), so an exponent above 1 pulls the
    // mean under one half and an exponent below 1 lifts it. The limits leave room for scatter over
    // 2000 draws.
    EXPECT_LT(up / 2000, 0.35);
    EXPECT_GT(down / 2000, 0.65);
}

TEST_F(Rand, Seeding) {
    Random::setSeed(42);
    EXPECT_EQ(Random::seed(), 42u);
    // SeedFromClock: state = (NOT s) * 2^15 + s + s * 2^28 from the clock seconds s.
    const auto before = static_cast<uint32_t>(time(nullptr));
    Random::seedFromClock();
    const auto after = static_cast<uint32_t>(time(nullptr));
    bool matched = false;
    // time() reads the coarse clock, which may trail the one the source reads by a tick.
    for (uint32_t s = before; s <= after + 1 && !matched; ++s)
        matched = Random::seed() == (~s) * (1u << 15) + s + s * (1u << 28);
    EXPECT_TRUE(matched);
    // Once only.
    Random::seedFromClockOnce();
    Random::setSeed(5);
    Random::seedFromClockOnce();
    EXPECT_EQ(Random::seed(), 5u);
    EXPECT_EQ(Random::generatorName(), "OmRand:Park-Miller<32>");
}

TEST_F(Rand, PeriodTable) {
    const uint64_t expected[12] = {0, 1, 5, 10, 30, 60, 120, 300, 600, 1800, 3600, 86400};
    for (int k = 0; k < 12; ++k) EXPECT_EQ(Random::kPeriodSeconds[k], expected[k]);
}

TEST_F(Rand, PeriodOperations) {
    Random::setClockForTesting(fakeClock);
    // That is 277217 seconds. Period numbers are whole divisions: 277217 / 86400 = 3 and 277217 /
    // 3600 = 77. Index 0 and indexes past the table, such as 12, yield 0.
    gFakeNow = 86400 * 3 + 3600 * 5 + 17;  // 3 days, 5 hours and 17 seconds
    EXPECT_EQ(Random::nowSinceReferenceDate(), gFakeNow);
    EXPECT_EQ(Random::periodNumberNow(0), 0u);
    EXPECT_EQ(Random::periodNumberNow(1), gFakeNow);
    EXPECT_EQ(Random::periodNumberNow(11), 3u);
    EXPECT_EQ(Random::periodNumberNow(10), 3u * 24 + 5);
    EXPECT_EQ(Random::periodNumberNow(12), 0u);
    EXPECT_EQ(Random::secondsLeftInPeriod(0), 0u);
    EXPECT_EQ(Random::secondsLeftInPeriod(12), 0u);
    EXPECT_EQ(Random::secondsLeftInPeriod(1), 1u);
    EXPECT_EQ(Random::secondsLeftInPeriod(5), 60u - 17);
    EXPECT_EQ(Random::secondsLeftInPeriod(10), 3600u - 17);
    EXPECT_EQ(Random::percentLeftInPeriod(0), 0);
    EXPECT_EQ(Random::percentLeftInPeriod(12), 0);
    EXPECT_EQ(Random::percentLeftInPeriod(1), 100);
    // 17 seconds into the minute leave 43, and 4300 / 60 is cut down to 71 percent.
    EXPECT_EQ(Random::percentLeftInPeriod(5), int((43 * 100) / 60));
    EXPECT_EQ(Random::percentLeftInPeriod(11), int(((86400 - 3600 * 5 - 17) * 100) / 86400));
    gFakeNow = 120;  // exactly at the start of a period: all of it is left
    EXPECT_EQ(Random::secondsLeftInPeriod(6), 120u);
    EXPECT_EQ(Random::percentLeftInPeriod(6), 100);
    gFakeNow = 119;
    EXPECT_EQ(Random::secondsLeftInPeriod(6), 1u);
    // One second of 120 is less than one percent, so the whole-number result is 0 although time is
    // left.
    EXPECT_EQ(Random::percentLeftInPeriod(6), 0);
}

TEST_F(Rand, ValueForPeriod) {
    Random::setClockForTesting(fakeClock);
    gFakeNow = 1000000;
    Random::setSeed(9);
    const uint32_t a = Random::nextForPeriod(7);  // 300 s periods
    // The period number replaces the state before the draw: 1000000 / 300 = 3333, so the result is
    // step(3333), whatever seed was set. At 1000050 the number is still 3333; at 1000300 it is
    // 3334.
    EXPECT_EQ(a, step(1000000 / 300));
    EXPECT_EQ(Random::seed(), a);
    const uint32_t follow = Random::next();
    gFakeNow = 1000000 + 50;  // same period, another state
    Random::setSeed(12345);
    EXPECT_EQ(Random::nextForPeriod(7), a);
    EXPECT_EQ(Random::next(), follow);
    gFakeNow = 1000000 + 300;
    EXPECT_NE(Random::nextForPeriod(7), a);
    // Period 0 advances from the current state.
    Random::setSeed(1);
    EXPECT_EQ(Random::nextForPeriod(0), 16808u);
    // Beyond the table the period number is 0.
    EXPECT_EQ(Random::nextForPeriod(40), 1u);
    // Low 32 bits of a large period number.
    gFakeNow = (uint64_t{1} << 32) + 5;
    EXPECT_EQ(Random::nextForPeriod(1), step(5));
}

TEST_F(Rand, PeriodMark) {
    Random::setClockForTesting(fakeClock);
    // 6599 is the last second of ten-minute period 10; one second later 6600 / 600 gives 11. The
    // day number stays 0 on both sides, so index 11 sees no change.
    gFakeNow = 600 * 10 + 599;
    Random::markPeriodTime();
    // Period 0 reports a change even though the clock has not moved since the mark.
    EXPECT_TRUE(Random::periodChangedSinceMark(0));
    EXPECT_FALSE(Random::periodChangedSinceMark(8));
    EXPECT_FALSE(Random::periodChangedSinceMark(1));
    EXPECT_FALSE(Random::periodChangedSinceMark(12));  // no period: both sides are 0
    gFakeNow += 1;
    EXPECT_TRUE(Random::periodChangedSinceMark(8));
    EXPECT_TRUE(Random::periodChangedSinceMark(1));
    EXPECT_FALSE(Random::periodChangedSinceMark(11));
}

// ---- randomizer -----------------------------------------------------------------------------

namespace {
// The randomizer's rules, written out independently over a copy of the generator.
struct Reference {
    uint32_t state;
    int draws = 0;
    double draw() {
        state = step(state);
        ++draws;
        return state / 2147483647.5;
    }
    static bool in(double v, double lo, double hi) { return v >= lo && v <= hi; }
    // Normalized values per index; NaN for the settings left alone.
    std::vector<double> run() {
        std::vector<double> out(18, std::nan(""));
        const double g = draw();
        // One draw decides both gates, so they are linked: 0.4 opens only the lens gate, 0.7 only
        // the ripple gate, 0.95 both and 0.1 neither.
        const bool lensGate = in(g, 0.3, 0.6) || in(g, 0.9, 1.0);
        const bool rippleGate = in(g, 0.6, 1.0);
        double zoomSq = 0, ripple = 0, light = 0;
        for (int i = 0; i < 18; ++i) {
            double r = draw();
            if (i == 1) zoomSq = r = r * r;
            // The skip comes after the draw on purpose: settings left alone still consume one
            // value, which keeps the later draws in step.
            if (i == 11 || (i >= 13 && i <= 17)) continue;
            double v = r;
            if (i == 7) v = draw() < 0.85 ? 0.5 : 0.5 + 0.2 * (0.5 - r);
            // The index test comes first, so the extra draw is made for these two indexes only.
            if ((i == 2 || i == 12) && draw() < 0.8) v = 0;
            if (i == 3 || i == 4) {
                // Drawn before the condition, so it is consumed whether or not zoomSq already
                // decides the outcome.
                const double d = draw();
                if (d < 0.5 || zoomSq > 0.3) v /= 3;
            }
            if (i == 5) {
                const double x = rippleGate ? v : 0;
                // ripple keeps the value after halving, and index 6 compares against that. With
                // zoomSq at 0.6, a draw of 0.8 becomes 0.4, still above 0.3, so a lens value of
                // 0.8 is then cut to 0.2.
                ripple = v = (x > 0.5 && zoomSq > 0.5) ? x * 0.5 : x;
            }
            if (i == 6) {
                const double x = lensGate ? v : 0;
                v = (x > 0.3 && (zoomSq > 0.3 || ripple > 0.3)) ? x * 0.25 : x;
            }
            if (i == 8) {
                const double d = draw();
                v = d < 0.5 ? 0.0 : d < 0.75 ? 0.375 : 0.125;
            }
            if (i == 9) light = v;
            if (i == 10) {
                if (draw() > 0.8) {
                    v = light;
                } else {
                    // Turns the light hue by 0 to 11 whole twelfths and wraps past 1. With light
                    // 0.7 and a draw of 0.5, the turn is 6/12, the sum 1.2 and the result 0.2.
                    const double t = std::trunc(draw() * 12) / 12 + light;
                    v = t > 1 ? t - 1 : t;
                }
            }
            out[i] = v;
        }
        return out;
    }
};

std::shared_ptr<const PatternCatalogue> catalogue() {
    static auto c = std::make_shared<const PatternCatalogue>();
    return c;
}

class Randomizer : public Rand {
protected:
    void SetUp() override {
        // The override replaces the base SetUp, so it must be called here; otherwise saved_ would
        // stay 0 and TearDown would restore that instead of the real state.
        Rand::SetUp();
        PreferenceStore::resetForTesting();
    }
};
}  // namespace

TEST_F(Randomizer, FollowsTheRulesDrawForDraw) {
    int seen26 = 0, seen27 = 0;
    for (uint32_t seed = 1; seed < 3000; seed += 7) {
        PatternSettings s(catalogue());
        PatternSettings expected(catalogue());
        // Odd starting bytes for the settings that must keep theirs.
        for (int i : {11, 13, 14, 15, 16, 17}) {
            s.setting(i)->setByteValue(uint8_t(seed + i));
            expected.setting(i)->setByteValue(uint8_t(seed + i));
        }
        // The multiplication wraps in 32 bits and scatters the small seeds. Used directly, seeds
        // below 3000 would give a first draw under 0.024, and both gates would stay closed in
        // every run.
        Reference ref{seed * 2654435761u};
        Random::setSeed(ref.state);
        s.randomize();
        const std::vector<double> values = ref.run();
        EXPECT_EQ(Random::seed(), ref.state) << seed;
        ASSERT_TRUE(ref.draws == 26 || ref.draws == 27);
        (ref.draws == 26 ? seen26 : seen27)++;
        // Expected values pass through setNormedValue, so both sides are rounded to bytes alike
        // and can be compared exactly. NaN entries keep the odd starting bytes.
        for (int i = 0; i < 18; ++i)
            if (!std::isnan(values[i])) expected.setting(i)->setNormedValue(values[i]);
        for (int i = 0; i < 18; ++i)
            EXPECT_EQ(s.byteValue(i), expected.byteValue(i)) << "seed " << seed << " index " << i;
    }
    EXPECT_GT(seen26, 0);
    EXPECT_GT(seen27, 0);
}

TEST_F(Randomizer, DrawCountIs26Or27) {
    int counts[2] = {0, 0};
    for (uint32_t seed = 100; seed < 600; ++seed) {
        PatternSettings s(catalogue());
        Random::setSeed(seed);
        s.randomize();
        uint32_t x = seed;
        // Steps a copy of the state 26 times. If the generator stands elsewhere, exactly one
        // further step must reach it.
        for (int k = 0; k < 26; ++k) x = step(x);
        if (Random::seed() == x) {
            ++counts[0];
            // Not turned: the dark hue is the light hue.
            EXPECT_EQ(s.byteValue(10), s.byteValue(9));
        } else {
            EXPECT_EQ(Random::seed(), step(x)) << seed;
            ++counts[1];
        }
    }
    EXPECT_GT(counts[0], 50);   // about one in five
    EXPECT_GT(counts[1], 300);  // about four in five
}

TEST_F(Randomizer, SameStartSameResult) {
    PatternSettings a(catalogue()), b(catalogue());
    Random::setSeed(31337);
    a.randomize();
    Random::setSeed(31337);
    b.randomize();
    for (int i = 0; i < 18; ++i) EXPECT_EQ(a.byteValue(i), b.byteValue(i));
    // And the result does not depend on what the table held before, for the randomized ones.
    PatternSettings c(catalogue());
    for (int i = 0; i < 18; ++i) c.setting(i)->setByteValue(3);
    Random::setSeed(31337);
    c.randomize();
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}) EXPECT_EQ(c.byteValue(i), a.byteValue(i));
    for (int i : {11, 13, 14, 15, 16, 17}) EXPECT_EQ(c.byteValue(i), 3);
}

TEST_F(Randomizer, UntouchedSettingsAndGates) {
    int swirlAtRest = 0, coloringOther = 0;
    const int n = 2000;
    // Seeded once, outside the loop: each run continues from the state the previous one left, so
    // the 2000 runs differ while the totals repeat exactly on every execution.
    Random::setSeed(4242);
    for (int k = 0; k < n; ++k) {
        PatternSettings s(catalogue());
        for (int i : {11, 13, 14, 15, 16, 17}) s.setting(i)->setByteValue(uint8_t(k));
        const uint32_t start = Random::seed();
        // Predicts the randomizer's first draw, the gate value, without consuming it.
        const double g = step(start) / 2147483647.5;
        s.randomize();
        for (int i : {11, 13, 14, 15, 16, 17}) EXPECT_EQ(s.byteValue(i), uint8_t(k));
        const bool lensGate = (g >= 0.3 && g <= 0.6) || (g >= 0.9 && g <= 1.0);
        const bool rippleGate = g >= 0.6 && g <= 1.0;
        if (!lensGate) {
            EXPECT_EQ(s.byteValue(6), 0) << k;
        }
        if (!rippleGate) {
            EXPECT_EQ(s.byteValue(5), 0) << k;
        }
        if (s.byteValue(7) == 127) ++swirlAtRest;
        const uint8_t cs = s.byteValue(8);
        EXPECT_TRUE(cs == 0 || cs == 1 || cs == 3) << int(cs);  // Gradient, Darken, Band-It
        if (cs != 0) ++coloringOther;
        EXPECT_LT(s.byteValue(0), 64);
        EXPECT_LT(s.byteValue(1), 16);
        EXPECT_LE(s.byteValue(4), 40);
        // Dark hue: the light hue turned by whole twelfths.
        const double light = s.normedValue(9);
        const double dark = s.normedValue(10);
        // The light hue is first cut to a whole byte step, as the dark hue was computed from the
        // unrounded value but stored as a byte. The difference counts in twelfths; a negative one
        // has wrapped, so -6 becomes 6. One byte step is 12/255 of a twelfth, hence the tolerance
        // below.
        double turns = (dark - std::trunc(light * 255.0) / 255.0) * 12.0;
        if (turns < 0) turns += 12.0;
        EXPECT_NEAR(turns, std::round(turns), 12.0 / 255.0 * 1.01) << k;
    }
    EXPECT_NEAR(swirlAtRest / double(n), 0.85, 0.04);
    EXPECT_NEAR(coloringOther / double(n), 0.5, 0.05);
}
