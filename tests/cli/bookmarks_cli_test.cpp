// Drives the real mirevo executable: mirevo bookmarks [--json], and --bookmark NAME as a
// pattern, over a bookmark library in a temporary XDG_CONFIG_HOME.
#include <cstdlib>
#include <string>
#include <vector>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "support/clitestfiles.h"

namespace {
using mirevo::test::quoted;
using mirevo::test::slurp;

using ::testing::HasSubstr;

struct Outcome {
    int status = -1;
    std::string out, err;
};

// One bookmark in the library's stored form, its name as the file holds it.
std::string entry(const std::string& code, const std::string& name) {
    return "3[BMISEP]" + code + "[BMISEP]0[BMISEP]1[BMISEP]0[BMISEP][BMISEP]" + name;
}

std::string library(const std::vector<std::string>& entries) {
    std::string text;
    for (const std::string& e : entries) text += (text.empty() ? "" : "[BMLSEP]") + e;
    return text;
}

class BookmarksCli : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(folder()));
        for (const char* state : {"1", "2", "3", "4"}) {
            const Outcome r = run({"code", "--random", state});
            ASSERT_EQ(r.status, 0) << r.err;
            codes.push_back(r.out.substr(0, r.out.size() - 1));
        }
    }

    Outcome run(const std::vector<std::string>& args) {
        std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME=" +
                          quoted(config.path().toStdString()) + " " + quoted(MIREVO_EXE);
        for (const std::string& a : args) cmd += " " + quoted(a);
        const QString out = work.filePath("out"), err = work.filePath("err");
        cmd += " >" + quoted(out.toStdString()) + " 2>" + quoted(err.toStdString()) + " </dev/null";
        const int raw = std::system(cmd.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out).toStdString(),
                slurp(err).toStdString()};
    }
    QString folder() const { return config.filePath("mirevo"); }
    QString libraryPath() const { return folder() + "/bookmarks.txt"; }
    void writeLibrary(const std::string& text) {
        QFile f(libraryPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray::fromStdString(text));
    }
    // The older list, where the preferences keep it.
    void writeOlderList(const std::string& text) {
        QSettings ini(folder() + "/mirevo.ini", QSettings::IniFormat);
        ini.setValue("BookmarkList", QString::fromStdString(text));
        ini.sync();
        ASSERT_EQ(ini.status(), QSettings::NoError);
    }
    // Every file under the config folder with a digest of its bytes: what a reader must not
    // change.
    QStringList configState() const {
        QStringList state;
        QDirIterator it(config.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            state << path + " " +
                         QCryptographicHash::hash(slurp(path), QCryptographicHash::Sha1).toHex();
        }
        state.sort();
        return state;
    }
    QJsonArray listed() {
        const Outcome r = run({"bookmarks", "--json"});
        EXPECT_EQ(r.status, 0) << r.err;
        QJsonParseError e{};
        const QJsonDocument d = QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &e);
        EXPECT_EQ(e.error, QJsonParseError::NoError) << r.out;
        EXPECT_TRUE(d.isArray()) << r.out;
        return d.array();
    }
    std::string summaryOf(const std::string& code) {
        const Outcome r = run({"code", "--code", code, "--json"});
        return QJsonDocument::fromJson(QByteArray::fromStdString(r.out))
            .object()
            .value("summary")
            .toString()
            .toStdString();
    }

    QTemporaryDir config, work;
    std::vector<std::string> codes;
};
}  // namespace

