// Drives the real mirevo executable: mirevo code [PATTERN] [--json].
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "support/clitestfiles.h"

namespace {
using mirevo::test::quoted;

// A status of -1 means the shell did not end by exiting, so no status a test expects can match it
// by accident.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string slurp(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

// GoogleTest builds a new fixture object per test, so both folders start empty and go away with
// it. Settings a test writes under config stay in force for its later runs, and no other test sees
// them.
class CodeCli : public ::testing::Test {
protected:
    CliRun run(const std::vector<std::string>& args) {
        // The command goes through a shell, so the words that may hold spaces, dashes or line
        // breaks are quoted one by one. Setting XDG_CONFIG_HOME with env changes it for the child
        // alone and keeps the settings of whoever runs the tests out of the result.
        std::string cmd = "env XDG_CONFIG_HOME=" + quoted(config.path().toStdString()) + " " +
                          quoted(MIREVO_EXE) + " code";
        for (const std::string& a : args) cmd += " " + quoted(a);
        const QString out = work.path() + "/out.txt", err = work.path() + "/err.txt";
        // Each redirection empties its file first, so nothing from an earlier run shows up in this
        // one. Standard input is /dev/null, which gives a command that tries to read an end of
        // file where it could otherwise wait forever.
        cmd += " >" + quoted(out.toStdString()) + " 2>" + quoted(err.toStdString()) + " </dev/null";
        CliRun r;
        const int raw = std::system(cmd.c_str());
        // std::system returns a wait status, not the exit code: on Linux an exit of 2 comes back
        // as 512, and WEXITSTATUS turns it into 2 again.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = slurp(out);
        r.err = slurp(err);
        return r;
    }
    // Runs the command with --json added and checks on the way that it succeeded, said nothing on
    // standard error and printed valid JSON. The checks do not stop the test: output that is no
    // object comes back as an empty one, and the caller's own comparisons then fail as well.
    QJsonObject json(const std::vector<std::string>& args) {
        std::vector<std::string> a = args;
        a.push_back("--json");
        const CliRun r = run(a);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        QJsonParseError e{};
        const QJsonDocument d = QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &e);
        EXPECT_EQ(e.error, QJsonParseError::NoError) << r.out;
        return d.object();
    }
    static std::vector<int> record(const QJsonObject& o) {
        std::vector<int> v;
        // An element that is no integer becomes -1, which no byte can equal, where toInt's own
        // default of 0 could pass for a real value. A missing field gives an empty vector.
        for (const auto& x : o.value("record").toArray()) v.push_back(x.toInt(-1));
        return v;
    }
    // Replaces the whole settings file with this one key, so a second call in the same test
    // forgets the first. The file is closed when f goes out of scope, which puts the text on disk
    // before the next run reads it.
    void storeCode(const std::string& code) {
        QDir().mkpath(config.path() + "/mirevo");
        QFile f(config.path() + "/mirevo/mirevo.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray::fromStdString("[General]\nCSettingsBlob=" + code + "\n"));
    }
    // Bad usage has one shape in these tests: exit status 2, an empty standard output and a
    // message of one line that contains the given words.
    void expectUsageError(const std::vector<std::string>& args, const std::string& mentions) {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 2) << ::testing::PrintToString(args);
        EXPECT_EQ(r.out, "") << ::testing::PrintToString(args);
        EXPECT_THAT(r.err, ::testing::HasSubstr(mentions)) << ::testing::PrintToString(args);
        // One line.
        ASSERT_FALSE(r.err.empty());
        // The first line break must also be the last character: in a message of 30 characters it
        // is found at 29. An empty message has to be ruled out before this, because size() - 1
        // would wrap round to npos, the very value find returns when there is no line break.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }

    QTemporaryDir config;
    QTemporaryDir work;
};

// The version, 16, comes first and the 18 setting bytes follow, so setting i stands at index i +
// 1: the 127 at index 8 is setting 7, and 128 and 178 are settings 9 and 10.
const std::vector<int> kDefaultRecord = {16,  0,   0, 0, 0, 0, 0, 0, 127, 0,
                                         128, 178, 0, 0, 0, 0, 0, 0, 0};
}  // namespace

