// mirevo animate [PATTERN] [--size ...] [--frames N] [--fps F] [--steps S] -o FILE
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QString>
#include <unistd.h>

#include "cli/clicommands.h"
#include "cli/commandmessages.h"
#include "cli/inputquote.h"
#include "cli/nativename.h"
#include "cli/optionparser.h"
#include "cli/optiontable.h"
#include "cli/optionvalues.h"
#include "cli/patternarguments.h"
#include "cli/progressmeter.h"
#include "cli/usagetexts.h"
#include "core/document/patterndocument.h"
#include "core/model/patternsettings.h"
#include "core/prefs/preferences.h"
#include "core/render/bitmap.h"
#include "platform/output/animationexporter.h"
#include "platform/output/imageencodeoptions.h"

namespace mirevo {

namespace {
namespace optionvalues = cli::optionvalues;

// The step rule's own limits on a loop's length.
constexpr int64_t kMaxLoopSteps = 999;
// Bounds of the default frame count: --steps 2 still gives 4 frames and --steps 5000 gives 999.
constexpr int64_t kMinLoopSteps = 4;

// The number of the signal that asked the export to stop, 0 while none has. The handler writes it;
// the frame callback and the exit status read it.
std::atomic<int> gStopSignal{0};
// A signal handler may touch only lock-free atomics: one that took a lock could deadlock against
// the very thread it interrupted.
static_assert(std::atomic<int>::is_always_lock_free);

// Stores the number and nothing else, because allocating, printing or cleaning up is not allowed
// inside a signal handler. The export notices the number in its frame callback.
void onStopSignal(int signalNumber) { gStopSignal.store(signalNumber); }

// Ctrl-C, a closed terminal or a kill end the export at the next frame, so its temp file goes
// with it; a second signal ends the process at once.
void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    // The default action comes back for a signal once it has been caught, so repeating that signal
    // terminates a process whose current frame takes too long.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &action, nullptr);
}

// These three bind the command's name, and their results are returned directly as the exit status.
int usageError(const std::string& message) { return cli::usageError("animate", message); }
int ioError(const std::string& message) { return cli::ioError("animate", message); }
int report(const cli::Failure& failure) { return cli::report("animate", failure); }

}  // namespace

