/*
 * Checks the preference layers from the raw store up to the typed accessors. A write goes from a
 * Preferences setter through its range rule into PreferenceStore and on to the installed backend.
 * A read asks the backend first, then the registered fallbacks, and has its own range rule applied
 * last. The fixture installs a counting backend, which lets a test tell a stored value from one
 * that merely reads that way. Backend and fallbacks are shared static state, so the fixture resets
 * them around each test, and tests that want the fallbacks call saveInitialValues themselves.
 */
#include <atomic>
#include <limits>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"

using namespace mirevo;

namespace {
// A store that counts what reaches it, to see which layer answers.
class CountingStore : public MemoryPreferenceBackend {
public:
    void setValue(const std::string& key, const PreferenceValue& value) override {
        ++writes;
        MemoryPreferenceBackend::setValue(key, value);
    }
    void remove(const std::string& key) override {
        ++removes;
        MemoryPreferenceBackend::remove(key);
    }
    int writes = 0;
    int removes = 0;
};

class Prefs : public ::testing::Test {
protected:
    void SetUp() override {
        PreferenceStore::resetForTesting();
        auto s = std::make_unique<CountingStore>();
        // The pointer has to be taken before the move, which leaves s empty. PreferenceStore owns
        // the backend from then on, so store may be used only until a test resets or replaces it.
        store = s.get();
        PreferenceStore::setDefaultsStore(std::move(s));
    }
    void TearDown() override { PreferenceStore::resetForTesting(); }
    CountingStore* store = nullptr;
    Preferences preferences;
};
}  // namespace

TEST_F(Prefs, FreshStoreBookkeeping) {
    EXPECT_TRUE(PreferenceStore::firstLaunch());
    EXPECT_TRUE(PreferenceStore::introScreenWindowAllowed());
    EXPECT_EQ(PreferenceStore::launchCount(), 0);
    EXPECT_EQ(PreferenceStore::storedAppShortVersion(), std::nullopt);
    // Asking for bookkeeping values must not create them; otherwise a mere look would make an
    // absent key exist.
    EXPECT_EQ(store->writes, 0);
}

TEST_F(Prefs, AbsentVersusFalse) {
    // Under this key an absent value means a first launch, although boolForKey answers false for
    // it. The end of the first launch therefore has to be stored as an explicit false, and
    // removing the key would bring the first launch back.
    EXPECT_FALSE(PreferenceStore::valueExistsForKey("IchiBan"));
    EXPECT_FALSE(PreferenceStore::boolForKey("IchiBan"));
    PreferenceStore::setFirstLaunch(false);
    EXPECT_TRUE(PreferenceStore::valueExistsForKey("IchiBan"));
    EXPECT_FALSE(PreferenceStore::firstLaunch());
    PreferenceStore::setFirstLaunch(true);
    EXPECT_TRUE(PreferenceStore::firstLaunch());
    PreferenceStore::setIntroScreenWindowAllowed(false);
    EXPECT_FALSE(PreferenceStore::introScreenWindowAllowed());
    // A stored zero reads the same as no value, but the key now exists. Code that needs to tell
    // the two apart has to ask valueExistsForKey.
    PreferenceStore::setInteger(0, "LaunchCount");
    EXPECT_TRUE(PreferenceStore::valueExistsForKey("LaunchCount"));
    EXPECT_EQ(PreferenceStore::launchCount(), 0);
}

TEST_F(Prefs, LaunchCountAndVersion) {
    for (int i = 0; i < 3; ++i) PreferenceStore::bumpLaunchCount();
    EXPECT_EQ(PreferenceStore::launchCount(), 3);
    PreferenceStore::recordAppShortVersion();
    EXPECT_EQ(PreferenceStore::storedAppShortVersion(), PreferenceStore::appShortVersion());
    EXPECT_FALSE(PreferenceStore::appShortVersion().empty());
    // An absent integer counts as 0, so the first increment stores 1.
    PreferenceStore::incrementIntegerForKey("Other");
    EXPECT_EQ(PreferenceStore::integerForKey("Other"), 1);
}

