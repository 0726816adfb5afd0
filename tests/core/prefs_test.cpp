#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "prefs/appuserdefaults.h"
#include "prefs/omuserdefaults.h"

namespace {
// A store that counts what reaches it, to see which layer answers.
class CountingStore : public OmMemoryDefaultsStore {
public:
    void setValue(const std::string& key, const OmDefaultsValue& value) override {
        ++writes;
        OmMemoryDefaultsStore::setValue(key, value);
    }
    void remove(const std::string& key) override {
        ++removes;
        OmMemoryDefaultsStore::remove(key);
    }
    int writes = 0;
    int removes = 0;
};

class Prefs : public ::testing::Test {
protected:
    void SetUp() override {
        OmUserDefaults::resetForTesting();
        auto s = std::make_unique<CountingStore>();
        store = s.get();
        OmUserDefaults::setDefaultsStore(std::move(s));
    }
    void TearDown() override { OmUserDefaults::resetForTesting(); }
    CountingStore* store = nullptr;
};
}  // namespace

TEST_F(Prefs, FreshStoreBookkeeping) {
    EXPECT_TRUE(OmUserDefaults::firstLaunchViaUserDefaults());
    EXPECT_TRUE(OmUserDefaults::introScreenWindowAllowedViaUserDefaults());
    EXPECT_EQ(OmUserDefaults::launchCountViaUserDefaults(), 0);
    EXPECT_EQ(OmUserDefaults::appShortVersionViaUserDefaults(), std::nullopt);
    EXPECT_EQ(store->writes, 0);
}

TEST_F(Prefs, AbsentVersusFalse) {
    EXPECT_FALSE(OmUserDefaults::valueExistsForKey("IchiBan"));
    EXPECT_FALSE(OmUserDefaults::boolForKey("IchiBan"));
    OmUserDefaults::saveFirstLaunchViaUserDefaults(false);
    EXPECT_TRUE(OmUserDefaults::valueExistsForKey("IchiBan"));
    EXPECT_FALSE(OmUserDefaults::firstLaunchViaUserDefaults());
    OmUserDefaults::saveFirstLaunchViaUserDefaults(true);
    EXPECT_TRUE(OmUserDefaults::firstLaunchViaUserDefaults());
    OmUserDefaults::saveIntroScreenWindowAllowedViaUserDefaults(false);
    EXPECT_FALSE(OmUserDefaults::introScreenWindowAllowedViaUserDefaults());
    OmUserDefaults::setInteger(0, "LaunchCount");
    EXPECT_TRUE(OmUserDefaults::valueExistsForKey("LaunchCount"));
    EXPECT_EQ(OmUserDefaults::launchCountViaUserDefaults(), 0);
}

TEST_F(Prefs, LaunchCountAndVersion) {
    for (int i = 0; i < 3; ++i) OmUserDefaults::bumpLaunchCountViaUserDefaults();
    EXPECT_EQ(OmUserDefaults::launchCountViaUserDefaults(), 3);
    OmUserDefaults::saveAppShortVersionViaUserDefaults();
    EXPECT_EQ(OmUserDefaults::appShortVersionViaUserDefaults(), OmUserDefaults::appShortVersion());
    EXPECT_FALSE(OmUserDefaults::appShortVersion().empty());
    OmUserDefaults::incrementIntegerForKey("Other");
    EXPECT_EQ(OmUserDefaults::integerForKey("Other"), 1);
}

