/*
 * Runs the INI-backed preference store against real files in temporary folders: values and texts
 * that have to survive a reopen, damaged or unwritable files, and several stores writing to one
 * path. A second store opened on the same path shows what really reached the disk, because a store
 * answers for its own writes from typed values while a fresh one sees the file's texts. Some tests
 * install the store behind the static PreferenceStore and read through its converting getters or
 * through Preferences. That installed store is state shared by the whole process, so the fixture
 * resets it after each test.
 */
#include "platform/store/inipreferencebackend.h"

#include <random>
#include <set>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/codes/bookmark.h"
#include "core/codes/bookmarklist.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"

using namespace mirevo;

namespace {
// Only builds the name: neither the file nor any folder in it is created, so "sub/dir/mirevo.ini"
// starts with both folders missing.
std::string pathIn(const QTemporaryDir& dir, const char* name) {
    return (dir.path() + QLatin1Char('/') + QLatin1String(name)).toStdString();
}

// A missing or unreadable file gives an empty array, the same as an empty file.
QByteArray fileText(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// The bytes are flushed and the file closed when f goes out of scope, so a store opened after the
// call sees all of them. A failed open ends this helper but not the calling test.
void writeFile(const std::string& path, const QByteArray& bytes) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// TearDown runs before the members are destroyed, so PreferenceStore is reset while the temporary
// folder still exists.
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
        // Neither the file nor its folders exist yet. That counts as readable and empty, and the
        // first write has to create the folders.
        IniPreferenceBackend store(path);
        EXPECT_TRUE(store.isReadable());
        EXPECT_EQ(store.value("Nothing"), std::nullopt);
        store.setValue("IchiBan", false);
        // Values are passed with their exact type because the comparisons below are
        // type-sensitive: an int64_t of -42 and the text "-42" are different PreferenceValues.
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
    // The new backend has just the file's texts, so the getters below have to turn "false" and
    // "-42" back into a bool and an integer.
    PreferenceStore::setDefaultsStore(std::make_unique<IniPreferenceBackend>(path));
    EXPECT_TRUE(PreferenceStore::valueExistsForKey("IchiBan"));
    EXPECT_FALSE(PreferenceStore::firstLaunch());
    EXPECT_FALSE(PreferenceStore::boolForKey("IchiBan"));
    EXPECT_EQ(PreferenceStore::integerForKey("LaunchCount"), -42);
    EXPECT_EQ(PreferenceStore::stringForKey("CSettingsBlob"), "caaa-aaaa");
    // The count goes up by one from whatever is stored, negative values included: -42 becomes -41.
    PreferenceStore::bumpLaunchCount();
    EXPECT_EQ(PreferenceStore::launchCount(), -41);
}

TEST_F(StoreTest, TextsComeBackAsTheyWere) {
    const std::string path = pathIn(dir, "mirevo.ini");
    // Most of these hold something an INI reader could take for its own syntax: separators,
    // quotes, comment signs, a leading @, brackets, line breaks or outer spaces. "100" and "true"
    // have to stay texts and not turn into a number or a boolean, and the empty text has to come
    // back as a present value, not as nullopt.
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
        // The key is written with spaces, so names need the same care as values on the way to the
        // file and back.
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
        // Stored with types, but the store opened below gets texts, so this also covers the
        // conversion of "true", "321" and "3".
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
        // The removal has to reach both this store's own values and the file at once, like
        // setValue; the fresh store below shows that it lasts.
        store.remove("CSettingsBlob");
        EXPECT_EQ(store.value("CSettingsBlob"), std::nullopt);
        EXPECT_FALSE(fileText(path).contains("CSettingsBlob"));
        // Removing a key that was never set is allowed and does nothing visible.
        store.remove("NeverThere");
    }
    IniPreferenceBackend again(path);
    EXPECT_EQ(again.value("CSettingsBlob"), std::nullopt);
}

