#include "app/views/themedpanel.h"

#include <QPainter>

namespace mirevo {

ThemedPanel::ThemedPanel(QPalette::ColorRole fill, QPalette::ColorRole border, double cornerRadius,
                         QWidget* parent)
    : QWidget(parent), fill_(fill), border_(border), cornerRadius_(cornerRadius) {}

void ThemedPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, cornerRadius_ > 0.0);
    p.setPen(QPen(palette().color(border_), 1.0));
    p.setBrush(palette().color(fill_));
    // Half a pixel in, so the one-pixel border lies on whole pixels.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius_, cornerRadius_);
}

}  // namespace mirevo
