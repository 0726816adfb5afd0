#pragma once
#include <memory>

#include <QIODevice>
#include <QSize>
#include <QString>

#include "platform/output/animationwriter.h"
#include "platform/output/imagemetadata.h"

namespace mirevo {

// MP4 (H.264, else MPEG-4 part 2) or WebM (VP9) through FFmpeg's libraries, muxed straight into
// a seekable device. Video has no alpha: a frame shows its premultiplied colours, i.e. the
// pattern over black. The magic code goes into the container's comment tag, the summary into
// its title.
class VideoAnimationWriter : public AnimationWriter {
public:
    enum class Container { MP4, WebM };

    // Whether this build has FFmpeg and an encoder and muxer for the container.
    static bool isAvailable(Container container);
    // Whether the container's encoder needs even sides (4:2:0 H.264 does).
    static bool needsEvenSides(Container container) { return container == Container::MP4; }

    // quality 0..100, -1 for the codec's usual default; threads 0 for every core. The file is
    // the same for any thread count.
    VideoAnimationWriter(QIODevice& out, Container container, QSize size, double framesPerSecond,
                         int quality, int threads, const ImageMetadata& metadata);
    ~VideoAnimationWriter() override;

    bool addFrame(const QImage& frame, const QByteArray& prepared) override;
    bool finish() override;

    // Why the encoder could not start; empty when it did.
    QString startError() const { return startError_; }

private:
    struct State;
    std::unique_ptr<State> state_;
    QString startError_;
};

}  // namespace mirevo
