// mirevo render [PATTERN] [--size WxH | --size N] [--grayscale] [--raw] -o FILE, or --batch.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <new>
#include <optional>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QThreadPool>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/clicommands.h"
#include "cli/commandmessages.h"
#include "cli/inputquote.h"
#include "cli/linereader.h"
#include "cli/nativename.h"
#include "cli/optionparser.h"
#include "cli/optiontable.h"
#include "cli/optionvalues.h"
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
#include "platform/output/picturefileexport.h"
#include "platform/output/safefilewriter.h"

namespace mirevo {

namespace {
namespace optionvalues = cli::optionvalues;
using optionvalues::kStdio;

// The render's share of the progress line; encoding and writing take the rest.
constexpr int kRenderPercent = 90;

int usageError(const std::string& message) { return cli::usageError("render", message); }
int ioError(const std::string& message) { return cli::ioError("render", message); }
int report(const cli::Failure& failure) { return cli::report("render", failure); }
std::optional<uint64_t> parseSide(const std::string& s) { return cli::parseWholeNumber(s); }

// PNG files are rendered and encoded a band at a time, so they may be larger than one bitmap.
constexpr uint64_t kMaxBandedSide = PictureFileExport::kMaxBandedSide;

std::string wholeBitmapSizeRule(const std::string& text) {
    return "--size must be N or WxH with whole numbers 1.." + std::to_string(Bitmap::kMaxSide) +
           " (1.." + std::to_string(kMaxBandedSide) + " for PNG), got '" + cli::quotedInput(text) +
           "'";
}

// With --region only that part is held in memory, so the whole picture may be this large.
constexpr uint64_t kMaxRegionWholeSide = 100000;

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

// The flush makes a full disk or a closed pipe show up as a failed write here. Left to the exit of
// the process, the error would come after the status had been decided.
bool writeAll(std::FILE* to, const char* data, size_t size) {
    return std::fwrite(data, 1, size, to) == size && std::fflush(to) == 0;
}

using FileFormat = ImageFileWriter::FileFormat;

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
    bool dpiGiven = false;
    // What does nothing for --raw is noted with the first picture, not with every batch line.
    std::string rawLeftovers;
    mutable bool rawLeftoversNoted = false;

