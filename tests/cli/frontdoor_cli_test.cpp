// Drives the real mirevo executable as on a server, with no display of any kind: help, version,
// refusals with suggestions, streams, batches and the --opt=value forms.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "buildinfo.h"
#include "support/clitestfiles.h"

namespace {
using mirevo::test::quoted;

using ::testing::HasSubstr;
using ::testing::Not;

// The help table below keeps a pointer into this string, so it has to outlive that table; at
// namespace scope it does.
const std::string kVersionLine = std::string("mirevo ") + mirevo::buildinfo::kVersion + "\n";
// 18 setting bytes within their ranges, which render without a note.
// BytesBeyondARangeRenderWithANote relies on that.
const std::string kBytes = "17,3,80,60,9,2,40,180,0,40,230,0,5,1,0,0,0,2";

// An unreadable file gives an empty string, so tests that compare two files first check that one
// of them has contents.
std::string slurp(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// Streams are kept as bytes in std::string, since standard output may hold a picture, zero bytes
// included.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// Both folders are new for each test. The three stream files of run() lie in work beside whatever
// the test writes there, and are overwritten by the next run, so a test has to use the returned
// copies.
class FrontDoorCli : public ::testing::Test {
protected:
    // env: extra NAME=VALUE words; input: what standard input holds.
    Outcome run(const std::vector<std::string>& args, const std::string& input = {},
                const std::string& env = {}) {
        const QString in = work.filePath("stdin.txt"), out = work.filePath("stdout.bin"),
                      err = work.filePath("stderr.txt");
        {
            // The block closes the file, and with that flushes it, before the shell opens it as
            // standard input. With no input given the file is empty and the command meets the end
            // at once.
            QFile f(in);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray::fromStdString(input));
        }
        // The display variables are removed for the child, so a run from a desktop session behaves
        // as on a server. env is put in unquoted so that the shell sees its NAME=VALUE words as
        // separate ones; a value with spaces would need quotes of its own.
        std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME=" +
                          quoted(config.path().toStdString()) + " " + env + " " +
                          quoted(MIREVO_EXE);
        for (const std::string& a : args) cmd += " " + quoted(a);
        cmd += " <" + quoted(in.toStdString()) + " >" + quoted(out.toStdString()) + " 2>" +
               quoted(err.toStdString());
        const int raw = std::system(cmd.c_str());
        // The status is -1 when the shell did not exit normally. The output files are read here,
        // after the command has ended.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
    }
    std::string path(const char* name) { return work.filePath(name).toStdString(); }
    // Hidden files are listed too, so a leftover helper file would show up in a comparison. The
    // names come sorted, and expected lists have to be in that order.
    QStringList files(const char* dir) {
        return QDir(work.filePath(dir)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir config, work;
};

TEST_F(FrontDoorCli, HelpAndVersionNeedNoDisplay) {
    struct Case {
        std::vector<std::string> args;
        const char* starts;
    };
    // Help wins over the other words: "render --code xyz --help" prints the usage without judging
    // the bad code.
    const Case cases[] = {
        {{"--help"}, "usage: mirevo [--continue FILE]\n"},
        {{"-h"}, "usage: mirevo [--continue FILE]\n"},
        {{"help"}, "usage: mirevo [--continue FILE]\n"},
        {{"--version"}, kVersionLine.c_str()},
        {{"render", "--help"}, "usage: mirevo render "},
        {{"render", "-h"}, "usage: mirevo render "},
        {{"help", "render"}, "usage: mirevo render "},
        {{"render", "--code", "xyz", "--help"}, "usage: mirevo render "},
        {{"code", "--help"}, "usage: mirevo code "},
        {{"help", "code"}, "usage: mirevo code "},
        {{"help", "help"}, "usage: mirevo help "},
        {{"help", "--help"}, "usage: mirevo help "},
    };
    std::string overview;
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        const std::string what = ::testing::PrintToString(c.args);
        EXPECT_EQ(r.status, 0) << what << r.err;
        EXPECT_EQ(r.err, "") << what;
        // rfind with position 0 can match at the very start alone, which makes it a prefix test.
        EXPECT_EQ(r.out.rfind(c.starts, 0), 0u) << what << r.out;
        // The first row's text is kept for the comparison after the loop.
        if (c.args == std::vector<std::string>{"--help"}) overview = r.out;
    }
    // One text for every way of asking.
    EXPECT_EQ(run({"-h"}).out, overview);
    EXPECT_EQ(run({"render", "--help"}).out, run({"help", "render"}).out);
}

TEST_F(FrontDoorCli, UnknownCommandsAndOptionsAreRefusedWithASuggestion) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // The table mixes misspelled commands and options, values given to options that take none,
    // values out of range and options that exclude each other. In the last two rows the batch is
    // refused because its name has no {n} to tell the pictures apart, and because --random names a
    // pattern while the list does too.
    const Case cases[] = {
        {{"rendr"}, "did you mean render?"},
        {{"cod", "--json"}, "did you mean code?"},
        {{"version"}, "did you mean --version?"},
        {{"help", "rendr"}, "did you mean render?"},
        {{"frobnicate"}, "unknown command 'frobnicate'"},
        {{"--frob"}, "unknown option '--frob'"},
        {{"--contineu", "x.json"}, "did you mean --continue?"},
        {{"render", "--sise", "8", "-o", "x.png"}, "did you mean --size?"},
        {{"render", "--grayscal", "-o", "x.png"}, "did you mean --grayscale?"},
        {{"code", "--jsn"}, "did you mean --json?"},
        {{"--versoin"}, "did you mean --version?"},
        {{"render", "--out", "x.png"}, "did you mean --output?"},
        {{"animate", "--fram", "3", "-o", "x.png"}, "did you mean --frames?"},
        {{"code", "--json=yes"}, "mirevo code: --json takes no value"},
        {{"render", "--raw=1", "-o", "x.rgba"}, "mirevo render: --raw takes no value"},
        {{"code", "--json", "stray"}, "stray"},
        {{"render", "--threads", "0", "-o", "x.png"}, "--threads"},
        {{"render", "--batch", "-", "-o", "same.png"}, "{n}"},
        {{"render", "--batch", "-", "--random", "3", "-o", "{n}.png"}, "--random"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        const std::string what = ::testing::PrintToString(c.args);
        EXPECT_EQ(r.status, 2) << what;
        EXPECT_EQ(r.out, "") << what;
        EXPECT_THAT(r.err, HasSubstr(c.mentions)) << what;
        // The first line break is the last character. An empty message would slip through, as both
        // sides would be npos, but the check above already fails on that.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
    // A thread count of 0 in the environment does no harm as long as --threads gives a good one.
    EXPECT_EQ(run({"render", "--threads", "2", "--size", "8", "-o", path("t.png")}, {},
                  "MIREVO_THREADS=0")
                  .status,
              0)
        << "--threads wins over the environment";
    // Without --threads the variable counts, and a value that is no number is bad usage that names
    // the variable.
    const Outcome env = run({"render", "-o", path("e.png")}, {}, "MIREVO_THREADS=many");
    EXPECT_EQ(env.status, 2);
    EXPECT_THAT(env.err, HasSubstr("MIREVO_THREADS"));
}

// One failure, one status and one prefix, whichever command meets it.
TEST_F(FrontDoorCli, TheSameFailureGetsTheSameStatusEverywhere) {
    // A path in the work folder where nothing is ever created.
    const std::string missing = path("missing.png");
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* line;
    };
    // Every row expects 1, because the words are right and a file or folder is the trouble; status
    // 2 is kept for the words themselves. The rows cover pictures and lists that cannot be read, a
    // folder where a file is needed, and an output whose folder is missing.
    const Case cases[] = {
        {{"code", "--from-image", missing}, 1, "mirevo code: --from-image: '"},
        {{"render", "--from-image", missing, "-o", path("x.png")},
         1,
         "mirevo render: --from-image"},
        {{"animate", "--from-image", missing, "-o", path("x.png")}, 1, "mirevo animate: --from-i"},
        {{"render", "--batch", missing, "-o", path("{n}.png")}, 1, "mirevo render: cannot read '"},
        {{"render", "--batch", work.path().toStdString(), "-o", path("{n}.png")}, 1, "a folder"},
        {{"render", "--size", "8", "-o", work.path().toStdString()}, 1, "mirevo render: '"},
        {{"animate", "--size", "8", "-o", work.path().toStdString()}, 1, "mirevo animate: '"},
        {{"render", "--size", "8", "-o", path("no/x.png")}, 1, "its folder does not exist"},
        {{"animate", "--size", "8", "-o", path("no/x.png")}, 1, "its folder does not exist"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        const std::string what = ::testing::PrintToString(c.args);
        EXPECT_EQ(r.status, c.status) << what << r.err;
        EXPECT_THAT(r.err, HasSubstr(c.line)) << what;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
    // A full standard output is told once, by the command that wrote to it.
    const std::string full = std::string(" >/dev/full 2>") + quoted(path("err.txt"));
    const std::string env = "XDG_CONFIG_HOME=" + quoted(config.path().toStdString()) + " ";
    // The command is run without run() here because standard output must go elsewhere. The words
    // stay unquoted so that the shell splits them.
    for (const char* args : {"code --random 2", "render --size 8 -o -"}) {
        const int raw = std::system((env + quoted(MIREVO_EXE) + " " + args + full).c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1) << args;
        const std::string err = slurp(work.filePath("err.txt"));
        EXPECT_EQ(err.find('\n'), err.size() - 1) << args << ": " << err;
        // The first four letters of the words, "code" or "rend", are enough to check which command
        // the message names.
        EXPECT_EQ(err.rfind(std::string("mirevo ") + std::string(args).substr(0, 4), 0), 0u) << err;
    }
}

// As gzip does: bytes meant for a file are not poured onto a terminal.
TEST_F(FrontDoorCli, PicturesAreNotWrittenToATerminal) {
    // script(1) runs the command on a terminal of its own and copies what it shows.
    const std::string env = "XDG_CONFIG_HOME=" + quoted(config.path().toStdString()) + " ";
    const std::string err = path("tty.txt");
    // The quoting has two levels: the inner one protects the program's path in the shell that
    // script starts, the outer one makes the whole command a single word for -c. With -e script
    // returns the command's own status, and /dev/null takes the transcript that it would otherwise
    // leave in a file.
    const auto onTerminal = [&](const std::string& args) {
        const int raw =
            std::system((env + "script -q -e -c " + quoted(quoted(MIREVO_EXE) + " " + args) +
                         " /dev/null >" + quoted(err) + " 2>&1")
                            .c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    for (const char* args : {"render --size 8 -o -", "render --size 8 --raw -o -"}) {
        EXPECT_EQ(onTerminal(args), 2) << args;
        const std::string shown = slurp(QString::fromStdString(err));
        EXPECT_THAT(shown, HasSubstr("will not write a picture to a terminal")) << shown;
        // These four bytes begin a PNG file, so finding none of them shows that no picture was
        // sent before the refusal.
        EXPECT_THAT(shown, Not(HasSubstr("\x89PNG")));
    }
    // Text is for terminals.
    EXPECT_EQ(onTerminal("code --random 3"), 0);
}

// Names are bytes: what is not UTF-8 is written and read as given, in every kind of file.
TEST_F(FrontDoorCli, NamesThatAreNotUtf8AreWrittenAndReadAsGiven) {
    // Joined as bytes: a QString would change them.
    const auto raw = [&](const char* name) { return work.path().toStdString() + "/" + name; };
    // The bytes 0xf8 to 0xff do not occur in UTF-8, so no decoding could carry these names through
    // unchanged. The folder has such a name as well, which tests the whole path and not just its
    // last part.
    const std::string dir = raw("d\xfd");
    ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
    const std::string code = run({"code", "--random", "6"}).out;
    for (const std::string& name :
         {raw("bad\xff.png"), raw("bad\xfe.jpg"), dir + "/x\xfc.tiff", dir + "/y\xfb.png"}) {
        // Two passes, since creating a file and replacing one may go different ways.
        for (int time : {1, 2}) {  // a new file, then one replaced
            const Outcome wrote = run({"render", "--random", "6", "--size", "8", "-o", name});
            ASSERT_EQ(wrote.status, 0) << name << " " << time << ": " << wrote.err;
        }
        struct stat info {};
        // stat takes the bytes as they are, so this finds the file under exactly the name that was
        // asked for.
        EXPECT_EQ(::stat(name.c_str(), &info), 0) << name;
        const Outcome read = run({"code", "--from-image", name});
        EXPECT_EQ(read.status, 0) << read.err;
        // The pattern read back from the picture prints the same code, line break included,
        // whether the file is PNG, JPEG or TIFF.
        EXPECT_EQ(read.out, code) << name;
        // The same picture also has to work as the source of a new rendering.
        const Outcome again =
            run({"render", "--from-image", name, "--size", "4", "-o", path("again.png")});
        EXPECT_EQ(again.status, 0) << again.err;
    }
    const Outcome animated =
        run({"animate", "--random", "6", "--size", "8", "--frames", "2", "-o", dir + "/a\xfa.png"});
    ASSERT_EQ(animated.status, 0) << animated.err;
    EXPECT_EQ(run({"code", "--from-image", dir + "/a\xfa.png"}).out, code);

    const std::string list = raw("list\xf9.txt");
    // The C library takes the name as bytes, where QFile would want a QString. The code already
    // ends in a line break, so the list is one complete line.
    if (FILE* f = std::fopen(list.c_str(), "w")) {
        std::fputs(code.c_str(), f);
        std::fclose(f);
    }
    // {n} becomes the line number, 1 here, and the odd byte after it has to come through the
    // template unchanged.
    const Outcome batch =
        run({"render", "--batch", list, "--size", "4", "-o", dir + "/{n}\xf8.png"});
    ASSERT_EQ(batch.status, 0) << batch.err;
    EXPECT_EQ(run({"code", "--from-image", dir + "/1\xf8.png"}).out, code);

    // Nothing but the files asked for: no helper names left in either folder.
    std::string listing;
    // The shell's ls reports the names as bytes, and -A includes those that begin with a dot,
    // where a helper file would be.
    for (const std::string& folder : {work.path().toStdString(), dir}) {
        const std::string line = "ls -A " + quoted(folder);
        FILE* ls = ::popen(line.c_str(), "r");
        char buffer[4096];
        while (ls && std::fgets(buffer, sizeof buffer, ls)) listing += buffer;
        if (ls) ::pclose(ls);
    }
    EXPECT_THAT(listing, Not(HasSubstr(".mirevo-"))) << listing;
    // These three bytes are U+FFFD in UTF-8, the character that decoders put in place of what they
    // cannot read.
    EXPECT_THAT(listing, Not(HasSubstr("\xef\xbf\xbd"))) << "a name was changed";
    // Qt cannot remove what it cannot name.
    std::system(("rm -rf " + quoted(work.path().toStdString()) + "/*").c_str());
}

TEST_F(FrontDoorCli, ReadingCommandsLeaveTheConfigFolderAlone) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"code"},
                                                 {"code", "--json", "--random", "4"},
                                                 {"help"},
                                                 {"help", "code"},
                                                 {"code", "--help"},
                                                 {"--version"}}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 0) << ::testing::PrintToString(args) << r.err;
        // The folder is shared by the runs of this loop, so once a command writes to it, the rows
        // after that one fail too. The first failure is the one to look at.
        EXPECT_TRUE(QDir(config.path()).isEmpty()) << ::testing::PrintToString(args);
    }
}

TEST_F(FrontDoorCli, PrintSizesAreTheSameForAnimateAndRender) {
    // 2cm at the default 100 dpi is 79 pixels, whichever command reads it.
    const Outcome still =
        run({"render", "--random", "3", "--size", "2cmx1in", "-o", path("s.png")});
    ASSERT_EQ(still.status, 0) << still.err;
    // 2 / 2.54 * 100 is 78.74, rounded to 79, and one inch is 100. Width and height carry
    // different units to show that each is read on its own.
    EXPECT_EQ(QImage(work.filePath("s.png")).size(), QSize(79, 100));
    const Outcome moving = run(
        {"animate", "--random", "3", "--size", "2cmx1in", "--frames", "2", "-o", path("m.png")});
    ASSERT_EQ(moving.status, 0) << moving.err;
    EXPECT_EQ(QImage(work.filePath("m.png")).size(), QSize(79, 100));
    // The second length is a bare unit without a number.
    const Outcome bad = run({"animate", "--size", "2xm", "-o", path("b.png")});
    EXPECT_EQ(bad.status, 2);
    EXPECT_THAT(bad.err, HasSubstr("print lengths"));
}

TEST_F(FrontDoorCli, RawOutputNotesWhatHasNoEffectOnce) {
    const Outcome one = run(
        {"render", "--random", "3", "--size", "8", "--raw", "--dpi", "300", "-o", path("r.png")});
    ASSERT_EQ(one.status, 0) << one.err;
    // The text is compared whole: both remarks, the one on --dpi and the one on the .png name,
    // have to share a single line.
    EXPECT_EQ(one.err,
              "mirevo render: note: --raw writes bare RGBA bytes: --dpi has no effect, "
              "and '" +
                  path("r.png") + "' gets no PNG picture, whatever its name\n");
    // 8 by 8 pixels at four bytes each make 256, with no header around them.
    EXPECT_EQ(slurp(work.filePath("r.png")).size(), 8u * 8 * 4);
    const std::string code = run({"code", "--random", "5"}).out;
    // Two lines of input and still one note. The name ends in .rgba, so the remark about PNG is
    // absent.
    const Outcome batch = run(
        {"render", "--batch", "-", "--size", "8", "--raw", "--dpi", "300", "-o", path("b{n}.rgba")},
        code + code);
    ASSERT_EQ(batch.status, 0) << batch.err;
    EXPECT_EQ(batch.err,
              "mirevo render: note: --raw writes bare RGBA bytes: --dpi has no effect\n");
    // With -q even a name ending in .png passes without a remark.
    EXPECT_EQ(
        run({"render", "--random", "3", "--size", "8", "--raw", "-q", "-o", path("q.png")}).err,
        "");
    // Nothing is out of place here, no --dpi and a fitting name, so there is nothing to note even
    // without -q.
    EXPECT_EQ(run({"render", "--random", "3", "--size", "8", "--raw", "-o", path("q.rgba")}).err,
              "");
}

TEST_F(FrontDoorCli, StandardOutputHoldsWhatTheFileWouldHold) {
    // The plain, raw and grayscale forms are each written once to a file and once to standard
    // output.
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{}, std::vector<std::string>{"--raw"},
          std::vector<std::string>{"--grayscale"}}) {
        std::vector<std::string> args = {"render", "--bytes", kBytes, "--size", "48x31"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<std::string> toFile = args, toStdout = args;
        // The test for an empty list has to come first, as extra[0] would be undefined without an
        // element. The raw form gets an .rgba name, because a .png one would draw a note.
        toFile.insert(toFile.end(),
                      {"-o", path(extra.empty() || extra[0] != "--raw" ? "f.png" : "f.rgba")});
        toStdout.insert(toStdout.end(), {"-o", "-"});
        const Outcome file = run(toFile);
        ASSERT_EQ(file.status, 0) << file.err;
        const Outcome piped = run(toStdout);
        ASSERT_EQ(piped.status, 0) << piped.err;
        // Standard error has to stay empty as well.
        EXPECT_EQ(piped.err, "");
        const std::string written = slurp(QString::fromStdString(toFile.back()));
        // Rules out two empty results passing as equal.
        ASSERT_FALSE(written.empty());
        EXPECT_TRUE(piped.out == written) << ::testing::PrintToString(extra);
    }
}

