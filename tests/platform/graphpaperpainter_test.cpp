/*
 * Draws single layers of the painter onto a transparent image and probes pixels around the
 * expected edges. A test configures a painter, hands it to paint and reads colour or alpha back,
 * so an unpainted pixel shows as alpha 0. The painter measures from the bottom while image rows
 * count from the top, which is why the expected rows are turned over.
 */
#include "platform/output/graphpaperpainter.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace mirevo;

namespace {
// The image starts transparent, so any alpha found later comes from the painter. The QPainter is
// ended before the image is handed on, because an image mustn't be used elsewhere while it is
// still being painted.
QImage paint(const GraphPaperPainter& paper, int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paper.draw(p, QRectF(0, 0, w, h));
    p.end();
    return image;
}
bool allTransparent(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) return false;
    return true;
}
int alphaAt(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)); }
}  // namespace

TEST(GraphPaperPainter, NewPainterDrawsNothingAndHiddenLayersStayHidden) {
    GraphPaperPainter paper;
    EXPECT_TRUE(allTransparent(paint(paper, 60, 40)));

    paper.setShowGridLines(true);
    // A Qt pen of width 0 still draws a line one pixel wide, so a zero width has to hide the layer
    // by a rule of the painter itself.
    paper.setViewGridLineWidth(0.0);
    paper.setShowCornerCropMarks(true);
    paper.setCornerCropMarkLineWidth(0.0);
    paper.setViewTintColor(Qt::red);  // kept, never drawn
    EXPECT_TRUE(allTransparent(paint(paper, 60, 40)));

    GraphPaperPainter none;
    none.setShowGridLines(true);
    // Here the layer is on and the line width is left at its default; the count of zero alone
    // keeps the grid away.
    none.setNumGridLines(QSizeF(0, 0));
    EXPECT_TRUE(allTransparent(paint(none, 60, 40)));
}

TEST(GraphPaperPainter, GridLinesDivideTheInsetRectangleEvenly) {
    GraphPaperPainter paper;
    paper.setShowGridLines(true);
    paper.setViewGridColor(Qt::red);
    const QImage one = paint(paper, 600, 600);
    // One line each way through the middle, across the whole view.
    EXPECT_EQ(alphaAt(one, 300, 5), 255);
    EXPECT_EQ(alphaAt(one, 5, 300), 255);
    EXPECT_EQ(alphaAt(one, 300, 0), 255);
    EXPECT_EQ(alphaAt(one, 305, 5), 0);
    EXPECT_EQ(alphaAt(one, 5, 305), 0);

    paper.setNumGridLines(QSizeF(3, 3));
    // The percentage is turned into points of the size passed in, so that size must be the one
    // painted later: 10 % of 600 is 60.
    paper.setViewGridInsetPercentage(10.0, QSizeF(600, 600));
    EXPECT_EQ(paper.viewGridInsetPoints(), QSizeF(60, 60));
    const QImage three = paint(paper, 600, 600);
    // Three lines cut the 480 wide inner rectangle into four parts of 120: 60 + 120 = 180, then
    // 300 and 420.
    for (int at : {180, 300, 420}) {
        EXPECT_EQ(alphaAt(three, at, 100), 255) << at;  // vertical line inside (60,60)-(540,540)
        EXPECT_EQ(alphaAt(three, 100, at), 255) << at;
        EXPECT_EQ(alphaAt(three, at, 50), 0) << at;  // the inset margin stays clear
    }
    EXPECT_EQ(alphaAt(three, 240, 100), 0);
    EXPECT_EQ(alphaAt(three, 60, 100), 0);  // the rectangle's own edges get no line
}