TEST_F(CodeCli, DefaultsWithoutAStoredPattern) {
    const CliRun r = run({});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // 19 bytes at two letters each are 38 characters, and the dashes between the groups make up
    // the other 9.
    ASSERT_EQ(r.out.size(), 48u) << r.out;  // 47 characters and a line break
    EXPECT_EQ(r.out.back(), '\n');
    EXPECT_EQ(record(json({})), kDefaultRecord);
}

TEST_F(CodeCli, BytesThenCodeRoundTrip) {
    const std::string bytes = "5,3,200,17,9,2,255,127,3,10,250,4,6,1,99,0,128,2";
    const CliRun a = run({"--bytes", bytes});
    ASSERT_EQ(a.status, 0) << a.err;
    // Cuts the line break off, leaving the bare code to hand back as an argument.
    const std::string code = a.out.substr(0, a.out.size() - 1);
    EXPECT_EQ(code.size(), 47u);
    // The 18 numbers given, with the version that the command puts in front of them.
    const std::vector<int> expected = {16, 5,   3, 200, 17, 9,  2, 255, 127, 3,
                                       10, 250, 4, 6,   1,  99, 0, 128, 2};
    EXPECT_EQ(record(json({"--bytes", bytes})), expected);
    EXPECT_EQ(record(json({"--code", code})), expected);
    EXPECT_EQ(record(json({"--code=" + code})), expected);
    // Either case, no dashes, leading spaces.
    std::string upper = code, bare;
    // std::toupper is undefined for negative values, which a plain char can hold, hence the detour
    // through unsigned char. Dashes pass through unchanged.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char c : code)
        if (c != '-') bare += c;
    EXPECT_EQ(record(json({"--code", upper})), expected);
    EXPECT_EQ(record(json({"--code", "   " + bare})), expected);
    const CliRun b = run({"--code", upper});
    // Printing a code typed in capitals gives the same text as before, so the output form does not
    // depend on how the code was typed.
    EXPECT_EQ(b.out, a.out);
    // Spaces around the numbers are fine.
    EXPECT_EQ(record(json({"--bytes", " 5, 3,200,17,9,2,255,127,3,10,250,4,6,1,99,0,128, 2 "})),
              expected);
}

TEST_F(CodeCli, JsonFields) {
    const QJsonObject o = json({"--bytes", "63,3,0,0,40,2,255,127,0,128,178,0,7,0,0,0,0,0"});
    // QJsonObject returns its keys sorted, so the list is alphabetical, and comparing it whole
    // makes an added or renamed field fail here.
    EXPECT_EQ(o.keys(), (QStringList{"bytes", "code", "description", "record", "settings", "stem",
                                     "summary", "version"}));
    EXPECT_EQ(o.value("code").toString().size(), 47);
    const std::vector<int> r19 = record(o);
    // An assertion, not an expectation: the element access and the iterator arithmetic below would
    // be undefined on an empty vector.
    ASSERT_EQ(r19.size(), 19u);
    EXPECT_EQ(o.value("version").toInt(), r19[0]);
    // bytes is the record without its version: what --bytes takes.
    std::vector<int> bytes;
    for (const auto& x : o.value("bytes").toArray()) bytes.push_back(x.toInt(-1));
    EXPECT_EQ(bytes, std::vector<int>(r19.begin() + 1, r19.end()));
    const QJsonArray settings = o.value("settings").toArray();
    ASSERT_EQ(settings.size(), 18);
    const QJsonObject function = settings.first().toObject();
    EXPECT_EQ(function.keys(), (QStringList{"byte", "name", "text", "value"}));
    EXPECT_EQ(function.value("name").toString(), "Function");
    EXPECT_EQ(function.value("byte").toInt(), 63);
    // The number in the text is one above the byte: 63 is shown as 64.
    EXPECT_EQ(function.value("text").toString(), "nualiens.64");
    EXPECT_EQ(settings[1].toObject().value("name").toString(), "Zoom");
    EXPECT_EQ(settings[1].toObject().value("byte").toInt(), 3);
    // The 3, 40, 2 and 7 in this name are the values given above for bytes 1, 4, 5 and 12, so a
    // change to the input has to be carried over to these expected strings.
    EXPECT_EQ(o.value("stem").toString(), "nualiens_Zm3Wf40Rf2Lb10Sm7");
    // The space at the end belongs to the expected text.
    EXPECT_EQ(o.value("summary").toString(),
              "nualiens.64 Zoom:3 Waff:18x-0d-Thn RipF:2 LnsB:10.00 Gradient 4-axis ");
    const QJsonArray d = o.value("description").toArray();
    // One line per setting, in the order of the bytes, from Function at 0 to Border Shape at 17.
    ASSERT_EQ(d.size(), 18);
    EXPECT_EQ(d.first().toString(), "Function: nualiens.64");
    EXPECT_EQ(d.last().toString(), "Border Shape: Rect");
    // The code in the JSON is the plain output.
    const CliRun r = run({"--bytes", "63,3,0,0,40,2,255,127,0,128,178,0,7,0,0,0,0,0"});
    EXPECT_EQ(r.out, o.value("code").toString().toStdString() + "\n");
}

