#pragma once
#include <QImage>

namespace mirevo {

class Bitmap;

// A QImage over the bitmap's own memory (Format_RGBA8888_Premultiplied, no copy). It stays
// valid only while the bitmap lives, and shows whatever a render writes afterwards. A bitmap
// without memory gives a null image.
QImage bitmapAsImage(Bitmap& bitmap);

// A deep copy of the bitmap's current content that does not change afterwards.
QImage bitmapSnapshot(const Bitmap& bitmap);

}  // namespace mirevo