// A file the store cannot take whole is never written over: it is read as it is, or moved aside
// byte for byte, with what still parses taken over.
TEST_F(StoreTest, DamagedFilesAreReadOrKeptNeverOverwritten) {
    const QByteArray good = "[General]\nLaunchCount=7\nCSettingsBlob=caaa-bbbb\n";
    // The fixed seed makes the garbage identical on every run, so a failure can be repeated.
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
    // The rows fall into three kinds: odd but whole files, files with a bad line whose good keys
    // are still recovered, and files about which no recovery is expected. In that last kind the
    // test does not say what the keys read as. The large file holds the 48 bytes of good plus
    // kMaxFileBytes more, so it is always 48 bytes over that constant.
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
        // A folder for each case keeps the file count at the end of the loop independent of the
        // other rows.
        QTemporaryDir folder;
        const std::string path = pathIn(folder, "mirevo.ini");
        writeFile(path, c.bytes);
        if (c.unreadable) QFile::setPermissions(QString::fromStdString(path), {});
        // Root reads the file anyway; anyone else gets a copy kept aside.
        const bool readsWhole = c.readsWhole && (!c.unreadable || geteuid() == 0);
        // The damage is dealt with in the constructor: the readable state and the name of the kept
        // copy are checked before anything is set.
        IniPreferenceBackend store(path);
        EXPECT_EQ(store.isReadable(), readsWhole);
        EXPECT_EQ(store.damagedFileKeptAs().has_value(), !readsWhole);
        // Without read permission an ordinary user can still have the file moved aside, since
        // renaming needs rights on the folder, but its content cannot be read and so nothing is
        // recovered.
        if (c.recoverable && (readsWhole || !c.unreadable)) {
            // Text and not int64_t, because the value comes from the file.
            EXPECT_EQ(store.value("LaunchCount"), PreferenceValue(std::string("7")));
            EXPECT_EQ(store.value("CSettingsBlob"), PreferenceValue(std::string("caaa-bbbb")));
        }
        if (!readsWhole) {
            const QString kept = QString::fromStdString(*store.damagedFileKeptAs());
            EXPECT_TRUE(kept.startsWith(QString::fromStdString(path) + ".damaged-"));
            // The time stamp changes from run to run, so only the length is compared: 10
            // characters for the name, 9 for ".damaged-" and 15 for the stamp, 34 in all.
            EXPECT_EQ(QFileInfo(kept).fileName().size(),
                      QString("mirevo.ini.damaged-20261218-203000").size());
            // The copy from the no-permission case has to be made readable first, or fileText
            // would return nothing and the byte comparison would fail.
            QFile::setPermissions(kept, QFile::ReadOwner | QFile::WriteOwner);
            EXPECT_EQ(fileText(kept.toStdString()), c.bytes);
            // Told once.
            EXPECT_TRUE(store.takeNotice().has_value());
            EXPECT_EQ(store.takeNotice(), std::nullopt);
            // What was recovered is stored already, for a start that writes nothing.
            if (c.recoverable && !c.unreadable) {
                // Opened before the first setValue on store, so whatever it finds was written by
                // the constructor's own recovery.
                IniPreferenceBackend next(path);
                EXPECT_TRUE(next.isReadable());
                EXPECT_EQ(next.value("LaunchCount"), PreferenceValue(std::string("7")));
            }
        } else {
            EXPECT_EQ(store.takeNotice(), std::nullopt);
        }
        // The write at quit makes a new file beside the kept one, holding what was recovered.
        store.setValue("IchiBan", false);
        // Having found a damaged file does not stop saving; the store goes on with a new file at
        // the old path.
        EXPECT_TRUE(store.isSaving());
        IniPreferenceBackend again(path);
        EXPECT_TRUE(again.isReadable());
        EXPECT_EQ(again.value("IchiBan"), PreferenceValue(std::string("false")));
        if (c.recoverable && (readsWhole || !c.unreadable)) {
            EXPECT_EQ(again.value("CSettingsBlob"), PreferenceValue(std::string("caaa-bbbb")));
        }
        // One file is the store alone, two are the store and its kept copy. Opening the path again
        // must not set a second copy aside.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), readsWhole ? 1 : 2);
    }
}

