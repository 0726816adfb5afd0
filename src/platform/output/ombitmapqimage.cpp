/*
 * Wraps or copies a bitmap's pixels as a QImage, using the bitmap's own row stride.
 */
#include "ombitmapqimage.h"

#include "render/ombitmap.h"

QImage omBitmapAsQImage(OmBitmap& bitmap) {
    if (!bitmap.data()) return QImage();
    return QImage(bitmap.data(), int(bitmap.width()), int(bitmap.height()),
                  qsizetype(bitmap.bytesPerRow()), QImage::Format_RGBA8888_Premultiplied);
}

QImage omBitmapSnapshot(const OmBitmap& bitmap) {
    if (!bitmap.data()) return QImage();
    const QImage view(bitmap.data(), int(bitmap.width()), int(bitmap.height()),
                      qsizetype(bitmap.bytesPerRow()), QImage::Format_RGBA8888_Premultiplied);
    // The view only borrows the memory; copy() gives the result its own pixels.
    return view.copy();
}
