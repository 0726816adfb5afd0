/*
 * Stateless helpers that stroke one line on a painter the caller supplies, with the ends given as
 * points or as coordinates.
 */
#pragma once
#include <QColor>
#include <QPointF>

class QPainter;

namespace mirevo {

// Straight strokes between two points.
class LineDrawing {
public:
    // The painter must already be active on a device.
    static void drawLineFromPoint(QPainter& painter, const QPointF& fromPoint,
                                  const QPointF& toPoint, double withLineWidth,
                                  const QColor& withLineColor);
    static void drawLineFromX1(QPainter& painter, double x1, double fromY1, double toX2,
                               double toY2, double withLineWidth, const QColor& withLineColor);
};

}  // namespace mirevo