TEST_F(Prefs, TwoLayersAndRegisteredFallbacks) {
    // PreferenceValue is a variant, and the spelled-out types pick its alternative. A bare string
    // literal could turn into a bool under older variant rules.
    PreferenceStore::registerDefaultsFromDictionary(
        {{"B", true}, {"I", int64_t{7}}, {"S", std::string("fallback")}});
    EXPECT_TRUE(PreferenceStore::valueExistsForKey("B"));
    EXPECT_TRUE(PreferenceStore::boolForKey("B"));
    EXPECT_EQ(PreferenceStore::integerForKey("I"), 7);
    EXPECT_EQ(PreferenceStore::stringForKey("S"), "fallback");
    EXPECT_EQ(store->writes, 0);  // fallbacks are never written
    // This asks the backend directly and so bypasses the fallbacks, which shows that the values
    // above came from the registered layer.
    EXPECT_EQ(store->value("B"), std::nullopt);
    // The stored layer comes first.
    PreferenceStore::setBool(false, "B");
    PreferenceStore::setInteger(-3, "I");
    PreferenceStore::setString(std::string("stored"), "S");
    EXPECT_FALSE(PreferenceStore::boolForKey("B"));
    EXPECT_EQ(PreferenceStore::integerForKey("I"), -3);
    EXPECT_EQ(PreferenceStore::stringForKey("S"), "stored");
    // Removing the stored value shows the fallback again.
    PreferenceStore::setString(std::nullopt, "S");
    EXPECT_EQ(PreferenceStore::stringForKey("S"), "fallback");
    EXPECT_TRUE(PreferenceStore::valueExistsForKey("S"));
    // Without a fallback, removing makes the key absent.
    PreferenceStore::setString(std::string("x"), "T");
    PreferenceStore::setString(std::nullopt, "T");
    EXPECT_FALSE(PreferenceStore::valueExistsForKey("T"));
    EXPECT_EQ(PreferenceStore::stringForKey("T"), std::nullopt);
    // A later registration replaces an earlier one.
    PreferenceStore::registerDefaultsFromDictionary({{"I", int64_t{9}}});
    // The new backend is empty, so the stored -3 is gone and the fallback shows through.
    // Registered fallbacks live outside the backend and survive the swap; store must not be used
    // after this line.
    PreferenceStore::setDefaultsStore(std::make_unique<MemoryPreferenceBackend>());
    EXPECT_EQ(PreferenceStore::integerForKey("I"), 9);
}

TEST_F(Prefs, TextValuesAreConverted) {
    // What an INI-backed store hands back.
    store->MemoryPreferenceBackend::setValue("B1", std::string("true"));
    // The qualified call skips the counting override and puts raw text into the backend, with no
    // typed setter in between. Text that is neither a number nor a truth value reads as 0 and
    // false, and "true" read as an integer gives 1.
    store->MemoryPreferenceBackend::setValue("B0", std::string("false"));
    store->MemoryPreferenceBackend::setValue("B2", std::string("1"));
    store->MemoryPreferenceBackend::setValue("I", std::string("-12"));
    store->MemoryPreferenceBackend::setValue("J", std::string("junk"));
    EXPECT_TRUE(PreferenceStore::boolForKey("B1"));
    EXPECT_FALSE(PreferenceStore::boolForKey("B0"));
    EXPECT_TRUE(PreferenceStore::boolForKey("B2"));
    EXPECT_EQ(PreferenceStore::integerForKey("I"), -12);
    EXPECT_EQ(PreferenceStore::integerForKey("J"), 0);
    EXPECT_FALSE(PreferenceStore::boolForKey("J"));
    EXPECT_EQ(PreferenceStore::integerForKey("B1"), 1);
    PreferenceStore::setBool(true, "X");
    EXPECT_EQ(PreferenceStore::integerForKey("X"), 1);
    PreferenceStore::setInteger(5, "Y");
    EXPECT_TRUE(PreferenceStore::boolForKey("Y"));
}

