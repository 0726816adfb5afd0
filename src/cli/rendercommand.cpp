// mirevo render [PATTERN] [--size WxH | --size N] [--grayscale] [--raw] -o FILE
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <optional>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include "cli/clicommands.h"
#include "core/codes/patterncodes.h"
#include "core/document/patterndocument.h"
#include "platform/output/bitmapimage.h"
#include "platform/output/imagefilewriter.h"
#include "cli/patternarguments.h"
#include "core/prefs/preferences.h"
#include "core/render/bitmap.h"
#include "core/render/renderer.h"

namespace mirevo {

namespace {
// Renders of at least this many pixels show their progress on a terminal.
constexpr uint64_t kProgressPixels = 1000000;

int usageError(const std::string& message) {
    std::fprintf(stderr, "mirevo render: %s\n", message.c_str());
    return 2;
}

int ioError(const std::string& message) {
    std::fprintf(stderr, "mirevo render: %s\n", message.c_str());
    return 1;
}

std::optional<uint64_t> parseSide(const std::string& s) {
    if (s.empty() || s.size() > 9) return std::nullopt;
    uint64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    return v;
}

// "N" or "WxH", each side 1..10000.
std::optional<std::string> parseSize(const std::string& text, uint64_t& width, uint64_t& height) {
    const std::string bad = "--size must be N or WxH with whole numbers 1.." +
                            std::to_string(Bitmap::kMaxSide) + ", got '" + text + "'";
    const size_t x = text.find_first_of("xX");
    const auto w = parseSide(text.substr(0, x));
    const auto h = x == std::string::npos ? w : parseSide(text.substr(x + 1));
    if (!w || !h) return bad;
    if (*w < 1 || *w > Bitmap::kMaxSide || *h < 1 || *h > Bitmap::kMaxSide) return bad;
    width = *w;
    height = *h;
    return std::nullopt;
}

bool writeRaw(const Bitmap& bitmap, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const qint64 size = static_cast<qint64>(bitmap.byteCount());
    if (file.write(reinterpret_cast<const char*>(bitmap.data()), size) != size) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
}  // namespace

int runRenderCommand(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    PatternDocument model;
    PatternSettings& settings = model.settings();
    if (auto error = takePatternArguments(args, settings)) return usageError(*error);

    std::optional<std::string> sizeText, output;
    bool grayscale = false, raw = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto takeValue = [&](std::optional<std::string>& into) -> std::optional<std::string> {
            if (into) return a + " given twice";
            // An option in the value's place means the value was left out.
            if (i + 1 >= args.size() || args[i + 1].rfind("-", 0) == 0) return a + " needs a value";
            into = args[++i];
            return std::nullopt;
        };
        std::optional<std::string> error;
        if (a == "--size")
            error = takeValue(sizeText);
        else if (a == "-o" || a == "--output")
            error = takeValue(output);
        else if (a == "--grayscale")
            error = grayscale ? std::optional<std::string>("--grayscale given twice")
                              : (grayscale = true, std::nullopt);
        else if (a == "--raw")
            error = raw ? std::optional<std::string>("--raw given twice") : (raw = true, std::nullopt);
        else if (a.rfind("-", 0) == 0)
            error = "unknown option '" + a + "'";
        else
            error = "unexpected argument '" + a + "'";
        if (error) return usageError(*error);
    }
    if (!output || output->empty()) return usageError("no output file given (-o FILE)");

    uint64_t width = 0, height = 0;
    if (sizeText) {
        if (auto error = parseSize(*sizeText, width, height)) return usageError(*error);
    } else {
        width = height = static_cast<uint64_t>(Preferences::imagePixelSize());
    }

    const QString path = QString::fromStdString(*output);
    const QFileInfo info(path);
    if (info.isDir()) return ioError("'" + *output + "' is a folder");
    if (!info.absoluteDir().exists())
        return ioError("cannot write '" + *output + "': its folder does not exist");
    // The writer picks JPEG or PNG by the name; any other name would get PNG bytes under it.
    const QString suffix = info.suffix().toLower();
    if (!raw && suffix != QLatin1String("png") && suffix != QLatin1String("jpg") &&
        suffix != QLatin1String("jpeg"))
        return usageError("'" + *output + "' must end in .png, .jpg or .jpeg (or use --raw)");

    Bitmap bitmap(width, height);
    if (!bitmap.data())
        return ioError("not enough memory for a " + std::to_string(width) + "x" +
                       std::to_string(height) + " picture");

    Renderer driver;
    // --grayscale is for this render only: the stored preference stays as it is.
    driver.loadSettings(settings, grayscale || Preferences::useGrayScale());

    const bool showProgress = isatty(STDERR_FILENO) && width * height >= kProgressPixels;
    std::atomic<int> shownPercent{-1};
    if (showProgress) {
        driver.setProgressCallback([&shownPercent](uint64_t done, uint64_t rows) {
            const int percent = static_cast<int>(done * 100 / rows);
            int shown = shownPercent.load();
            while (percent > shown) {
                if (shownPercent.compare_exchange_weak(shown, percent)) {
                    std::fprintf(stderr, "\rmirevo render: %3d%%", percent);
                    break;
                }
            }
        });
    }
    driver.render(bitmap);
    if (showProgress) std::fputs("\n", stderr);

    bool written;
    if (raw) {
        written = writeRaw(bitmap, path);
    } else {
        ImageMetadata metadata;
        metadata.description = QString::fromStdString(
            PatternCodes::summary(settings));
        written = ImageFileWriter::saveImage(bitmapSnapshot(bitmap), path, metadata);
    }
    if (!written) return ioError("cannot write '" + *output + "'");
    return 0;
}

}  // namespace mirevo