TEST_F(StoreTest, AFileDamagedWhileRunningIsKeptAside) {
    const std::string path = pathIn(dir, "mirevo.ini");
    IniPreferenceBackend store(path);
    store.setValue("LaunchCount", int64_t{3});
    // Replaces the file behind the open store, with a last line that does not parse.
    writeFile(path, "[General]\nLaunchCount=3\nno equals sign here\n");
    // Setting any key has to look at the file on disk again before writing. It finds the bad line,
    // moves the file aside, and writes LaunchCount and IchiBan to a new one.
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
    // A store counts as saving until a write has failed, so the blocked folder is not noticed on
    // opening.
    EXPECT_TRUE(store.isSaving());
    store.setValue("LaunchCount", int64_t{5});
    store.setValue("IchiBan", false);
    EXPECT_FALSE(store.isSaving());
    // Values set after a failed write stay available with their types, but only for as long as
    // this store lives.
    EXPECT_EQ(store.value("LaunchCount"), PreferenceValue(int64_t{5}));
    EXPECT_EQ(store.value("IchiBan"), PreferenceValue(false));
    // Two writes failed, yet there is one notice: taking it clears it.
    EXPECT_TRUE(store.takeNotice().has_value());
    EXPECT_EQ(store.takeNotice(), std::nullopt);
    EXPECT_EQ(fileText(pathIn(dir, "blocked")), QByteArray("not a folder"));
}

TEST_F(StoreTest, LaunchCountSaturatesInsteadOfOverflowing) {
    const std::string path = pathIn(dir, "mirevo.ini");
    // This is the largest int64_t, so adding one without a check would overflow.
    writeFile(path, "[General]\nLaunchCount=9223372036854775807\n");
    // The first pass starts from the number in the file, the second from what the first one
    // stored. Both have to end at kMaxCounter, so the limit itself must not be counted past
    // either.
    for (int start = 0; start < 2; ++start) {
        PreferenceStore::setDefaultsStore(std::make_unique<IniPreferenceBackend>(path));
        PreferenceStore::bumpLaunchCount();
        EXPECT_EQ(PreferenceStore::integerForKey("LaunchCount"), IniPreferenceBackend::kMaxCounter);
        // Drops the installed store so the next pass reads the count from the file again.
        PreferenceStore::resetForTesting();
    }
}

TEST_F(StoreTest, UnreadablePathReadsAsEmpty) {
    // A directory where the file should be: nothing can be read or written, nothing crashes.
    const std::string path = pathIn(dir, "mirevo.ini");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path)));
    IniPreferenceBackend store(path);
    EXPECT_EQ(store.value("IchiBan"), std::nullopt);
    // Neither of these calls has a result to check; getting past them without a crash is the test.
    store.setValue("IchiBan", false);
    store.remove("IchiBan");
}

TEST_F(StoreTest, InstalledStoreFollowsXdgConfigHome) {
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    // Has to be set before defaultFilePath and installAsDefaultsStore are called, or they would
    // use the real configuration folder of whoever runs the tests.
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    const std::string expected = (dir.path() + QStringLiteral("/mirevo/mirevo.ini")).toStdString();
    EXPECT_EQ(IniPreferenceBackend::defaultFilePath(), expected);
    IniPreferenceBackend::installAsDefaultsStore();
    PreferenceStore::setString(std::string("caaa"), "CSettingsBlob");
    EXPECT_TRUE(fileText(expected).contains("CSettingsBlob=caaa"));
    // A null array means the variable was not set at all, so it is removed again instead of being
    // set to an empty value. The checks above are all EXPECTs, so a failure does not skip this
    // step.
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
    // The store itself hands out the raw text; the conversion to 321 happens in the getters below.
    EXPECT_EQ(store.value("ImagePixelSize"), PreferenceValue(std::string("321")));
    PreferenceStore::setDefaultsStore(std::make_unique<IniPreferenceBackend>(path));
    preferences.saveInitialValues();
    EXPECT_TRUE(preferences.useGrayScale());
    EXPECT_FALSE(PreferenceStore::firstLaunch());
    EXPECT_EQ(preferences.imagePixelSize(), 321);
    // The file says -1, which is not passed on: the getter answers 11.
    EXPECT_EQ(preferences.soundEffectsVolume(), 11);
    // The quotes belong to the file syntax and are dropped, while the comma inside them stays part
    // of one text.
    EXPECT_EQ(preferences.fileNamePrefix(), "a, b");
    auto date = PreferenceStore::dateForKey("FirstDate");
    ASSERT_TRUE(date.has_value());
    // Midnight UTC of that leap day is 1709164800 seconds, and 12:34:56 adds 45296. The Z marks
    // UTC, so the time zone of the machine does not matter.
    EXPECT_EQ(std::chrono::system_clock::to_time_t(*date), 1709210096);
}