// Names may hold anything: the lines keep one bookmark each with nothing raw that a terminal
// acts on, the JSON gives the names back exactly (but for the line break the library reads as
// a space, as the application shows it).
TEST_F(BookmarksCli, ListsTheLibraryNewestFirstAsLinesAndJson) {
    const std::string odd = "Say \"hi\"\tto\nZo\xc3\xab \\ \x1b[1m\xe2\x80\xae!";
    writeLibrary(library({entry(codes[0], "Blue waves"), entry(codes[1], odd),
                          entry(codes[2], "\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x8e\xa8 Studio")}));
    const QStringList before = configState();

    const Outcome text = run({"bookmarks"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.err, "");
    EXPECT_EQ(text.out, codes[0] + "\tBlue waves\n" + codes[1] +
                            "\tSay \"hi\"\\tto Zo\xc3\xab \\\\ \\x1b[1m\\u202e!\n" + codes[2] +
                            "\t\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x8e\xa8 Studio\n");

    const QJsonArray array = listed();
    ASSERT_EQ(array.size(), 3);
    const std::string names[] = {"Blue waves", "Say \"hi\"\tto Zo\xc3\xab \\ \x1b[1m\xe2\x80\xae!",
                                 "\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x8e\xa8 Studio"};
    for (int i = 0; i < 3; ++i) {
        const QJsonObject o = array[i].toObject();
        EXPECT_EQ(o.keys(), (QStringList{"code", "name", "summary"}));
        EXPECT_EQ(o.value("name").toString().toStdString(), names[i]) << i;
        EXPECT_EQ(o.value("code").toString().toStdString(), codes[size_t(i)]) << i;
        EXPECT_EQ(o.value("summary").toString().toStdString(), summaryOf(codes[size_t(i)])) << i;
    }
    // Only read: no lock, nothing moved aside, nothing migrated.
    EXPECT_EQ(configState(), before);
}

// Before the application has made the library, the preferences' older list is it; once there
// is a library, what an older Mirevo has added to that list since comes first, as the
// application takes it in.
TEST_F(BookmarksCli, TheOlderListStandsInAndItsAdditionsComeFirst) {
    writeOlderList(library({entry(codes[0], "older one"), entry(codes[1], "older two")}));
    const QStringList before = configState();
    Outcome r = run({"bookmarks"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, codes[0] + "\tolder one\n" + codes[1] + "\tolder two\n");
    EXPECT_EQ(configState(), before);
    EXPECT_FALSE(QFile::exists(libraryPath()));

    writeLibrary(library({entry(codes[1], "renamed two"), entry(codes[2], "three")}));
    r = run({"bookmarks"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              codes[0] + "\tolder one\n" + codes[1] + "\trenamed two\n" + codes[2] + "\tthree\n");
}

TEST_F(BookmarksCli, AnEmptyOrMissingLibraryListsNothing) {
    for (const bool file : {false, true}) {
        if (file) writeLibrary("");
        const Outcome text = run({"bookmarks"});
        EXPECT_EQ(text.status, 0) << text.err;
        EXPECT_EQ(text.out, "");
        EXPECT_EQ(text.err, "");
        const Outcome json = run({"bookmarks", "--json"});
        EXPECT_EQ(json.status, 0) << json.err;
        EXPECT_EQ(json.out, "[]\n");
    }
    const Outcome bad = run({"bookmarks", "--jsn"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_THAT(bad.err, HasSubstr("did you mean --json?"));
}

// A library that does not read is refused as an I/O failure, and left exactly as it is: the
// application sets a damaged one aside itself, a reader never does.
TEST_F(BookmarksCli, ADamagedOrUnreadableLibraryIsRefusedAndLeftAlone) {
    struct Case {
        std::string text;  // empty: a folder in the library's place
        const char* says;
    };
    const Case cases[] = {
        {"not a bookmark library", "is damaged: its one entry does not read as a bookmark"},
        {library({entry(codes[0], "fine"), "3[BMISEP]cut short"}),
         "is damaged: 1 of its 2 entries does not read as a bookmark"},
        {library({"junk", entry(codes[0], "fine"),
                  "9[BMISEP]a[BMISEP]b[BMISEP]c[BMISEP]d[BMISEP]e"
                  "[BMISEP]f"}),
         "is damaged: 2 of its 3 entries do not read as bookmarks"},
        {"", "cannot read the bookmark library '"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        QFile::remove(libraryPath());
        if (c.text.empty())
            ASSERT_TRUE(QDir().mkpath(libraryPath()));
        else
            writeLibrary(c.text);
        const QStringList before = configState();
        for (const std::vector<std::string>& args : {std::vector<std::string>{"bookmarks"},
                                                     {"bookmarks", "--json"},
                                                     {"code", "--bookmark", "fine"}}) {
            const Outcome r = run(args);
            EXPECT_EQ(r.status, 1) << args.back();
            EXPECT_EQ(r.out, "") << args.back();
            EXPECT_THAT(r.err, HasSubstr(c.says)) << args.back();
            EXPECT_THAT(r.err, HasSubstr(libraryPath().toStdString()));
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        }
        EXPECT_EQ(configState(), before);
        QDir(libraryPath()).removeRecursively();
    }
}

// The name exactly, else the one name that matches in any case (white space around it aside);
// none or several say so, the several by name and code.
TEST_F(BookmarksCli, BookmarkFindsANameExactlyThenInAnyCase) {
    writeLibrary(library({entry(codes[0], "Blue Waves"), entry(codes[1], "blue waves"),
                          entry(codes[2], "Red Sun"), entry(codes[3], "\xc3\x84pfel"),
                          entry(codes[0] + "x", "Twin"), entry(codes[1] + "x", "Twin")}));
    struct Case {
        const char* name;
        int status;
        std::string result;  // the code, or what the message says
    };
    const Case cases[] = {
        {"Blue Waves", 0, codes[0]},
        {"blue waves", 0, codes[1]},
        {"red sun", 0, codes[2]},
        {"  RED SUN ", 0, codes[2]},
        {"\xc3\xa4PFEL", 0, codes[3]},
        {"BLUE WAVES", 2,
         "the bookmark name 'BLUE WAVES' is ambiguous: 'Blue Waves' (" + codes[0] +
             "), 'blue waves' (" + codes[1] + ")"},
        {"Twin", 2, "2 bookmarks are named 'Twin': 'Twin' (" + codes[0] + "x), 'Twin' ("},
        {"Green", 2, "no bookmark named 'Green'; mirevo bookmarks lists them"},
        {"Red\tSun", 2, "no bookmark named 'Red\\tSun'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = run({"code", "--bookmark", c.name});
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.status == 0) {
            EXPECT_EQ(r.out, c.result + "\n");
        } else {
            EXPECT_EQ(r.out, "");
            EXPECT_THAT(r.err, HasSubstr("mirevo code: --bookmark: " + c.result));
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        }
    }
    writeLibrary("");
    const Outcome empty = run({"code", "--bookmark", "Red Sun"});
    EXPECT_EQ(empty.status, 2);
    EXPECT_THAT(empty.err, HasSubstr("no bookmark named 'Red Sun'; the bookmark library is empty"));
}

// A bookmark is one more PATTERN source: the same picture as its code, --randomize after it,
// never together with another source or a batch.
TEST_F(BookmarksCli, RenderOfABookmarkIsRenderOfItsCode) {
    writeLibrary(library({entry(codes[2], "Red Sun"), entry("not-a-code", "Broken")}));
    const std::string a = work.filePath("a.png").toStdString(),
                      b = work.filePath("b.png").toStdString();
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{}, {"--randomize", "5", "--lock", "0,1"}}) {
        std::vector<std::string> byName = {"render", "--bookmark", "red sun", "--size",
                                           "64x40",  "-o",         a};
        std::vector<std::string> byCode = {"render", "--code", codes[2], "--size",
                                           "64x40",  "-o",     b};
        byName.insert(byName.end(), extra.begin(), extra.end());
        byCode.insert(byCode.end(), extra.begin(), extra.end());
        const Outcome named = run(byName), coded = run(byCode);
        ASSERT_EQ(named.status, 0) << named.err;
        ASSERT_EQ(coded.status, 0) << coded.err;
        EXPECT_FALSE(slurp(QString::fromStdString(a)).isEmpty());
        EXPECT_EQ(slurp(QString::fromStdString(a)), slurp(QString::fromStdString(b)));
    }
    struct Refusal {
        std::vector<std::string> args;
        const char* says;
    };
    const Refusal refusals[] = {
        {{"render", "--bookmark", "Red Sun", "--code", codes[0], "-o", a},
         "give only one PATTERN option (--bookmark and --code given)"},
        {{"render", "--random", "3", "--bookmark", "Red Sun", "-o", a},
         "give only one PATTERN option (--random and --bookmark given)"},
        {{"render", "--batch", "-", "--bookmark", "Red Sun", "-o", "{n}.png"},
         "--batch takes its patterns from its lines, not from --bookmark"},
        {{"animate", "--bookmark", "Nothing", "-o", work.filePath("a.webp").toStdString()},
         "no bookmark named 'Nothing'"},
        {{"render", "--bookmark", "broken", "-o", a},
         "--bookmark: 'Broken' holds 'not-a-code', which is not a magic code"},
        {{"render", "--bookmark", "-o", a}, "--bookmark needs a value"},
    };
    for (const Refusal& r : refusals) {
        const Outcome got = run(r.args);
        EXPECT_EQ(got.status, 2) << r.says;
        EXPECT_THAT(got.err, HasSubstr(r.says));
    }
    const QJsonArray array = listed();
    ASSERT_EQ(array.size(), 2);
    EXPECT_TRUE(array[1].toObject().value("summary").isNull());
}
