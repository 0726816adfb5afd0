// mirevo animate [PATTERN] [--size ...] [--frames N] [--fps F] [--steps S] -o FILE
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <unistd.h>

#include "cli/clicommands.h"
#include "cli/commandmessages.h"
#include "cli/inputquote.h"
#include "cli/optionparser.h"
#include "cli/patternarguments.h"
#include "cli/progressmeter.h"
#include "cli/usagetexts.h"
#include "core/document/patterndocument.h"
#include "core/model/patternsettings.h"
#include "core/prefs/preferences.h"
#include "core/render/bitmap.h"
#include "platform/output/animationexporter.h"

namespace mirevo {

namespace {
constexpr int kMaxThreads = 1024;
// Animations of at least this many pixels in all show their progress on a terminal.
constexpr uint64_t kProgressPixels = 1000000;
// The step rule's own limits on a loop's length.
constexpr int64_t kMaxLoopSteps = 999;
// Bounds the default frame count only: --steps 2 still gives 4 frames and --steps 5000 gives 999,
// unless --frames says otherwise.
constexpr int64_t kMinLoopSteps = 4;

// The number of the last signal caught, 0 while there is none. The handler writes it; the export's
// progress callback and the exit status read it.
std::atomic<int> gStopSignal{0};
// A signal handler may only use lock-free atomics: with a lock inside, it could wait for the very
// thread it interrupted.
static_assert(std::atomic<int>::is_always_lock_free);

// Does nothing but store the number, as little else is allowed in a handler; the stopping itself
// happens in the progress callback.
void onStopSignal(int signalNumber) { gStopSignal.store(signalNumber); }

// Ctrl-C, a closed terminal or a kill end the export at the next frame, so its temp file goes
// with it; a second signal ends the process at once.
void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    // The default action comes back for the signal that arrived, and for that one only: after a
    // Ctrl-C, a first SIGTERM is still caught.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &action, nullptr);
}

int usageError(const std::string& message) { return cli::usageError("animate", message); }
int ioError(const std::string& message) { return cli::ioError("animate", message); }
std::optional<uint64_t> parseWhole(const std::string& s) { return cli::parseWholeNumber(s); }

// Text that is no number and a number out of range both give nullopt, so callers report them with
// one message. The comparison is made in 64 bits before the cast, so a large value is refused
// rather than wrapped into range. `low` must not be negative, as it would turn into a huge
// unsigned bound.
std::optional<int> parseBounded(const std::string& text, int low, int high) {
    const auto n = parseWhole(text);
    if (!n || *n < static_cast<uint64_t>(low) || *n > static_cast<uint64_t>(high))
        return std::nullopt;
    return static_cast<int>(*n);
}

// A plain decimal: "20", "29.97", "12.5".
std::optional<double> parseDecimal(const std::string& s) {
    // The character test keeps out what strtod() would otherwise take: signs, exponents,
    // hexadecimal, leading spaces, "inf" and "nan". Forms such as ".5" and "5." pass.
    if (s.empty() || s.size() > 12 || s.find_first_not_of("0123456789.") != std::string::npos ||
        std::count(s.begin(), s.end(), '.') > 1 || s == ".")
        return std::nullopt;
    return std::strtod(s.c_str(), nullptr);
}

// "N" or "WxH" in pixels.
bool parseSize(const std::string& text, int& width, int& height) {
    // Without an x, substr(0, npos) is the whole text and the height copies the width, so "512"
    // means 512 x 512, while "640x480" is split into 640 and 480.
    const size_t x = text.find_first_of("xX");
    const auto w = parseWhole(text.substr(0, x));
    const auto h = x == std::string::npos ? w : parseWhole(text.substr(x + 1));
    const auto side = Bitmap::kMaxSide;
    // Both sides are checked before either output is written, so a refused text leaves the
    // caller's width and height as they were.
    if (!w || !h || *w < 1 || *h < 1 || *w > side || *h > side) return false;
    width = int(*w);
    height = int(*h);
    return true;
}

}  // namespace

