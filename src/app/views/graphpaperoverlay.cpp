/*
 * Forwards painting to a GraphPaperPainter and keeps both inset percentages beside it. The painter
 * takes each percentage together with a size, so the setters pass the current size and a resize
 * passes both percentages again.
 */
#include "app/views/graphpaperoverlay.h"

#include <QPainter>

namespace mirevo {

GraphPaperOverlay::GraphPaperOverlay(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void GraphPaperOverlay::setViewGridInsetPercentage(double percent) {
    viewGridInsetPercent_ = percent;
    paper_.setViewGridInsetPercentage(percent, QSizeF(size()));
    update();
}

void GraphPaperOverlay::setCornerCropMarkInsetPercentage(double percent) {
    cornerCropMarkInsetPercent_ = percent;
    paper_.setCornerCropMarkInsetPercentage(percent, QSizeF(size()));
    update();
}

void GraphPaperOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paper_.draw(painter, QRectF(rect()));
}

void GraphPaperOverlay::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Without these two calls the insets would still be the ones given for the old size.
    paper_.setViewGridInsetPercentage(viewGridInsetPercent_, QSizeF(size()));
    paper_.setCornerCropMarkInsetPercentage(cornerCropMarkInsetPercent_, QSizeF(size()));
}

}  // namespace mirevo
