#pragma once
#include <QSize>
#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

namespace mirevo {

// The size of a picture to save or copy: width and height in pixels, or as a print size in
// centimetres, millimetres or inches at a resolution, turned into pixels as the command line
// does (round(length in inches x dpi)). Sides stay within 1..maximumSide pixels.
class PictureSizeEditor : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultDotsPerInch = 300;

    explicit PictureSizeEditor(QWidget* parent = nullptr);

    QSize pixelSize() const;
    void setPixelSize(QSize size);
    // 0 while the size is in pixels, so the file keeps its own resolution.
    int dotsPerInch() const;
    int maximumSide() const { return maximumSide_; }
    void setMaximumSide(int side);
    // 0 for pixels, then cm, mm and in.
    int unit() const;
    void setUnit(int unit);

    static int pixelsFor(double length, int unit, int dotsPerInch);

signals:
    void sizeChanged(QSize size);

private:
    void showIn(int unit, QSize pixels);
    void updateLimits();
    double lengthFor(int pixels) const;

    QDoubleSpinBox* width_;
    QDoubleSpinBox* height_;
    QComboBox* unit_;
    QLabel* at_;
    QSpinBox* dpi_;
    int maximumSide_ = 20000;
    int shownUnit_ = 0;
};

}  // namespace mirevo
