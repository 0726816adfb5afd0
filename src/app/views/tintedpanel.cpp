/*
 * Paints a tinted rectangle with optional rounded corners and border. The constructor copies four
 * shared defaults into the new panel, so changing a default later leaves existing panels as they
 * are, while a setter on one panel changes that panel and repaints it. Painting goes through
 * drawRoundedRect(), which takes the rectangle and radius from its caller but the colours and
 * border size from the panel.
 */
#include "app/views/tintedpanel.h"

#include <QPainter>
#include <QPainterPath>

namespace mirevo {

namespace {
QColor gDefaultTintColor(0, 0, 0, 0);
QColor gDefaultBorderColor(0, 0, 0, 0);
double gDefaultBorderSize = 0.0;
double gDefaultRoundedCornerRadius = 0.0;
}  // namespace

TintedPanel::TintedPanel(QWidget* parent)
    : QWidget(parent),
      roundedCornerRadius_(gDefaultRoundedCornerRadius),
      viewTintColor_(gDefaultTintColor),
      viewBorderColor_(gDefaultBorderColor),
      viewBorderSize_(gDefaultBorderSize) {
    setAttribute(Qt::WA_TranslucentBackground);
}

QColor TintedPanel::defaultTintColor() { return gDefaultTintColor; }
// Stored as RGB whatever form the caller used, because QColor's comparison also looks at the
// colour model.
void TintedPanel::setDefaultTintColor(const QColor& c) { gDefaultTintColor = c.toRgb(); }
QColor TintedPanel::defaultBorderColor() { return gDefaultBorderColor; }
void TintedPanel::setDefaultBorderColor(const QColor& c) { gDefaultBorderColor = c.toRgb(); }
double TintedPanel::defaultBorderSize() { return gDefaultBorderSize; }
void TintedPanel::setDefaultBorderSize(double s) { gDefaultBorderSize = s; }
double TintedPanel::defaultRoundedCornerRadius() { return gDefaultRoundedCornerRadius; }
void TintedPanel::setDefaultRoundedCornerRadius(double r) { gDefaultRoundedCornerRadius = r; }

void TintedPanel::setRoundedCornerRadius(double r) {
    roundedCornerRadius_ = r;
    update();
}

void TintedPanel::setViewTintColor(const QColor& color) {
    viewTintColor_ = color.toRgb();
    update();
}

void TintedPanel::setViewBorderColor(const QColor& color) {
    viewBorderColor_ = color.toRgb();
    update();
}

void TintedPanel::setViewBorderSize(double b) {
    viewBorderSize_ = b;
    update();
}

void TintedPanel::drawRoundedRect(QPainter& painter, const QRectF& rect,
                                  double withCornerRadius) const {
    const double b = viewBorderSize_;
    const double r = withCornerRadius;
    QRectF fill = rect;
    QRectF stroke = rect;
    if (b > 0.0) {
        // A pen is centred on its path, so the path lies half a border in. With b = 4 it runs 2
        // inside the edge, the border covers 0 to 4 and the fill starts at 4.
        stroke = rect.adjusted(b / 2.0, b / 2.0, -b / 2.0, -b / 2.0);
        fill = rect.adjusted(b, b, -b, -b);
    }
    // The painter belongs to the caller, so its pen, brush, hints and composition mode are put
    // back at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (r > 0.0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(viewTintColor_);
        painter.drawRoundedRect(fill, r / 2.0, r / 2.0);
        if (b > 0.0) {
            painter.setPen(QPen(viewBorderColor_, b));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(stroke, r, r);
        }
    } else {
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.fillRect(fill, viewTintColor_);
        if (b > 0.0) {
            QPen pen(viewBorderColor_, b);
            // QPen bevels its joins by default, which would cut the corners off a thick border.
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(stroke);
        }
    }
    painter.restore();
}

void TintedPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawRoundedRect(p, QRectF(rect()), roundedCornerRadius_);
}

}  // namespace mirevo