TEST_F(CodeCli, GrayscalePreferenceDropsTheColourLines) {
    QDir().mkpath(config.path() + "/mirevo");
    QFile f(config.path() + "/mirevo/mirevo.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[General]\nUseGrayScale=true\n");
    // QFile buffers its writes, and f lives until the end of the test, so without this close the
    // command could find an empty file.
    f.close();
    // Two of the 18 description lines go.
    EXPECT_EQ(json({}).value("description").toArray().size(), 16);
}

// The link is the base preference (or the project's address) and the code as the fragment.
TEST_F(CodeCli, LinkIsTheBaseAndTheCode) {
    // The line break stays on the code here. The link ends in one too, so base plus code is the
    // whole expected output.
    const std::string code = run({"--random", "7"}).out;
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(run({"--random", "7", "--link"}).out, "https://mirevo.org/p/#" + code);
    QDir().mkpath(config.path() + "/mirevo");
    QFile f(config.path() + "/mirevo/mirevo.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[General]\nLinkBase=file:///srv/mirevo/index.html\n");
    f.close();
    EXPECT_EQ(run({"--random", "7", "--link"}).out, "file:///srv/mirevo/index.html#" + code);
    // Two output forms at once are bad usage, and neither is printed.
    const CliRun both = run({"--random", "7", "--link", "--json"});
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.out, "");
    EXPECT_THAT(both.err, ::testing::HasSubstr("--json or --link"));
}

TEST_F(CodeCli, StoredPatternIsTheDefault) {
    const std::string bytes = "7,1,2,3,4,5,6,7,1,9,10,2,3,3,14,15,16,1";
    const CliRun a = run({"--bytes", bytes});
    ASSERT_EQ(a.status, 0);
    // storeCode adds its own line break, so the printed one is removed first.
    storeCode(a.out.substr(0, a.out.size() - 1));
    EXPECT_EQ(run({}).out, a.out);
    // A stored text that is no magic code leaves the defaults.
    storeCode("nonsense");
    // json() also demands status 0 and an empty standard error, so falling back to the defaults
    // has to happen without a word.
    EXPECT_EQ(record(json({})), kDefaultRecord);
}

TEST_F(CodeCli, RandomStateIsReproducible) {
    const QJsonObject a = json({"--random", "7"});
    const QJsonObject b = json({"--random", "7"});
    // The whole objects are compared, texts and name included, not just the bytes.
    EXPECT_EQ(a, b);
    EXPECT_NE(record(a), record(json({"--random", "8"})));
    // Transparency, Tile-Up, Crop Inset and the border settings keep their defaults.
    const std::vector<int> r = record(a);
    // These are setting numbers. The added 1 steps over the version, so setting 11 is read from
    // index 12.
    for (int i : {11, 13, 14, 15, 16, 17}) EXPECT_EQ(r[1 + i], 0) << i;
    // 4294967295 is 2^32 - 1, the largest state accepted; UsageErrors shows that one more is
    // refused.
    EXPECT_EQ(record(json({"--random", "4294967295"})).size(), 19u);
}

