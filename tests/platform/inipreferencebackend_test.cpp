#include "platform/store/inipreferencebackend.h"

#include <random>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"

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
    Preferences preferences;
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
        "",
        "a, b, c",
        "@Variant(nope)",
        "@",
        "x=y; z",
        "line one\nline two",
        "tab\there",
        "\"quoted\"",
        "  spaces  ",
        "caf\xc3\xa9 \xe2\x9c\xbf",
        "[BMISEP]x[BMLSEP]",
        "100",
        "true",
        "back\\slash",
        "#not a comment",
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
    preferences.saveInitialValues();
    EXPECT_TRUE(preferences.useGrayScale());
    EXPECT_EQ(preferences.imagePixelSize(), 321);
    EXPECT_EQ(preferences.startupTileStyle(), 1);                      // out of range reads as 1
    EXPECT_EQ(PreferenceStore::integerForKey("StartupTileStyle"), 3);  // and stays stored
    EXPECT_TRUE(preferences.useCropMarksOnPrints());                   // registered fallback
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

// A file the store cannot take whole is never written over: it is read as it is, or moved aside
// byte for byte, with what still parses taken over.
TEST_F(StoreTest, DamagedFilesAreReadOrKeptNeverOverwritten) {
    const QByteArray good = "[General]\nLaunchCount=7\nCSettingsBlob=caaa-bbbb\n";
    std::mt19937 gen(12345);
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i) garbage.append(char(gen() & 0xFF));
    struct Case {
        const char* name;
        QByteArray bytes;
        bool readsWhole;   // parsed as it is, no copy kept
        bool recoverable;  // LaunchCount and CSettingsBlob come back either way
        bool unreadable = false;
    };
    const Case cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF" + good, true, true},
        {"CRLF line ends", QByteArray(good).replace("\n", "\r\n"), true, true},
        {"BOM and CRLF", "\xEF\xBB\xBF" + QByteArray(good).replace("\n", "\r\n"), true, true},
        {"# comment line", "# my settings\n" + good, true, true},
        {"line without =", good + "Bookmarks were here\n", false, true},
        {"unclosed [", good + "[Broken\nIchiBan=true\n", false, true},
        {"binary garbage", good + garbage, false, false},
        {"garbage only", garbage + "\nLaunchCount\n[[[=\n=\xff\xfe\nIchiBan", false, false},
        {"large junk file", good + QByteArray(IniPreferenceBackend::kMaxFileBytes, 'x'), false,
         false},
        {"no read permission", good, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const std::string path = pathIn(folder, "mirevo.ini");
        writeFile(path, c.bytes);
        if (c.unreadable) QFile::setPermissions(QString::fromStdString(path), {});
        // Root reads the file anyway; anyone else gets a copy kept aside.
        const bool readsWhole = c.readsWhole && (!c.unreadable || geteuid() == 0);
        IniPreferenceBackend store(path);
        EXPECT_EQ(store.isReadable(), readsWhole);
        EXPECT_EQ(store.damagedFileKeptAs().has_value(), !readsWhole);
        if (c.recoverable && (readsWhole || !c.unreadable)) {
            EXPECT_EQ(store.value("LaunchCount"), PreferenceValue(std::string("7")));
            EXPECT_EQ(store.value("CSettingsBlob"), PreferenceValue(std::string("caaa-bbbb")));
        }
        if (!readsWhole) {
            const QString kept = QString::fromStdString(*store.damagedFileKeptAs());
            EXPECT_TRUE(kept.startsWith(QString::fromStdString(path) + ".damaged-"));
            EXPECT_EQ(QFileInfo(kept).fileName().size(),
                      QString("mirevo.ini.damaged-20261218-203000").size());
            QFile::setPermissions(kept, QFile::ReadOwner | QFile::WriteOwner);
            EXPECT_EQ(fileText(kept.toStdString()), c.bytes);
            // Told once.
            EXPECT_TRUE(store.takeNotice().has_value());
            EXPECT_EQ(store.takeNotice(), std::nullopt);
            // What was recovered is stored already, for a start that writes nothing.
            if (c.recoverable && !c.unreadable) {
                IniPreferenceBackend next(path);
                EXPECT_TRUE(next.isReadable());
                EXPECT_EQ(next.value("LaunchCount"), PreferenceValue(std::string("7")));
            }
        } else {
            EXPECT_EQ(store.takeNotice(), std::nullopt);
        }
        // The write at quit makes a new file beside the kept one, holding what was recovered.
        store.setValue("IchiBan", false);
        EXPECT_TRUE(store.isSaving());
        IniPreferenceBackend again(path);
        EXPECT_TRUE(again.isReadable());
        EXPECT_EQ(again.value("IchiBan"), PreferenceValue(std::string("false")));
        if (c.recoverable && (readsWhole || !c.unreadable)) {
            EXPECT_EQ(again.value("CSettingsBlob"), PreferenceValue(std::string("caaa-bbbb")));
        }
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), readsWhole ? 1 : 2);
    }
}

