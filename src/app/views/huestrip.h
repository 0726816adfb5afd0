#pragma once
#include <QColor>
#include <QWidget>

class QPainter;

namespace mirevo {

// A strip of the full hue circle from left to right, light or dark, with a thin grey outline.
class HueStrip : public QWidget {
    Q_OBJECT
public:
    explicit HueStrip(QWidget* parent = nullptr);

    bool darkColors() const { return darkColors_; }
    void setDarkColors(bool dark) { darkColors_ = dark; }  // takes effect at the next redraw

    static QColor rgbColorFromH(double h, double s, double v);
    // Saturation and brightness of the strip for the given mode.
    static double saturationForDarkColors(bool dark) { return dark ? 1.0 : 0.75; }
    static double brightnessForDarkColors(bool dark) { return dark ? 0.4 : 0.9; }

    void drawSmear(QPainter& painter, const QRectF& bounds) const;
    static void drawOuterStrokeWidth(QPainter& painter, const QRectF& bounds, double width,
                                     const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool darkColors_ = false;
};

}  // namespace mirevo