TEST_F(CodeCli, RandomizeKeepsTheLockedBytesOfThePattern) {
    const std::string defaults = run({}).out.substr(0, 47);
    const QJsonObject start = json({"--random", "3"});
    const std::string code = start.value("code").toString().toStdString();
    // The defaults randomized are --random; the same state gives the same unlocked bytes.
    EXPECT_EQ(record(json({"--code", defaults, "--randomize", "7"})),
              record(json({"--random", "7"})));
    const std::vector<int> before = record(start);
    // The same state without locks serves as the yardstick for the bytes that are not locked.
    const std::vector<int> free = record(json({"--code", code, "--randomize", "9"}));
    // locks is the text given to --lock, and kept lists the zero-based setting numbers it should
    // hold still.
    struct Case {
        std::string locks;
        std::vector<int> kept;
    };
    // Names match in either case, numbers can be mixed with names, and a space inside a name is
    // part of it: "9,slice height,10" locks settings 9, 3 and 10.
    for (const Case& c : std::vector<Case>{{"function,zoom", {0, 1}},
                                           {"FUNCTION,Zoom", {0, 1}},
                                           {"9,slice height,10", {3, 9, 10}},
                                           {"8", {8}}}) {
        const std::vector<int> locked =
            record(json({"--code", code, "--randomize", "9", "--lock", c.locks}));
        ASSERT_EQ(locked.size(), before.size());
        for (size_t i = 1; i < locked.size(); ++i) {
            const bool kept = std::find(c.kept.begin(), c.kept.end(), int(i - 1)) != c.kept.end();
            // Locking a setting must not shift the random values of the others. If a locked byte
            // skipped its draw, the bytes after it would no longer equal those of the unlocked
            // run.
            EXPECT_EQ(locked[i], kept ? before[i] : free[i]) << c.locks << " byte " << i - 1;
        }
    }
}