TEST_F(Prefs, TwoLayersAndRegisteredFallbacks) {
    OmUserDefaults::registerDefaultsFromDictionary(
        {{"B", true}, {"I", int64_t{7}}, {"S", std::string("fallback")}});
    EXPECT_TRUE(OmUserDefaults::valueExistsForKey("B"));
    EXPECT_TRUE(OmUserDefaults::boolForKey("B"));
    EXPECT_EQ(OmUserDefaults::integerForKey("I"), 7);
    EXPECT_EQ(OmUserDefaults::stringForKey("S"), "fallback");
    EXPECT_EQ(store->writes, 0);  // fallbacks are never written
    EXPECT_EQ(store->value("B"), std::nullopt);
    // The stored layer comes first.
    OmUserDefaults::setBool(false, "B");
    OmUserDefaults::setInteger(-3, "I");
    OmUserDefaults::setString(std::string("stored"), "S");
    EXPECT_FALSE(OmUserDefaults::boolForKey("B"));
    EXPECT_EQ(OmUserDefaults::integerForKey("I"), -3);
    EXPECT_EQ(OmUserDefaults::stringForKey("S"), "stored");
    // Removing the stored value shows the fallback again.
    OmUserDefaults::setString(std::nullopt, "S");
    EXPECT_EQ(OmUserDefaults::stringForKey("S"), "fallback");
    EXPECT_TRUE(OmUserDefaults::valueExistsForKey("S"));
    // Without a fallback, removing makes the key absent.
    OmUserDefaults::setString(std::string("x"), "T");
    OmUserDefaults::setString(std::nullopt, "T");
    EXPECT_FALSE(OmUserDefaults::valueExistsForKey("T"));
    EXPECT_EQ(OmUserDefaults::stringForKey("T"), std::nullopt);
    // A later registration replaces an earlier one.
    OmUserDefaults::registerDefaultsFromDictionary({{"I", int64_t{9}}});
    OmUserDefaults::setDefaultsStore(std::make_unique<OmMemoryDefaultsStore>());
    EXPECT_EQ(OmUserDefaults::integerForKey("I"), 9);
}

TEST_F(Prefs, TextValuesAreConverted) {
    // What an INI-backed store hands back.
    store->OmMemoryDefaultsStore::setValue("B1", std::string("true"));
    store->OmMemoryDefaultsStore::setValue("B0", std::string("false"));
    store->OmMemoryDefaultsStore::setValue("B2", std::string("1"));
    store->OmMemoryDefaultsStore::setValue("I", std::string("-12"));
    store->OmMemoryDefaultsStore::setValue("J", std::string("junk"));
    EXPECT_TRUE(OmUserDefaults::boolForKey("B1"));
    EXPECT_FALSE(OmUserDefaults::boolForKey("B0"));
    EXPECT_TRUE(OmUserDefaults::boolForKey("B2"));
    EXPECT_EQ(OmUserDefaults::integerForKey("I"), -12);
    EXPECT_EQ(OmUserDefaults::integerForKey("J"), 0);
    EXPECT_FALSE(OmUserDefaults::boolForKey("J"));
    EXPECT_EQ(OmUserDefaults::integerForKey("B1"), 1);
    OmUserDefaults::setBool(true, "X");
    EXPECT_EQ(OmUserDefaults::integerForKey("X"), 1);
    OmUserDefaults::setInteger(5, "Y");
    EXPECT_TRUE(OmUserDefaults::boolForKey("Y"));
}

TEST_F(Prefs, Dates) {
    using namespace std::chrono;
    const auto t = system_clock::from_time_t(1709210096);  // 2024-02-29 12:34:56 UTC
    OmUserDefaults::setDate(t, "FirstDate");
    EXPECT_EQ(OmUserDefaults::stringForKey("FirstDate"), "2024-02-29T12:34:56Z");
    EXPECT_EQ(OmUserDefaults::dateForKey("FirstDate"), t);
    OmUserDefaults::setDate(std::nullopt, "FirstDate");
    EXPECT_FALSE(OmUserDefaults::valueExistsForKey("FirstDate"));
    EXPECT_EQ(OmUserDefaults::dateForKey("FirstDate"), std::nullopt);
    OmUserDefaults::setString(std::string("not a date"), "FirstDate");
    EXPECT_EQ(OmUserDefaults::dateForKey("FirstDate"), std::nullopt);

    const auto before = system_clock::now();
    OmUserDefaults::saveFirstLaunchDateViaUserDefaults();
    const auto stored = OmUserDefaults::dateForKey("FirstDate");
    ASSERT_TRUE(stored.has_value());
    EXPECT_LE(duration_cast<seconds>(before - *stored).count(), 1);
    EXPECT_LE(duration_cast<seconds>(*stored - system_clock::now()).count(), 1);
}

