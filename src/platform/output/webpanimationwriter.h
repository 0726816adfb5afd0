#pragma once
#include <memory>

#include <QIODevice>
#include <QSize>

#include "platform/output/animationwriter.h"
#include "platform/output/imageencodeoptions.h"
#include "platform/output/imagemetadata.h"

namespace mirevo {

// Animated WebP through libwebp's animation encoder, which keeps the encoded frames until the
// end and then writes the whole file, with the Exif and XMP chunks a still WebP of ours carries.
// Quality 100 is lossless; below that the colours are lossy and the alpha lossless.
class WebpAnimationWriter : public AnimationWriter {
public:
    // Whether this build has libwebp's animation encoder.
    static bool isAvailable();

    WebpAnimationWriter(QIODevice& out, QSize size, double framesPerSecond, int quality,
                        ImageMetadata metadata, ImageEncodeOptions encoding);
    ~WebpAnimationWriter() override;

    bool addFrame(const QImage& frame, const QByteArray& prepared) override;
    bool finish() override;

private:
    struct Encoder;
    QIODevice& out_;
    QSize size_;
    double framesPerSecond_;
    int quality_;
    ImageMetadata metadata_;
    ImageEncodeOptions encoding_;
    int framesAdded_ = 0;
    QImage firstFrame_;  // one pixel of it, for the metadata chunks
    std::unique_ptr<Encoder> encoder_;
};

}  // namespace mirevo
