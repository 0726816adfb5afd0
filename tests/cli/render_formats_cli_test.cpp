// Formats, print sizes and resolutions, the magic code pictures carry, and renders in tiles.
#include <cstdio>
#include <cstring>
#include <string>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "platform/output/exivmetadata.h"
#include "support/clitestfiles.h"

namespace {
using mirevo::test::slurp;

// Every render here starts from these eighteen values, so codes and pixels from separate runs can
// be compared.
const char* const kBytes = "17,3,80,60,9,2,40,180,0,40,230,0,5,1,0,0,0,2";

// The status stays -1 if the command could not be started or did not end by exiting.
struct CommandRun {
    int status = -1;
    std::string out;
};

// Runs the executable and collects its stdout, dropping stderr. The args text goes into the shell
// line as it is, so callers may pass several options in one string but must quote paths
// themselves.
CommandRun runMirevo(const QTemporaryDir& config, const std::string& args) {
    const std::string cmd = "env XDG_CONFIG_HOME='" + config.path().toStdString() + "' '" +
                            std::string(MIREVO_EXE) + "' " + args + " 2>/dev/null </dev/null";
    CommandRun run;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return run;
    // Reads until the command closes its output. Calling pclose earlier could break the pipe while
    // the command is still writing.
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) run.out.append(buf, n);
    // pclose waits for the command and returns a wait status, which has to be unpacked before it
    // can be compared with an exit code.
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// Only puts quotes around the path, so the path must not contain a single quote itself.
std::string quoted(const QString& path) { return "'" + path.toStdString() + "'"; }

// Brings each picture to one layout of four bytes a pixel. Two pictures can then be compared
// whatever format the reader chose, and rows can be copied between them.
QImage straight(const QString& path) {
    return QImage(path).convertToFormat(QImage::Format_RGBA8888_Premultiplied);
}
}  // namespace

TEST(RenderFormatsCli, FormatComesFromTheOptionOrTheExtension) {
    QTemporaryDir config, work;
    struct Case {
        const char* name;
        const char* extra;
        const char* qtFormat;
    };
    // The extension decides when no option is given, whatever its case, as "a.TIF" shows. With
    // --format the option wins, even against an extension that names another format, and both
    // "--format webp" and "--format=jpeg" are accepted.
    const Case cases[] = {
        {"a.png", "", "png"},
        {"a.jpg", "", "jpeg"},
        {"a.webp", "", "webp"},
        {"a.tiff", "", "tiff"},
        {"a.TIF", "", "tiff"},
        {"b.png", "--format webp", "webp"},
        {"c.pic", "--format=jpeg", "jpeg"},
        {"d.webp", "--format tiff --dpi 72", "tiff"},
    };
    for (const Case& c : cases) {
        const QString path = work.filePath(c.name);
        ASSERT_EQ(runMirevo(config, std::string("render --bytes ") + kBytes + " --size 24x20 " +
                                        c.extra + " -o " + quoted(path))
                      .status,
                  0)
            << c.name;
        QImageReader reader(path);
        // Makes the reader ignore the extension. b.png holds WebP here, so the name would mislead
        // it.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format().toStdString(), c.qtFormat) << c.name;
        EXPECT_EQ(reader.size(), QSize(24, 20)) << c.name;
    }
}

TEST(RenderFormatsCli, BadFormatQualityDpiSizeAndRegionAreUsageErrors) {
    QTemporaryDir config, work;
    const std::string out = " -o " + quoted(work.filePath("x.png"));
    // Each entry breaks one rule. Quality is refused for the PNG output, and 101 is too much for
    // JPEG. The region 40,0,20,10 ends at 40 + 20 = 60, outside a picture 50 wide; 0,0,0,10 has no
    // width, and 0,0,10 lacks its fourth number.
    for (const char* args :
         {"--format gif", "--quality 50", "--format jpeg --quality 101", "--dpi 0", "--dpi 3e2",
          "--dpi 65536", "--size 20cmx", "--size 20ftx20ft", "--size 20001", "--region 0,0,10",
          "--size 50 --region 40,0,20,10", "--size 50 --region 0,0,0,10", "--raw --format png"}) {
        EXPECT_EQ(runMirevo(config, std::string("render ") + args + out).status, 2) << args;
    }
    // All the commands above name the same output, so one look at the end covers them all.
    EXPECT_FALSE(QFile::exists(work.filePath("x.png")));
    EXPECT_EQ(runMirevo(config, "render -o " + quoted(work.filePath("x.gif"))).status, 2);
}