TEST_F(Prefs, ReadsFromManyThreads) {
    AppUserDefaults::saveInitialValues();
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int k = 0; k < 4; ++k)
        readers.emplace_back([&] {
            while (!stop) {
                // Only ever false or true; a torn read would crash or garble.
                (void)AppUserDefaults::useGrayScaleViaUserDefaults();
                const int64_t size = AppUserDefaults::imagePixelSizeViaUserDefaults();
                if (size < 100 || size > 600) ++wrong;
                (void)OmUserDefaults::stringForKey("CSettingsBlob");
            }
        });
    for (int i = 0; i < 3000; ++i) {
        AppUserDefaults::saveUseGrayScaleViaUserDefaults(i % 2 == 0);
        AppUserDefaults::saveImagePixelSizeViaUserDefaults(100 + i % 501);
        OmUserDefaults::setString(std::string(size_t(i % 50), 'a'), "CSettingsBlob");
    }
    stop = true;
    for (auto& t : readers) t.join();
    EXPECT_EQ(wrong, 0);
}

TEST_F(Prefs, FreshApplicationPreferences) {
    AppUserDefaults::saveInitialValues();
    EXPECT_EQ(store->writes, 0);
    EXPECT_EQ(AppUserDefaults::initialUserDefaults().size(), 12u);
    EXPECT_EQ(AppUserDefaults::initialUserDefaults().count("FileNamePrefix"), 0u);
    EXPECT_EQ(AppUserDefaults::startupTileStyleViaUserDefaults(), 1);
    EXPECT_EQ(AppUserDefaults::fileTypeViaUserDefaults(), 0);
    EXPECT_EQ(AppUserDefaults::imagePixelSizeViaUserDefaults(), 600);
    EXPECT_FALSE(AppUserDefaults::useCropMarksOnFilesViaUserDefaults());
    EXPECT_TRUE(AppUserDefaults::useCropMarksOnPrintsViaUserDefaults());
    EXPECT_FALSE(AppUserDefaults::useGrayScaleViaUserDefaults());
    EXPECT_FALSE(AppUserDefaults::darkModeStyleViaUserDefaults());
    EXPECT_FALSE(AppUserDefaults::stickySettingSlidersViaUserDefaults());
    EXPECT_FALSE(AppUserDefaults::showSettingsLabelTextViaUserDefaults());
    EXPECT_TRUE(AppUserDefaults::showReviewPromptViaUserDefaults());
    EXPECT_TRUE(AppUserDefaults::soundEffectsEnabledViaUserDefaults());
    EXPECT_EQ(AppUserDefaults::soundEffectsVolumeViaUserDefaults(), 5);
    EXPECT_DOUBLE_EQ(AppUserDefaults::soundEffectsNormalizedVolumeViaUserDefaults(), 5.0 / 11.0);
    EXPECT_EQ(AppUserDefaults::fileNamePrefixViaUserDefaults(), "");
}

TEST_F(Prefs, ReadRangeRulesNeverRewrite) {
    AppUserDefaults::saveInitialValues();
    AppUserDefaults::saveStartupTileStyleViaUserDefaults(3);
    EXPECT_EQ(AppUserDefaults::startupTileStyleViaUserDefaults(), 1);
    EXPECT_EQ(OmUserDefaults::integerForKey("StartupTileStyle"), 3);
    AppUserDefaults::saveStartupTileStyleViaUserDefaults(2);
    EXPECT_EQ(AppUserDefaults::startupTileStyleViaUserDefaults(), 2);
    AppUserDefaults::saveStartupTileStyleViaUserDefaults(0);
    EXPECT_EQ(AppUserDefaults::startupTileStyleViaUserDefaults(), 1);
    for (int64_t v : {2, -1}) {
        AppUserDefaults::saveFileTypeViaUserDefaults(v);
        EXPECT_EQ(AppUserDefaults::fileTypeViaUserDefaults(), 0);
        EXPECT_EQ(OmUserDefaults::integerForKey("FileType"), v);
    }
    AppUserDefaults::saveFileTypeViaUserDefaults(1);
    EXPECT_EQ(AppUserDefaults::fileTypeViaUserDefaults(), 1);
    const int writesBefore = store->writes;
    OmUserDefaults::setInteger(99, "ImagePixelSize");
    EXPECT_EQ(AppUserDefaults::imagePixelSizeViaUserDefaults(), 600);
    EXPECT_EQ(OmUserDefaults::integerForKey("ImagePixelSize"), 99);
    EXPECT_EQ(store->writes, writesBefore + 1);
    OmUserDefaults::setInteger(-20, "sfxVolume");
    EXPECT_EQ(AppUserDefaults::soundEffectsVolumeViaUserDefaults(), 11);
    OmUserDefaults::setInteger(0, "sfxVolume");
    EXPECT_EQ(AppUserDefaults::soundEffectsVolumeViaUserDefaults(), 0);
    EXPECT_EQ(AppUserDefaults::soundEffectsNormalizedVolumeViaUserDefaults(), 0.0);
}

