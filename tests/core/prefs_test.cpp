#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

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
        store = s.get();
        PreferenceStore::setDefaultsStore(std::move(s));
    }
    void TearDown() override { PreferenceStore::resetForTesting(); }
    CountingStore* store = nullptr;
};
}  // namespace

TEST_F(Prefs, FreshStoreBookkeeping) {
    EXPECT_TRUE(PreferenceStore::firstLaunch());
    EXPECT_TRUE(PreferenceStore::introScreenWindowAllowed());
    EXPECT_EQ(PreferenceStore::launchCount(), 0);
    EXPECT_EQ(PreferenceStore::storedAppShortVersion(), std::nullopt);
    EXPECT_EQ(store->writes, 0);
}

TEST_F(Prefs, AbsentVersusFalse) {
    EXPECT_FALSE(PreferenceStore::valueExistsForKey("IchiBan"));
    EXPECT_FALSE(PreferenceStore::boolForKey("IchiBan"));
    PreferenceStore::setFirstLaunch(false);
    EXPECT_TRUE(PreferenceStore::valueExistsForKey("IchiBan"));
    EXPECT_FALSE(PreferenceStore::firstLaunch());
    PreferenceStore::setFirstLaunch(true);
    EXPECT_TRUE(PreferenceStore::firstLaunch());
    PreferenceStore::setIntroScreenWindowAllowed(false);
    EXPECT_FALSE(PreferenceStore::introScreenWindowAllowed());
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
    PreferenceStore::incrementIntegerForKey("Other");
    EXPECT_EQ(PreferenceStore::integerForKey("Other"), 1);
}

TEST_F(Prefs, TwoLayersAndRegisteredFallbacks) {
    PreferenceStore::registerDefaultsFromDictionary(
        {{"B", true}, {"I", int64_t{7}}, {"S", std::string("fallback")}});
    EXPECT_TRUE(PreferenceStore::valueExistsForKey("B"));
    EXPECT_TRUE(PreferenceStore::boolForKey("B"));
    EXPECT_EQ(PreferenceStore::integerForKey("I"), 7);
    EXPECT_EQ(PreferenceStore::stringForKey("S"), "fallback");
    EXPECT_EQ(store->writes, 0);  // fallbacks are never written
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
    PreferenceStore::setDefaultsStore(std::make_unique<MemoryPreferenceBackend>());
    EXPECT_EQ(PreferenceStore::integerForKey("I"), 9);
}

TEST_F(Prefs, TextValuesAreConverted) {
    // What an INI-backed store hands back.
    store->MemoryPreferenceBackend::setValue("B1", std::string("true"));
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
    EXPECT_EQ(PreferenceStore::dateForKey("FirstDate"), t);
    PreferenceStore::setDate(std::nullopt, "FirstDate");
    EXPECT_FALSE(PreferenceStore::valueExistsForKey("FirstDate"));
    EXPECT_EQ(PreferenceStore::dateForKey("FirstDate"), std::nullopt);
    PreferenceStore::setString(std::string("not a date"), "FirstDate");
    EXPECT_EQ(PreferenceStore::dateForKey("FirstDate"), std::nullopt);

    const auto before = system_clock::now();
    PreferenceStore::recordFirstLaunchDate();
    const auto stored = PreferenceStore::dateForKey("FirstDate");
    ASSERT_TRUE(stored.has_value());
    EXPECT_LE(duration_cast<seconds>(before - *stored).count(), 1);
    EXPECT_LE(duration_cast<seconds>(*stored - system_clock::now()).count(), 1);
}

TEST_F(Prefs, ReadsFromManyThreads) {
    Preferences::saveInitialValues();
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int k = 0; k < 4; ++k)
        readers.emplace_back([&] {
            while (!stop) {
                // Only ever false or true; a torn read would crash or garble.
                (void)Preferences::useGrayScale();
                const int64_t size = Preferences::imagePixelSize();
                if (size < 100 || size > 600) ++wrong;
                (void)PreferenceStore::stringForKey("CSettingsBlob");
            }
        });
    for (int i = 0; i < 3000; ++i) {
        Preferences::setUseGrayScale(i % 2 == 0);
        Preferences::setImagePixelSize(100 + i % 501);
        PreferenceStore::setString(std::string(size_t(i % 50), 'a'), "CSettingsBlob");
    }
    stop = true;
    for (auto& t : readers) t.join();
    EXPECT_EQ(wrong, 0);
}

