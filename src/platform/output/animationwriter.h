#pragma once
#include <QByteArray>
#include <QImage>

namespace mirevo {

// One encoder of an animation file, fed its frames in order. Frames are premultiplied RGBA of
// the animation's size; the encoder streams (or keeps) what it makes and writes the rest when
// finished. False on any failure, after which the writer is not used again.
class AnimationWriter {
public:
    virtual ~AnimationWriter() = default;
    // The part of a frame's encoding that needs no other frame, so that frames can be encoded
    // side by side: called on any thread, for several frames at once. Empty when there is none
    // (or it failed, which addFrame then tells).
    virtual QByteArray prepareFrame(const QImage& frame, int index) const {
        (void)frame;
        (void)index;
        return {};
    }
    // Frame `index` (counted from 0, in order) with what prepareFrame made of it.
    virtual bool addFrame(const QImage& frame, const QByteArray& prepared) = 0;
    virtual bool finish() = 0;
};

}  // namespace mirevo
