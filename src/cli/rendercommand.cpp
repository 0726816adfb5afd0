// mirevo render [PATTERN] [--size WxH | --size N] [--grayscale] [--raw] -o FILE, or --batch.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QThreadPool>
#include <unistd.h>

#include "cli/clicommands.h"
#include "cli/commandmessages.h"
#include "cli/inputquote.h"
#include "cli/optionparser.h"
#include "cli/patternarguments.h"
#include "cli/progressmeter.h"
#include "cli/usagetexts.h"
#include "core/codes/patterncodes.h"
#include "core/document/patterndocument.h"
#include "core/prefs/preferences.h"
#include "core/render/bitmap.h"
#include "core/render/renderer.h"
#include "platform/output/bitmapimage.h"
#include "platform/output/imagefilewriter.h"
#include "platform/output/pngencoder.h"
#include "platform/output/safefilewriter.h"

namespace mirevo {

namespace {
// Renders of at least this many pixels show their progress on a terminal.
constexpr uint64_t kProgressPixels = 1000000;
constexpr int kMaxThreads = 1024;
// The render's share of the progress line; encoding and writing take the rest.
constexpr int kRenderPercent = 90;

// Stands for standard output in -o and for standard input in --batch. It is compared as a whole
// word, so a file really called "-" can still be reached as "./-".
const QString kStdio = QStringLiteral("-");

// Both wrappers hand back the exit status, so a caller can report and return in one statement.
// renderBatch drops the status of a bad line and counts a failure instead.
int usageError(const std::string& message) { return cli::usageError("render", message); }
int ioError(const std::string& message) { return cli::ioError("render", message); }
std::optional<uint64_t> parseSide(const std::string& s) { return cli::parseWholeNumber(s); }

// PNG files are rendered and encoded a band at a time, so they may be larger than one bitmap.
constexpr uint64_t kMaxBandedSide = 20000;
// A band's pixels: enough rows for every core to deflate strips at once, few enough that a
// 20000-pixel-wide picture needs little more memory than its file.
constexpr uint64_t kBandBytes = 16 * 1024 * 1024;

// For a size that passed parseSize's wider limit but turns out not to be for a banded PNG. That is
// known in renderPicture, after the format is settled, hence a message of its own.
std::string sizeRule(const std::string& text) {
    return "--size must be N or WxH with whole numbers 1.." + std::to_string(Bitmap::kMaxSide) +
           " (1.." + std::to_string(kMaxBandedSide) + " for PNG), got '" + cli::quotedInput(text) +
           "'";
}

// With --region only that part is held in memory, so the whole picture may be this large.
constexpr uint64_t kMaxRegionWholeSide = 100000;

struct PrintUnit {
    const char* suffix;
    double inches;
};
// No suffix is the tail of another, so their order does not matter. They match in lower case only:
// "20CM" is not seen as a length and goes on to parseSide.
const PrintUnit kPrintUnits[] = {{"in", 1.0}, {"cm", 1.0 / 2.54}, {"mm", 1.0 / 25.4}};

// A side in pixels, or a print length ("20cm", "8.5in", "210mm") at dotsPerInch.
std::optional<uint64_t> parseSizeSide(const std::string& s, int dotsPerInch) {
    // "20cm" at 300 dots per inch is 20 / 2.54 * 300 = 2362.2, rounded to 2362 pixels. A bare "cm"
    // has no number before it, so it is skipped here and left to parseSide.
    for (const PrintUnit& unit : kPrintUnits) {
        const size_t n = std::strlen(unit.suffix);
        if (s.size() <= n || s.compare(s.size() - n, n, unit.suffix) != 0) continue;
        const std::string number = s.substr(0, s.size() - n);
        // Lets through digits and at most one point, so strtod does not get to see a sign, an
        // exponent, a hexadecimal number, "inf" or "nan", all of which it would accept.
        if (number.size() > 12 || number.find_first_not_of("0123456789.") != std::string::npos ||
            std::count(number.begin(), number.end(), '.') > 1 || number == ".")
            return std::nullopt;
        const double pixels = std::round(std::strtod(number.c_str(), nullptr) * unit.inches *
                                         static_cast<double>(dotsPerInch));
        // The upper bound keeps the cast within range. A tiny length such as 0.001in rounds to 0
        // and passes here; parseSize then refuses it for being below 1.
        if (!(pixels >= 0.0) || pixels > 1e9) return std::nullopt;
        return static_cast<uint64_t>(pixels);
    }
    return parseSide(s);
}

// "N" or "WxH", each side 1..maxSide pixels or a print length.
std::optional<std::string> parseSize(const std::string& text, int dotsPerInch, uint64_t maxSide,
                                     uint64_t& width, uint64_t& height) {
    const std::string bad = "--size must be N or WxH with whole numbers 1.." +
                            std::to_string(maxSide) +
                            " or print lengths such as 20cmx20cm or 8inx8in (at --dpi), got '" +
                            cli::quotedInput(text) + "'";
    // No unit contains an x, so the first one is the separator: "20cmx10cm" splits into "20cm" and
    // "10cm". Without an x, substr takes the whole text and the height copies the width, so "512"
    // means 512x512.
    const size_t x = text.find_first_of("xX");
    const auto w = parseSizeSide(text.substr(0, x), dotsPerInch);
    const auto h = x == std::string::npos ? w : parseSizeSide(text.substr(x + 1), dotsPerInch);
    if (!w || !h) return bad;
    // The outputs are written after both sides have passed, so a refused size leaves width and
    // height untouched.
    if (*w < 1 || *w > maxSide || *h < 1 || *h > maxSide) return bad;
    width = *w;
    height = *h;
    return std::nullopt;
}

// A part of the picture in the whole picture's pixel coordinates, x and y being its first column
// and row. Unlike Renderer::Region it does not carry the whole picture's size.
struct Region {
    uint64_t x = 0, y = 0, width = 0, height = 0;
};

// "X,Y,W,H" inside the whole picture, W and H 1..10000.
std::optional<std::string> parseRegion(const std::string& text, uint64_t wholeWidth,
                                       uint64_t wholeHeight, Region& region) {
    std::vector<uint64_t> parts;
    size_t start = 0;
    // Stops at the first item that is not a whole number, so parts may hold fewer items than the
    // text has.
    for (;;) {
        const size_t comma = text.find(',', start);
        const auto v = parseSide(
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!v) break;
        parts.push_back(*v);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // Both counts are needed. "1,2,3,4,x" stops at the x with four good parts, and only its fourth
    // comma gives it away.
    if (parts.size() != 4 || std::count(text.begin(), text.end(), ',') != 3)
        return "--region must be X,Y,W,H in whole pixels, got '" + text + "'";
    region = {parts[0], parts[1], parts[2], parts[3]};
    if (region.width < 1 || region.height < 1 || region.width > Bitmap::kMaxSide ||
        region.height > Bitmap::kMaxSide)
        return "--region's W and H must be 1.." + std::to_string(Bitmap::kMaxSide) + ", got '" +
               text + "'";
    if (region.x + region.width > wholeWidth || region.y + region.height > wholeHeight)
        return "--region '" + text + "' reaches outside the " + std::to_string(wholeWidth) + "x" +
               std::to_string(wholeHeight) + " picture";
    return std::nullopt;
}

// low must not be negative: cast to uint64_t, -1 would become a huge number that refuses
// everything. high is an int, so a value that passes fits the return type.
std::optional<int> parseBounded(const std::string& text, int low, int high) {
    const auto n = parseSide(text);
    if (!n || *n < static_cast<uint64_t>(low) || *n > static_cast<uint64_t>(high))
        return std::nullopt;
    return static_cast<int>(*n);
}

std::optional<int> parseThreads(const std::string& text) {
    const auto n = parseSide(text);
    // 0 is refused, which leaves it free to mean "no count given" in RenderOptions::threads.
    if (!n || *n < 1 || *n > kMaxThreads) return std::nullopt;
    return static_cast<int>(*n);
}

// The flush makes a full disk or a closed pipe show up as a failed write here. Left to the exit of
// the process, the error would come after the status had been decided.
bool writeAll(std::FILE* to, const char* data, size_t size) {
    return std::fwrite(data, 1, size, to) == size && std::fflush(to) == 0;
}

using FileFormat = ImageFileWriter::FileFormat;

// Filled once by runRenderCommand and then passed by const reference, so the lines of a batch are
// rendered with the same options. The pattern is kept apart because it changes from line to line.
struct RenderOptions {
    uint64_t width = 0, height = 0;
    std::string sizeText;  // as given, for the message when it is too large for the output
    bool grayscale = false, raw = false, quiet = false;
    int threads = 0;
    std::optional<FileFormat> format;  // none: by the file's extension
    std::optional<Region> region;
    ImageEncodeOptions encoding{-1, ImageEncodeOptions::kDefaultDotsPerInch};
    // --animation-step: the picture is this step of the settings animation's loop.
    std::optional<int64_t> animationStep;
    int64_t animationSteps = PatternSettings::kAnimationLoopSteps;
};

bool writeToStdout(const char* data, size_t size) { return writeAll(stdout, data, size); }

// To the file (replaced atomically) or standard output, as the producer makes the bytes.
bool writeOut(const QString& path, const SafeFileWriter::Producer& produce) {
    // Standard output has no such replacement: bytes sent before a failure have already gone out,
    // so a reader may be left with a partial picture.
    if (path == kStdio) return produce(writeToStdout);
    return SafeFileWriter::writeFile(path, produce);
}

// Raw bytes go out a band at a time: the disk takes one band while the next renders, and the
// picture is never whole in memory. Each band is the same rows of the whole render.
constexpr uint64_t kRawBandBytes = uint64_t(4) << 20;

// Has three results: none when there is no memory for a band, false when writing failed, true when
// the region has been written. renderPicture words the first two differently.
std::optional<bool> writeRawBands(Renderer& driver, uint64_t pictureWidth, uint64_t pictureHeight,
                                  const Region& region, ProgressMeter& progress,
                                  const QString& path) {
    const uint64_t rowBytes = region.width * 4;
    // At 4 bytes per pixel a region 1000 wide has rows of 4000 bytes, so a band gets 4194304 /
    // 4000 = 1048 rows, or the region's height if that is less. The region must be at least 1x1: a
    // width of 0 would divide by zero and a height of 0 would put clamp's bounds the wrong way
    // round.
    const uint64_t bandRows = std::clamp<uint64_t>(kRawBandBytes / rowBytes, 1, region.height);
    Bitmap band(region.width, bandRows, Bitmap::Content::Unset);
    // Tested before writeOut is called, so no output is begun for a picture that cannot be
    // rendered.
    if (!band.data()) return std::nullopt;
    return writeOut(path, [&](const SafeFileWriter::Writer& write) {
        for (uint64_t y = 0; y < region.height; y += bandRows) {
            // The last band is usually shorter: 2500 rows in bands of 1048 go out as 1048, 1048
            // and 404.
            const uint64_t rows = std::min(bandRows, region.height - y);
            // The renderer counts rows in the whole picture, hence region.y + y, while the band's
            // memory is filled from its start again each time. The write below takes rows *
            // rowBytes in one piece, which relies on the bitmap's rows having no padding between
            // them.
            const Renderer::Region part{pictureWidth, pictureHeight, region.x,
                                        region.y + y, region.width,  rows};
            driver.renderRegion(band.data(), band.bytesPerRow(), part);
            if (!write(reinterpret_cast<const char*>(band.data()), rows * rowBytes)) return false;
            // Multiplied before dividing, since the integer quotient alone would be 0 until the
            // end. After 1048 of 2500 rows this gives 94320 / 2500 = 37.
            progress.show(static_cast<int>((y + rows) * kRenderPercent / region.height));
        }
        return true;
    });
}

// The format must be chosen by the same rule as in renderPicture and runRenderCommand, which have
// already decided from it how to render and whether the format can be written at all.
bool writePicture(const QImage& image, const QString& path, const ImageMetadata& metadata,
                  const RenderOptions& options) {
    // Without a name there is no extension to choose by: standard output gets PNG.
    const FileFormat format = options.format.value_or(
        path == kStdio ? FileFormat::PNG : ImageFileWriter::fileFormatForPath(path));
    return writeOut(path, [&](const SafeFileWriter::Writer& write) {
        return ImageFileWriter::writeImage(image, format, metadata, options.encoding, write);
    });
}

// The band memory of a banded PNG: two bands, one rendered while the other is deflated, each
// with one more row (each band after the first starts on the row above it).
struct PngBands {
    // Rows per band without the extra one, so the second band starts (rows + 1) rows into pixels.
    uint64_t rows = 0;
    std::unique_ptr<uint8_t[]> pixels;
};

// For 100 rows at a width of 1000 this takes 2 * 101 * 4000 = 808000 bytes. A failed allocation
// leaves pixels null instead of throwing, and the caller must test it. The memory is not cleared,
// as rendering fills a band before it is read.
PngBands pngBands(uint64_t width, uint64_t height, int threads) {
    PngBands bands;
    bands.rows = uint64_t(
        PngEncoder::bandRows(QSize(int(width), int(height)), qsizetype(kBandBytes), threads));
    bands.pixels.reset(new (std::nothrow) uint8_t[2 * (bands.rows + 1) * 4 * width]);
    return bands;
}

// The PNG file rendered a band of rows at a time and written as it is deflated: byte for byte
// the whole picture's encode, neither the bitmap nor the file ever whole in memory.
bool writeBandedPng(Renderer& driver, uint64_t width, uint64_t height, PngBands& bands,
                    const ImageMetadata& metadata, const ImageFileWriter::EncodeOptions& encoding,
                    ProgressMeter& progress, const SafeFileWriter::Writer& write) {
    const uint64_t rowBytes = 4 * width;
    int turn = 0;
    // done counts the rows of the current band, so the rows above the band are added. With 4000
    // rows, a band starting at 1000 and 500 rows done, the line shows 1500 * 90 / 4000 = 33.
    // Atomic because the callback may run on the renderer's worker threads.
    std::atomic<uint64_t> rowsBefore{0};
    // The callback refers to rowsBefore, a local. Once this function has returned, the driver must
    // not render again without being given another callback.
    driver.setProgressCallback([&](uint64_t done, uint64_t) {
        progress.show(static_cast<int>((rowsBefore.load() + done) * kRenderPercent / height));
    });
    return PngEncoder::writeBands(
        QSize(int(width), int(height)), int(bands.rows),
        [&](int y0, int y1) {
            // turn flips before it is used, so the bands land in the second half, the first, the
            // second and so on. The band handed out last thus stays intact while the next one is
            // rendered.
            uint8_t* band = bands.pixels.get() + (turn ^= 1) * (bands.rows + 1) * rowBytes;
            rowsBefore = uint64_t(y0);
            if (!driver.renderRegion(band, rowBytes,
                                     {width, height, 0, uint64_t(y0), width, uint64_t(y1 - y0)}))
                return QImage();
            // This QImage constructor wraps the memory without copying it, so bands must outlive
            // the whole writeBands call; renderPicture owns them for that reason.
            return QImage(band, int(width), y1 - y0, qsizetype(rowBytes),
                          QImage::Format_RGBA8888_Premultiplied);
        },
        [&](const QImage& picture) {
            return ImageFileWriter::slowEncodedImage(picture, ImageFileWriter::FileFormat::PNG,
                                                     metadata, encoding);
        },
        write, encoding.threads);
}

// Checks an output name before anything is rendered for it; a status when it cannot be used.
std::optional<int> checkOutput(const QString& path, const RenderOptions& options,
                               const std::string& where) {
    // A returned status means that the message has already been printed. Standard output has
    // neither a folder nor an extension to check.
    if (path == kStdio) return std::nullopt;
    const std::string name = path.toStdString();
    const QFileInfo info(path);
    if (info.isDir()) return ioError(where + "'" + name + "' is a folder");
    // Looks at the folder's existence and no further; a folder that refuses the file shows up
    // later, as a failed write.
    if (!info.absoluteDir().exists())
        return ioError(where + "cannot write '" + name + "': its folder does not exist");
    // The writer picks the format by the name; any other name would get PNG bytes under it.
    if (!options.raw && !options.format && !ImageFileWriter::fileFormatNamed(info.suffix()))
        return usageError(where + "'" + name +
                          "' must end in .png, .jpg, .jpeg, .webp, .tif or .tiff "
                          "(or use --format or --raw)");
    return std::nullopt;
}

int renderPicture(const PatternSettings& pattern, const RenderOptions& options, const QString& path,
                  const std::string& where) {
    PatternSettings settings = pattern;
    // The step is applied to the local copy, ahead of everything taken from it: the range notes,
    // the rendering, and the description and magic code in the metadata all belong to the animated
    // step, not to the pattern as given.
    if (options.animationStep)
        settings.animateAtStep(*options.animationStep, options.animationSteps);
    if (!options.quiet)
        for (const std::string& note : patternarguments::rangeNotes(settings))
            std::fprintf(stderr, "mirevo render: %snote: %s\n", where.c_str(), note.c_str());

    const FileFormat format = options.format.value_or(
        path == kStdio ? FileFormat::PNG : ImageFileWriter::fileFormatForPath(path));
    // A whole PNG goes out a band at a time; a region, raw bytes and other formats need the
    // bitmap whole, so they keep its size limit.
    const bool banded = !options.raw && !options.region && format == FileFormat::PNG;
    // A region is exempt because parseRegion has already held its sides to Bitmap::kMaxSide; the
    // whole picture around it may be larger.
    if (!banded && !options.region &&
        (options.width > Bitmap::kMaxSide || options.height > Bitmap::kMaxSide))
        return usageError(where + sizeRule(options.sizeText));
    // Without --region the whole picture serves as the region, so the raw and bitmap branches need
    // no second case.
    const Region region = options.region.value_or(Region{0, 0, options.width, options.height});
    const auto noMemory = [&] {
        return ioError(where + "not enough memory for a " + std::to_string(region.width) + "x" +
                       std::to_string(region.height) + " picture");
    };

    Renderer driver;
    driver.loadSettings(settings, options.grayscale);
    driver.setThreadCount(options.threads);

    // The size of the part being rendered counts, not that of the whole picture: a 1000x1000
    // region reaches the threshold exactly and shows progress, a 500x500 one of a huge picture
    // does not.
    ProgressMeter progress(
        "mirevo render: " + where,
        !options.quiet && isatty(STDERR_FILENO) && region.width * region.height >= kProgressPixels);
    ImageMetadata metadata;
    metadata.description = QString::fromStdString(PatternCodes::summary(settings));
    metadata.magicCode = QString::fromStdString(PatternCodes::encode(settings));

    bool written;
    if (banded) {
        // Allocated outside the producer, so that a lack of memory is reported as such and not as
        // a failed write.
        PngBands bands = pngBands(options.width, options.height, options.threads);
        if (!bands.pixels) return noMemory();
        written = writeOut(path, [&](const SafeFileWriter::Writer& write) {
            return writeBandedPng(driver, options.width, options.height, bands, metadata,
                                  options.encoding, progress, write);
        });
    } else if (options.raw) {
        const std::optional<bool> wrote =
            writeRawBands(driver, options.width, options.height, region, progress, path);
        if (!wrote) return noMemory();
        written = *wrote;
    } else {
        // Every row is rendered before anything is written: white first would only cost time.
        Bitmap bitmap(region.width, region.height, Bitmap::Content::Unset);
        if (!bitmap.data()) return noMemory();
        // A single render covers the whole region here, so done needs no offset, unlike in
        // writeBandedPng.
        driver.setProgressCallback([&progress](uint64_t done, uint64_t rows) {
            progress.show(static_cast<int>(done * kRenderPercent / rows));
        });
        driver.renderRegion(bitmap, options.width, options.height, region.x, region.y);
        // Over the bitmap's own rows: it outlives the write, so nothing is copied. The only
        // reference, so setting the resolution copies no pixels either.
        QImage picture = bitmapAsImage(bitmap);
        // An inch is 0.0254 metres, so 300 dots per inch become 11811 dots per metre.
        const int dpm = static_cast<int>(std::lround(options.encoding.dotsPerInch / 0.0254));
        picture.setDotsPerMeterX(dpm);
        picture.setDotsPerMeterY(dpm);
        written = writePicture(picture, path, metadata, options);
    }
    if (!written)
        return ioError(where + "cannot write '" +
                       (path == kStdio ? std::string("standard output") : path.toStdString()) +
                       "'");
    // The rendering callbacks stop at kRenderPercent, so 100 appears after the write has succeeded
    // and not before.
    progress.show(100);
    return 0;
}

// {n} is the line's number in the batch, while {stem} and {code} come from the line's pattern
// before any animation step is applied. Two equal lines get the same {stem} and {code}; {n} alone
// tells them apart. The template is taken by value, so the next line starts from the original
// text.
QString expandedTemplate(QString pattern, int line, const PatternSettings& settings) {
    pattern.replace(QLatin1String("{n}"), QString::number(line));
    pattern.replace(QLatin1String("{stem}"),
                    QString::fromStdString(PatternCodes::fileNameStem(settings)));
    pattern.replace(QLatin1String("{code}"),
                    QString::fromStdString(PatternCodes::encode(settings)));
    return pattern;
}

// Goes on after a bad line and returns 1 at the end if there was one, 0 if there was none. A
// source that cannot be read returns the input/output status instead.
int renderBatch(const QString& source, const QString& outputTemplate, const RenderOptions& options,
                PatternSettings& settings) {
    // Declared out here because in may point to it for the whole loop.
    std::ifstream file;
    std::istream* in = &std::cin;
    if (source != kStdio) {
        file.open(source.toStdString());
        if (!file) return ioError("cannot read '" + source.toStdString() + "'");
        in = &file;
    }
    int failures = 0;
    int number = 0;
    std::string line;
    while (std::getline(*in, line)) {
        ++number;
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (auto error = patternarguments::applyLine(line, settings)) {
            usageError(where + *error);
            ++failures;
            continue;
        }
        const QString path = expandedTemplate(outputTemplate, number, settings);
        // The order matters: a name that cannot be used is reported by checkOutput, and the ||
        // then keeps the picture from being rendered for nothing.
        if (checkOutput(path, options, where) || renderPicture(settings, options, path, where) != 0)
            ++failures;
    }
    // getline ends the loop on a read error just as at the end of the input; bad() tells the two
    // apart. Pictures of earlier lines have been written by then and stay.
    if (in->bad()) return ioError("cannot read '" + source.toStdString() + "'");
    return failures == 0 ? 0 : 1;
}
}  // namespace

// Checks the arguments in an order that matters, since later ones lean on earlier ones: --quality
// needs the format, --size needs --dpi for print lengths, and --region needs the whole size. The
// rendering starts after they have all passed, so a mistake in a late option does not cost a
// render.
int runRenderCommand(const QStringList& args, const Preferences& preferences) {
    OptionParser parser(QStringLiteral("render"), {{{"code"}, "MAGIC", true},
                                                   {{"bytes"}, "B0,...,B17", true},
                                                   {{"random"}, "STATE", true},
                                                   {{"randomize"}, "STATE"},
                                                   {{"lock"}, "NAME,..."},
                                                   {{"size"}, "WxH"},
                                                   {{"grayscale"}, {}},
                                                   {{"raw"}, {}},
                                                   {{"o", "output"}, "FILE"},
                                                   {{"batch"}, "FILE"},
                                                   {{"from-image"}, "FILE", true},
                                                   {{"format"}, "FORMAT"},
                                                   {{"quality"}, "N"},
                                                   {{"dpi"}, "N"},
                                                   {{"region"}, "X,Y,W,H"},
                                                   {{"threads"}, "N"},
                                                   {{"animation-step"}, "K"},
                                                   {{"animation-steps"}, "S"},
                                                   {{"q", "quiet"}, {}},
                                                   {{"h", "help"}, {}}});
    if (auto error = parser.parse(args)) return usageError(error->toStdString());
    // Answered before option values are looked at, so --help works next to a bad --size or a
    // missing -o.
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(*usagetexts::forCommand("render"), stdout);
        return 0;
    }

