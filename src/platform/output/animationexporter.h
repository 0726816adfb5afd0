#pragma once
#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

namespace mirevo {

class PatternSettings;

enum class AnimationFormat { APNG, WebP, MP4, WebM };

struct AnimationExportOptions {
    int width = 600, height = 600;
    int frames = 80;     // frames 0..frames-1 are written
    int loopSteps = 80;  // the loop length given to the animation's step rule
    double framesPerSecond = 20.0;
    AnimationFormat format = AnimationFormat::APNG;
    int quality = -1;  // -1: the format's default
    bool grayscale = false;
    int threads = 0;  // 0: every core
};

// Writes the settings animation of a pattern as an animated picture or a video: APNG through our
// own PNG encoder, animated WebP through libwebp, MP4 and WebM through FFmpeg's libraries (the
// last three only when the build found them). Every file carries the pattern's magic code.
class AnimationExporter {
public:
    static constexpr int kMaxFrames = 100000;
    static constexpr double kMinFramesPerSecond = 0.1;
    static constexpr double kMaxFramesPerSecond = 240.0;
    static constexpr int kWebpQuality = 80;

    static std::optional<AnimationFormat> formatForPath(const QString& path);  // by extension
    // "apng"/"png", "webp", "mp4", "webm", any case.
    static std::optional<AnimationFormat> formatNamed(const QString& name);
    static QStringList formatNames();
    static QString formatName(AnimationFormat format);
    static QString preferredSuffix(AnimationFormat format);
    static bool isLossy(AnimationFormat format);
    static bool canWrite(AnimationFormat format);       // false when built without that library
    static QString nameFilter(AnimationFormat format);  // save-panel filter line

    // The options' one-line fault, checked before anything is rendered; none when sound.
    static std::optional<QString> optionsError(const AnimationExportOptions& options);

    // Frame k is the still picture of `pattern` at animation step k (k < frames) of a loop of
    // loopSteps. Frames render in parallel and stream to the encoder in order; memory stays
    // bounded by a few frames. progress(framesDone, framesTotal) is called from any thread and
    // returns false to cancel. True only when the whole file was written (atomically, through a
    // temp file renamed into place); on cancel or failure nothing at `path` changes and *error
    // (if given) holds a one-line message ("Cancelled" on cancel).
    static bool exportAnimation(
        const PatternSettings& pattern, const AnimationExportOptions& options, const QString& path,
        const std::function<bool(int framesDone, int framesTotal)>& progress, QString* error);
};

}  // namespace mirevo