    // The one place the format is chosen: --format, else the name's extension; standard
    // output has no name to choose by and gets PNG.
    FileFormat formatFor(const QString& path) const {
        return format.value_or(path == kStdio ? FileFormat::PNG
                                              : ImageFileWriter::fileFormatForPath(path));
    }
};

bool writeToStdout(const char* data, size_t size) { return writeAll(stdout, data, size); }

// To the file (replaced atomically) or standard output, as the producer makes the bytes.
bool writeOut(const QString& path, const SafeFileWriter::Producer& produce) {
    if (path == kStdio) return produce(writeToStdout);
    return cli::writeUnderQtName(
        path, [&](const QString& name) { return SafeFileWriter::writeFile(name, produce); });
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

bool writePicture(const QImage& image, const QString& path, const ImageMetadata& metadata,
                  const RenderOptions& options) {
    const FileFormat format = options.formatFor(path);
    return writeOut(path, [&](const SafeFileWriter::Writer& write) {
        return ImageFileWriter::writeImage(image, format, metadata, options.encoding, write);
    });
}

// A whole PNG, rendered and deflated a band at a time as the application's save does it: one
// writer for both, so neither the bitmap nor the file is ever whole in memory. None when even
// the bands do not fit.
std::optional<bool> writeBandedPng(const PatternSettings& settings, const RenderOptions& options,
                                   const ImageMetadata& metadata, ProgressMeter& progress,
                                   const QString& path) {
    PictureFileExport::Request request(settings);
    request.size = QSize(int(options.width), int(options.height));
    request.grayscale = options.grayscale;
    request.dotsPerInch = options.encoding.dotsPerInch;
    request.format = FileFormat::PNG;
    request.metadata = metadata;
    request.threads = options.threads;
    request.destination = [&](const SafeFileWriter::Producer& produce) {
        return writeOut(path, produce);
    };
    const PictureFileExport::Outcome outcome =
        PictureFileExport(std::move(request)).run([&](int percent) {
            progress.show(percent * kRenderPercent / 100);
        });
    if (outcome == PictureFileExport::Outcome::NoMemory) return std::nullopt;
    return outcome == PictureFileExport::Outcome::Written;
}

// Checks an output name before anything is rendered for it; a status when it cannot be used.
std::optional<int> checkOutput(const QString& path, const RenderOptions& options,
                               const std::string& where) {
    for (const auto& problem : {optionvalues::outputPlaceProblem, optionvalues::terminalProblem})
        if (auto failure = problem(path))
            return report({failure->status, where + failure->message});
    if (path == kStdio) return std::nullopt;
    // The writer picks the format by the name; any other name would get PNG bytes under it.
    if (!options.raw && !options.format &&
        !ImageFileWriter::fileFormatNamed(QFileInfo(path).suffix()))
        return usageError(where + "'" + path.toStdString() +
                          "' must end in .png, .jpg, .jpeg, .webp, .tif or .tiff "
                          "(or use --format or --raw)");
    return std::nullopt;
}

// What is given but does nothing for bare pixels; empty when nothing is.
std::string rawLeftovers(const RenderOptions& options, const QString& output) {
    if (!options.raw) return {};
    std::vector<std::string> unused;
    if (options.dpiGiven) unused.push_back("--dpi has no effect");
    if (output != kStdio && ImageFileWriter::fileFormatNamed(QFileInfo(output).suffix()))
        unused.push_back("'" + output.toStdString() + "' gets no " +
                         ImageFileWriter::formatName(ImageFileWriter::fileFormatForPath(output))
                             .toUpper()
                             .toStdString() +
                         " picture, whatever its name");
    if (unused.empty()) return {};
    std::string text = "--raw writes bare RGBA bytes: " + unused[0];
    for (size_t i = 1; i < unused.size(); ++i) text += ", and " + unused[i];
    return text;
}

int renderPicture(const PatternSettings& pattern, const RenderOptions& options, const QString& path,
                  const std::string& where) {
    PatternSettings settings = pattern;
    if (options.animationStep)
        settings.animateAtStep(*options.animationStep, options.animationSteps);
    if (!options.quiet)
        for (const std::string& note : patternarguments::rangeNotes(settings))
            std::fprintf(stderr, "mirevo render: %snote: %s\n", where.c_str(), note.c_str());

    const FileFormat format = options.formatFor(path);
    // A whole PNG goes out a band at a time; a region, raw bytes and other formats need the
    // bitmap whole, so they keep its size limit.
    const bool banded = !options.raw && !options.region && format == FileFormat::PNG;
    if (!banded && !options.region &&
        (options.width > Bitmap::kMaxSide || options.height > Bitmap::kMaxSide))
        return usageError(where + wholeBitmapSizeRule(options.sizeText));
    if (!options.quiet && !options.rawLeftovers.empty() && !options.rawLeftoversNoted) {
        cli::note("render", options.rawLeftovers);
        options.rawLeftoversNoted = true;
    }
    const Region region = options.region.value_or(Region{0, 0, options.width, options.height});
    const auto noMemory = [&] {
        return ioError(where + "not enough memory for a " + std::to_string(region.width) + "x" +
                       std::to_string(region.height) + " picture");
    };

    ProgressMeter progress("mirevo render: " + where,
                           !options.quiet && isatty(STDERR_FILENO) &&
                               region.width * region.height >= optionvalues::kProgressPixels);
    ImageMetadata metadata;
    metadata.description = QString::fromStdString(PatternCodes::summary(settings));
    metadata.magicCode = QString::fromStdString(PatternCodes::encode(settings));

    bool written;
    Renderer driver;
    if (!banded) {
        driver.loadSettings(settings, options.grayscale);
        driver.setThreadCount(options.threads);
    }
    if (banded) {
        const std::optional<bool> wrote =
            writeBandedPng(settings, options, metadata, progress, path);
        if (!wrote) return noMemory();
        written = *wrote;
    } else if (options.raw) {
        const std::optional<bool> wrote =
            writeRawBands(driver, options.width, options.height, region, progress, path);
        if (!wrote) return noMemory();
        written = *wrote;
    } else {
        // Every row is rendered before anything is written: white first would only cost time.
        Bitmap bitmap(region.width, region.height, Bitmap::Content::Unset);
        if (!bitmap.data()) return noMemory();
        driver.setProgressCallback([&progress](uint64_t done, uint64_t rows) {
            progress.show(static_cast<int>(done * kRenderPercent / rows));
        });
        driver.renderRegion(bitmap, options.width, options.height, region.x, region.y);
        // Over the bitmap's own rows: it outlives the write, so nothing is copied. The only
        // reference, so setting the resolution copies no pixels either.
        QImage picture = bitmapAsImage(bitmap);
        const int dpm = static_cast<int>(std::lround(options.encoding.dotsPerInch / 0.0254));
        picture.setDotsPerMeterX(dpm);
        picture.setDotsPerMeterY(dpm);
        written = writePicture(picture, path, metadata, options);
    }
    if (!written)
        return ioError(where + "cannot write '" +
                       (path == kStdio ? std::string("standard output") : path.toStdString()) +
                       "'");
    progress.show(100);
    // Out of the ordinary, such as a file with other hard links written in place.
    if (const QString note = SafeFileWriter::takeNote(); !note.isEmpty() && !options.quiet)
        cli::note("render", where + note.toStdString());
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

int renderBatch(const QString& source, const QString& outputTemplate, const RenderOptions& options,
                PatternSettings& settings) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (source != kStdio) {
        // A folder opens as a file here and then reads as empty: that is not an empty batch.
        const QByteArray name = cli::nativeName(source);
        struct stat info {};
        if (::stat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode))
            return ioError("'" + source.toStdString() + "' is a folder");
        file.open(name.constData());
        if (!file) return ioError("cannot read '" + source.toStdString() + "'");
        in = &file;
    }
    cli::LineReader lines(*in);
    int failures = 0;
    int number = 0;
    std::string line;
    for (cli::LineReader::Result got; (got = lines.next(line)) != cli::LineReader::Result::End;) {
        ++number;
        const std::string where = "line " + std::to_string(number) + ": ";
        // The next line starts where this one ends, which may be never: the batch stops here.
        if (got == cli::LineReader::Result::TooLong)
            return usageError(where + "longer than " +
                              std::to_string(cli::LineReader::kMaxLineBytes) +
                              " bytes; a line holds one magic code or byte list");
        if (got == cli::LineReader::Result::Failed) break;
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        if (auto error = patternarguments::applyLine(line, settings)) {
            usageError(where + *error);
            ++failures;
            continue;
        }
        const QString path = expandedTemplate(outputTemplate, number, settings);
        if (checkOutput(path, options, where) || renderPicture(settings, options, path, where) != 0)
            ++failures;
    }
    if (in->bad()) return ioError("cannot read '" + source.toStdString() + "'");
    return failures == 0 ? 0 : 1;
}

// The options that say how the run goes, whatever it renders.
std::optional<cli::Failure> readRunOptions(const OptionParser& parser,
                                           const Preferences& preferences, RenderOptions& options) {
    // --grayscale forces it for this run only: the stored preference stays as it is.
    options.grayscale = parser.isSet(QStringLiteral("grayscale")) || preferences.useGrayScale();
    options.raw = parser.isSet(QStringLiteral("raw"));
    options.quiet = parser.isSet(QStringLiteral("quiet"));
    if (auto failure = optionvalues::threadCount(parser, options.threads)) return failure;
    options.encoding.threads = options.threads;
    // Qt converts large pictures for the other formats on its own pool.
    if (options.threads > 0) QThreadPool::globalInstance()->setMaxThreadCount(options.threads);

    if (parser.isSet(QStringLiteral("animation-step"))) {
        const std::string text = parser.value(QStringLiteral("animation-step")).toStdString();
        const auto k = parseSide(text);
        if (!k)
            return cli::usageFailure("--animation-step must be a whole number, got '" +
                                     cli::quotedInput(text) + "'");
        options.animationStep = int64_t(*k);
    }
    if (parser.isSet(QStringLiteral("animation-steps"))) {
        const std::string text = parser.value(QStringLiteral("animation-steps")).toStdString();
        const auto s = parseSide(text);
        if (!s)
            return cli::usageFailure("--animation-steps must be a whole number, got '" +
                                     cli::quotedInput(text) + "'");
        if (!options.animationStep)
            return cli::usageFailure("--animation-steps needs --animation-step");
        options.animationSteps = int64_t(*s);
    }
    return std::nullopt;
}

// The batch's patterns come from its lines; one picture's from the PATTERN options.
std::optional<cli::Failure> readPattern(const OptionParser& parser, bool batch,
                                        PatternSettings& settings) {
    if (!batch) return patternarguments::apply(parser, settings);
    for (const QString& n : parser.givenNames())
        if (patternarguments::isPatternOption(n.toStdString()) || n == "randomize" || n == "lock")
            return cli::usageFailure("--batch takes its patterns from its lines, not from --" +
                                     n.toStdString());
    return std::nullopt;
}

// The options that say what the picture is: its format, encoding, size and part.
std::optional<cli::Failure> readPictureOptions(const OptionParser& parser,
                                               const Preferences& preferences,
                                               const QString& output, RenderOptions& options) {
    if (parser.isSet(QStringLiteral("format"))) {
        const QString name = parser.value(QStringLiteral("format"));
        options.format = ImageFileWriter::fileFormatNamed(name);
        if (!options.format)
            return cli::usageFailure(
                "--format must be one of " +
                ImageFileWriter::formatNames().join(QLatin1String(", ")).toStdString() + ", got '" +
                name.toStdString() + "'");
        if (options.raw)
            return cli::usageFailure("--raw writes bytes without a format: drop --format");
    }
    const FileFormat format = options.formatFor(output);
    if (!options.raw && !ImageFileWriter::canWrite(format))
        return cli::inputOutputFailure("this installation cannot write " +
                                       ImageFileWriter::formatName(format).toStdString() +
                                       " (Qt's image format plugins are missing)");
    if (parser.isSet(QStringLiteral("quality"))) {
        const std::string text = parser.value(QStringLiteral("quality")).toStdString();
        const auto n = optionvalues::parseBounded(text, 0, 100);
        if (!n)
            return cli::usageFailure("--quality must be a whole number 0..100, got '" + text + "'");
        if (options.raw || !ImageFileWriter::isLossy(format))
            return cli::usageFailure("--quality is for the lossy formats (jpeg, webp)");
        options.encoding.quality = *n;
    }
    if (parser.isSet(QStringLiteral("dpi"))) {
        const std::string text = parser.value(QStringLiteral("dpi")).toStdString();
        const auto n = optionvalues::parseBounded(text, 1, ImageEncodeOptions::kMaxDotsPerInch);
        if (!n)
            return cli::usageFailure("--dpi must be a whole number 1.." +
                                     std::to_string(ImageEncodeOptions::kMaxDotsPerInch) +
                                     ", got '" + text + "'");
        options.encoding.dotsPerInch = *n;
        options.dpiGiven = true;
    }

    const bool hasRegion = parser.isSet(QStringLiteral("region"));
    if (parser.isSet(QStringLiteral("size"))) {
        options.sizeText = parser.value(QStringLiteral("size")).toStdString();
        const uint64_t maxSide = hasRegion ? kMaxRegionWholeSide : kMaxBandedSide;
        const auto size =
            optionvalues::parseSize(options.sizeText, options.encoding.dotsPerInch, maxSide);
        if (!size)
            return cli::usageFailure(optionvalues::sizeRule(options.sizeText, maxSide, "--dpi"));
        options.width = size->width;
        options.height = size->height;
    } else {
        options.width = options.height = static_cast<uint64_t>(preferences.imagePixelSize());
    }
    if (hasRegion) {
        Region region;
        if (auto error = parseRegion(parser.value(QStringLiteral("region")).toStdString(),
                                     options.width, options.height, region))
            return cli::usageFailure(*error);
        options.region = region;
    }
    return std::nullopt;
}

std::optional<cli::Failure> checkBatchTemplate(const QString& output) {
    if (output == kStdio) return cli::usageFailure("--batch writes files: -o - is for one picture");
    if (!output.contains(QLatin1String("{n}")) && !output.contains(QLatin1String("{stem}")) &&
        !output.contains(QLatin1String("{code}")))
        return cli::usageFailure(
            "--batch needs {n}, {stem} or {code} in -o, or every line overwrites one file");
    return std::nullopt;
}
}  // namespace

