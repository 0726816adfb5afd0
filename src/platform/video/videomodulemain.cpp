// The video library, loaded only to write MP4 or WebM: FFmpeg's libraries bring dozens of codec
// libraries, whose loading would slow every start of the command line and the app.
#include <memory>

#include "platform/output/videowriterentry.h"
#include "platform/services/modulelibrary.h"
#include "platform/video/videoanimationwriter.h"

using namespace mirevo;

extern "C" MIREVO_EXPORT bool mirevoVideoIsAvailable(int container) {
    return VideoAnimationWriter::isAvailable(VideoAnimationWriter::Container(container));
}

extern "C" MIREVO_EXPORT AnimationWriter* mirevoVideoCreateWriter(
    QIODevice* out, int container, int width, int height, double framesPerSecond, int quality,
    int threads, const ImageMetadata* metadata, QString* startError) {
    auto writer = std::make_unique<VideoAnimationWriter>(
        *out, VideoAnimationWriter::Container(container), QSize(width, height), framesPerSecond,
        quality, threads, *metadata);
    if (!writer->startError().isEmpty()) {
        *startError = writer->startError();
        return nullptr;
    }
    return writer.release();
}

// The loader casts what it finds to these types: they must be the functions' own.
[[maybe_unused]] constexpr MirevoVideoAvailableEntry kAvailableEntry = &mirevoVideoIsAvailable;
[[maybe_unused]] constexpr MirevoVideoWriterEntry kWriterEntry = &mirevoVideoCreateWriter;