// Fills the export options from the command line, the environment and the preferences, then runs
// the export. The checks come before the export starts, so a wrong argument costs no rendering.
// Returns 0 for success and for help, 128 plus the signal number for an export ended by a signal,
// and otherwise what usageError() or ioError() returns.
int runAnimateCommand(const QStringList& args, const Preferences& preferences) {
    OptionParser parser(QStringLiteral("animate"), {{{"code"}, "MAGIC", true},
                                                    {{"bytes"}, "B0,...,B17", true},
                                                    {{"random"}, "STATE", true},
                                                    {{"randomize"}, "STATE"},
                                                    {{"lock"}, "NAME,..."},
                                                    {{"from-image"}, "FILE", true},
                                                    {{"size"}, "WxH"},
                                                    {{"frames"}, "N"},
                                                    {{"fps"}, "F"},
                                                    {{"steps"}, "S"},
                                                    {{"format"}, "FORMAT"},
                                                    {{"quality"}, "N"},
                                                    {{"grayscale"}, {}},
                                                    {{"threads"}, "N"},
                                                    {{"o", "output"}, "FILE"},
                                                    {{"q", "quiet"}, {}},
                                                    {{"h", "help"}, {}}});
    if (auto error = parser.parse(args)) return usageError(error->toStdString());
    // Answered before the other options are examined, so help needs neither an output file nor
    // valid values.
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(*usagetexts::forCommand("animate"), stdout);
        return 0;
    }

    AnimationExportOptions options;
    const bool quiet = parser.isSet(QStringLiteral("quiet"));
    // --grayscale forces it for this run only: the stored preference stays as it is.
    options.grayscale = parser.isSet(QStringLiteral("grayscale")) || preferences.useGrayScale();
    // The option wins over MIREVO_THREADS, which is then not read at all, so a bad value there
    // goes unnoticed. An empty variable counts as unset; with neither given, options.threads keeps
    // its default.
    if (parser.isSet(QStringLiteral("threads"))) {
        const std::string text = parser.value(QStringLiteral("threads")).toStdString();
        const auto n = parseBounded(text, 1, kMaxThreads);
        if (!n)
            return usageError("--threads must be a whole number 1.." + std::to_string(kMaxThreads) +
                              ", got '" + cli::quotedInput(text) + "'");
        options.threads = *n;
    } else if (const char* env = std::getenv("MIREVO_THREADS"); env && *env) {
        const auto n = parseBounded(env, 1, kMaxThreads);
        if (!n)
            return usageError("MIREVO_THREADS must be a whole number 1.." +
                              std::to_string(kMaxThreads) + ", got '" +
                              cli::quotedInput(std::string(env)) + "'");
        options.threads = *n;
    }

    // `settings` refers into this document, so the document has to live until the export has
    // returned.
    PatternDocument model;
    PatternSettings& settings = model.settings();
    if (auto error = patternarguments::apply(parser, settings)) return usageError(*error);

    const QString output = parser.value(QStringLiteral("output"));
    if (output.isEmpty()) return usageError("no output file given (-o FILE)");
    if (output == QLatin1String("-"))
        return usageError("an animation is written to a file, not to standard output");

    // A format named on the command line decides alone, and the file's ending is then not looked
    // at; without one the ending must name a format.
    std::optional<AnimationFormat> format;
    if (parser.isSet(QStringLiteral("format"))) {
        const QString name = parser.value(QStringLiteral("format"));
        format = AnimationExporter::formatNamed(name);
        if (!format)
            return usageError(
                "--format must be one of " +
                AnimationExporter::formatNames().join(QLatin1String(", ")).toStdString() +
                ", got '" + cli::quotedInput(name.toStdString()) + "'");
    } else {
        format = AnimationExporter::formatForPath(output);
        if (!format)
            return usageError("'" + output.toStdString() +
                              "' must end in .png, .apng, .webp, .mp4 or .webm (or use --format)");
    }
    options.format = *format;
    // Reported through ioError() rather than as wrong usage: the command line is valid, but this
    // installation lacks the means to carry it out.
    if (!AnimationExporter::canWrite(options.format))
        return ioError("this installation cannot write " +
                       AnimationExporter::formatName(options.format).toStdString() +
                       " (built without its library)");

    if (parser.isSet(QStringLiteral("quality"))) {
        const std::string text = parser.value(QStringLiteral("quality")).toStdString();
        const auto n = parseBounded(text, 0, 100);
        if (!n)
            return usageError("--quality must be a whole number 0..100, got '" +
                              cli::quotedInput(text) + "'");
        // Needs the format settled above, since the same quality is accepted for one format and
        // refused for another.
        if (!AnimationExporter::isLossy(options.format))
            return usageError("--quality is for the lossy formats (webp, mp4, webm)");
        options.quality = *n;
    }

    if (parser.isSet(QStringLiteral("size"))) {
        const std::string text = parser.value(QStringLiteral("size")).toStdString();
        if (!parseSize(text, options.width, options.height))
            return usageError("--size must be N or WxH with whole numbers 1.." +
                              std::to_string(Bitmap::kMaxSide) + ", got '" +
                              cli::quotedInput(text) + "'");
    } else {
        // Without --size the picture is square, with the preferred image size as its side.
        options.width = options.height = preferences.imagePixelSize();
    }

    int64_t steps = PatternSettings::kAnimationLoopSteps;
    if (parser.isSet(QStringLiteral("steps"))) {
        const std::string text = parser.value(QStringLiteral("steps")).toStdString();
        const auto n = parseWhole(text);
        if (!n)
            return usageError("--steps must be a whole number, got '" + cli::quotedInput(text) +
                              "'");
        steps = int64_t(*n);
    }
    // A longer loop is cut to 1000, one past the limit: it then fits an int and still differs from
    // the permitted 999.
    options.loopSteps = int(std::min<int64_t>(steps, kMaxLoopSteps + 1));
    // By default the whole loop, as long as the step rule makes it.
    options.frames = int(std::max(kMinLoopSteps, std::min(steps, kMaxLoopSteps)));
    if (parser.isSet(QStringLiteral("frames"))) {
        const std::string text = parser.value(QStringLiteral("frames")).toStdString();
        // An explicit count replaces the default and is bound by the exporter's limit, not by the
        // loop's 4 to 999.
        const auto n = parseBounded(text, 1, AnimationExporter::kMaxFrames);
        if (!n)
            return usageError("--frames must be a whole number 1.." +
                              std::to_string(AnimationExporter::kMaxFrames) + ", got '" +
                              cli::quotedInput(text) + "'");
        options.frames = *n;
    }
    if (parser.isSet(QStringLiteral("fps"))) {
        const std::string text = parser.value(QStringLiteral("fps")).toStdString();
        const auto f = parseDecimal(text);
        // The message below spells the limits out as text, so a change to these constants has to
        // be made there too.
        if (!f || *f < AnimationExporter::kMinFramesPerSecond ||
            *f > AnimationExporter::kMaxFramesPerSecond)
            return usageError("--fps must be a number 0.1..240, got '" + cli::quotedInput(text) +
                              "'");
        options.framesPerSecond = *f;
    }
    // Runs once every option has its final value, defaults included, so it judges the combination
    // that will be exported.
    if (const auto fault = AnimationExporter::optionsError(options))
        return usageError(fault->toStdString());

    const QFileInfo info(output);
    if (info.isDir()) return ioError("'" + output.toStdString() + "' is a folder");
    // For a bare name such as "out.png" this is the current folder.
    if (!info.absoluteDir().exists())
        return ioError("cannot write '" + output.toStdString() + "': its folder does not exist");

    // Held back until the checks have passed, so a command refused above prints its error without
    // these notes.
    if (!quiet)
        for (const std::string& note : patternarguments::rangeNotes(settings))
            std::fprintf(stderr, "mirevo animate: note: %s\n", note.c_str());

    // Each factor is widened before multiplying: 10000 x 10000 pixels over 100 frames is 10^10,
    // too much for 32 bits. 100 x 100 over 100 frames is exactly the million from which progress
    // is shown.
    const uint64_t pixels =
        uint64_t(options.width) * uint64_t(options.height) * uint64_t(options.frames);
    // Progress goes to standard error, so it is that stream which must be a terminal; redirected
    // to a file, it gets no meter.
    ProgressMeter meter("mirevo animate: ",
                        !quiet && isatty(STDERR_FILENO) && pixels >= kProgressPixels);
    // Installed just before the export, so until here a Ctrl-C still ends the process at once.
    catchStopSignals();
    QString error;
    const bool written = AnimationExporter::exportAnimation(
        settings, options, output,
        [&meter](int done, int total) {
            // Multiplied before dividing, in 64 bits: 7 of 24 frames give 700 / 24 = 29, where
            // dividing first would give 0.
            meter.show(int(int64_t(done) * 100 / total));
            // Returning false asks the exporter to stop, so a signal takes effect at the next
            // progress call.
            return gStopSignal.load() == 0;
        },
        &error);
    // Ends the meter before an error message can be printed to the same stream.
    meter.finish();
    if (!written) {
        // Looked at before the error text, so an interrupted export ends without a message and
        // with the shell's usual status: 130 for SIGINT (2), 143 for SIGTERM (15). A signal that
        // comes too late to stop the export leaves the result at 0.
        if (const int signalNumber = gStopSignal.load()) return 128 + signalNumber;
        return ioError(error.toStdString());
    }
    return 0;
}

}  // namespace mirevo