TEST_F(FrontDoorCli, CodeFromStandardInput) {
    const std::string code = run({"code", "--bytes", kBytes}).out;
    ASSERT_EQ(code.size(), 48u);
    EXPECT_EQ(run({"code", "--code", "-"}, code).out, code);
    // Spaces in front and a Windows line end are accepted around the code.
    EXPECT_EQ(run({"code", "--code", "-"}, "  " + code.substr(0, 47) + "\r\n").out, code);
    ASSERT_EQ(
        run({"render", "--code", "-", "--size", "20", "--raw", "-o", path("in.rgba")}, code).status,
        0);
    ASSERT_EQ(
        run({"render", "--bytes", kBytes, "--size", "20", "--raw", "-o", path("b.rgba")}).status,
        0);
    // A code from standard input and the bytes it stands for give the same pixels.
    EXPECT_EQ(slurp(work.filePath("in.rgba")), slurp(work.filePath("b.rgba")));
    // An empty input is bad usage, and the message tells where the code was expected.
    const Outcome none = run({"code", "--code", "-"}, "");
    EXPECT_EQ(none.status, 2);
    EXPECT_THAT(none.err, HasSubstr("standard input"));
}

TEST_F(FrontDoorCli, StandardInputLinesAreBounded) {
    const std::string code = run({"code", "--random", "5"}).out;
    // A line up to the bound is read (and refused for what it says); one byte more is refused
    // for its length, with or without an end of line.
    const std::string atBound(4096, 'a'), beyond(4097, 'a');
    EXPECT_THAT(run({"code", "--code", "-"}, atBound).err, HasSubstr("is not a magic code"));
    // The third input is a mebibyte of spaces. It has to be refused for its length and not trimmed
    // down to an empty line.
    for (const std::string& input : {beyond, beyond + "\n", std::string(1 << 20, ' ')}) {
        const Outcome r = run({"code", "--code", "-"}, input);
        EXPECT_EQ(r.status, 2);
        EXPECT_THAT(r.err, HasSubstr("longer than 4096 bytes"));
        const Outcome batch =
            run({"render", "--batch", "-", "--size", "4", "-o", path("{n}.png")}, code + input);
        EXPECT_EQ(batch.status, 2);
        EXPECT_THAT(batch.err, HasSubstr("line 2: longer than 4096 bytes"));
    }
    EXPECT_TRUE(QFile::exists(work.filePath("1.png"))) << "the lines before it are rendered";
    // Input that never ends a line ends the command all the same.
    for (const std::string& command :
         {std::string("code --code -"), "render --batch - -o " + quoted(path("{n}.png"))}) {
        // yes with its line breaks removed is an endless single line. timeout would end a command
        // that kept reading with status 124, so the 2 expected below shows that the command
        // stopped by itself. $? is the status of the last command of the pipe, the one under test.
        const std::string line = "yes | tr -d '\\n' | timeout 20 " + quoted(MIREVO_EXE) + " " +
                                 command + " 2>/dev/null; echo $? >" + quoted(path("status"));
        // The whole pipeline is one quoted word for sh -c, so the variable set in front of it
        // reaches the commands inside.
        std::system(
            ("XDG_CONFIG_HOME=" + quoted(config.path().toStdString()) + " sh -c " + quoted(line))
                .c_str());
        EXPECT_EQ(slurp(work.filePath("status")), "2\n") << command;
    }
}