    RenderOptions options;
    // --grayscale forces it for this run only: the stored preference stays as it is.
    options.grayscale = parser.isSet(QStringLiteral("grayscale")) || preferences.useGrayScale();
    options.raw = parser.isSet(QStringLiteral("raw"));
    options.quiet = parser.isSet(QStringLiteral("quiet"));
    // --threads wins over MIREVO_THREADS, which is then not even checked. A variable that is set
    // but empty counts as not set. With neither, threads stays 0.
    if (parser.isSet(QStringLiteral("threads"))) {
        const std::string text = parser.value(QStringLiteral("threads")).toStdString();
        const auto n = parseThreads(text);
        if (!n)
            return usageError("--threads must be a whole number 1.." + std::to_string(kMaxThreads) +
                              ", got '" + cli::quotedInput(text) + "'");
        options.threads = *n;
    } else if (const char* env = std::getenv("MIREVO_THREADS"); env && *env) {
        const auto n = parseThreads(env);
        if (!n)
            return usageError("MIREVO_THREADS must be a whole number 1.." +
                              std::to_string(kMaxThreads) + ", got '" +
                              cli::quotedInput(std::string(env)) + "'");
        options.threads = *n;
    }
    options.encoding.threads = options.threads;
    // Qt converts large pictures for the other formats on its own pool.
    if (options.threads > 0) QThreadPool::globalInstance()->setMaxThreadCount(options.threads);