TEST_F(CodeCli, UsageErrors) {
    // The refusal of an unknown name has to contain a real setting name, here Border Shape.
    expectUsageError({"--randomize", "1", "--lock", "nope"}, "Border Shape");
    // Settings are numbered 0 to 17, so 18 is the first number past the end.
    expectUsageError({"--randomize", "1", "--lock", "zoom,18"}, "'18' is not a setting");
    // The comma at the end leaves an empty word after it, and that is refused like an unknown
    // name.
    expectUsageError({"--randomize", "1", "--lock", "zoom,"}, "is not a setting");
    expectUsageError({"--lock", "zoom"}, "--randomize");
    expectUsageError({"--randomize", "x"}, "--randomize");
    expectUsageError({"--randomize", "4294967296"}, "--randomize");
    expectUsageError({"--bytes", "1,2,3"}, "18");
    expectUsageError({"--bytes", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,256"}, "256");
    expectUsageError({"--bytes", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,-1"}, "-1");
    expectUsageError({"--bytes", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,x"}, "x");
    expectUsageError({"--bytes", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19"}, "18");
    expectUsageError({"--bytes", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,"}, "--bytes");
    expectUsageError({"--bytes"}, "--bytes needs a value");
    expectUsageError({"--code"}, "--code needs a value");
    expectUsageError({"--random"}, "--random needs a value");
    // An option that follows is not swallowed as the missing value.
    expectUsageError({"--random", "--json"}, "--random needs a value");
    expectUsageError({"--code", "--json"}, "--code needs a value");
    expectUsageError({"--code", "hello"}, "not a magic code");
    expectUsageError({"--code", "caaa-aaaa"}, "not a magic code");
    expectUsageError({"--random", "x"}, "--random");
    expectUsageError({"--random", "4294967296"}, "--random");
    expectUsageError({"--random", "-1"}, "--random");
    expectUsageError({"--random", "1", "--random", "2"}, "only one");
    // Both values are bad on their own as well, yet the clash between the two options is what gets
    // reported.
    expectUsageError({"--code", "caaa", "--bytes", "1"}, "only one");
    expectUsageError({"--frobnicate"}, "unknown option '--frobnicate'");
    expectUsageError({"--json", "--json"}, "--json");
    expectUsageError({"stray"}, "stray");
}

TEST_F(CodeCli, StoredRecordOfAnotherVersionIsLeftAlone) {
    const CliRun a = run({});
    std::string code = a.out.substr(0, a.out.size() - 1);
    // The first letter stays that of digit 1, so the version reads 31 where 16 is expected.
    code[1] = 'x';  // version 0x1F
    storeCode(code);
    EXPECT_EQ(record(json({})), kDefaultRecord);
    // Reading must not rewrite the settings: the text that could not be used is still in the file
    // afterwards.
    EXPECT_NE(slurp(config.path() + "/mirevo/mirevo.ini").find(code), std::string::npos);
}

TEST_F(CodeCli, WrongVersionCodeIsRefused) {
    // Version byte 15 (letters of digit 0 and 15 are the alphabet's first and last).
    const CliRun a = run({});
    std::string code = a.out.substr(0, a.out.size() - 1);
    // A letter's position is its hexadecimal digit: a is 0, c is 1 and x is 15. Version 16 is 0x10
    // and so begins "ca", while "ax" is 0x0F.
    const std::string alphabet = "acdefghjkmprstwx";
    code[0] = alphabet[0];
    code[1] = alphabet[15];
    expectUsageError({"--code", code}, "not a magic code");
}

// Output that cannot be written is a failure: a full device (a node of this test's own) as
// stdout fails every form of the command with a message.
TEST(CodeCliOutput, AFullStdoutExitsOne) {
    QTemporaryDir dir;
    const std::string full = dir.filePath("full").toStdString();
    // Character device 1,7 is what Linux provides as /dev/full, where writing fails for lack of
    // space. Making a node usually takes root, so the test is skipped where that is refused.
    if (std::system(("mknod " + quoted(full) + " c 1 7 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "cannot make a device node here";
    // These words are left unquoted on purpose, so that the shell splits "code --json" into two
    // arguments.
    for (const std::string args : {"code", "code --json", "--help", "code --help"}) {
        const std::string err = dir.filePath("err.txt").toStdString();
        const std::string cmd = "env XDG_CONFIG_HOME=" + quoted(dir.path().toStdString()) + " " +
                                quoted(MIREVO_EXE) + " " + args + " >" + quoted(full) + " 2>" +
                                quoted(err);
        const int raw = std::system(cmd.c_str());
        // Status 1, not 2: the words were right and the writing failed.
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1) << args;
        EXPECT_NE(slurp(QString::fromStdString(err)).find("cannot write the output"),
                  std::string::npos)
            << args;
    }
}

// Input quoted back in a message cannot move the terminal's cursor or fill the screen.
TEST_F(CodeCli, MessagesQuoteInputEscapedAndShort) {
    // The argument holds a real line break and the escape sequence that clears a terminal. The
    // message has to show both as visible text, a backslash followed by n or x1b.
    const CliRun control = run({"--code", "ab\ncd\x1b[2J"});
    EXPECT_EQ(control.status, 2);
    EXPECT_NE(control.err.find("'ab\\ncd\\x1b[2J'"), std::string::npos) << control.err;
    EXPECT_EQ(control.err.find('\x1b'), std::string::npos);

    // 5000 digits are no valid state, and the message has to cut them short with dots rather than
    // repeat them.
    const CliRun longWord = run({"--random", std::string(5000, '7')});
    EXPECT_EQ(longWord.status, 2);
    EXPECT_NE(longWord.err.find("...'"), std::string::npos) << longWord.err;
    EXPECT_LT(longWord.err.size(), 200u);
}