TEST_F(FrontDoorCli, BatchRendersEveryGoodLineAndNamesTheBadOnes) {
    ASSERT_TRUE(QDir(work.path()).mkpath("out"));
    const std::string code = run({"code", "--random", "5"}).out;
    // Good lines, a blank one, a comment and two bad ones in turn, so that skipping, refusing and
    // counting are tested together.
    const std::string list = code +                   // line 1
                             "\n" +                   // 2: blank, skipped
                             "# a comment\n" +        // 3: skipped
                             "not-a-code\n" +         // 4: bad
                             kBytes + "\n" +          // 5
                             "1,2,3\n" +              // 6: bad
                             "  " + kBytes + "  \n";  // 7
    QFile f(work.filePath("list.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(list));
    f.close();

    const std::string tmpl = path("out") + "/{n}-{stem}.rgba";
    const Outcome fromFile =
        run({"render", "--batch", path("list.txt"), "--size", "16", "--raw", "-o", tmpl});
    // The good lines are rendered all the same; status 1 tells a script that not all went well.
    EXPECT_EQ(fromFile.status, 1) << "a failed line is a failed batch";
    EXPECT_THAT(fromFile.err, HasSubstr("line 4: "));
    EXPECT_THAT(fromFile.err, HasSubstr("line 6: "));
    // One message for each of the two bad lines; the blank line and the comment cause none.
    EXPECT_EQ(std::count(fromFile.err.begin(), fromFile.err.end(), '\n'), 2) << fromFile.err;
    const QStringList out = files("out");
    ASSERT_EQ(out.size(), 3) << out.join(' ').toStdString();
    // {n} counts the lines of the list, skipped and failed ones included, so the three pictures
    // are numbered 1, 5 and 7 rather than 1, 2 and 3.
    EXPECT_TRUE(out[0].startsWith("1-"));
    EXPECT_TRUE(out[1].startsWith("5-"));
    EXPECT_TRUE(out[2].startsWith("7-"));
    // Each picture is the one a single render makes.
    ASSERT_EQ(
        run({"render", "--bytes", kBytes, "--size", "16", "--raw", "-o", path("one.rgba")}).status,
        0);
    EXPECT_EQ(slurp(work.filePath("out/" + out[1])), slurp(work.filePath("one.rgba")));
    EXPECT_EQ(slurp(work.filePath("out/" + out[2])), slurp(work.filePath("one.rgba")));

    // The same list from standard input, every picture good, {code} in the name.
    ASSERT_TRUE(QDir(work.path()).mkpath("codes"));
    const Outcome fromStdin =
        run({"render", "--batch", "-", "--size", "8", "-o", path("codes") + "/{code}.png"},
            code + kBytes + "\n");
    EXPECT_EQ(fromStdin.status, 0) << fromStdin.err;
    // 47 characters are the code without its line break.
    const std::string second = run({"code", "--bytes", kBytes}).out.substr(0, 47);
    QStringList expected{QString::fromStdString(code.substr(0, 47) + ".png"),
                         QString::fromStdString(second + ".png")};
    // Which code sorts first depends on its letters, while files() returns sorted names.
    expected.sort();
    EXPECT_EQ(files("codes"), expected);
}

TEST_F(FrontDoorCli, EveryOptionTakesItsValueEitherWay) {
    // Each case is rendered twice, as spaced into one file and as joined into another, and the
    // pixels have to agree. env applies to the second run alone.
    struct Case {
        std::vector<std::string> spaced, joined;
        std::string env;
    };
    const std::string a = path("a.rgba"), b = path("b.rgba");
    // The first two cases compare the spellings of an option, the attached short form "-o" plus
    // name among them. The last two keep the pattern and change the number of threads, by option
    // and by environment, which must not change a pixel.
    const Case cases[] = {
        {{"--bytes", kBytes, "--size", "33x17", "--raw", "-o", a},
         {"--bytes=" + kBytes, "--size=33x17", "--raw", "--output=" + b},
         {}},
        {{"--random", "7", "--size", "21", "--raw", "--output", a},
         {"--random=7", "--size=21", "--raw", "-o" + b},
         {}},
        {{"--bytes", kBytes, "--size", "40", "--raw", "-o", a},
         {"--bytes", kBytes, "--size", "40", "--raw", "--threads=1", "-o", b},
         {}},
        {{"--bytes", kBytes, "--size", "40", "--raw", "-o", a},
         {"--bytes", kBytes, "--size", "40", "--raw", "--quiet", "-o", b},
         "MIREVO_THREADS=3"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> spaced = {"render"}, joined = {"render"};
        spaced.insert(spaced.end(), c.spaced.begin(), c.spaced.end());
        joined.insert(joined.end(), c.joined.begin(), c.joined.end());
        ASSERT_EQ(run(spaced).status, 0) << ::testing::PrintToString(spaced);
        const Outcome r = run(joined, {}, c.env);
        ASSERT_EQ(r.status, 0) << ::testing::PrintToString(joined) << r.err;
        const std::string first = slurp(QString::fromStdString(a));
        // The comparison below would also hold for two empty results.
        EXPECT_FALSE(first.empty());
        EXPECT_TRUE(first == slurp(QString::fromStdString(b))) << ::testing::PrintToString(joined);
    }
    // Compared as printed, since the code command writes text and needs no file.
    EXPECT_EQ(run({"code", "--random=7"}).out, run({"code", "--random", "7"}).out);
}

TEST_F(FrontDoorCli, BytesBeyondARangeRenderWithANote) {
    // Function bytes run from 0 to 63, so 70 lies beyond the range and yet fits in a byte.
    const std::string beyond = "70,3,80,60,9,2,40,180,0,40,230,0,5,1,0,0,0,2";  // 64 functions
    const Outcome code = run({"code", "--bytes", beyond});
    // Such a byte is no error: the code is printed in full, and the note goes to standard error,
    // where a script that reads the code will not trip over it.
    EXPECT_EQ(code.status, 0);
    EXPECT_EQ(code.out.size(), 48u);
    EXPECT_THAT(code.err, HasSubstr("Function"));
    EXPECT_THAT(code.err, HasSubstr("70"));
    // One byte out of range gives one line, which names the setting and the value.
    EXPECT_EQ(std::count(code.err.begin(), code.err.end(), '\n'), 1) << code.err;
    const Outcome render = run({"render", "--bytes", beyond, "--size", "8", "-o", path("n.png")});
    EXPECT_EQ(render.status, 0);
    EXPECT_THAT(render.err, HasSubstr("Function"));
    // The renderer's own log line stays; the note is what --quiet silences.
    EXPECT_THAT(run({"render", "--bytes", beyond, "--size", "8", "-q", "-o", path("n.png")}).err,
                ::testing::Not(HasSubstr("note")));
    EXPECT_EQ(run({"code", "--bytes", kBytes}).err, "") << "no note for bytes in range";

    // A whole record, 19 numbers beginning with the version, is refused: --bytes takes the 18
    // settings, and the message points to the version as the number too many.
    const Outcome record = run({"code", "--bytes", "16," + kBytes});
    EXPECT_EQ(record.status, 2);
    EXPECT_THAT(record.err, HasSubstr("version"));
}

TEST_F(FrontDoorCli, NoProgressWhenStandardErrorIsNoTerminal) {
    // Large enough to show progress on a terminal.
    const Outcome r =
        run({"render", "--bytes", kBytes, "--size", "1000x1001", "--raw", "-o", path("big.rgba")});
    EXPECT_EQ(r.status, 0);
    // Standard error is a file here, and control sequences or percentages would only litter it.
    // The .rgba name and the bytes in range leave no other reason for a message.
    EXPECT_EQ(r.err, "");
}
}  // namespace

namespace {
TEST_F(FrontDoorCli, CommandsLoadOnlyTheLibrariesTheyNeed) {
    // The dynamic loader's own account of what it loads (glibc prints it on standard error).
    const char* const widgets[] = {"libQt6Widgets", "libQt6Multimedia", "libQt6Pdf", "libQt6Svg",
                                   "libQt6Network"};
    const char* const pictures[] = {"libQt6Gui", "libexiv2", "libtbb", "mirevo-imaging"};
    // LD_DEBUG reaches the child through env. The loader then lists the libraries it looks for on
    // standard error, which run() collects.
    const Outcome code = run({"code", "--random", "7"}, {}, "LD_DEBUG=libs");
    ASSERT_EQ(code.status, 0);
    // The checks below look for names that are absent and would pass on an empty account, so a
    // library that must be there is looked for first.
    ASSERT_THAT(code.err, HasSubstr("libQt6Core")) << "no loader account to judge";
    for (const char* library : widgets) EXPECT_THAT(code.err, Not(HasSubstr(library)));
    for (const char* library : pictures) EXPECT_THAT(code.err, Not(HasSubstr(library)));

    // Rendering brings the picture libraries (and Qt's image plugins, Svg's among them), still
    // without the desktop's.
    const Outcome render =
        run({"render", "--random", "7", "--size", "8", "-o", path("p.png")}, {}, "LD_DEBUG=libs");
    ASSERT_EQ(render.status, 0);
    // The same names that must be missing above must be present here, which also shows that they
    // are spelled as the loader prints them.
    for (const char* library : pictures) EXPECT_THAT(render.err, HasSubstr(library));
    // A shorter list than widgets, since the image plugins may bring some of the others in.
    for (const char* library : {"libQt6Widgets", "libQt6Multimedia"})
        EXPECT_THAT(render.err, Not(HasSubstr(library)));
    // The same command as above needs the picture library once it has to read an image.
    const Outcome fromImage = run({"code", "--from-image", path("p.png")}, {}, "LD_DEBUG=libs");
    EXPECT_EQ(fromImage.status, 0);
    EXPECT_THAT(fromImage.err, HasSubstr("mirevo-imaging"));
}
}  // namespace

namespace {
TEST(FrontDoorAlone, MissingPictureLibraryIsNamedAndCodeStillWorks) {
    // The command copied away from everything that ships beside it.
    QTemporaryDir dir, config;
    const QString exe = dir.filePath("mirevo");
    // QFile::copy carries the permissions over, so the copy can be run.
    ASSERT_TRUE(QFile::copy(QStringLiteral(MIREVO_EXE), exe));
    const std::string env = "env XDG_CONFIG_HOME=" + quoted(config.path().toStdString()) + " ";
    const std::string out = dir.filePath("out.txt").toStdString();
    const std::string err = dir.filePath("err.txt").toStdString();
    // args is put in as it is and split by the shell, so paths inside it have to be quoted by the
    // caller.
    const auto status = [&](const std::string& args) {
        const int raw = std::system((env + quoted(exe.toStdString()) + " " + args + " >" +
                                     quoted(out) + " 2>" + quoted(err))
                                        .c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };

    // A missing library is a failure with a message and status 1. A program linked against it
    // directly would be stopped by the loader before it could say anything.
    EXPECT_EQ(
        status("render --random 7 --size 8 -o " + quoted(dir.filePath("p.png").toStdString())), 1);
    const std::string rendered = slurp(QString::fromStdString(err));
    EXPECT_EQ(rendered.rfind("mirevo render: cannot load the picture library ", 0), 0u) << rendered;
    EXPECT_EQ(rendered.find('\n'), rendered.size() - 1) << "one line: " << rendered;
    // A failed run leaves no picture behind, not even an empty one.
    EXPECT_FALSE(QFile::exists(dir.filePath("p.png")));

    // Printing a code needs no picture library, so this works in the bare folder.
    EXPECT_EQ(status("code --random 7"), 0);
    EXPECT_EQ(slurp(QString::fromStdString(out)).size(), 48u) << "a magic code and a newline";
    // The executable is no picture, but the message has to be about the library, without which no
    // file can be read as an image.
    EXPECT_EQ(status("code --from-image " + quoted(exe.toStdString())), 1);
    const std::string read = slurp(QString::fromStdString(err));
    EXPECT_EQ(read.rfind("mirevo code: cannot load the picture library ", 0), 0u) << read;
    EXPECT_EQ(read.find('\n'), read.size() - 1) << "one line: " << read;
}
}  // namespace