    if (parser.isSet(QStringLiteral("animation-step"))) {
        const std::string text = parser.value(QStringLiteral("animation-step")).toStdString();
        const auto k = parseSide(text);
        if (!k)
            return usageError("--animation-step must be a whole number, got '" +
                              cli::quotedInput(text) + "'");
        options.animationStep = int64_t(*k);
    }
    if (parser.isSet(QStringLiteral("animation-steps"))) {
        const std::string text = parser.value(QStringLiteral("animation-steps")).toStdString();
        const auto s = parseSide(text);
        if (!s)
            return usageError("--animation-steps must be a whole number, got '" +
                              cli::quotedInput(text) + "'");
        // Relies on the block above having run, as that is where animationStep gets its value.
        if (!options.animationStep) return usageError("--animation-steps needs --animation-step");
        options.animationSteps = int64_t(*s);
    }

    const bool batch = parser.isSet(QStringLiteral("batch"));
    PatternDocument model;
    // A reference into model, which must therefore live until the rendering is done. A single
    // picture gets its pattern here; a batch uses it as working space, overwritten by each good
    // line.
    PatternSettings& settings = model.settings();
    if (batch) {
        // Refused, not ignored: a batch does not call apply, so these options would silently have
        // no effect.
        for (const QString& n : parser.givenNames())
            if (patternarguments::isPatternOption(n.toStdString()) || n == "randomize" ||
                n == "lock")
                return usageError("--batch takes its patterns from its lines, not from --" +
                                  n.toStdString());
    } else if (auto error = patternarguments::apply(parser, settings)) {
        return usageError(*error);
    }