TEST_F(Prefs, Dates) {
    using namespace std::chrono;
    const auto t = system_clock::from_time_t(1709210096);  // 2024-02-29 12:34:56 UTC
    PreferenceStore::setDate(t, "FirstDate");
    EXPECT_EQ(PreferenceStore::stringForKey("FirstDate"), "2024-02-29T12:34:56Z");
    // The text form holds whole seconds in UTC. This time has no fraction, so it comes back
    // exactly.
    EXPECT_EQ(PreferenceStore::dateForKey("FirstDate"), t);
    PreferenceStore::setDate(std::nullopt, "FirstDate");
    EXPECT_FALSE(PreferenceStore::valueExistsForKey("FirstDate"));
    EXPECT_EQ(PreferenceStore::dateForKey("FirstDate"), std::nullopt);
    // The text stays stored but does not parse, so the date reads as absent instead of as some
    // default time.
    PreferenceStore::setString(std::string("not a date"), "FirstDate");
    EXPECT_EQ(PreferenceStore::dateForKey("FirstDate"), std::nullopt);

    const auto before = system_clock::now();
    PreferenceStore::recordFirstLaunchDate();
    const auto stored = PreferenceStore::dateForKey("FirstDate");
    ASSERT_TRUE(stored.has_value());
    // The fraction is lost on storing, so the stored time may lie just before the first reading of
    // the clock. A launch at 56.9 seconds is stored as 56, and the difference of 0.9 is cut to 0,
    // within the allowed second.
    EXPECT_LE(duration_cast<seconds>(before - *stored).count(), 1);
    EXPECT_LE(duration_cast<seconds>(*stored - system_clock::now()).count(), 1);
}

TEST_F(Prefs, ReadsFromManyThreads) {
    preferences.saveInitialValues();
    std::atomic<bool> stop{false};
    // All four readers add to this counter, so it has to be atomic.
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int k = 0; k < 4; ++k)
        readers.emplace_back([&] {
            while (!stop) {
                // Only ever false or true; a torn read would crash or garble.
                (void)preferences.useGrayScale();
                const int64_t size = preferences.imagePixelSize();
                if (size < 100 || size > 600) ++wrong;
                (void)PreferenceStore::stringForKey("CSettingsBlob");
            }
        });
    // The main thread is the one writer. The sizes run from 100 to 600, inside the allowed range,
    // and the text lengths from 0 to 49, so strings usually move between in-place and heap storage
    // while others read them.
    for (int i = 0; i < 3000; ++i) {
        preferences.setUseGrayScale(i % 2 == 0);
        preferences.setImagePixelSize(100 + i % 501);
        PreferenceStore::setString(std::string(size_t(i % 50), 'a'), "CSettingsBlob");
    }
    // The readers loop until they see this flag, so it has to be set before joining, or join would
    // wait forever. They also hold references to locals of this test and must have ended before it
    // returns.
    stop = true;
    for (auto& t : readers) t.join();
    EXPECT_EQ(wrong, 0);
}

