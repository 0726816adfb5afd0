/*
 * Paints an ellipse filling the widget in an optional colour; a colour change schedules the
 * repaint that shows it.
 */
#include "app/views/colordot.h"

#include <QPainter>

namespace mirevo {

ColorDot::ColorDot(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void ColorDot::setFillColor(std::optional<QColor> color) {
    fillColor_ = std::move(color);
    update();
}

void ColorDot::paintEvent(QPaintEvent*) {
    if (!fillColor_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(*fillColor_);
    // A 20 x 10 widget gets a 20 x 10 ellipse; the dot is round only in a square widget.
    p.drawEllipse(QRectF(rect()));
}

}  // namespace mirevo
