#pragma once
#include <cstdint>

#include <QImage>
#include <QWidget>

namespace mirevo {

// An image view with a chosen placement of its picture: 1 centred unscaled, 2 fit inside with
// the aspect kept (the default), 3 fill with the aspect kept and the overflow cropped, anything
// else stretched to the bounds.
class ImageWidget : public QWidget {
    Q_OBJECT
public:
    enum : int32_t { kScaleNone = 1, kScaleFit = 2, kScaleFill = 3 };

    explicit ImageWidget(QWidget* parent = nullptr);  // 128 x 128 until laid out

    void setImage(const QImage& image);
    const QImage& image() const { return image_; }
    void setImageScalingValue(int32_t value);
    int32_t imageScalingValue() const { return imageScalingValue_; }

    // Where the picture lands inside `bounds` under the current placement.
    QRectF imageRectForBounds(const QRectF& bounds) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    int32_t imageScalingValue_ = kScaleFit;
};

}  // namespace mirevo