namespace {
// As the application holds its bookmarks: read once, then changed and written whole.
class BookmarkHolder {
public:
    // Reads the list once and never again, so it goes stale as soon as another holder writes. The
    // store is held by reference and has to outlive the holder.
    explicit BookmarkHolder(IniPreferenceBackend& store) : store_(store), list_(read(store)) {}
    void add(const std::string& code) {
        list_.prepend(Bookmark(code, 0, 1, 0, nullptr, "bookmark " + code));
        write();
    }
    void removeCode(const std::string& code) {
        for (uint64_t i = 0; i < list_.count(); ++i)
            if (list_.at(i)->magicCodeString() == code) list_.removeAt(i);
        write();
    }

private:
    // A key that is not there is treated as an empty text and gives an empty list. std::get
    // expects the text alternative, which is also what write() stores.
    static BookmarkList read(IniPreferenceBackend& store) {
        const auto text = store.value(Preferences::kBookmarkListKey);
        return BookmarkList::fromText(text ? std::get<std::string>(*text) : std::string(), 1000,
                                      100, 0, 1, 0);
    }
    // Hands over the whole list under one key, including what this holder does not know has
    // changed. Keeping the other copy's bookmarks is therefore up to setValue.
    void write() {
        store_.setValue(Preferences::kBookmarkListKey, BookmarkList::toText(list_));
    }
    IniPreferenceBackend& store_;
    BookmarkList list_;
};

// Opens a fresh store, so it sees just what is in the file. The result is a set because the order
// in which two writers' bookmarks end up is not what the tests check.
std::set<std::string> storedCodes(const std::string& path) {
    IniPreferenceBackend store(path);
    const auto text = store.value(Preferences::kBookmarkListKey);
    std::set<std::string> codes;
    if (!text) return codes;
    const BookmarkList list =
        BookmarkList::fromText(std::get<std::string>(*text), 1000, 100, 0, 1, 0);
    for (const Bookmark& b : list.bookmarkItemArray()) codes.insert(b.magicCodeString());
    return codes;
}
}  // namespace

// Two copies over one file, each holding what it read: every key and every bookmark either
// added survives, and one removed is not brought back by the other.
TEST_F(StoreTest, TwoCopiesKeepEachOthersKeysAndBookmarks) {
    const std::string path = pathIn(dir, "mirevo.ini");
    {
        IniPreferenceBackend seed(path);
        // The temporary holder is gone at the end of this statement and the seed store at the end
        // of the block, so both copies below start from a file holding just "old".
        BookmarkHolder(seed).add("old");
    }
    IniPreferenceBackend first(path);
    IniPreferenceBackend second(path);
    BookmarkHolder a(first);
    BookmarkHolder b(second);
    a.add("a1");
    // b read its list before "a1" existed and hands over "b1" and "old". The missing "a1" must not
    // be taken for a removal.
    b.add("b1");
    first.setValue("UseGrayScale", true);
    second.setValue("ImagePixelSize", int64_t{321});
    a.add("a2");
    // b's list is now just "b1". Only "old" may disappear from the file: b once held it, while it
    // never had "a1" or "a2".
    b.removeCode("old");
    a.add("a3");  // still holds "old": it is not written back
    EXPECT_EQ(storedCodes(path), (std::set<std::string>{"a1", "a2", "a3", "b1"}));
    IniPreferenceBackend again(path);
    EXPECT_EQ(again.value("UseGrayScale"), PreferenceValue(std::string("true")));
    EXPECT_EQ(again.value("ImagePixelSize"), PreferenceValue(std::string("321")));
    // A key removed in one copy stays removed when the other writes something else.
    first.remove("UseGrayScale");
    // The write of one key must not bring back others that this store may still remember from
    // before.
    second.setValue("IchiBan", false);
    IniPreferenceBackend last(path);
    EXPECT_EQ(last.value("UseGrayScale"), std::nullopt);
    EXPECT_EQ(last.value("IchiBan"), PreferenceValue(std::string("false")));
}