int runRenderCommand(const QStringList& args, const Preferences& preferences) {
    OptionParser parser(QStringLiteral("render"),
                        cli::OptionTable::forCommand(cli::OptionTable::Render));
    if (auto error = parser.parse(args)) return usageError(error->toStdString());
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(*usagetexts::forCommand("render"), stdout);
        return 0;
    }

    RenderOptions options;
    if (auto failure = readRunOptions(parser, preferences, options)) return report(*failure);
    const bool batch = parser.isSet(QStringLiteral("batch"));
    PatternDocument model;
    PatternSettings& settings = model.settings();
    if (auto failure = readPattern(parser, batch, settings)) return report(*failure);

    const QString output = parser.value(QStringLiteral("output"));
    if (output.isEmpty())
        return usageError(batch ? "no output template given (-o TEMPLATE)"
                                : "no output file given (-o FILE)");
    if (auto failure = readPictureOptions(parser, preferences, output, options))
        return report(*failure);
    options.rawLeftovers = rawLeftovers(options, output);

    if (batch) {
        if (auto failure = checkBatchTemplate(output)) return report(*failure);
        return renderBatch(parser.value(QStringLiteral("batch")), output, options, settings);
    }
    if (auto status = checkOutput(output, options, {})) return *status;
    return renderPicture(settings, options, output, {});
}

}  // namespace mirevo
