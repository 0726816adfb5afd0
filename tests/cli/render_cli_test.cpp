// Drives the real mirevo executable: mirevo render [PATTERN] [--size ...] [--grayscale] [--raw] -o
// FILE.
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/model/patterncatalogue.h"
#include "core/model/patternsettings.h"
#include "core/render/bitmap.h"
#include "core/render/renderer.h"
#include "support/clitestfiles.h"

using namespace mirevo;

namespace {
using mirevo::test::quoted;
using mirevo::test::slurp;

// One number per setting, eighteen in all. coreRender and the executable's --bytes option both get
// this same text, so a difference in the pixels can't come from the input.
const std::string kBytes = "17,3,80,60,9,2,40,180,0,40,230,0,5,1,0,0,0,2";

// Works out the expected pixels inside the test process with the core library alone. The tests
// compare the executable's raw output with it byte by byte, so option parsing and file writing
// must leave the picture untouched.
std::vector<uint8_t> coreRender(const std::string& byteList, uint64_t w, uint64_t h) {
    PatternSettings settings(std::make_shared<PatternCatalogue>());
    size_t start = 0;
    for (int i = 0; i < PatternSettings::kNumSettings; ++i) {
        const size_t comma = byteList.find(',', start);
        // The cast keeps the low eight bits, so the numbers in the list must stay within 0 to 255.
        settings.setting(i)->setByteValue(
            uint8_t(std::stoi(byteList.substr(start, comma - start))));
        // At the last number find gives npos: substr then takes the rest of the text, and npos + 1
        // wraps to 0. That is harmless only because the loop ends there. A list shorter than
        // kNumSettings would be read again from its first number without any error.
        start = comma + 1;
    }
    Renderer driver;
    driver.loadSettings(settings, false);
    Bitmap bitmap(w, h);
    driver.render(bitmap);
    // Copied out because the bitmap, and the memory data() points to, ends with this function.
    return std::vector<uint8_t>(bitmap.data(), bitmap.data() + bitmap.byteCount());
}

// Brings file contents to the type coreRender returns, so that EXPECT_EQ can compare the two
// directly.
std::vector<uint8_t> asVector(const QByteArray& a) {
    return std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(a.constData()),
                                reinterpret_cast<const uint8_t*>(a.constData()) + a.size());
}

// Runs the executable through the shell with a fresh configuration folder for each test, so
// neither the user's own preferences nor an earlier test can change a result. Pictures go to the
// "out" folder below work, which tests list afterwards to see exactly what was created.
class RenderCli : public ::testing::Test {
protected:
    struct Run {
        // Stays -1 for a command that did not end by exiting, which matches no status a test
        // expects.
        int status = -1;
        std::string err;
    };
    // Quotes each argument on its own, because std::system hands the line to a shell: spaces and
    // quotes in a path reach the program as they are. The result holds the exit status and all
    // that was written to stderr.
    Run run(const std::vector<std::string>& args) {
        std::string cmd = "env XDG_CONFIG_HOME=" + quoted(config.path().toStdString()) + " " +
                          quoted(MIREVO_EXE) + " render";
        for (const std::string& a : args) cmd += " " + quoted(a);
        const QString err = work.path() + "/stderr.txt";
        // stderr.txt lies beside the "out" folder, not in it, so that outputs() never counts it.
        // With stdin from /dev/null, a command that reads input meets its end at once instead of
        // waiting.
        cmd += " >/dev/null 2>" + quoted(err.toStdString()) + " </dev/null";
        const int raw = std::system(cmd.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(err).toStdString()};
    }
    std::string out(const char* name) { return (work.path() + "/out/" + name).toStdString(); }
    // Hidden files are listed too, so a temporary file left behind under a dotted name would show
    // up. QDir sorts by name by default, which lets tests compare with a list in a fixed order.
    QStringList outputs() {
        return QDir(work.path() + "/out").entryList(QDir::Files | QDir::Hidden);
    }
    void SetUp() override { ASSERT_TRUE(QDir(work.path()).mkpath("out")); }

    QTemporaryDir config, work;
};

TEST_F(RenderCli, RawOutputIsTheCoreRender) {
    // Unequal, odd sides would expose swapped width and height or padding at the end of a row.
    const Run r = run({"--bytes", kBytes, "--size", "97x61", "--raw", "-o", out("p.rgba")});
    ASSERT_EQ(r.status, 0) << r.err;
    const QByteArray raw = slurp(QString::fromStdString(out("p.rgba")));
    // Four bytes a pixel and no header: 97 * 61 * 4 = 23668.
    ASSERT_EQ(raw.size(), 97 * 61 * 4);
    EXPECT_EQ(asVector(raw), coreRender(kBytes, 97, 61));
    EXPECT_EQ(outputs(), QStringList{"p.rgba"});

    // A single number stands for both sides, so "40" must equal a core render of 40 by 40.
    ASSERT_EQ(run({"--bytes", kBytes, "--size", "40", "--raw", "-o", out("sq.rgba")}).status, 0);
    EXPECT_EQ(asVector(slurp(QString::fromStdString(out("sq.rgba")))), coreRender(kBytes, 40, 40));
}

