#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"
#include "platform/store/inipreferencebackend.h"

using namespace mirevo;

namespace {
std::string pathIn(const QTemporaryDir& dir, const char* name) {
    return (dir.path() + QLatin1Char('/') + QLatin1String(name)).toStdString();
}

QByteArray fileText(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void writeFile(const std::string& path, const QByteArray& bytes) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class StoreTest : public ::testing::Test {
protected:
    void TearDown() override { PreferenceStore::resetForTesting(); }
    QTemporaryDir dir;
};
}  // namespace

TEST_F(StoreTest, ValuesSurviveANewStoreOverTheSameFile) {
    const std::string path = pathIn(dir, "sub/dir/mirevo.ini");
    {
        IniPreferenceBackend store(path);
        EXPECT_TRUE(store.isReadable());
        EXPECT_EQ(store.value("Nothing"), std::nullopt);
        store.setValue("IchiBan", false);
        store.setValue("LaunchCount", int64_t{-42});
        store.setValue("CSettingsBlob", std::string("caaa-aaaa"));
        // Written through at once, before the store goes away.
        const QByteArray text = fileText(path);
        EXPECT_TRUE(text.contains("LaunchCount=-42")) << text.toStdString();
        EXPECT_TRUE(text.contains("caaa-aaaa"));
        // This process reads its own values back with their types.
        EXPECT_EQ(store.value("IchiBan"), PreferenceValue(false));
        EXPECT_EQ(store.value("LaunchCount"), PreferenceValue(int64_t{-42}));
    }
    PreferenceStore::setDefaultsStore(std::make_unique<IniPreferenceBackend>(path));
    EXPECT_TRUE(PreferenceStore::valueExistsForKey("IchiBan"));
    EXPECT_FALSE(PreferenceStore::firstLaunch());
    EXPECT_FALSE(PreferenceStore::boolForKey("IchiBan"));
    EXPECT_EQ(PreferenceStore::integerForKey("LaunchCount"), -42);
    EXPECT_EQ(PreferenceStore::stringForKey("CSettingsBlob"), "caaa-aaaa");
    PreferenceStore::bumpLaunchCount();
    EXPECT_EQ(PreferenceStore::launchCount(), -41);
}

TEST_F(StoreTest, TextsComeBackAsTheyWere) {
    const std::string path = pathIn(dir, "mirevo.ini");
    const std::vector<std::string> texts = {
        "", "a, b, c", "@Variant(nope)", "@", "x=y; z", "line one\nline two", "tab\there",
        "\"quoted\"", "  spaces  ", "caf\xc3\xa9 \xe2\x9c\xbf", "[BMISEP]x[BMLSEP]", "100", "true",
        "back\\slash", "#not a comment",
    };
    {
        IniPreferenceBackend store(path);
        for (size_t i = 0; i < texts.size(); ++i) store.setValue("T" + std::to_string(i), texts[i]);
        store.setValue("Key With Spaces", std::string("v1"));
        store.setValue("BookmarkArchiveBDFRev03", std::string("v2"));
    }
    IniPreferenceBackend again(path);
    EXPECT_TRUE(again.isReadable());
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(again.value("T" + std::to_string(i)), PreferenceValue(texts[i])) << i;
    EXPECT_EQ(again.value("Key With Spaces"), PreferenceValue(std::string("v1")));
    EXPECT_EQ(again.value("BookmarkArchiveBDFRev03"), PreferenceValue(std::string("v2")));
}

TEST_F(StoreTest, BooleansAndIntegersFromTheFileAreConverted) {
    const std::string path = pathIn(dir, "mirevo.ini");
    {
        IniPreferenceBackend store(path);
        store.setValue("UseGrayScale", true);
        store.setValue("ImagePixelSize", int64_t{321});
        store.setValue("StartupTileStyle", int64_t{3});
    }
    PreferenceStore::setDefaultsStore(std::make_unique<IniPreferenceBackend>(path));
    Preferences::saveInitialValues();
    EXPECT_TRUE(Preferences::useGrayScale());
    EXPECT_EQ(Preferences::imagePixelSize(), 321);
    EXPECT_EQ(Preferences::startupTileStyle(), 1);  // out of range reads as 1
    EXPECT_EQ(PreferenceStore::integerForKey("StartupTileStyle"), 3);   // and stays stored
    EXPECT_TRUE(Preferences::useCropMarksOnPrints());  // registered fallback
}

TEST_F(StoreTest, RemovingAKey) {
    const std::string path = pathIn(dir, "mirevo.ini");
    {
        IniPreferenceBackend store(path);
        store.setValue("CSettingsBlob", std::string("x"));
        store.remove("CSettingsBlob");
        EXPECT_EQ(store.value("CSettingsBlob"), std::nullopt);
        EXPECT_FALSE(fileText(path).contains("CSettingsBlob"));
        store.remove("NeverThere");
    }
    IniPreferenceBackend again(path);
    EXPECT_EQ(again.value("CSettingsBlob"), std::nullopt);
}

TEST_F(StoreTest, GarbageFileReadsAsEmpty) {
    const std::string path = pathIn(dir, "mirevo.ini");
    std::mt19937 gen(12345);
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i) garbage.append(char(gen() & 0xFF));
    garbage.append("\nLaunchCount\n[[[=\n=\xff\xfe\nIchiBan");
    writeFile(path, garbage);
    {
        IniPreferenceBackend store(path);
        EXPECT_FALSE(store.isReadable());
        EXPECT_EQ(store.value("LaunchCount"), std::nullopt);
        EXPECT_EQ(store.value("IchiBan"), std::nullopt);
        EXPECT_EQ(store.value("CSettingsBlob"), std::nullopt);
        // Still usable, and the first write replaces the broken file.
        store.setValue("LaunchCount", int64_t{1});
        EXPECT_EQ(store.value("LaunchCount"), PreferenceValue(int64_t{1}));
    }
    EXPECT_EQ(fileText(path).trimmed(), QByteArray("[General]\nLaunchCount=1"));
    IniPreferenceBackend again(path);
    EXPECT_TRUE(again.isReadable());
    EXPECT_TRUE(again.value("LaunchCount").has_value());
}

