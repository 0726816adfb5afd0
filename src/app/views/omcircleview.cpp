/*
 * Paints an antialiased ellipse across the widget's whole rectangle in the stored colour, so a 40
 * x 20 widget shows an oval; without a colour it paints nothing.
 */
#include "omcircleview.h"

#include <QPainter>

OmCircleView::OmCircleView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void OmCircleView::setFillColor(std::optional<QColor> color) {
    fillColor_ = std::move(color);
    update();
}

void OmCircleView::paintEvent(QPaintEvent*) {
    if (!fillColor_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(*fillColor_);
    p.drawEllipse(QRectF(rect()));
}