TEST_F(Prefs, FreshApplicationPreferences) {
    preferences.saveInitialValues();
    // Despite its name, saveInitialValues stores nothing; it registers the fallbacks. There are 13
    // because the five text preferences of the 18 have none.
    EXPECT_EQ(store->writes, 0);
    EXPECT_EQ(Preferences::initialUserDefaults().size(), 13u);
    EXPECT_EQ(Preferences::initialUserDefaults().count("FileNamePrefix"), 0u);
    EXPECT_EQ(preferences.startupTileStyle(), 1);
    EXPECT_EQ(preferences.fileType(), 0);
    EXPECT_EQ(preferences.imagePixelSize(), 600);
    EXPECT_FALSE(preferences.useCropMarksOnFiles());
    EXPECT_TRUE(preferences.useCropMarksOnPrints());
    EXPECT_FALSE(preferences.useGrayScale());
    EXPECT_FALSE(preferences.darkModeStyle());
    EXPECT_FALSE(preferences.stickySettingSliders());
    EXPECT_FALSE(preferences.showSettingsLabelText());
    EXPECT_TRUE(preferences.showReviewPrompt());
    EXPECT_TRUE(preferences.soundEffectsEnabled());
    EXPECT_EQ(preferences.soundEffectsVolume(), 5);
    // The full volume is 11, so the default of 5 becomes about 0.45.
    EXPECT_DOUBLE_EQ(preferences.soundEffectsNormalizedVolume(), 5.0 / 11.0);
    EXPECT_EQ(preferences.fileNamePrefix(), "");
    EXPECT_FALSE(preferences.showTiledPreview());
}

TEST_F(Prefs, ReadRangeRulesNeverRewrite) {
    preferences.saveInitialValues();
    preferences.setStartupTileStyle(3);
    // Anything but 1 or 2 reads as style 1, yet the stored 3 stays as written. The repair happens
    // on the way out.
    EXPECT_EQ(preferences.startupTileStyle(), 1);
    EXPECT_EQ(PreferenceStore::integerForKey("StartupTileStyle"), 3);
    preferences.setStartupTileStyle(2);
    EXPECT_EQ(preferences.startupTileStyle(), 2);
    preferences.setStartupTileStyle(0);
    EXPECT_EQ(preferences.startupTileStyle(), 1);
    for (int64_t v : {2, -1}) {
        preferences.setFileType(v);
        EXPECT_EQ(preferences.fileType(), 0);
        EXPECT_EQ(PreferenceStore::integerForKey("FileType"), v);
    }
    preferences.setFileType(1);
    EXPECT_EQ(preferences.fileType(), 1);
    // Writing through PreferenceStore skips the setter's range rule and so gets 99 into the store.
    // The count may rise by that one write; a second would mean that reading had put a corrected
    // value back.
    const int writesBefore = store->writes;
    PreferenceStore::setInteger(99, "ImagePixelSize");
    EXPECT_EQ(preferences.imagePixelSize(), 600);
    EXPECT_EQ(PreferenceStore::integerForKey("ImagePixelSize"), 99);
    EXPECT_EQ(store->writes, writesBefore + 1);
    PreferenceStore::setInteger(-20, "sfxVolume");
    // The volume is compared as unsigned, so -20 becomes a huge number and is capped at 11 instead
    // of 0. Zero itself is valid and stays zero.
    EXPECT_EQ(preferences.soundEffectsVolume(), 11);
    PreferenceStore::setInteger(0, "sfxVolume");
    EXPECT_EQ(preferences.soundEffectsVolume(), 0);
    EXPECT_EQ(preferences.soundEffectsNormalizedVolume(), 0.0);
}

TEST_F(Prefs, WriteRangeRules) {
    preferences.saveInitialValues();
    // Sizes out of range become 600 on either side and are not moved to the nearest limit: 99 is
    // stored as 600, not 100. Here the correction happens before storing, so the raw store is
    // checked.
    for (auto [in, stored] : {std::pair{99, 600}, {601, 600}, {100, 100}, {600, 600}, {350, 350}}) {
        preferences.setImagePixelSize(in);
        EXPECT_EQ(PreferenceStore::integerForKey("ImagePixelSize"), stored) << in;
    }
    preferences.setSoundEffectsVolume(20);
    EXPECT_EQ(PreferenceStore::integerForKey("sfxVolume"), 11);
    preferences.setSoundEffectsVolume(-1);
    EXPECT_EQ(PreferenceStore::integerForKey("sfxVolume"), 11);
    preferences.setSoundEffectsVolume(7);
    EXPECT_EQ(preferences.soundEffectsVolume(), 7);
    // The volume reads 5 only when there is no value at all (registered or stored).
    PreferenceStore::resetForTesting();
    EXPECT_EQ(preferences.soundEffectsVolume(), 5);
}

