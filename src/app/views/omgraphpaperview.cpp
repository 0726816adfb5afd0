/*
 * Lets a GraphPaperPainter draw over the widget's whole rectangle while mouse events pass through.
 * Each percentage setter hands the painter the value together with the size at that moment, then
 * schedules a repaint.
 */
#include "views/omgraphpaperview.h"

#include <QPainter>

OmGraphPaperView::OmGraphPaperView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void OmGraphPaperView::setViewGridInsetPercentage(double percent) {
    paper_.setViewGridInsetPercentage(percent, QSizeF(size()));
    update();
}

void OmGraphPaperView::setCornerCropMarkInsetPercentage(double percent) {
    paper_.setCornerCropMarkInsetPercentage(percent, QSizeF(size()));
    update();
}

void OmGraphPaperView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paper_.draw(painter, QRectF(rect()));
}
