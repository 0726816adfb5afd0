// mirevo-render, the core-only renderer the arm64 check runs, against `mirevo render --raw`:
// the same bytes for the same words, and bad input refused with nothing written.
#include <string>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "support/clitestfiles.h"

namespace {
using mirevo::test::quoted;


// An unreadable file and an empty one both give an empty array, so a comparison of two results
// needs a check that one of them is not empty.
QByteArray slurp(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class CoreRenderCli : public ::testing::Test {
protected:
    // Returns the exit status and drops standard output. Messages go to stderr.txt in the work
    // folder, which therefore counts among the files there at the end of BadInputChangesNothing.
    int run(const std::string& exe, const std::vector<std::string>& args) {
        std::string cmd =
            "env XDG_CONFIG_HOME=" + quoted(config.path().toStdString()) + " " + quoted(exe);
        for (const std::string& a : args) cmd += " " + quoted(a);
        cmd += " >/dev/null 2>" + quoted(path("stderr.txt")) + " </dev/null";
        const int raw = std::system(cmd.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string path(const char* name) { return (work.path() + "/" + name).toStdString(); }
    // Asks the full program for the code of a random state and trims the line break from it. A
    // failed command gives an empty string.
    std::string code(const char* state) {
        const std::string file = path("code.txt");
        const std::string cmd =
            quoted(MIREVO_EXE) + " code --random " + state + " >" + quoted(file);
        if (std::system(cmd.c_str()) != 0) return {};
        return slurp(file).trimmed().toStdString();
    }

    QTemporaryDir config, work;
};

TEST_F(CoreRenderCli, WritesTheBytesOfRenderRaw) {
    struct Case {
        std::vector<std::string> pattern;
        const char* size;
        bool grayscale;
    };
    // The patterns come as bytes, random states and a code, with both spellings of an option's
    // value. The sizes go from a single pixel to odd and very narrow shapes, and "33" gives one
    // number alone.
    const std::vector<Case> cases = {
        {{"--bytes", "17,3,80,60,9,2,40,180,0,40,230,0,5,1,0,0,0,2"}, "97x61", false},
        {{"--bytes", "255,255,255,255,255,255,255,255,255,255,255,255,255,255,255,255,255,255"},
         "7x3",
         false},
        {{"--bytes=50,7,128,64,20,5,0,127,5,60,90,2,6,2,0,200,100,1"}, "1x1", false},
        {{"--random", "7"}, "33", true},
        {{"--random=4294967295"}, "2x129", false},
        {{"--code", code("99")}, "101x67", false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.pattern;
        args.insert(args.end(), {"--size", c.size, "--raw"});
        if (c.grayscale) args.push_back("--grayscale");
        // Both programs get the same words. The full one also needs its command name in front and
        // takes -q.
        std::vector<std::string> mine = args, theirs = args;
        mine.insert(mine.end(), {"-o", path("core.raw")});
        theirs.insert(theirs.begin(), "render");
        theirs.insert(theirs.end(), {"-q", "-o", path("cli.raw")});
        ASSERT_EQ(run(MIREVO_RENDER_EXE, mine), 0) << c.pattern[0] << " " << c.size;
        ASSERT_EQ(run(MIREVO_EXE, theirs), 0) << c.pattern[0] << " " << c.size;
        const QByteArray core = slurp(path("core.raw"));
        // Without this, two files that could not be read would compare as equal.
        EXPECT_FALSE(core.isEmpty());
        // Compared inside EXPECT_TRUE so that a failure does not print two whole pictures.
        EXPECT_TRUE(core == slurp(path("cli.raw"))) << c.pattern[0] << " " << c.size;
    }
}

TEST_F(CoreRenderCli, BadInputChangesNothing) {
    // The output file exists beforehand with known contents, so a program that opened it for
    // writing before judging its arguments would be caught.
    const std::string kept = path("kept.raw");
    {
        // The inner scope closes the file, which puts the word on disk before the first run.
        QFile f(QString::fromStdString(kept));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("saved");
    }
    // The faults differ from row to row: too few numbers, a byte of 256, a zero width, two
    // patterns at once, a missing --raw or output, an unknown option.
    const std::vector<std::vector<std::string>> bad = {
        {"--bytes", "1,2,3", "--raw", "-o", kept},
        {"--bytes", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,256", "--raw", "-o", kept},
        {"--code", "not-a-code", "--raw", "-o", kept},
        {"--random", "-1", "--raw", "-o", kept},
        {"--random", "1", "--size", "0x5", "--raw", "-o", kept},
        {"--random", "1", "--random", "2", "--size", "3", "--raw", "-o", kept},
        {"--random", "1", "--bytes", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "--raw", "-o", kept},
        {"--random", "1", "-o", kept},  // no --raw
        {"--random", "1", "--raw"},     // no output
        {"--random", "1", "--raw", "--colour", "-o", kept},
    };
    for (const auto& args : bad) {
        // Bad words give 2. The folder given as output below gives 1, because there the words are
        // right and only the writing fails.
        EXPECT_EQ(run(MIREVO_RENDER_EXE, args), 2) << args[0] << " " << args[1];
        EXPECT_EQ(slurp(kept), QByteArray("saved"));
    }
    // A folder is no file to write: refused, and nothing is left beside it.
    EXPECT_EQ(run(MIREVO_RENDER_EXE,
                  {"--random", "1", "--size", "2", "--raw", "-o", work.path().toStdString()}),
              1);
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files).size(), 2);  // kept.raw, stderr.txt
}

}  // namespace