TEST_F(Prefs, FileNamePrefix) {
    preferences.setFileNamePrefix(std::string("pat-"));
    EXPECT_EQ(preferences.fileNamePrefix(), "pat-");
    // This differs from PreferenceStore::setString, where an absent text removes the key. To clear
    // the prefix a caller passes an empty text, which is stored as a value of its own.
    preferences.setFileNamePrefix(std::nullopt);  // does nothing
    EXPECT_EQ(preferences.fileNamePrefix(), "pat-");
    preferences.setFileNamePrefix(std::string(""));
    EXPECT_EQ(preferences.fileNamePrefix(), "");
    EXPECT_TRUE(PreferenceStore::valueExistsForKey("FileNamePrefix"));
}

TEST_F(Prefs, BooleanPreferencesRoundTrip) {
    preferences.saveInitialValues();
    struct P {
        void (Preferences::*save)(bool);
        bool (Preferences::*read)() const;
    };
    const P prefs[] = {
        {&Preferences::setUseCropMarksOnFiles, &Preferences::useCropMarksOnFiles},
        {&Preferences::setUseCropMarksOnPrints, &Preferences::useCropMarksOnPrints},
        {&Preferences::setUseGrayScale, &Preferences::useGrayScale},
        {&Preferences::setDarkModeStyle, &Preferences::darkModeStyle},
        {&Preferences::setStickySettingSliders, &Preferences::stickySettingSliders},
        {&Preferences::setShowSettingsLabelText, &Preferences::showSettingsLabelText},
        {&Preferences::setShowReviewPrompt, &Preferences::showReviewPrompt},
        {&Preferences::setSoundEffectsEnabled, &Preferences::soundEffectsEnabled},
        {&Preferences::setShowTiledPreview, &Preferences::showTiledPreview},
    };
    // Some of these default to true and others to false, so both values are written. A setter that
    // stores nothing, or stores under another key than its reader uses, would fail at least one of
    // the two checks.
    for (const P& p : prefs) {
        (preferences.*p.save)(true);
        EXPECT_TRUE((preferences.*p.read)());
        (preferences.*p.save)(false);
        EXPECT_FALSE((preferences.*p.read)());
    }
}

