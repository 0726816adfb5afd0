#pragma once
#include <memory>

#include <QSize>
#include <QString>

#include "platform/output/videowriterentry.h"
#include "platform/video/videoanimationwriter.h"

class QIODevice;

namespace mirevo {

class AnimationWriter;
struct ImageMetadata;

// The video library, loaded on first use from the folder of the code that asks (the picture
// library or the desktop application, both in libexec) or the one above it (a test in the
// build tree). Without it no video format is offered.
class VideoWriterModule {
public:
    // The library, loaded once; nullptr when it is not there.
    static const VideoWriterModule* load();

    bool isAvailable(VideoAnimationWriter::Container container) const;
    std::unique_ptr<AnimationWriter> createWriter(QIODevice& out,
                                                  VideoAnimationWriter::Container container,
                                                  QSize size, double framesPerSecond, int quality,
                                                  int threads, const ImageMetadata& metadata,
                                                  QString* startError) const;

private:
    VideoWriterModule(MirevoVideoAvailableEntry available, MirevoVideoWriterEntry writer)
        : available_(available), writer_(writer) {}

    MirevoVideoAvailableEntry available_;
    MirevoVideoWriterEntry writer_;
};

}  // namespace mirevo
