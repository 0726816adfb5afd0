/*
 * Paints the hue range as vertical one-unit lines with a rounded outline on top. paintEvent hands
 * the widget's rectangle to drawSmear, which takes saturation and brightness from the light or
 * dark mode and calls drawOuterStrokeWidth last, so the outline stays visible over the colours.
 */
#include "app/views/huestrip.h"

#include <QPainter>
#include <QPainterPath>

#include "core/model/rgba.h"

namespace mirevo {

HueStrip::HueStrip(QWidget* parent) : QWidget(parent) {}

QColor HueStrip::rgbColorFromH(double h, double s, double v) {
    const Rgba c = hsvToRgb(h, s, v, 1.0);
    return QColor::fromRgbF(static_cast<float>(c.r), static_cast<float>(c.g),
                            static_cast<float>(c.b), 1.0f);
}

void HueStrip::drawSmear(QPainter& painter, const QRectF& bounds) const {
    const double s = saturationForDarkColors(darkColors_);
    const double v = brightnessForDarkColors(darkColors_);
    const double w = bounds.width();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // One unit-wide line per x, centred on x + 0.5 so it covers exactly one pixel column.
    for (double x = 0.0; x < w; x += 1.0) {
        QPen pen(rgbColorFromH(x / w, s, v), 1.0);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        const double px = bounds.left() + x + 0.5;
        painter.drawLine(QPointF(px, bounds.top()), QPointF(px, bounds.bottom()));
    }
    painter.restore();
    drawOuterStrokeWidth(painter, bounds, 1.0, QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.7f));
}

void HueStrip::drawOuterStrokeWidth(QPainter& painter, const QRectF& bounds, double width,
                                    const QColor& color) {
    if (!(width > 0.0)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, width));
    painter.setBrush(Qt::NoBrush);
    // Inset by the full width while the pen straddles the path: at width 1 the line covers 0.5 to
    // 1.5 inside the edge.
    const QRectF r = bounds.adjusted(width, width, -width, -width);
    painter.drawRoundedRect(r, 2.0 * width, 2.0 * width);
    painter.restore();
}

void HueStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawSmear(p, QRectF(rect()));
}

}  // namespace mirevo
