#include "app/views/themedicon.h"

#include <QAbstractButton>
#include <QEvent>
#include <QIcon>

#include "app/views/paletteiconengine.h"

namespace mirevo {

ThemedIcon::ThemedIcon(QAbstractButton* button, const QString& svgPath, QPalette::ColorRole role)
    : QObject(button), button_(button), svgPath_(svgPath), role_(role) {
    setObjectName(QStringLiteral("themedIcon"));
    button_->installEventFilter(this);
    refresh();
}

ThemedIcon* ThemedIcon::apply(QAbstractButton* button, const QString& svgPath,
                              QPalette::ColorRole role) {
    if (!button) return nullptr;
    // A second call replaces the first, so a button never has two icons fighting.
    if (auto* old = button->findChild<ThemedIcon*>(QString(), Qt::FindDirectChildrenOnly)) {
        button->removeEventFilter(old);
        delete old;
    }
    return new ThemedIcon(button, svgPath, role);
}

void ThemedIcon::refresh() {
    button_->setIcon(QIcon(new PaletteIconEngine(svgPath_, button_->palette(), role_)));
}

bool ThemedIcon::eventFilter(QObject* watched, QEvent* event) {
    // A palette change reaches every widget, the application's included.
    if (watched == button_ && event->type() == QEvent::PaletteChange) refresh();
    return false;
}

}  // namespace mirevo