TEST_F(Prefs, FreshApplicationPreferences) {
    Preferences::saveInitialValues();
    EXPECT_EQ(store->writes, 0);
    EXPECT_EQ(Preferences::initialUserDefaults().size(), 12u);
    EXPECT_EQ(Preferences::initialUserDefaults().count("FileNamePrefix"), 0u);
    EXPECT_EQ(Preferences::startupTileStyle(), 1);
    EXPECT_EQ(Preferences::fileType(), 0);
    EXPECT_EQ(Preferences::imagePixelSize(), 600);
    EXPECT_FALSE(Preferences::useCropMarksOnFiles());
    EXPECT_TRUE(Preferences::useCropMarksOnPrints());
    EXPECT_FALSE(Preferences::useGrayScale());
    EXPECT_FALSE(Preferences::darkModeStyle());
    EXPECT_FALSE(Preferences::stickySettingSliders());
    EXPECT_FALSE(Preferences::showSettingsLabelText());
    EXPECT_TRUE(Preferences::showReviewPrompt());
    EXPECT_TRUE(Preferences::soundEffectsEnabled());
    EXPECT_EQ(Preferences::soundEffectsVolume(), 5);
    EXPECT_DOUBLE_EQ(Preferences::soundEffectsNormalizedVolume(), 5.0 / 11.0);
    EXPECT_EQ(Preferences::fileNamePrefix(), "");
}

TEST_F(Prefs, ReadRangeRulesNeverRewrite) {
    Preferences::saveInitialValues();
    Preferences::setStartupTileStyle(3);
    EXPECT_EQ(Preferences::startupTileStyle(), 1);
    EXPECT_EQ(PreferenceStore::integerForKey("StartupTileStyle"), 3);
    Preferences::setStartupTileStyle(2);
    EXPECT_EQ(Preferences::startupTileStyle(), 2);
    Preferences::setStartupTileStyle(0);
    EXPECT_EQ(Preferences::startupTileStyle(), 1);
    for (int64_t v : {2, -1}) {
        Preferences::setFileType(v);
        EXPECT_EQ(Preferences::fileType(), 0);
        EXPECT_EQ(PreferenceStore::integerForKey("FileType"), v);
    }
    Preferences::setFileType(1);
    EXPECT_EQ(Preferences::fileType(), 1);
    const int writesBefore = store->writes;
    PreferenceStore::setInteger(99, "ImagePixelSize");
    EXPECT_EQ(Preferences::imagePixelSize(), 600);
    EXPECT_EQ(PreferenceStore::integerForKey("ImagePixelSize"), 99);
    EXPECT_EQ(store->writes, writesBefore + 1);
    PreferenceStore::setInteger(-20, "sfxVolume");
    EXPECT_EQ(Preferences::soundEffectsVolume(), 11);
    PreferenceStore::setInteger(0, "sfxVolume");
    EXPECT_EQ(Preferences::soundEffectsVolume(), 0);
    EXPECT_EQ(Preferences::soundEffectsNormalizedVolume(), 0.0);
}

TEST_F(Prefs, WriteRangeRules) {
    Preferences::saveInitialValues();
    for (auto [in, stored] : {std::pair{99, 600}, {601, 600}, {100, 100}, {600, 600}, {350, 350}}) {
        Preferences::setImagePixelSize(in);
        EXPECT_EQ(PreferenceStore::integerForKey("ImagePixelSize"), stored) << in;
    }
    Preferences::setSoundEffectsVolume(20);
    EXPECT_EQ(PreferenceStore::integerForKey("sfxVolume"), 11);
    Preferences::setSoundEffectsVolume(-1);
    EXPECT_EQ(PreferenceStore::integerForKey("sfxVolume"), 11);
    Preferences::setSoundEffectsVolume(7);
    EXPECT_EQ(Preferences::soundEffectsVolume(), 7);
    // The volume reads 5 only when there is no value at all (registered or stored).
    PreferenceStore::resetForTesting();
    EXPECT_EQ(Preferences::soundEffectsVolume(), 5);
}

TEST_F(Prefs, FileNamePrefix) {
    Preferences::setFileNamePrefix(std::string("pat-"));
    EXPECT_EQ(Preferences::fileNamePrefix(), "pat-");
    Preferences::setFileNamePrefix(std::nullopt);  // does nothing
    EXPECT_EQ(Preferences::fileNamePrefix(), "pat-");
    Preferences::setFileNamePrefix(std::string(""));
    EXPECT_EQ(Preferences::fileNamePrefix(), "");
    EXPECT_TRUE(PreferenceStore::valueExistsForKey("FileNamePrefix"));
}

TEST_F(Prefs, BooleanPreferencesRoundTrip) {
    Preferences::saveInitialValues();
    struct P { void (*save)(bool); bool (*read)(); };
    const P prefs[] = {
        {Preferences::setUseCropMarksOnFiles, Preferences::useCropMarksOnFiles},
        {Preferences::setUseCropMarksOnPrints, Preferences::useCropMarksOnPrints},
        {Preferences::setUseGrayScale, Preferences::useGrayScale},
        {Preferences::setDarkModeStyle, Preferences::darkModeStyle},
        {Preferences::setStickySettingSliders, Preferences::stickySettingSliders},
        {Preferences::setShowSettingsLabelText, Preferences::showSettingsLabelText},
        {Preferences::setShowReviewPrompt, Preferences::showReviewPrompt},
        {Preferences::setSoundEffectsEnabled, Preferences::soundEffectsEnabled},
    };
    for (const P& p : prefs) {
        p.save(true);
        EXPECT_TRUE(p.read());
        p.save(false);
        EXPECT_FALSE(p.read());
    }
}
