/*
 * Wraps a bitmap's pixels as a QImage using the bitmap's own row stride, either as a live view or
 * as an independent copy.
 */
#include "platform/output/bitmapimage.h"

#include "core/render/bitmap.h"

namespace mirevo {

QImage bitmapAsImage(Bitmap& bitmap) {
    if (!bitmap.data()) return QImage();
    return QImage(bitmap.data(), int(bitmap.width()), int(bitmap.height()),
                  qsizetype(bitmap.bytesPerRow()), QImage::Format_RGBA8888_Premultiplied);
}

QImage bitmapSnapshot(const Bitmap& bitmap) {
    if (!bitmap.data()) return QImage();
    const QImage view(bitmap.data(), int(bitmap.width()), int(bitmap.height()),
                      qsizetype(bitmap.bytesPerRow()), QImage::Format_RGBA8888_Premultiplied);
    // The view borrows the bitmap's memory; copy() lets the result outlive it.
    return view.copy();
}

}  // namespace mirevo