TEST(RenderFormatsCli, DpiIsWrittenAndPrintSizesUseIt) {
    QTemporaryDir config, work;
    struct Case {
        const char* name;
        const char* args;
        int dpi;
        QSize size;
    };
    // Lengths become pixels through the resolution: 1 cm at 254 dpi is 254 / 2.54 = 100 pixels,
    // 0.5 in at 300 dpi is 150, and 10 mm at 127 dpi is 50. The sides may mix units, as in
    // 0.5inx20, where 20 is plain pixels. The first case, without --dpi, expects 100.
    const Case cases[] = {
        {"d.png", "--size 30", 100, QSize(30, 30)},
        {"e.png", "--size 30 --dpi 300", 300, QSize(30, 30)},
        {"f.jpg", "--size 1cmx2cm --dpi 254", 254, QSize(100, 200)},
        {"g.tiff", "--size 0.5inx20 --dpi 300", 300, QSize(150, 20)},
        {"h.webp", "--size 10mm --dpi 127", 127, QSize(50, 50)},
    };
    for (const Case& c : cases) {
        const QString path = work.filePath(c.name);
        ASSERT_EQ(runMirevo(config, std::string("render --bytes ") + kBytes + " " + c.args +
                                        " -o " + quoted(path))
                      .status,
                  0)
            << c.name;
        // Reads the resolution from the embedded metadata first; the check further down reads the
        // picture format's own field, and the two must agree.
        const auto entries = mirevo::ExivMetadata::entriesOf(slurp(path));
        ASSERT_TRUE(entries.has_value()) << c.name;
        EXPECT_EQ(entries->dotsPerInch, c.dpi) << c.name;
        const QImage image(path);
        EXPECT_EQ(image.size(), c.size) << c.name;
        // WebP has no resolution field of its own: there the Exif entry is all.
        if (QString::fromLatin1(c.name).endsWith(QLatin1String(".webp"))) continue;
        // Qt holds whole dots per metre, so the way back needs rounding: 300 dpi is stored as
        // 11811, and 11811 * 0.0254 is 299.9994.
        EXPECT_EQ(qRound(image.dotsPerMeterX() * 0.0254), c.dpi) << c.name;
    }
}

TEST(RenderFormatsCli, EveryFormatGivesBackTheCodeItWasMadeWith) {
    QTemporaryDir config, work;
    // The code printed straight from the bytes is what each picture has to give back.
    const CommandRun code = runMirevo(config, std::string("code --bytes ") + kBytes);
    ASSERT_EQ(code.status, 0);
    for (const char* name : {"p.png", "p.jpg", "p.webp", "p.tiff"}) {
        const QString path = work.filePath(name);
        ASSERT_EQ(runMirevo(config, std::string("render --bytes ") + kBytes + " --size 16 -o " +
                                        quoted(path))
                      .status,
                  0)
            << name;
        const CommandRun back = runMirevo(config, "code --from-image " + quoted(path));
        EXPECT_EQ(back.status, 0) << name;
        EXPECT_EQ(back.out, code.out) << name;
        // The JSON form must not depend on the source either: picture or bytes, the output is the
        // same text.
        const CommandRun json = runMirevo(config, "code --json --from-image " + quoted(path));
        EXPECT_EQ(json.out, runMirevo(config, std::string("code --json --bytes ") + kBytes).out)
            << name;
    }
    // Re-rendered from its own picture, a pattern comes out the same.
    const QString again = work.filePath("again.png");
    ASSERT_EQ(runMirevo(config, "render --size 16 --from-image " + quoted(work.filePath("p.png")) +
                                    " -o " + quoted(again))
                  .status,
              0);
    EXPECT_EQ(straight(again), straight(work.filePath("p.png")));
    // The PNG text entry holds the code alone, while the command ends its output with a line
    // break; hence the added "\n".
    EXPECT_EQ(QImage(again).text(QStringLiteral("MagicCode")).toStdString() + "\n", code.out);
}

