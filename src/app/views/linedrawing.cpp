/*
 * Strokes a single straight segment on the caller's painter; the coordinate version builds two
 * points and passes them to the point version.
 */
#include "app/views/linedrawing.h"

#include <QPainter>
#include <QPainterPath>

namespace mirevo {

void LineDrawing::drawLineFromPoint(QPainter& painter, const QPointF& fromPoint,
                                    const QPointF& toPoint, double withLineWidth,
                                    const QColor& withLineColor) {
    QPainterPath path;
    path.moveTo(fromPoint);
    path.lineTo(toPoint);
    // Pen and brush change for this stroke alone; the restore below gives the caller's own back.
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withLineColor, withLineWidth));
    painter.drawPath(path);
    painter.restore();
}

void LineDrawing::drawLineFromX1(QPainter& painter, double x1, double fromY1, double toX2,
                                 double toY2, double withLineWidth, const QColor& withLineColor) {
    drawLineFromPoint(painter, QPointF(x1, fromY1), QPointF(toX2, toY2), withLineWidth,
                      withLineColor);
}

}  // namespace mirevo
