#pragma once
#include <QObject>
#include <QPalette>
#include <QString>

class QAbstractButton;

namespace mirevo {

// Keeps a button's one-colour icon in its palette's colours: the icon is drawn in `role` of
// the button's palette and drawn again whenever that palette changes (a switch between light and
// dark, live). Lives as the button's child.
class ThemedIcon : public QObject {
    Q_OBJECT
public:
    // Gives `button` the icon at `svgPath` and keeps it in step with the button's palette.
    static ThemedIcon* apply(QAbstractButton* button, const QString& svgPath,
                             QPalette::ColorRole role = QPalette::ButtonText);

    QString svgPath() const { return svgPath_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ThemedIcon(QAbstractButton* button, const QString& svgPath, QPalette::ColorRole role);
    void refresh();

    QAbstractButton* button_;
    QString svgPath_;
    QPalette::ColorRole role_;
};

}  // namespace mirevo
