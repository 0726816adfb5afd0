#pragma once
#include <QPalette>
#include <QWidget>

namespace mirevo {

// A panel filled and bordered in colour roles of its palette, read at paint time: unlike a style
// sheet's palette(...), which is resolved once, it follows a live switch between light and dark.
class ThemedPanel : public QWidget {
    Q_OBJECT
public:
    ThemedPanel(QPalette::ColorRole fill, QPalette::ColorRole border, double cornerRadius,
                QWidget* parent = nullptr);

    QPalette::ColorRole fillRole() const { return fill_; }
    QPalette::ColorRole borderRole() const { return border_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPalette::ColorRole fill_;
    QPalette::ColorRole border_;
    double cornerRadius_;
};

}  // namespace mirevo
