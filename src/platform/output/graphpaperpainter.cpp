/*
 * Paints an overlay of grid lines, a checkerboard and corner crop marks onto any QPainter. A new
 * painter object copies its colours and line widths from shared defaults, and draw() then clips to
 * the bounds, flips the y axis and runs the enabled layers in a fixed order. Insets are stored as
 * lengths worked out from percentages, so they must be set again when the bounds change.
 */
#include "platform/output/graphpaperpainter.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace mirevo {

namespace {
// The later colours copy tint when the struct is created, so tint must stay declared first.
// Changing the default tint afterwards leaves the grid and crop mark colours as they are.
struct ClassDefaults {
    QColor tint = QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.9f);
    QColor grid = tint;
    double gridLineWidth = 1.0;
    QColor cropMark = tint;
    double cropMarkLineWidth = 1.0;
};
// One instance for the whole process, created on first use. Changes reach only objects constructed
// later, since the constructor copies the values.
ClassDefaults& classDefaults() {
    static ClassDefaults defaults;
    return defaults;
}

// Flat caps end a stroke exactly at its end points, so lines do not stick out beyond the grid.
QPen strokePen(const QColor& color, double width) {
    QPen pen(color, width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}
}  // namespace

QColor GraphPaperPainter::defaultTintColor() { return classDefaults().tint; }
void GraphPaperPainter::setDefaultTintColor(const QColor& c) { classDefaults().tint = c; }
QColor GraphPaperPainter::defaultGridColor() { return classDefaults().grid; }
void GraphPaperPainter::setDefaultGridColor(const QColor& c) { classDefaults().grid = c; }
double GraphPaperPainter::defaultGridLineWidth() { return classDefaults().gridLineWidth; }
void GraphPaperPainter::setDefaultGridLineWidth(double w) { classDefaults().gridLineWidth = w; }
QColor GraphPaperPainter::defaultCornerCropMarkColor() { return classDefaults().cropMark; }
void GraphPaperPainter::setDefaultCornerCropMarkColor(const QColor& c) {
    classDefaults().cropMark = c;
}
double GraphPaperPainter::defaultCornerCropMarkLineWidth() {
    return classDefaults().cropMarkLineWidth;
}
void GraphPaperPainter::setDefaultCornerCropMarkLineWidth(double w) {
    classDefaults().cropMarkLineWidth = w;
}

GraphPaperPainter::GraphPaperPainter()
    : viewGridLineWidth_(classDefaults().gridLineWidth),
      viewGridColor_(classDefaults().grid),
      cornerCropMarkColor_(classDefaults().cropMark),
      cornerCropMarkLineWidth_(classDefaults().cropMarkLineWidth),
      viewTintColor_(classDefaults().tint) {}

// Width and height are taken separately: 10 percent of 600 by 400 gives 60 across and 40 up.
void GraphPaperPainter::setViewGridInsetPercentage(double percent, const QSizeF& bounds) {
    viewGridInsetPoints_ =
        QSizeF(bounds.width() * percent / 100.0, bounds.height() * percent / 100.0);
}

void GraphPaperPainter::setCornerCropMarkInsetPercentage(double percent, const QSizeF& bounds) {
    cornerCropMarkInsetPoints_ =
        QSizeF(bounds.width() * percent / 100.0, bounds.height() * percent / 100.0);
}

void GraphPaperPainter::draw(QPainter& painter, const QRectF& bounds) const {
    if (!showGridLines_ && !showCheckerboard_ && !showCornerCropMarks_) return;
    if (bounds.isEmpty()) return;
    painter.save();
    // Set before the flip because bounds is in the caller's coordinates. Intersecting keeps a clip
    // that the caller already has.
    painter.setClipRect(bounds, Qt::IntersectClip);
    // The one place where the overlay's lower-left, y-up units meet Qt's top-left ones.
    painter.translate(bounds.left(), bounds.top() + bounds.height());
    // With bounds 600 by 400 at the origin, the local point (10, 30) lands at (10, 370) in the
    // caller's coordinates.
    painter.scale(1.0, -1.0);
    const QRectF local(0.0, 0.0, bounds.width(), bounds.height());
    // Later layers cover earlier ones, so crop marks end up on top.
    if (showGridLines_) drawGridLines(painter, local);
    if (showCheckerboard_) drawCheckerboard(painter, local);
    if (showCornerCropMarks_) drawCornerCropMarks(painter, local);
    painter.restore();
}

void GraphPaperPainter::drawGridLines(QPainter& painter, QRectF r) const {
    // Written as a negation so that NaN is turned away as well.
    if (!(viewGridLineWidth_ > 0.0)) return;
    const double ix = viewGridInsetPoints_.width();
    const double iy = viewGridInsetPoints_.height();
    if (ix > 0.0 || iy > 0.0) r.adjust(ix, iy, -ix, -iy);
    painter.setRenderHint(QPainter::Antialiasing, true);

    const double n = numGridLines_.width();
    if (n > 0.0) {
        // n lines leave n + 1 equal gaps: 3 lines across a width of 400 stand at 100, 200 and 300,
        // and none falls on the border.
        const double step = r.width() / (n + 1.0);
        // Comparing i - 1 rounds a fractional count up, so 2.5 draws three lines.
        for (int64_t i = 1; static_cast<double>(i - 1) < n; ++i) {
            const double x = r.left() + static_cast<double>(i) * step;
            drawGridLine(painter, x, r.top(), x, r.top() + r.height());
        }
    }
    const double m = numGridLines_.height();
    if (m > 0.0) {
        const double step = r.height() / (m + 1.0);
        for (int64_t i = 1; static_cast<double>(i - 1) < m; ++i) {
            const double y = r.top() + static_cast<double>(i) * step;
            drawGridLine(painter, r.left(), y, r.left() + r.width(), y);
        }
    }
}