namespace {
using Reads = std::vector<std::pair<PreferenceValue, PreferenceValue>>;   // stored -> reads
using Writes = std::vector<std::pair<PreferenceValue, PreferenceValue>>;  // written -> stored

// One row of expectations per preference. The named accessor is a plain function pointer, filled
// by lambdas without captures, and lets the test hold the typed getter against the generic
// value(id), so the two ways of reading cannot drift apart.
struct PreferenceCase {
    PreferenceKey id;
    const char* key;
    PreferenceValue fresh;         // with the fallbacks registered
    PreferenceValue unregistered;  // before they are
    PreferenceValue (*named)(const Preferences&);
    Reads reads;
    Writes writes;
};

constexpr int64_t kMinInt = std::numeric_limits<int64_t>::min();
constexpr int64_t kMaxInt = std::numeric_limits<int64_t>::max();
// These wrappers fix the variant's alternative: a plain int becomes int64_t, and a literal becomes
// std::string and not bool.
PreferenceValue i(int64_t v) { return v; }
PreferenceValue t(const char* v) { return std::string(v); }
const Reads kBooleanReads = {{true, true}, {false, false}};
const Writes kBooleanWrites = {{true, true}, {false, false}};

// Written out by hand, not taken from the table: files already on disk depend on every entry.
const std::vector<PreferenceCase>& preferenceCases() {
    using K = PreferenceKey;
    using P = const Preferences&;
    // Tile style and file type are repaired only on reading, so a written file type of 2 stays 2
    // and reads as 0. Pixel size and volume are corrected both ways. Integers read their default
    // even before registration, while the three booleans that default to true read false until
    // then. The vector is built on the first call and lives to the end of the program, so the
    // returned reference stays valid.
    static const std::vector<PreferenceCase> cases = {
        {K::StartupTileStyle,
         "StartupTileStyle",
         i(1),
         i(1),
         [](P p) { return PreferenceValue(p.startupTileStyle()); },
         {{i(0), i(1)}, {i(1), i(1)}, {i(2), i(2)}, {i(3), i(1)}, {i(-1), i(1)}},
         {{i(3), i(3)}, {i(0), i(0)}, {i(2), i(2)}}},
        {K::FileType,
         "FileType",
         i(0),
         i(0),
         [](P p) { return PreferenceValue(p.fileType()); },
         {{i(-1), i(0)}, {i(0), i(0)}, {i(1), i(1)}, {i(2), i(0)}, {i(kMinInt), i(0)}},
         {{i(2), i(2)}, {i(-1), i(-1)}, {i(1), i(1)}}},
        {K::ImagePixelSize,
         "ImagePixelSize",
         i(600),
         i(600),
         [](P p) { return PreferenceValue(p.imagePixelSize()); },
         {{i(99), i(600)}, {i(100), i(100)}, {i(600), i(600)}, {i(601), i(600)}, {i(0), i(600)}},
         {{i(99), i(600)}, {i(100), i(100)}, {i(600), i(600)}, {i(601), i(600)}, {i(-5), i(600)}}},
        {K::UseCropMarksOnFiles, "UseCropMarksOnFiles", false, false,
         [](P p) { return PreferenceValue(p.useCropMarksOnFiles()); }, kBooleanReads,
         kBooleanWrites},
        {K::UseCropMarksOnPrints, "UseCropMarksOnPrints", true, false,
         [](P p) { return PreferenceValue(p.useCropMarksOnPrints()); }, kBooleanReads,
         kBooleanWrites},
        {K::UseGrayScale, "UseGrayScale", false, false,
         [](P p) { return PreferenceValue(p.useGrayScale()); }, kBooleanReads, kBooleanWrites},
        {K::DarkModeStyle, "DarkModeStyle", false, false,
         [](P p) { return PreferenceValue(p.darkModeStyle()); }, kBooleanReads, kBooleanWrites},
        {K::StickySettingSliders, "StickySettingSliders", false, false,
         [](P p) { return PreferenceValue(p.stickySettingSliders()); }, kBooleanReads,
         kBooleanWrites},
        {K::ShowSettingsLabelText, "ShowSettingsLabelText", false, false,
         [](P p) { return PreferenceValue(p.showSettingsLabelText()); }, kBooleanReads,
         kBooleanWrites},
        {K::PromptForReview, "PromptForReview", true, false,
         [](P p) { return PreferenceValue(p.showReviewPrompt()); }, kBooleanReads, kBooleanWrites},
        {K::SoundEffectsEnabled, "sfxEnabled", true, false,
         [](P p) { return PreferenceValue(p.soundEffectsEnabled()); }, kBooleanReads,
         kBooleanWrites},
        // At most 11, compared as unsigned: a negative volume is a huge one.
        {K::SoundEffectsVolume,
         "sfxVolume",
         i(5),
         i(5),
         [](P p) { return PreferenceValue(p.soundEffectsVolume()); },
         {{i(-1), i(11)},
          {i(0), i(0)},
          {i(11), i(11)},
          {i(12), i(11)},
          {i(kMinInt), i(11)},
          {i(kMaxInt), i(11)}},
         {{i(-1), i(11)}, {i(0), i(0)}, {i(11), i(11)}, {i(12), i(11)}, {i(20), i(11)}}},
        {K::FileNamePrefix,
         "FileNamePrefix",
         t(""),
         t(""),
         [](P p) { return PreferenceValue(p.fileNamePrefix()); },
         {{t("tile-"), t("tile-")}, {t(""), t("")}},
         {{t("a, b"), t("a, b")}, {t(""), t("")}}},
        {K::LockedSettings,
         "LockedSettings",
         t(""),
         t(""),
         [](P p) { return PreferenceValue(p.lockedSettings()); },
         {{t("0,1,17"), t("0,1,17")}, {t(""), t("")}},
         {{t("3"), t("3")}, {t(""), t("")}}},
        {K::LastSaveFolder,
         "LastSaveFolder",
         t(""),
         t(""),
         [](P p) { return PreferenceValue(p.lastSaveFolder()); },
         {{t("/home/a/Pictures, old"), t("/home/a/Pictures, old")}, {t(""), t("")}},
         {{t("/tmp/out"), t("/tmp/out")}, {t(""), t("")}}},
        {K::ShowTiledPreview, "ShowTiledPreview", false, false,
         [](P p) { return PreferenceValue(p.showTiledPreview()); }, kBooleanReads, kBooleanWrites},
        {K::MainWindowGeometry,
         "MainWindowGeometry",
         t(""),
         t(""),
         [](P p) { return PreferenceValue(p.mainWindowGeometry()); },
         {{t("AdnQywADAAA="), t("AdnQywADAAA=")}, {t(""), t("")}},
         {{t("AdnQywADAAA="), t("AdnQywADAAA=")}, {t(""), t("")}}},
        {K::LinkBase,
         "LinkBase",
         t(""),
         t(""),
         [](P p) { return PreferenceValue(p.linkBase()); },
         {{t("file:///srv/mirevo/index.html"), t("file:///srv/mirevo/index.html")}, {t(""), t("")}},
         {{t("https://example.org/m/"), t("https://example.org/m/")}, {t(""), t("")}}},
    };
    return cases;
}
}  // namespace

