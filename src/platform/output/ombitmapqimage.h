#pragma once
#include <QImage>

class OmBitmap;

// A QImage over the bitmap's own memory (Format_RGBA8888_Premultiplied, no copy). It stays
// valid only while the bitmap lives, and shows whatever a render writes afterwards. A bitmap
// without memory gives a null image.
QImage omBitmapAsQImage(OmBitmap& bitmap);

// A deep copy of the bitmap's current content that does not change afterwards.
QImage omBitmapSnapshot(const OmBitmap& bitmap);
