#pragma once
#include <QColor>
#include <QWidget>

class QPainter;

namespace mirevo {

// A plain view filled with a tint, optionally rounded and bordered. New views take the class
// defaults; they are meant to be set up once where the view is laid out.
class TintedPanel : public QWidget {
    Q_OBJECT
public:
    explicit TintedPanel(QWidget* parent = nullptr);

    static QColor defaultTintColor();
    static void setDefaultTintColor(const QColor& color);
    static QColor defaultBorderColor();
    static void setDefaultBorderColor(const QColor& color);
    static double defaultBorderSize();
    static void setDefaultBorderSize(double size);
    static double defaultRoundedCornerRadius();
    static void setDefaultRoundedCornerRadius(double radius);

    double roundedCornerRadius() const { return roundedCornerRadius_; }
    void setRoundedCornerRadius(double r);
    QColor viewTintColor() const { return viewTintColor_; }
    void setViewTintColor(const QColor& color);
    QColor viewBorderColor() const { return viewBorderColor_; }
    void setViewBorderColor(const QColor& color);
    double viewBorderSize() const { return viewBorderSize_; }
    void setViewBorderSize(double b);

    void drawRoundedRect(QPainter& painter, const QRectF& rect, double withCornerRadius) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double roundedCornerRadius_;
    QColor viewTintColor_;
    QColor viewBorderColor_;
    double viewBorderSize_;
};

}  // namespace mirevo