TEST(GraphPaperPainter, CropMarksSitWhereTheInsetAndLineWidthPutThem) {
    GraphPaperPainter paper;
    paper.setShowCornerCropMarks(true);
    paper.setCornerCropMarkLineWidth(2.0);
    paper.setCornerCropMarkColor(Qt::red);
    paper.setCornerCropMarkInsetPercentage(10.0, QSizeF(600, 400));
    EXPECT_EQ(paper.cornerCropMarkInsetPoints(), QSizeF(60, 40));

    const auto g = paper.cornerCropMarkGeometry(QSizeF(600, 400));
    // The centres lie outside the inset corner by 2, the line width: 60 - 2 = 58, 600 - 60 + 2 =
    // 542, 40 - 2 = 38 and 400 - 40 + 2 = 362. The order is upper left, upper right, lower left,
    // lower right, with y counted upwards.
    EXPECT_EQ(g.centres[0], QPointF(58, 362));
    EXPECT_EQ(g.centres[1], QPointF(542, 362));
    EXPECT_EQ(g.centres[2], QPointF(58, 38));
    EXPECT_EQ(g.centres[3], QPointF(542, 38));
    EXPECT_EQ(g.armLength, 7.0);

    const QImage image = paint(paper, 600, 400);
    const QRgb red = qRgb(255, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    // Centres in image rows: y 38 from the bottom is row 362, y 362 is row 38.
    for (int cx : {58, 542})
        for (int cy : {38, 362}) {
            // The red line covers pixels cx - 1 and cx, with one pixel of white on either side.
            // The outline is probed four rows up, clear of the horizontal arm, which would cover
            // it nearer the centre.
            EXPECT_EQ(image.pixel(cx - 1, cy - 1), red) << cx << "," << cy;
            EXPECT_EQ(image.pixel(cx, cy), red) << cx << "," << cy;
            EXPECT_EQ(image.pixel(cx - 2, cy - 4), white) << cx << "," << cy;  // outline
            EXPECT_EQ(image.pixel(cx + 1, cy - 4), white) << cx << "," << cy;
            EXPECT_EQ(alphaAt(image, cx + 2, cy - 4), 0) << cx << "," << cy;
            EXPECT_EQ(image.pixel(cx, cy - 7), red) << cx << "," << cy;  // arm ends 7 away
            EXPECT_EQ(alphaAt(image, cx, cy - 8), 0) << cx << "," << cy;
            // A pixel is named by its left edge, so the seven to the right of the centre are cx to
            // cx + 6, while the seven above it are cy - 7 to cy - 1.
            EXPECT_EQ(image.pixel(cx + 6, cy), red) << cx << "," << cy;
            EXPECT_EQ(alphaAt(image, cx + 7, cy), 0) << cx << "," << cy;
        }
    EXPECT_EQ(alphaAt(image, 300, 200), 0);
}

TEST(GraphPaperPainter, CheckerboardStartsLightAtTheLowerLeftAndIsClipped) {
    GraphPaperPainter paper;
    paper.setShowCheckerboard(true);
    paper.setCheckerSize(8.0);
    const QImage image = paint(paper, 20, 20);
    // pixelColor undoes the premultiplication, so the red value is the square's own colour and can
    // be split at 0.5 in spite of the alpha of 0.6.
    const auto isLight = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        EXPECT_NEAR(c.alphaF(), 0.6, 0.01) << x << "," << y;
        return c.redF() > 0.5;
    };
    // Rows from the bottom: image rows 12..19 are the first row of squares.
    EXPECT_TRUE(isLight(0, 19));
    EXPECT_FALSE(isLight(8, 19));
    EXPECT_TRUE(isLight(16, 19));  // the clipped third column
    EXPECT_TRUE(isLight(0, 14));
    EXPECT_FALSE(isLight(0, 10));
    EXPECT_TRUE(isLight(0, 3));  // the clipped top row is row 2 counted from the bottom
    EXPECT_FALSE(isLight(8, 3));
    EXPECT_TRUE(isLight(19, 0));
}

TEST(GraphPaperPainter, DrawsIntoAnOffsetRectangleOnly) {
    GraphPaperPainter paper;
    paper.setShowCheckerboard(true);
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // The rectangle covers pixels 10 to 29 both ways, so its lower-left pixel is (10, 29). Ten
    // rows up is a dark square at the default size.
    paper.draw(p, QRectF(10, 10, 20, 20));
    p.end();
    EXPECT_EQ(alphaAt(image, 5, 5), 0);
    EXPECT_EQ(alphaAt(image, 35, 35), 0);
    EXPECT_GT(alphaAt(image, 10, 29), 0);
    // The light square sits at the rectangle's lower-left corner.
    EXPECT_GT(image.pixelColor(10, 29).redF(), 0.5);
    EXPECT_LT(image.pixelColor(10, 19).redF(), 0.5);
}
