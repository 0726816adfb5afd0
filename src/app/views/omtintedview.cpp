/*
 * Paints a tinted rectangle with an optional border, square or rounded. File-wide defaults seed
 * each new view; after that the view's own setters change its values and schedule a repaint, and
 * paintEvent passes the whole rectangle and the stored radius to drawRoundedRect.
 */
#include "omtintedview.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// A view copies these four values in its constructor, so a changed default reaches views created
// later, not existing ones. Alpha 0 makes the starting tint and border invisible.
QColor gDefaultTintColor(0, 0, 0, 0);
QColor gDefaultBorderColor(0, 0, 0, 0);
double gDefaultBorderSize = 0.0;
double gDefaultRoundedCornerRadius = 0.0;
}  // namespace

OmTintedView::OmTintedView(QWidget* parent)
    : QWidget(parent),
      roundedCornerRadius_(gDefaultRoundedCornerRadius),
      viewTintColor_(gDefaultTintColor),
      viewBorderColor_(gDefaultBorderColor),
      viewBorderSize_(gDefaultBorderSize) {
    setAttribute(Qt::WA_TranslucentBackground);
}

QColor OmTintedView::defaultTintColor() { return gDefaultTintColor; }
void OmTintedView::setDefaultTintColor(const QColor& c) { gDefaultTintColor = c.toRgb(); }
QColor OmTintedView::defaultBorderColor() { return gDefaultBorderColor; }
void OmTintedView::setDefaultBorderColor(const QColor& c) { gDefaultBorderColor = c.toRgb(); }
double OmTintedView::defaultBorderSize() { return gDefaultBorderSize; }
void OmTintedView::setDefaultBorderSize(double s) { gDefaultBorderSize = s; }
double OmTintedView::defaultRoundedCornerRadius() { return gDefaultRoundedCornerRadius; }
void OmTintedView::setDefaultRoundedCornerRadius(double r) { gDefaultRoundedCornerRadius = r; }

void OmTintedView::setRoundedCornerRadius(double r) {
    roundedCornerRadius_ = r;
    update();
}

void OmTintedView::setViewTintColor(const QColor& color) {
    // Stored in RGB form, whatever colour model the caller used.
    viewTintColor_ = color.toRgb();
    update();
}

void OmTintedView::setViewBorderColor(const QColor& color) {
    viewBorderColor_ = color.toRgb();
    update();
}

void OmTintedView::setViewBorderSize(double b) {
    viewBorderSize_ = b;
    update();
}

void OmTintedView::drawRoundedRect(QPainter& painter, const QRectF& rect,
                                   double withCornerRadius) const {
    const double b = viewBorderSize_;
    const double r = withCornerRadius;
    QRectF fill = rect;
    QRectF stroke = rect;
    if (b > 0.0) {
        // The pen is centred on its path, so an inset of half the border width keeps the stroke
        // inside the rectangle. With b = 4 on 100 x 60 the stroke path is 96 x 56 and the fill 92
        // x 52, so along the straight edges border and tint meet without overlapping.
        stroke = rect.adjusted(b / 2.0, b / 2.0, -b / 2.0, -b / 2.0);
        fill = rect.adjusted(b, b, -b, -b);
    }
    // Undone at the end, so the caller's pen, brush, hints and composition mode survive.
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
            // The pen's default bevel join would cut off the corners of a thick border.
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(stroke);
        }
    }
    painter.restore();
}

void OmTintedView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawRoundedRect(p, QRectF(rect()), roundedCornerRadius_);
}