TEST_F(StoreTest, AFileDamagedWhileRunningIsKeptAside) {
    const std::string path = pathIn(dir, "mirevo.ini");
    IniPreferenceBackend store(path);
    store.setValue("LaunchCount", int64_t{3});
    writeFile(path, "[General]\nLaunchCount=3\nno equals sign here\n");
    store.setValue("IchiBan", false);
    ASSERT_TRUE(store.damagedFileKeptAs().has_value());
    EXPECT_EQ(fileText(*store.damagedFileKeptAs()),
              QByteArray("[General]\nLaunchCount=3\nno equals sign here\n"));
    IniPreferenceBackend again(path);
    EXPECT_EQ(again.value("LaunchCount"), PreferenceValue(std::string("3")));
    EXPECT_EQ(again.value("IchiBan"), PreferenceValue(std::string("false")));
}

TEST_F(StoreTest, AStoreThatCannotBeWrittenWorksInMemoryAndSaysSoOnce) {
    // The folder the file should go in is a file: nothing can be created there.
    writeFile(pathIn(dir, "blocked"), "not a folder");
    IniPreferenceBackend store(pathIn(dir, "blocked/mirevo.ini"));
    EXPECT_TRUE(store.isSaving());
    store.setValue("LaunchCount", int64_t{5});
    store.setValue("IchiBan", false);
    EXPECT_FALSE(store.isSaving());
    EXPECT_EQ(store.value("LaunchCount"), PreferenceValue(int64_t{5}));
    EXPECT_EQ(store.value("IchiBan"), PreferenceValue(false));
    EXPECT_TRUE(store.takeNotice().has_value());
    EXPECT_EQ(store.takeNotice(), std::nullopt);
    EXPECT_EQ(fileText(pathIn(dir, "blocked")), QByteArray("not a folder"));
}

TEST_F(StoreTest, LaunchCountSaturatesInsteadOfOverflowing) {
    const std::string path = pathIn(dir, "mirevo.ini");
    writeFile(path, "[General]\nLaunchCount=9223372036854775807\n");
    for (int start = 0; start < 2; ++start) {
        PreferenceStore::setDefaultsStore(std::make_unique<IniPreferenceBackend>(path));
        PreferenceStore::bumpLaunchCount();
        EXPECT_EQ(PreferenceStore::integerForKey("LaunchCount"), IniPreferenceBackend::kMaxCounter);
        PreferenceStore::resetForTesting();
    }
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
    preferences.saveInitialValues();
    EXPECT_TRUE(preferences.useGrayScale());
    EXPECT_FALSE(PreferenceStore::firstLaunch());
    EXPECT_EQ(preferences.imagePixelSize(), 321);
    EXPECT_EQ(preferences.soundEffectsVolume(), 11);
    EXPECT_EQ(preferences.fileNamePrefix(), "a, b");
    auto date = PreferenceStore::dateForKey("FirstDate");
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(std::chrono::system_clock::to_time_t(*date), 1709210096);
}