void GraphPaperPainter::drawGridLine(QPainter& painter, double fromX, double fromY, double toX,
                                     double toY) const {
    const QLineF line(fromX, fromY, toX, toY);
    // A grey edge on each side keeps the line visible on any pattern colour.
    painter.setPen(strokePen(QColor::fromRgbF(0.5f, 0.5f, 0.5f, 1.0f), viewGridLineWidth_ + 2.0));
    painter.drawLine(line);
    painter.setPen(strokePen(viewGridColor_, viewGridLineWidth_));
    painter.drawLine(line);
}

void GraphPaperPainter::drawCheckerboard(QPainter& painter, const QRectF& r) const {
    const double c = checkerSize_;
    if (!(c > 0.0)) return;  // a zero or NaN size would never finish
    // Square fills must meet without seams.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor light = QColor::fromRgbF(0.8f, 0.8f, 0.8f, 0.6f);
    const QColor dark = QColor::fromRgbF(0.2f, 0.2f, 0.2f, 0.6f);
    // Tiles start at the lower-left corner and may run past the far edges, where the clip cuts
    // them. With a height of 100 and tiles of 30 there are four rows, the last from 90 to 120.
    for (int64_t row = 0; static_cast<double>(row) * c < r.height(); ++row) {
        const double y = static_cast<double>(row) * c;
        for (int64_t col = 0; static_cast<double>(col) * c < r.width(); ++col) {
            const double x = static_cast<double>(col) * c;
            // Equal parity of row and column gives the light colour, so the lower-left tile is
            // light.
            painter.fillRect(QRectF(x, y, c, c), (row % 2) == (col % 2) ? light : dark);
        }
    }
}

GraphPaperPainter::CropMarkGeometry GraphPaperPainter::cornerCropMarkGeometry(
    const QSizeF& size) const {
    const double w = cornerCropMarkLineWidth_;
    const double ix = cornerCropMarkInsetPoints_.width();
    const double iy = cornerCropMarkInsetPoints_.height();
    // Each centre sits one line width outside the inset rectangle. With an inset of 60 and a line
    // of 2 the left centre is at 58 and the line covers 57 to 59, leaving one unit free; on a
    // width of 600 the right centre is at 542.
    const double left = 0.0 + ix - w;
    const double right = size.width() - ix + w;
    const double bottom = 0.0 + iy - w;
    const double top = size.height() - iy + w;
    CropMarkGeometry g;
    g.centres[0] = QPointF(left, top);
    g.centres[1] = QPointF(right, top);
    g.centres[2] = QPointF(left, bottom);
    g.centres[3] = QPointF(right, bottom);
    // Depends on the width alone, also for the vertical arms: 600 gives 7 units to each side of
    // the centre.
    g.armLength = size.width() / 200.0 + 4.0;
    return g;
}

void GraphPaperPainter::drawCornerCropMarks(QPainter& painter, const QRectF& r) const {
    const double w = cornerCropMarkLineWidth_;
    if (!(w > 0.0)) return;
    const CropMarkGeometry g = cornerCropMarkGeometry(r.size());
    const double a = g.armLength;
    // All crosses in one path, so a translucent colour is laid once where two arms cross.
    QPainterPath crosses;
    for (const QPointF& centre : g.centres) {
        const QPointF p = centre + r.topLeft();
        crosses.moveTo(p.x() - a, p.y());
        crosses.lineTo(p.x() + a, p.y());
        crosses.moveTo(p.x(), p.y() - a);
        crosses.lineTo(p.x(), p.y() + a);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A white outline one unit wide on each side, then the mark colour. Each is filled as one
    // outline (Qt strokes sub-paths one by one, which would blend the centre twice).
    const auto outline = [&](double width) {
        QPainterPathStroker stroker;
        stroker.setWidth(width);
        stroker.setCapStyle(Qt::FlatCap);
        stroker.setJoinStyle(Qt::MiterJoin);
        QPainterPath stroke = stroker.createStroke(crosses);
        // The arms overlap at the centre, and the default odd-even rule could leave a hole there.
        stroke.setFillRule(Qt::WindingFill);
        return stroke;
    };
    // White goes first, with the mark colour over its middle: a line of 2 lies on a band of 4.
    // Flat caps mean there is no white beyond the ends of the arms.
    painter.fillPath(outline(w + 2.0), Qt::white);
    painter.fillPath(outline(w), cornerCropMarkColor_);
}

}  // namespace mirevo