    const QString output = parser.value(QStringLiteral("output"));
    // Catches a missing -o and one given an empty value alike.
    if (output.isEmpty())
        return usageError(batch ? "no output template given (-o TEMPLATE)"
                                : "no output file given (-o FILE)");

    if (parser.isSet(QStringLiteral("format"))) {
        const QString name = parser.value(QStringLiteral("format"));
        options.format = ImageFileWriter::fileFormatNamed(name);
        if (!options.format)
            return usageError(
                "--format must be one of " +
                ImageFileWriter::formatNames().join(QLatin1String(", ")).toStdString() + ", got '" +
                name.toStdString() + "'");
        if (options.raw) return usageError("--raw writes bytes without a format: drop --format");
    }
    // In a batch the output is still the template here, so this goes by an ending such as that of
    // "{n}.png". renderPicture chooses again from each finished name.
    const FileFormat format = options.format.value_or(
        output == kStdio ? FileFormat::PNG : ImageFileWriter::fileFormatForPath(output));
    // Asked before rendering, so that a missing plugin does not show up after the work has been
    // done.
    if (!options.raw && !ImageFileWriter::canWrite(format))
        return ioError("this installation cannot write " +
                       ImageFileWriter::formatName(format).toStdString() +
                       " (Qt's image format plugins are missing)");
    if (parser.isSet(QStringLiteral("quality"))) {
        const std::string text = parser.value(QStringLiteral("quality")).toStdString();
        const auto n = parseBounded(text, 0, 100);
        if (!n) return usageError("--quality must be a whole number 0..100, got '" + text + "'");
        // raw is tested as well because format has a value even then, although no encoder will
        // run.
        if (options.raw || !ImageFileWriter::isLossy(format))
            return usageError("--quality is for the lossy formats (jpeg, webp)");
        options.encoding.quality = *n;
    }
    // Must come before --size: "8in" is 2400 pixels at 300 dots per inch but 1200 at 150.
    if (parser.isSet(QStringLiteral("dpi"))) {
        const std::string text = parser.value(QStringLiteral("dpi")).toStdString();
        const auto n = parseBounded(text, 1, ImageEncodeOptions::kMaxDotsPerInch);
        if (!n)
            return usageError("--dpi must be a whole number 1.." +
                              std::to_string(ImageEncodeOptions::kMaxDotsPerInch) + ", got '" +
                              text + "'");
        options.encoding.dotsPerInch = *n;
    }