TEST_F(RenderCli, PictureFilesByExtension) {
    ASSERT_EQ(run({"--random", "7", "-o", out("r.png")}).status, 0);
    const QImage png(QString::fromStdString(out("r.png")));
    EXPECT_EQ(png.size(), QSize(600, 600));  // the export size preference
    QSet<QRgb> colours;                      // a pattern, not a blank picture
    // Every seventh pixel both ways gives 86 * 86 = 7396 samples, plenty to find more than 20
    // colours without visiting all 360000 pixels.
    for (int y = 0; y < 600; y += 7)
        for (int x = 0; x < 600; x += 7) colours.insert(png.pixel(x, y));
    EXPECT_GT(colours.size(), 20);

    // The upper-case extension has to select JPEG as well; the first two bytes, FF D8, prove it
    // from the content and not from the name.
    ASSERT_EQ(run({"--bytes", kBytes, "--size", "64x32", "-o", out("b.JPG")}).status, 0);
    const QByteArray jpeg = slurp(QString::fromStdString(out("b.JPG")));
    ASSERT_GE(jpeg.size(), 3);
    EXPECT_EQ(uint8_t(jpeg[0]), 0xFF);
    EXPECT_EQ(uint8_t(jpeg[1]), 0xD8);
    EXPECT_EQ(QImage::fromData(jpeg).size(), QSize(64, 32));
}

TEST_F(RenderCli, GrayscaleIsForThisRenderOnly) {
    ASSERT_EQ(run({"--bytes", kBytes, "--size", "16", "--grayscale", "--raw", "-o", out("g.rgba")})
                  .status,
              0);
    const QByteArray grey = slurp(QString::fromStdString(out("g.rgba")));
    ASSERT_EQ(grey.size(), 16 * 16 * 4);
    // Steps over whole pixels and compares red with green and blue; the fourth byte is left out.
    for (int i = 0; i < grey.size(); i += 4) {
        ASSERT_EQ(grey[i], grey[i + 1]);
        ASSERT_EQ(grey[i], grey[i + 2]);
    }
    // Runs with the same configuration folder as the grey render. Had --grayscale been stored as a
    // preference, this picture would come out grey and differ from the core render.
    ASSERT_EQ(run({"--bytes", kBytes, "--size", "16", "--raw", "-o", out("c.rgba")}).status, 0);
    EXPECT_EQ(asVector(slurp(QString::fromStdString(out("c.rgba")))), coreRender(kBytes, 16, 16));
}