TEST(RenderFormatsCli, PicturesWithoutACodeAndOtherFilesAreRefused) {
    QTemporaryDir config, work;
    const QString plain = work.filePath("plain.png");
    // A valid picture, but one saved by Qt without a code, so reading it succeeds and only the
    // search for the code fails.
    QImage(8, 8, QImage::Format_RGB32).save(plain);
    const QString text = work.filePath("notes.png");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture\n");
    f.close();
    // Bad input is a usage error; a file that cannot be read is an I/O failure, as for --batch.
    const std::pair<QString, int> cases[] = {
        {plain, 2}, {text, 2}, {work.filePath("missing.png"), 1}};
    for (const auto& [path, status] : cases) {
        const CommandRun run = runMirevo(config, "code --from-image " + quoted(path));
        EXPECT_EQ(run.status, status) << path.toStdString();
        // A refused file leaves stdout empty, so a script that captures it can't mistake an error
        // for a code.
        EXPECT_TRUE(run.out.empty()) << path.toStdString();
        const CommandRun batch = runMirevo(
            config, "render --batch " + quoted(path) + " -o " + quoted(work.filePath("{n}.png")));
        // The batch status is compared for the missing file alone; for the other two files nothing
        // is asserted about it.
        if (status == 1) {
            EXPECT_EQ(batch.status, 1);
        }
    }
}

TEST(RenderFormatsCli, TilesJoinedEqualTheWholePicture) {
    QTemporaryDir config, work;
    struct Case {
        int width, height, columns, rows;
    };
    // Odd sizes leave tiles of unequal sides; one row or column of tiles too.
    for (const Case& c :
         {Case{37, 23, 3, 2}, Case{64, 64, 4, 4}, Case{15, 40, 1, 3}, Case{1, 9, 1, 2}}) {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        const QString whole = work.filePath("whole.png");
        ASSERT_EQ(runMirevo(config, std::string("render --bytes ") + kBytes + " --size " + size +
                                        " -o " + quoted(whole))
                      .status,
                  0);
        const QImage expected = straight(whole);
        QImage joined(c.width, c.height, QImage::Format_RGBA8888_Premultiplied);
        // A new QImage has undefined contents; the fill gives any pixel that no tile covers a
        // known value.
        joined.fill(Qt::transparent);
        for (int row = 0; row < c.rows; ++row) {
            for (int column = 0; column < c.columns; ++column) {
                // Both edges come from the same formula, so each tile starts where the one before
                // ends, without gap or overlap. A width of 37 in 3 columns is cut at 0, 12, 24 and
                // 37, giving tiles 12, 12 and 13 wide.
                const int x0 = c.width * column / c.columns,
                          x1 = c.width * (column + 1) / c.columns;
                const int y0 = c.height * row / c.rows, y1 = c.height * (row + 1) / c.rows;
                const QString tile = work.filePath("tile.png");
                const std::string region = std::to_string(x0) + "," + std::to_string(y0) + "," +
                                           std::to_string(x1 - x0) + "," + std::to_string(y1 - y0);
                // --size remains the size of the whole picture; --region picks the part to write,
                // given as x, y, width and height.
                ASSERT_EQ(
                    runMirevo(config, std::string("render --bytes ") + kBytes + " --size " + size +
                                          " --region " + region + " -o " + quoted(tile))
                        .status,
                    0)
                    << size << " " << region;
                const QImage part = straight(tile);
                // Has to stop the test on a mismatch: the copy below trusts these sizes, and a
                // larger tile would be written past the end of a row or of the picture.
                ASSERT_EQ(part.size(), QSize(x1 - x0, y1 - y0));
                // Copies row by row, since the two pictures have rows of different lengths. The
                // offset is 4 * x0 because a pixel takes four bytes.
                for (int y = 0; y < part.height(); ++y)
                    std::memcpy(joined.scanLine(y0 + y) + 4 * x0, part.constScanLine(y),
                                size_t(4 * part.width()));
            }
        }
        EXPECT_EQ(joined, expected) << size;
    }
    // A tile of a picture larger than one render may be: only the tile is held in memory.
    const QString far = work.filePath("far.png");
    // The region ends exactly at the right edge, 99990 + 10 = 100000. Without a region, a size of
    // 20001 is already refused.
    ASSERT_EQ(runMirevo(config, std::string("render --bytes ") + kBytes +
                                    " --size 100000 --region 99990,50000,10,4 -o " + quoted(far))
                  .status,
              0);
    EXPECT_EQ(QImage(far).size(), QSize(10, 4));
}