// The writer the next test starts twice, in processes of their own.
TEST(StoreWriter, AddsBookmarks) {
    const QByteArray path = qgetenv("MIREVO_TEST_STORE");
    const QByteArray name = qgetenv("MIREVO_TEST_WRITER");
    if (path.isEmpty()) GTEST_SKIP() << "started by TwoProcessesLoseNoBookmark";
    IniPreferenceBackend store(path.toStdString());
    BookmarkHolder holder(store);
    // Each round writes twice, the whole bookmark list and then a counter, so the two processes
    // have many chances to cut in between each other's reads and writes.
    for (int i = 0; i < 25; ++i) {
        holder.add(name.toStdString() + std::to_string(i));
        store.setValue("Written" + name.toStdString(), int64_t{i + 1});
    }
    // A failed write would be hidden by the values in memory. This check turns it into a failed
    // test and so into an exit code the parent sees.
    EXPECT_TRUE(store.isSaving());
}

TEST_F(StoreTest, TwoProcessesLoseNoBookmark) {
    // The folders do not exist yet, so the two writers may also meet while creating them.
    const std::string path = pathIn(dir, "config/mirevo/mirevo.ini");
    std::vector<std::unique_ptr<QProcess>> writers;
    for (const char* name : {"a", "b"}) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("MIREVO_TEST_STORE", QString::fromStdString(path));
        env.insert("MIREVO_TEST_WRITER", name);
        p->setProcessEnvironment(env);
        // Starts this same test program again, with the filter leaving just the writer.
        // applicationFilePath needs a QCoreApplication, which the test program's main has to have
        // created.
        p->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=StoreWriter.*"});
        writers.push_back(std::move(p));
    }
    // Waiting starts only after both are running; waiting inside the loop above would run them one
    // after the other and test no overlap.
    for (auto& p : writers) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    // Each writer adds 25 codes, a0 to a24 and b0 to b24, so 50 are expected.
    std::set<std::string> expected;
    for (const char* name : {"a", "b"})
        for (int i = 0; i < 25; ++i) expected.insert(name + std::to_string(i));
    EXPECT_EQ(storedCodes(path), expected);
    IniPreferenceBackend store(path);
    // The last round has i = 24 and stores 25. Each process writes its own counter, so a lower
    // number would mean that the other one had put an old value back.
    EXPECT_EQ(store.value("Writtena"), PreferenceValue(std::string("25")));
    EXPECT_EQ(store.value("Writtenb"), PreferenceValue(std::string("25")));
    // Nothing but the store is left in its folder.
    EXPECT_EQ(QDir(dir.filePath("config/mirevo")).entryList(QDir::AllEntries | QDir::Hidden |
                                                            QDir::NoDotAndDotDot),
              QStringList{"mirevo.ini"});
}

// The store keeps no copy of the settings outside its own folder, and none beside the file
// once a write is done; a work file a killed copy left there is cleared at the next start.
TEST_F(StoreTest, NoCopyOfTheSettingsIsLeftAnywhere) {
    QTemporaryDir temp;
    const QByteArray savedTemp = qgetenv("TMPDIR");
    // Qt and other libraries take their temporary folder from this variable. Pointing it at an
    // empty folder makes any file created there visible.
    qputenv("TMPDIR", temp.path().toUtf8());
    const std::string path = pathIn(dir, "mirevo.ini");
    // Has the form of a work file from a copy that was killed while writing. The name starts with
    // a dot, so the listings below need QDir::Hidden to notice it.
    writeFile(pathIn(dir, ".mirevo.ini.work-Killed"), "[General]\nCSettingsBlob=old\n");
    {
        IniPreferenceBackend store(path);
        store.setValue("CSettingsBlob", std::string("caaa-aaaa"));
        EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden |
                                              QDir::NoDotAndDotDot),
                  QStringList());
        // Checked while the store is still open, so clearing up cannot be left to its destructor.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden |
                                             QDir::NoDotAndDotDot),
                  QStringList{"mirevo.ini"});
    }
    qputenv("TMPDIR", savedTemp);
}
