#pragma once

class QIODevice;
class QString;

namespace mirevo {

class AnimationWriter;
struct ImageMetadata;

// The entry points of the video library (mirevo-video.so), looked up by name. Both sides are
// built from one tree with one compiler, so C++ types may cross; the names stay unmangled.
extern "C" {
// Whether FFmpeg has a muxer and an encoder for the container (VideoAnimationWriter::Container).
using MirevoVideoAvailableEntry = bool (*)(int container);
// A writer for the container, owned by the caller; nullptr with *startError set when it
// cannot start.
using MirevoVideoWriterEntry = AnimationWriter* (*)(QIODevice* out, int container, int width,
                                                    int height, double framesPerSecond, int quality,
                                                    int threads, const ImageMetadata* metadata,
                                                    QString* startError);
}

namespace videoentry {
inline constexpr const char* kLibraryName = "mirevo-video.so";
inline constexpr const char* kAvailableSymbol = "mirevoVideoIsAvailable";
inline constexpr const char* kWriterSymbol = "mirevoVideoCreateWriter";
}  // namespace videoentry

}  // namespace mirevo