TEST_F(StoreTest, BrokenIniSyntaxDoesNotCrash) {
    const std::string path = pathIn(dir, "mirevo.ini");
    writeFile(path, "LaunchCount=5\n[General\nIchiBan=\"unterminated\n=novalue\n@Variant(\\0\\0\\x1)=1\n");
    IniPreferenceBackend store(path);
    // A file that does not parse is not trusted at all, not even its good lines.
    EXPECT_EQ(store.value("LaunchCount"), std::nullopt);
    PreferenceStore::setDefaultsStore(std::make_unique<IniPreferenceBackend>(path));
    (void)PreferenceStore::firstLaunch();
    (void)PreferenceStore::stringForKey("IchiBan");
}

TEST_F(StoreTest, UnreadablePathReadsAsEmpty) {
    // A directory where the file should be: nothing can be read or written, nothing crashes.
    const std::string path = pathIn(dir, "mirevo.ini");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path)));
    IniPreferenceBackend store(path);
    EXPECT_EQ(store.value("IchiBan"), std::nullopt);
    store.setValue("IchiBan", false);
    store.remove("IchiBan");
}

TEST_F(StoreTest, InstalledStoreFollowsXdgConfigHome) {
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    const std::string expected = (dir.path() + QStringLiteral("/mirevo/mirevo.ini")).toStdString();
    EXPECT_EQ(IniPreferenceBackend::defaultFilePath(), expected);
    IniPreferenceBackend::installAsDefaultsStore();
    PreferenceStore::setString(std::string("caaa"), "CSettingsBlob");
    EXPECT_TRUE(fileText(expected).contains("CSettingsBlob=caaa"));
    if (old.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", old);
}

TEST_F(StoreTest, HandWrittenFileReadsAsTexts) {
    const std::string path = pathIn(dir, "hand.ini");
    writeFile(path,
              "[General]\nUseGrayScale=true\nIchiBan=false\nImagePixelSize=321\nsfxVolume=-1\n"
              "FirstDate=2024-02-29T12:34:56Z\nFileNamePrefix=\"a, b\"\n");
    IniPreferenceBackend store(path);
    ASSERT_TRUE(store.isReadable());
    EXPECT_EQ(store.value("ImagePixelSize"), PreferenceValue(std::string("321")));
    PreferenceStore::setDefaultsStore(std::make_unique<IniPreferenceBackend>(path));
    Preferences::saveInitialValues();
    EXPECT_TRUE(Preferences::useGrayScale());
    EXPECT_FALSE(PreferenceStore::firstLaunch());
    EXPECT_EQ(Preferences::imagePixelSize(), 321);
    EXPECT_EQ(Preferences::soundEffectsVolume(), 11);
    EXPECT_EQ(Preferences::fileNamePrefix(), "a, b");
    auto date = PreferenceStore::dateForKey("FirstDate");
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(std::chrono::system_clock::to_time_t(*date), 1709210096);
}
