/*
 * Checks that a QImage wrapped around a bitmap sees later writes to it, while a snapshot keeps the
 * pixels it was taken with.
 */
#include "platform/output/bitmapimage.h"

#include <QImage>
#include <gtest/gtest.h>

#include "core/render/bitmap.h"

using namespace mirevo;

namespace {

TEST(RenderBitmapQImage, WrapSharesMemoryAndSnapshotDoesNot) {
    Bitmap bitmap(7, 5);
    const QImage wrapped = bitmapAsImage(bitmap);
    ASSERT_FALSE(wrapped.isNull());
    EXPECT_EQ(wrapped.format(), QImage::Format_RGBA8888_Premultiplied);
    EXPECT_EQ(wrapped.size(), QSize(7, 5));
    EXPECT_EQ(wrapped.constBits(), bitmap.data());
    // Seven pixels of 4 bytes, with no padding.
    EXPECT_EQ(wrapped.bytesPerLine(), 28);

    const QImage snapshot = bitmapSnapshot(bitmap);
    // Bytes R, G, B, A = 40, 20, 10, 128 (already premultiplied) at (6, 4), the bottom-right.
    bitmap.writePixel(Bitmap::premultipliedPixel(80, 40, 20, 128), 6, 4);
    EXPECT_EQ(wrapped.pixelColor(6, 4).alpha(), 128);
    const QRgb p = wrapped.pixel(6, 4);  // premultiplied, as stored
    // 80 × 128 / 255 = 40.2, stored as 40.
    EXPECT_EQ(qRed(p), 40);
    EXPECT_EQ(qGreen(p), 20);
    EXPECT_EQ(qBlue(p), 10);
    // The bitmap was still opaque white when the snapshot was taken.
    EXPECT_EQ(snapshot.pixel(6, 4), qRgba(255, 255, 255, 255));
    EXPECT_NE(snapshot.constBits(), bitmap.data());
}

}  // namespace
