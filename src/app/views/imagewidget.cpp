/*
 * Draws one picture in the widget, placed by imageRectForBounds according to the scaling value.
 * Both setters store and schedule a repaint; paintEvent works the rectangle out afresh, so a
 * resize needs no extra handling.
 */
#include "app/views/imagewidget.h"

#include <QPainter>

namespace mirevo {

ImageWidget::ImageWidget(QWidget* parent) : QWidget(parent) { resize(128, 128); }

void ImageWidget::setImage(const QImage& image) {
    image_ = image;
    update();  // a new picture shows at once, as layer contents would
}

void ImageWidget::setImageScalingValue(int32_t value) {
    imageScalingValue_ = value;
    update();
}

QRectF ImageWidget::imageRectForBounds(const QRectF& bounds) const {
    if (image_.isNull()) return bounds;
    // Logical size: a picture 256 pixels wide with pixel ratio 2 counts as 128.
    const QSizeF img = image_.deviceIndependentSize();
    switch (imageScalingValue_) {
        case kScaleNone: {
            QRectF r(QPointF(0, 0), img);
            r.moveCenter(bounds.center());
            return r;
        }
        case kScaleFit:
        case kScaleFill: {
            // For a 200 x 100 picture in 100 x 100 bounds, fit gives 100 x 50 at y = 25; fill
            // gives 200 x 100 at x = -50, and paintEvent clips the overhang.
            const QSizeF s = img.scaled(bounds.size(), imageScalingValue_ == kScaleFit
                                                           ? Qt::KeepAspectRatio
                                                           : Qt::KeepAspectRatioByExpanding);
            QRectF r(QPointF(0, 0), s);
            r.moveCenter(bounds.center());
            return r;
        }
        default:
            return bounds;
    }
}

void ImageWidget::paintEvent(QPaintEvent*) {
    if (image_.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setClipRect(rect());
    p.drawImage(imageRectForBounds(QRectF(rect())), image_);
}

}  // namespace mirevo
