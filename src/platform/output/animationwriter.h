#pragma once
#include <QImage>

namespace mirevo {

// One encoder of an animation file, fed its frames in order. Frames are premultiplied RGBA of
// the animation's size; the encoder streams (or keeps) what it makes and writes the rest when
// finished. False on any failure, after which the writer is not used again.
class AnimationWriter {
public:
    virtual ~AnimationWriter() = default;
    virtual bool addFrame(const QImage& frame) = 0;
    virtual bool finish() = 0;
};

}  // namespace mirevo
