/*
 * Checks that an exported picture equals, pixel for pixel, what the renderer draws, and that crop
 * marks change it just where they fall. The fixture prepares one pattern with a transparent
 * middle, where anything painted behind it would show. Its direct render is the reference for
 * pictures, while thumbnails are held against a supersampled render.
 */
#include "platform/output/exportpicture.h"

#include <QImage>
#include <gtest/gtest.h>

#include "core/document/patterndocument.h"
#include "core/model/patternsettings.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"
#include "core/render/bitmap.h"
#include "core/render/renderer.h"
#include "core/render/supersampler.h"
#include "platform/output/bitmapimage.h"

using namespace mirevo;

namespace {
class ExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        PreferenceStore::resetForTesting();
        // This has to follow the reset, which would otherwise discard the values just saved.
        preferences.saveInitialValues();
        // Hard transparency with a wide border: the corners are fully transparent.
        PatternSettings& s = model.settings();
        s.setting(SettingIndex::Transparency)->setByteValue(2);
        s.setNormedValue(0.6, SettingIndex::BorderInset);
        // 51 is 0.2: an inset of 4 % that is a whole number of pixels at 600.
        s.setting(SettingIndex::CropInset)->setByteValue(51);
    }
    void TearDown() override { PreferenceStore::resetForTesting(); }
    Preferences preferences;

    // Each call builds its own renderer, so nothing from an earlier render can slip into the
    // reference. The settings must be loaded before rendering; the size comes from the bitmap.
    QImage plainRender(int side) {
        Bitmap bitmap(side, side);
        Renderer driver;
        driver.loadSettings(model.settings(), false);
        driver.render(bitmap);
        return bitmapSnapshot(bitmap);
    }
    PatternDocument model;
};
}  // namespace

TEST_F(ExportTest, PictureHasTheRequestedSizeAndIsThePatternAloneWithoutCropMarks) {
    for (int side : {128, 600}) {
        const QImage picture = ExportPicture::makeImageAtSize(model, QSize(side, side));
        ASSERT_EQ(picture.size(), QSize(side, side));
        EXPECT_TRUE(picture.hasAlphaChannel());
        // The border blanks the middle: no checkerboard, no background shows there.
        EXPECT_EQ(picture.pixel(side / 2, side / 2), 0u) << side;
        EXPECT_EQ(picture, plainRender(side)) << side;
    }
    EXPECT_EQ(ExportPicture::makeImageAtSize(model, QSize(300, 200)).size(), QSize(300, 200));
    // A side that is zero, negative or over the limit gives a null image instead of an adjusted
    // size. 10001 is refused even beside a side of 5, so the limit is on the side and not on the
    // area.
    for (QSize bad : {QSize(0, 10), QSize(10, -1), QSize(10001, 5)})
        EXPECT_TRUE(ExportPicture::makeImageAtSize(model, bad).isNull());
}

// Thumbnails are averaged from a larger render; pictures at a chosen size stay exact renders.
TEST_F(ExportTest, ThumbnailIsSupersampledAndPicturesStayExact) {
    const QImage thumbnail = ExportPicture::makeThumbnailAtSize(model.settings(), QSize(128, 128));
    Bitmap expected(128, 128);
    Renderer driver;
    driver.loadSettings(model.settings(), false);
    ASSERT_TRUE(Supersampler::render(driver, expected));
    EXPECT_EQ(thumbnail, bitmapSnapshot(expected));
    // Without this the equality above would prove little, since it would also hold if
    // supersampling changed nothing.
    EXPECT_NE(thumbnail, plainRender(128));
    EXPECT_EQ(ExportPicture::makeImageAtSize(model, QSize(128, 128)), plainRender(128));
}

TEST_F(ExportTest, CropMarksFallAtTheInsetAboveThePattern) {
    preferences.setUseCropMarksOnFiles(true);
    ExportPicture controller(preferences);
    controller.render(model, QSize(600, 600));
    const QImage picture = controller.image();
    ASSERT_EQ(picture.size(), QSize(600, 600));

    const GraphPaperPainter& marks = controller.graphPaperViewCrosshair();
    EXPECT_TRUE(marks.showCornerCropMarks());
    EXPECT_FALSE(marks.showGridLines());
    EXPECT_FALSE(marks.showCheckerboard());
    EXPECT_EQ(marks.cornerCropMarkLineWidth(), 2.0);
    const double normed = model.settings().normedValue(SettingIndex::CropInset);
    // Byte 51 reads as 51 / 255 = 0.2, and the full setting stands for a fifth of the side: 600 *
    // 0.2 * 0.2 = 24.
    EXPECT_NEAR(marks.cornerCropMarkInsetPoints().width(), 600 * normed * 0.2, 1e-9);
    EXPECT_EQ(marks.cornerCropMarkInsetPoints(), QSizeF(24, 24));

    // Centres at 24 - 2 = 22 and 600 - 24 + 2 = 578: the mark colour over the white outline.
    const QImage plain = plainRender(600);
    for (int x : {22, 578})
        for (int y : {22, 578}) {
            for (QPoint p :
                 {QPoint(x - 1, y - 1), QPoint(x, y), QPoint(x - 1, y + 5), QPoint(x + 5, y)}) {
                const QColor c = picture.pixelColor(p);
                EXPECT_EQ(c.alpha(), 255) << p.x() << "," << p.y();
                // The mark colour covers the white outline at 0.8, so 0.2 of the white remains:
                // red is 0.2 * 0.8 + 0.2 = 0.36 and blue 0.6 * 0.8 + 0.2 = 0.68. The tolerance
                // takes up rounding to 8 bits.
                EXPECT_NEAR(c.redF(), 0.2 * 0.8 + 0.2, 0.01) << p.x() << "," << p.y();
                EXPECT_NEAR(c.blueF(), 0.6 * 0.8 + 0.2, 0.01) << p.x() << "," << p.y();
            }
            // Column x + 1 is the first beside the line, where the outline shows unmixed.
            EXPECT_EQ(picture.pixel(x + 1, y + 5), qRgb(255, 255, 255)) << x << "," << y;
            const QColor c = picture.pixelColor(x, y);
            EXPECT_EQ(c.alpha(), 255) << x << "," << y;
            EXPECT_NEAR(c.redF(), 0.2 * 0.8 + 0.2, 0.01) << x << "," << y;
            EXPECT_NEAR(c.blueF(), 0.6 * 0.8 + 0.2, 0.01) << x << "," << y;
            // Eight pixels along, the arm has ended, and 3 pixels off diagonally lies between the
            // arms, so the pattern must show unchanged at both.
            EXPECT_EQ(picture.pixel(x + 8, y), plain.pixel(x + 8, y)) << x << "," << y;
            EXPECT_EQ(picture.pixel(x + 3, y + 3), plain.pixel(x + 3, y + 3)) << x << "," << y;
        }
    // Away from the marks the picture is the pattern, its transparent middle included.
    EXPECT_EQ(picture.pixel(300, 300), 0u);
    for (QPoint p : {QPoint(0, 0), QPoint(100, 5), QPoint(599, 300)})
        EXPECT_EQ(picture.pixel(p), plain.pixel(p)) << p.x() << "," << p.y();

    // The line centred at 0 - 2 = -2 covers pixels -3 and -2, and its outline -1, so pixel 0 stays
    // untouched.
    model.settings().setNormedValue(0.0, SettingIndex::CropInset);
    const QImage edge = ExportPicture::makeImageAtSize(model, QSize(600, 600));
    // Crop Inset 0: the crosses are centred 2 pixels outside the corners, out of the picture.
    EXPECT_EQ(edge, plainRender(600));
}
