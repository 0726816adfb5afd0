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

// Writes the settings animation of a pattern as an animated picture or a video.
class AnimationExporter {
public:
    static std::optional<AnimationFormat> formatForPath(const QString& path);  // by extension
    // "apng"/"png", "webp", "mp4", "webm"
    static std::optional<AnimationFormat> formatNamed(const QString& name);
    static QStringList formatNames();
    static bool canWrite(AnimationFormat format);       // false when built without that library
    static QString nameFilter(AnimationFormat format);  // save-panel filter line
    // Frame k is the still picture of `pattern` at animation step k (k < frames) of a loop of
    // loopSteps. progress(framesDone, framesTotal) is called from any thread and returns false
    // to cancel. True only when the whole file was written; on cancel or failure nothing at
    // `path` changes and *error (if given) holds a one-line message ("Cancelled" on cancel).
    static bool exportAnimation(
        const PatternSettings& pattern, const AnimationExportOptions& options, const QString& path,
        const std::function<bool(int framesDone, int framesTotal)>& progress, QString* error);
};

}  // namespace mirevo
