#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QSize>

#include "platform/output/animationwriter.h"
#include "platform/output/imageencodeoptions.h"
#include "platform/output/imagemetadata.h"

namespace mirevo {

// Animated PNG, streamed frame by frame to a device. The first frame is the file's IDAT, so a
// reader that knows no animation shows it; every frame covers the whole canvas and replaces
// the one before (no blending), so transparent pixels stay transparent. Each frame is filtered
// and deflated by PngEncoder on every core; the first one carries the pictures' metadata.
class ApngWriter : public AnimationWriter {
public:
    ApngWriter(QIODevice& out, QSize size, int frameCount, double framesPerSecond,
               ImageMetadata metadata, ImageEncodeOptions encoding);

    // The frame as a PNG file of its own; the first one carries the metadata.
    QByteArray prepareFrame(const QImage& frame, int index) const override;
    bool addFrame(const QImage& frame, const QByteArray& prepared) override;
    bool finish() override;

    // The frame delay as APNG's 16-bit fraction of a second.
    struct Delay {
        uint16_t numerator, denominator;
    };
    static Delay delayFor(double framesPerSecond);

private:
    bool put(const char* type, const QByteArray& data);
    QByteArray frameControl(uint32_t sequence) const;

    QIODevice& out_;
    QSize size_;
    int frameCount_;
    Delay delay_;
    ImageMetadata metadata_;
    ImageEncodeOptions encoding_;
    int framesWritten_ = 0;
    uint32_t sequence_ = 0;
    QByteArray header_;   // the first frame's IHDR data: every frame must match it
    QByteArray trailer_;  // the first frame's chunks after its pixels
};

}  // namespace mirevo