TEST_F(Prefs, WriteRangeRules) {
    AppUserDefaults::saveInitialValues();
    for (auto [in, stored] : {std::pair{99, 600}, {601, 600}, {100, 100}, {600, 600}, {350, 350}}) {
        AppUserDefaults::saveImagePixelSizeViaUserDefaults(in);
        EXPECT_EQ(OmUserDefaults::integerForKey("ImagePixelSize"), stored) << in;
    }
    AppUserDefaults::saveSoundEffectsVolumeViaUserDefaults(20);
    EXPECT_EQ(OmUserDefaults::integerForKey("sfxVolume"), 11);
    AppUserDefaults::saveSoundEffectsVolumeViaUserDefaults(-1);
    EXPECT_EQ(OmUserDefaults::integerForKey("sfxVolume"), 11);
    AppUserDefaults::saveSoundEffectsVolumeViaUserDefaults(7);
    EXPECT_EQ(AppUserDefaults::soundEffectsVolumeViaUserDefaults(), 7);
    // The volume reads 5 only when there is no value at all (registered or stored).
    OmUserDefaults::resetForTesting();
    EXPECT_EQ(AppUserDefaults::soundEffectsVolumeViaUserDefaults(), 5);
}

TEST_F(Prefs, FileNamePrefix) {
    AppUserDefaults::saveFileNamePrefixViaUserDefaults(std::string("pat-"));
    EXPECT_EQ(AppUserDefaults::fileNamePrefixViaUserDefaults(), "pat-");
    AppUserDefaults::saveFileNamePrefixViaUserDefaults(std::nullopt);  // does nothing
    EXPECT_EQ(AppUserDefaults::fileNamePrefixViaUserDefaults(), "pat-");
    AppUserDefaults::saveFileNamePrefixViaUserDefaults(std::string(""));
    EXPECT_EQ(AppUserDefaults::fileNamePrefixViaUserDefaults(), "");
    EXPECT_TRUE(OmUserDefaults::valueExistsForKey("FileNamePrefix"));
}

TEST_F(Prefs, BooleanPreferencesRoundTrip) {
    AppUserDefaults::saveInitialValues();
    struct P { void (*save)(bool); bool (*read)(); };
    const P prefs[] = {
        {AppUserDefaults::saveUseCropMarksOnFilesViaUserDefaults, AppUserDefaults::useCropMarksOnFilesViaUserDefaults},
        {AppUserDefaults::saveUseCropMarksOnPrintsViaUserDefaults, AppUserDefaults::useCropMarksOnPrintsViaUserDefaults},
        {AppUserDefaults::saveUseGrayScaleViaUserDefaults, AppUserDefaults::useGrayScaleViaUserDefaults},
        {AppUserDefaults::saveDarkModeStyleViaUserDefaults, AppUserDefaults::darkModeStyleViaUserDefaults},
        {AppUserDefaults::saveStickySettingSlidersViaUserDefaults, AppUserDefaults::stickySettingSlidersViaUserDefaults},
        {AppUserDefaults::saveShowSettingsLabelTextViaUserDefaults, AppUserDefaults::showSettingsLabelTextViaUserDefaults},
        {AppUserDefaults::setShowReviewPromptViaUserDefaults, AppUserDefaults::showReviewPromptViaUserDefaults},
        {AppUserDefaults::saveSoundEffectsEnabledViaUserDefaults, AppUserDefaults::soundEffectsEnabledViaUserDefaults},
    };
    for (const P& p : prefs) {
        p.save(true);
        EXPECT_TRUE(p.read());
        p.save(false);
        EXPECT_FALSE(p.read());
    }
}