TEST_F(RenderCli, BadArgumentsAreRefusedAndWriteNothing) {
    struct Case {
        std::vector<std::string> args;
        // Text the error message must contain, so that the user learns which argument was refused.
        const char* mentions;
    };
    const std::string o = out("x.png");
    // Sizes are tried just past a limit: 20001 for PNG, but 10001 for raw and JPEG output. In the
    // row where "-o" directly follows "--size", the message has to name --size, the option left
    // without a proper value.
    const Case cases[] = {
        {{"--size", "0", "-o", o}, "--size"},
        {{"--size", "20001", "-o", o}, "--size"},
        {{"--size", "10001", "--raw", "-o", o}, "--size"},
        {{"--size", "10001x8", "-o", out("x.jpg")}, "--size"},
        {{"--size", "5x0", "-o", o}, "--size"},
        {{"--size", "5x20001", "-o", o}, "--size"},
        {{"--size", "12x", "-o", o}, "--size"},
        {{"--size", "-3", "-o", o}, "--size"},
        {{"--size", "99999999999999999999", "-o", o}, "--size"},
        {{"--size", "abc", "-o", o}, "--size"},
        {{"--size", "-o", o}, "--size"},
        {{"--size", "10", "--size", "12", "-o", o}, "twice"},
        {{"--size", "10"}, "-o"},
        {{"--size", "10", "-o", o, "--frob"}, "--frob"},
        {{"--bytes", "1,2,3", "-o", o}, "--bytes"},
        {{"-o", o, "stray"}, "stray"},
        {{"--size", "8", "-o", out("x.gif")}, "x.gif"},
        {{"--size", "8", "-o", out("noext")}, "noext"},
    };
    for (const Case& c : cases) {
        const Run r = run(c.args);
        // Status 2 stands for a usage error; failures to write give 1, as the next test expects.
        EXPECT_EQ(r.status, 2) << c.mentions;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        // The first line break must also be the last character. With an empty message both sides
        // would be npos and agree, so it is the check above that catches silence.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
    EXPECT_TRUE(outputs().isEmpty()) << outputs().join(",").toStdString();
}

TEST_F(RenderCli, UnwritableDestinationsFailWithStatusOne) {
    // The folder "missing" does not exist and must not be created on the way; the message has to
    // name it.
    const Run noFolder = run({"--size", "8", "-o", (work.path() + "/missing/x.png").toStdString()});
    EXPECT_EQ(noFolder.status, 1);
    EXPECT_NE(noFolder.err.find("missing"), std::string::npos) << noFolder.err;

    // Here the destination is itself a folder. Encoded and raw output are both tried, here and
    // below.
    EXPECT_EQ(run({"--size", "8", "-o", (work.path() + "/out").toStdString()}).status, 1);
    EXPECT_EQ(run({"--size", "8", "--raw", "-o", (work.path() + "/out").toStdString()}).status, 1);

    // A file in the way of the folder: nothing can be created there, and nothing is left behind.
    QFile blocker(work.path() + "/out/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(run({"--size", "8", "--raw", "-o", out("file/x.rgba")}).status, 1);
    EXPECT_EQ(run({"--size", "8", "-o", out("file/x.png")}).status, 1);
    EXPECT_EQ(outputs(), QStringList{"file"});
}

TEST_F(RenderCli, OneThreadRendersAndEncodesWithoutStartingAny) {
    // Threads started, counted by a preloaded pthread_create; sanitizer runtimes must then
    // accept not coming first.
    const QString countFile = work.path() + "/threads.txt";
    // Like run, but with the counting library preloaded. LD_PRELOAD is given to env, so it takes
    // effect for the executable and not for the shell. The env parameter is inserted unquoted, so
    // it may be empty or a NAME=value pair.
    const auto threadsStarted = [&](const std::string& env, const std::vector<std::string>& args) {
        // Without this, a run that writes no count would return the number left by the run before.
        QFile::remove(countFile);
        std::string cmd = "env ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD=" +
                          quoted(MIREVO_THREAD_COUNTER) +
                          " MIREVO_TEST_THREAD_COUNT=" + quoted(countFile.toStdString()) +
                          " XDG_CONFIG_HOME=" + quoted(config.path().toStdString()) + " " + env +
                          " " + quoted(MIREVO_EXE) + " render";
        for (const std::string& a : args) cmd += " " + quoted(a);
        cmd += " >/dev/null 2>/dev/null </dev/null";
        const int raw = std::system(cmd.c_str());
        // EXPECT and not ASSERT, since ASSERT returns without a value and this lambda returns an
        // int.
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
        const QByteArray count = slurp(countFile).trimmed();
        // -1 for a missing count keeps a preload that did not work from passing as "no threads".
        return count.isEmpty() ? -1 : count.toInt();
    };
    struct Case {
        const char* env;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        // Two bands: rendering and deflating take turns on the one thread.
        {"", {"--threads", "1", "--size", "2400x2000", "-o", out("banded.png")}},
        {"", {"--threads", "1", "--size", "1200", "--region", "0,0,1200,1100", "-o", out("r.png")}},
        {"MIREVO_THREADS=1", {"--size", "1200", "--raw", "-o", out("raw.rgba")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), {"--bytes", kBytes});
        EXPECT_EQ(threadsStarted(c.env, args), 0);
    }
    // The same file as on every core, which does start threads (so the count is real).
    EXPECT_GT(threadsStarted("", {"--bytes", kBytes, "--size", "2400x2000", "-o", out("all.png")}),
              0);
    // Compares the files byte for byte: the number of threads may change the speed but not the
    // output. banded.png comes from the first case above, so the loop has to run first.
    EXPECT_EQ(slurp(QString::fromStdString(out("banded.png"))),
              slurp(QString::fromStdString(out("all.png"))));
}
}  // namespace

// A picture with a second name is rewritten where it is, so both names show the new one, and
// the command says so once.
TEST_F(RenderCli, AHardLinkedPictureIsWrittenInPlaceWithANote) {
    ASSERT_EQ(run({"--random", "3", "--size", "16", "-o", out("a.png")}).status, 0);
    // Gives the same file a second name. Writing a new file and renaming it over a.png would leave
    // b.png with the old picture.
    ASSERT_EQ(::link(out("a.png").c_str(), out("b.png").c_str()), 0);
    const Run r = run({"--random", "4", "--size", "16", "-o", out("a.png")});
    ASSERT_EQ(r.status, 0) << r.err;
    // The writer's own words, whole.
    EXPECT_EQ(r.err, "mirevo render: note: '" + out("a.png") +
                         "' has other hard links; it was written in place\n");
    // The word struct is needed because stat is also the name of a function; the braces set both
    // results to zero.
    struct stat a {
    }, b{};
    ASSERT_EQ(::stat(out("a.png").c_str(), &a), 0);
    ASSERT_EQ(::stat(out("b.png").c_str(), &b), 0);
    // The same inode and still two links: a.png was neither replaced nor cut loose from b.png.
    EXPECT_EQ(a.st_ino, b.st_ino);
    EXPECT_EQ(a.st_nlink, 2u);
    // A new file with the same seed shows what the rewritten picture has to contain, down to the
    // byte.
    ASSERT_EQ(run({"--random", "4", "--size", "16", "-o", out("c.png")}).status, 0);
    EXPECT_EQ(slurp(QString::fromStdString(out("b.png"))),
              slurp(QString::fromStdString(out("c.png"))));
    EXPECT_EQ(outputs(), (QStringList{"a.png", "b.png", "c.png"}));

    // a.png still has its second name, so the note would be due again; -q has to silence it.
    EXPECT_EQ(run({"--random", "4", "--size", "16", "-q", "-o", out("a.png")}).err, "");
}