TEST_F(Prefs, EveryPreferenceHasItsKeyDefaultAndRange) {
    // A preference added to the table without a row here fails at once instead of going unchecked.
    ASSERT_EQ(preferenceCases().size(), kPreferenceTable.size());
    for (const PreferenceCase& c : preferenceCases()) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(preferenceDefinition(c.id).key, c.key);

        // The previous row left its own backend and the fallbacks in place. The reset removes
        // both, so the unregistered reading can be taken before saveInitialValues changes it.
        PreferenceStore::resetForTesting();
        EXPECT_EQ(preferences.value(c.id), c.unregistered);
        EXPECT_EQ(c.named(preferences), c.unregistered);
        preferences.saveInitialValues();
        EXPECT_EQ(preferences.value(c.id), c.fresh);
        EXPECT_EQ(c.named(preferences), c.fresh);
        const auto defaults = Preferences::initialUserDefaults();
        if (std::holds_alternative<std::string>(c.fresh))
            EXPECT_EQ(defaults.count(c.key), 0u);  // the prefix has no fallback
        else
            EXPECT_EQ(defaults.at(c.key), c.fresh);  // bools as bools, integers as integers

        auto backend = std::make_unique<MemoryPreferenceBackend>();
        MemoryPreferenceBackend* stored = backend.get();
        // The swap leaves the registered fallbacks alone. Keeping a raw pointer lets the loops
        // below place values without the write rules and look at exactly what was stored.
        PreferenceStore::setDefaultsStore(std::move(backend));
        for (const auto& [value, reads] : c.reads) {
            stored->setValue(c.key, value);
            EXPECT_EQ(preferences.value(c.id), reads);
            EXPECT_EQ(c.named(preferences), reads);
            EXPECT_EQ(stored->value(c.key), value) << "a read never rewrites";
        }
        // The outcome is checked in the backend, because a reading could hide a wrong value. A
        // write has to arrive even when the reading stays the same: tile style -1, left by the
        // loop above, and a written 3 both read as 1, yet 3 must be stored.
        for (const auto& [value, kept] : c.writes) {
            preferences.setValue(c.id, value);
            EXPECT_EQ(stored->value(c.key), kept);
        }
    }
}

