#pragma once
#include <optional>

#include <QColor>
#include <QWidget>

namespace mirevo {

// A filled circle inscribed in the bounds; draws nothing without a fill colour.
class ColorDot : public QWidget {
    Q_OBJECT
public:
    explicit ColorDot(QWidget* parent = nullptr);

    const std::optional<QColor>& fillColor() const { return fillColor_; }
    void setFillColor(std::optional<QColor> color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> fillColor_;
};

}  // namespace mirevo
