/*
 * Draws a 3 x 3 grid icon in the palette's button text colour and keeps it on both the button and
 * its default action. The icon is made again when an action is set and when the palette or style
 * changes, since its pixmaps hold a fixed colour.
 */
#include "app/views/tiledpreviewbutton.h"

#include <QAction>
#include <QEvent>
#include <QPainter>
#include <QPixmap>

namespace mirevo {

TiledPreviewButton::TiledPreviewButton(QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("tiledPreviewButton"));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(kIconSide, kIconSide));
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    updateIcon();
}

void TiledPreviewButton::setAction(QAction* action) {
    // updateIcon() puts the grid on the action itself, so without this it would also appear beside
    // the action's menu entry.
    action->setIconVisibleInMenu(false);
    setDefaultAction(action);
    updateIcon();
}

QIcon TiledPreviewButton::gridIcon(const QColor& ink) {
    QIcon icon;
    for (const int ratio : {1, 2, 3}) {
        QPixmap pixmap(kIconSide * ratio, kIconSide * ratio);
        pixmap.fill(Qt::transparent);
        pixmap.setDevicePixelRatio(ratio);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        // Three cells of 5 with gaps of 1.5, centred: whole cells at every ratio but 1.
        constexpr double kCell = 5.0, kGap = 1.5;
        // (20 - 15 - 3) / 2 = 1, so cells start at 1, 7.5 and 14, which are pixels 2, 15 and 28 at
        // ratio 2.
        constexpr double kOrigin = (kIconSide - 3 * kCell - 2 * kGap) / 2.0;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                painter.drawRoundedRect(QRectF(kOrigin + column * (kCell + kGap),
                                               kOrigin + row * (kCell + kGap), kCell, kCell),
                                        1.0, 1.0);
            }
        }
        // Painting must end before the pixmap is handed to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void TiledPreviewButton::changeEvent(QEvent* event) {
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        updateIcon();
}

void TiledPreviewButton::updateIcon() {
    const QIcon grid = gridIcon(palette().color(QPalette::ButtonText));
    // The constructor gets here before there is an action, hence the null check.
    if (defaultAction() != nullptr) defaultAction()->setIcon(grid);
    setIcon(grid);
}

}  // namespace mirevo