// Options are checked in a fixed order and the first problem ends the command, so nothing is
// rendered until the whole command line has passed. An option left out keeps the default of
// AnimationExportOptions, or a value taken from the preferences or the step count.
int runAnimateCommand(const QStringList& args, const Preferences& preferences) {
    OptionParser parser(QStringLiteral("animate"),
                        cli::OptionTable::forCommand(cli::OptionTable::Animate));
    if (auto error = parser.parse(args)) return usageError(error->toStdString());
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(*usagetexts::forCommand("animate"), stdout);
        return 0;
    }

    AnimationExportOptions options;
    const bool quiet = parser.isSet(QStringLiteral("quiet"));
    // --grayscale forces it for this run only: the stored preference stays as it is.
    options.grayscale = parser.isSet(QStringLiteral("grayscale")) || preferences.useGrayScale();
    if (auto failure = optionvalues::threadCount(parser, options.threads)) return report(*failure);

    PatternDocument model;
    PatternSettings& settings = model.settings();
    // Fills the document's settings in place through the reference; both the range notes and the
    // export below read them from there.
    if (auto failure = patternarguments::apply(parser, settings)) return report(*failure);

    const QString output = parser.value(QStringLiteral("output"));
    if (output.isEmpty()) return usageError("no output file given (-o FILE)");
    if (output == QLatin1String("-"))
        return usageError("an animation is written to a file, not to standard output");

    // Asked before any frame is rendered, so an unusable place for the output costs no rendering
    // time.
    if (auto failure = optionvalues::outputPlaceProblem(output)) return report(*failure);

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
        // The file name decides only when --format is absent; with --format given, the ending is
        // not looked at.
        format = AnimationExporter::formatForPath(output);
        if (!format)
            return usageError("'" + output.toStdString() +
                              "' must end in .png, .apng, .webp, .mp4 or .webm (or use --format)");
    }
    options.format = *format;
    // The format is valid but this build lacks support for it, so this counts as an I/O failure
    // (status 1) and not as a usage error.
    if (!AnimationExporter::canWrite(options.format))
        return ioError("this installation cannot write " +
                       AnimationExporter::formatName(options.format).toStdString() +
                       " (built without its library)");

    if (parser.isSet(QStringLiteral("quality"))) {
        const std::string text = parser.value(QStringLiteral("quality")).toStdString();
        // The range is checked before the format, so --quality 500 for a PNG is answered with the
        // range message and --quality 50 with the lossy one.
        const auto n = optionvalues::parseBounded(text, 0, 100);
        if (!n)
            return usageError("--quality must be a whole number 0..100, got '" +
                              cli::quotedInput(text) + "'");
        if (!AnimationExporter::isLossy(options.format))
            return usageError("--quality is for the lossy formats (webp, mp4, webm)");
        options.quality = *n;
    }

    if (parser.isSet(QStringLiteral("size"))) {
        // Print lengths at the resolution a rendered picture states by default.
        const std::string text = parser.value(QStringLiteral("size")).toStdString();
        const int dpi = ImageEncodeOptions::kDefaultDotsPerInch;
        const auto size = optionvalues::parseSize(text, dpi, Bitmap::kMaxSide);
        if (!size)
            return usageError(optionvalues::sizeRule(text, Bitmap::kMaxSide,
                                                     (std::to_string(dpi) + " dpi").c_str()));
        options.width = int(size->width);
        options.height = int(size->height);
    } else {
        // Without --size the picture is square, with the preferred image size as both sides.
        options.width = options.height = preferences.imagePixelSize();
    }

    int64_t steps = PatternSettings::kAnimationLoopSteps;
    if (parser.isSet(QStringLiteral("steps"))) {
        const std::string text = parser.value(QStringLiteral("steps")).toStdString();
        const auto n = cli::parseWholeNumber(text);
        if (!n)
            return usageError("--steps must be a whole number, got '" + cli::quotedInput(text) +
                              "'");
        steps = int64_t(*n);
    }
    // Capped one above the limit, not at it: --steps 5000 becomes 1000, which fits an int and
    // still differs from a valid 999, so optionsError() below can tell that the request was too
    // long.
    options.loopSteps = int(std::min<int64_t>(steps, kMaxLoopSteps + 1));
    // By default the whole loop, as long as the step rule makes it.
    options.frames = int(std::max(kMinLoopSteps, std::min(steps, kMaxLoopSteps)));
    if (parser.isSet(QStringLiteral("frames"))) {
        const std::string text = parser.value(QStringLiteral("frames")).toStdString();
        const auto n = optionvalues::parseBounded(text, 1, AnimationExporter::kMaxFrames);
        if (!n)
            return usageError("--frames must be a whole number 1.." +
                              std::to_string(AnimationExporter::kMaxFrames) + ", got '" +
                              cli::quotedInput(text) + "'");
        // Replaces only the number of frames; loopSteps stays. With --steps 60 --frames 30 the
        // export gets loopSteps 60 and frames 30.
        options.frames = *n;
    }
    if (parser.isSet(QStringLiteral("fps"))) {
        const std::string text = parser.value(QStringLiteral("fps")).toStdString();
        // The test for a missing value must come first, since the two comparisons read through it.
        const auto f = optionvalues::parseDecimal(text);
        if (!f || *f < AnimationExporter::kMinFramesPerSecond ||
            *f > AnimationExporter::kMaxFramesPerSecond)
            return usageError("--fps must be a number 0.1..240, got '" + cli::quotedInput(text) +
                              "'");
        options.framesPerSecond = *f;
    }
    // Runs last because it judges the options together, after each has its final value.
    if (const auto fault = AnimationExporter::optionsError(options))
        return usageError(fault->toStdString());

    if (!quiet)
        for (const std::string& note : patternarguments::rangeNotes(settings))
            cli::note("animate", note);

    // Widened before multiplying: 4000 x 4000 pixels over 300 frames is 4.8 billion, more than 32
    // bits hold.
    const uint64_t pixels =
        uint64_t(options.width) * uint64_t(options.height) * uint64_t(options.frames);
    // Progress shows only when standard error is a terminal and the job is large enough, so logs
    // and short exports stay free of it.
    ProgressMeter meter("mirevo animate: ",
                        !quiet && isatty(STDERR_FILENO) && pixels >= optionvalues::kProgressPixels);
    // Installed only now: until the export starts there is nothing to tidy up, and Ctrl-C may
    // simply end the process.
    catchStopSignals();
    QString error;
    const bool written = cli::writeUnderQtName(output, [&](const QString& name) {
        return AnimationExporter::exportAnimation(
            settings, options, name,
            [&meter](int done, int total) {
                // Multiplied in 64 bits before dividing, so the percentage neither overflows nor
                // rounds to 0 too early: 50 of 120 frames gives 41.
                meter.show(int(int64_t(done) * 100 / total));
                // Returning false asks the exporter to stop, which is how a signal reaches the
                // export.
                return gStopSignal.load() == 0;
            },
            &error);
    });
    // Closes the meter before either outcome, so ahead of any error message.
    meter.finish();
    if (!written) {
        // Looked at before the error text, since a stopped export also counts as not written. The
        // status follows the shell convention: SIGINT (2) gives 130, SIGTERM (15) gives 143. A
        // signal that comes too late to stop the export leaves status 0.
        if (const int signalNumber = gStopSignal.load()) return 128 + signalNumber;
        return ioError(error.toStdString());
    }
    return 0;
}

}  // namespace mirevo