    const bool hasRegion = parser.isSet(QStringLiteral("region"));
    if (parser.isSet(QStringLiteral("size"))) {
        options.sizeText = parser.value(QStringLiteral("size")).toStdString();
        // Without a region the limit is the one for banded PNG files. Other outputs have a lower
        // one, which renderPicture applies once it knows the format.
        if (auto error = parseSize(options.sizeText, options.encoding.dotsPerInch,
                                   hasRegion ? kMaxRegionWholeSide : kMaxBandedSide, options.width,
                                   options.height))
            return usageError(*error);
    } else {
        // The preference is a single number, so the default picture is square.
        options.width = options.height = static_cast<uint64_t>(preferences.imagePixelSize());
    }
    if (hasRegion) {
        Region region;
        if (auto error = parseRegion(parser.value(QStringLiteral("region")).toStdString(),
                                     options.width, options.height, region))
            return usageError(*error);
        options.region = region;
    }

    if (batch) {
        // The pictures of a batch would run into one another on a single stream.
        if (output == kStdio) return usageError("--batch writes files: -o - is for one picture");
        if (!output.contains(QLatin1String("{n}")) && !output.contains(QLatin1String("{stem}")) &&
            !output.contains(QLatin1String("{code}")))
            return usageError(
                "--batch needs {n}, {stem} or {code} in -o, or every line overwrites one file");
        return renderBatch(parser.value(QStringLiteral("batch")), output, options, settings);
    }
    // Done here for a single picture; a batch does it for each line, since the names differ.
    if (auto status = checkOutput(output, options, {})) return *status;
    return renderPicture(settings, options, output, {});
}

}  // namespace mirevo