TEST_F(Prefs, ValuesOfAnotherTypeAreNotStored) {
    // The generic setter does not convert. An integer for a boolean, text for a number and a
    // boolean for text are dropped without a write, although reading does turn stored text into
    // numbers.
    preferences.setValue(PreferenceKey::UseGrayScale, int64_t{1});
    preferences.setValue(PreferenceKey::ImagePixelSize, std::string("300"));
    preferences.setValue(PreferenceKey::FileNamePrefix, true);
    EXPECT_EQ(store->writes, 0);
}

TEST_F(Prefs, ObserversHearEachChangeOnce) {
    preferences.saveInitialValues();
    std::vector<PreferenceKey> heard;
    std::vector<PreferenceValue> seen;
    // The observer reads the value back during the call, so a notification sent before storing
    // would record the old value.
    const auto id = preferences.addObserver([&](PreferenceKey key) {
        heard.push_back(key);
        seen.push_back(preferences.value(key));  // already stored when told
    });
    // Clearing after the comparison makes each check cover just the changes since the last one.
    // The values in seen are kept.
    const auto expectHeard = [&](std::vector<PreferenceKey> keys) {
        EXPECT_EQ(heard, keys);
        heard.clear();
    };

    preferences.setUseGrayScale(true);
    expectHeard({PreferenceKey::UseGrayScale});
    EXPECT_EQ(seen.back(), PreferenceValue(true));
    preferences.setUseGrayScale(true);
    // The fallback was already true, so storing true changes no reading and is not announced.
    preferences.setUseCropMarksOnPrints(true);  // its fallback, now stored
    expectHeard({});
    preferences.setUseGrayScale(false);
    expectHeard({PreferenceKey::UseGrayScale});

    // What counts is what the preference reads as, not what is stored.
    preferences.setImagePixelSize(601);  // stores 600, as it read
    preferences.setFileType(2);          // reads 0, as before
    // Writing through PreferenceStore bypasses the observers, and 99 reads as 600 anyway. Setting
    // 600 afterwards changes the stored number but not the reading, so it stays silent too.
    PreferenceStore::setInteger(99, "ImagePixelSize");
    preferences.setImagePixelSize(600);
    expectHeard({});
    preferences.setImagePixelSize(300);
    preferences.setFileType(1);
    // From 5, a request for 12 is stored as 11. That is a change, and the observer has to see the
    // corrected 11.
    preferences.setSoundEffectsVolume(12);
    expectHeard({PreferenceKey::ImagePixelSize, PreferenceKey::FileType,
                 PreferenceKey::SoundEffectsVolume});
    EXPECT_EQ(seen.back(), PreferenceValue(int64_t{11}));

    // An absent prefix already reads as empty, so storing an empty one is no change.
    preferences.setFileNamePrefix(std::string());
    preferences.setFileNamePrefix(std::nullopt);
    expectHeard({});
    preferences.setFileNamePrefix(std::string("pat-"));
    preferences.setFileNamePrefix(std::nullopt);
    expectHeard({PreferenceKey::FileNamePrefix});

    // Two observers both hear; one that leaves while told is not told again.
    int second = 0;
    // Declared ahead of the lambda, which captures it by reference and needs the id that
    // addObserver returns only afterwards. The assignment is complete before the first change is
    // made, so the observer removes itself by the right id.
    Preferences::ObserverId secondId = 0;
    secondId = preferences.addObserver([&](PreferenceKey) {
        ++second;
        preferences.removeObserver(secondId);
    });
    // Both observers hear the first change, and the second one leaves during that call. The walk
    // over the observers has to survive this, and the next change reaches just the first.
    preferences.setDarkModeStyle(true);
    preferences.setDarkModeStyle(false);
    expectHeard({PreferenceKey::DarkModeStyle, PreferenceKey::DarkModeStyle});
    EXPECT_EQ(second, 1);

    preferences.removeObserver(id);
    // The style goes from false to true, a real change, so the silence comes from the removal.
    preferences.setDarkModeStyle(true);
    expectHeard({});
}
