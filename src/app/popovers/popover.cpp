#include "app/popovers/popover.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRegion>
#include <QScreen>
#include <QShowEvent>

namespace mirevo {

namespace {
constexpr int kAnchorShrink = 2;
constexpr int kAnchorGap = 0;  // the beak bridges it
constexpr int kBeak = 8;       // depth of the beak, and half its base

// The popover's side that faces an anchor on `preferredEdge`.
Qt::Edge beakSideFor(Qt::Edge preferredEdge) {
    switch (preferredEdge) {
        case Qt::TopEdge:
            return Qt::BottomEdge;
        case Qt::LeftEdge:
            return Qt::RightEdge;
        case Qt::RightEdge:
            return Qt::LeftEdge;
        default:
            return Qt::TopEdge;
    }
}
}  // namespace

Popover::Popover(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), owner_(owner) {
    setAttribute(Qt::WA_DeleteOnClose);
    setContentsMargins(12, 10, 12, 10);
    presentedPopover_ = this;
}

Popover::~Popover() = default;

QPoint Popover::popoverOriginForAnchor(const QRect& a, const QSize& size, Qt::Edge preferredEdge) {
    switch (preferredEdge) {
        case Qt::TopEdge:
            return {a.center().x() - size.width() / 2, a.top() - kAnchorGap - size.height()};
        case Qt::LeftEdge:
            return {a.left() - kAnchorGap - size.width(), a.center().y() - size.height() / 2};
        case Qt::RightEdge:
            return {a.right() + 1 + kAnchorGap, a.center().y() - size.height() / 2};
        case Qt::BottomEdge:
        default:
            return {a.center().x() - size.width() / 2, a.bottom() + 1 + kAnchorGap};
    }
}

void Popover::showPopover(Popover* vc, const QRect& asPopoverRelativeToRect, QWidget* ofView,
                          Qt::Edge preferredEdge) {
    if (!vc) return;
    vc->presentedPopover_ = vc;
    QRect anchor = asPopoverRelativeToRect.adjusted(kAnchorShrink, kAnchorShrink, -kAnchorShrink,
                                                    -kAnchorShrink);
    if (ofView) anchor.moveTopLeft(ofView->mapToGlobal(anchor.topLeft()));
    vc->anchorGlobalRect_ = anchor;
    if (!vc->beakSide_) vc->baseMargins_ = vc->contentsMargins();
    vc->beakSide_ = beakSideFor(preferredEdge);
    QMargins margins = vc->baseMargins_;
    switch (*vc->beakSide_) {
        case Qt::TopEdge:
            margins.setTop(margins.top() + kBeak);
            break;
        case Qt::BottomEdge:
            margins.setBottom(margins.bottom() + kBeak);
            break;
        case Qt::LeftEdge:
            margins.setLeft(margins.left() + kBeak);
            break;
        case Qt::RightEdge:
            margins.setRight(margins.right() + kBeak);
            break;
    }
    vc->setContentsMargins(margins);
    vc->preferredEdge_ = preferredEdge;
    vc->anchorScreen_ = ofView ? ofView->screen() : QGuiApplication::primaryScreen();
    // Opened from the keyboard, the popover shows where the keyboard is from the start.
    if (ofView && ofView->window()->testAttribute(Qt::WA_KeyboardFocusChange))
        vc->setAttribute(Qt::WA_KeyboardFocusChange);
    // The opening hooks may show or hide parts, so the size is known only once it is shown.
    vc->show();
    vc->adjustSize();
    vc->placeAtAnchor();
    // Keys go to the popover, as they went to the popup it once was.
    vc->activateWindow();
}

void Popover::placeAtAnchor() {
    const QRect anchor = anchorGlobalRect_;
    QPoint origin = popoverOriginForAnchor(anchor, size(), preferredEdge_);

    // Keep the popover on the screen of its anchor.
    QScreen* screen = anchorScreen_ ? anchorScreen_.data() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect avail = screen->availableGeometry();
        QRect r(origin, size());
        if (r.right() > avail.right()) r.moveRight(avail.right());
        if (r.bottom() > avail.bottom()) r.moveBottom(avail.bottom());
        if (r.left() < avail.left()) r.moveLeft(avail.left());
        if (r.top() < avail.top()) r.moveTop(avail.top());
        origin = r.topLeft();
    }
    move(origin);
    // Point the beak at the anchor's centre, wherever the screen edge pushed the popover.
    const bool horizontal = *beakSide_ == Qt::TopEdge || *beakSide_ == Qt::BottomEdge;
    const int along =
        horizontal ? anchor.center().x() - origin.x() : anchor.center().y() - origin.y();
    const int length = horizontal ? width() : height();
    beakOffset_ = std::clamp(along, 2 * kBeak, std::max(2 * kBeak, length - 2 * kBeak));
    updateShape();
}

QPolygonF Popover::outlinePolygon(double inset) const {
    const double w = width(), h = height();
    const Qt::Edge side = beakSide_.value_or(Qt::TopEdge);
    const bool horizontal = side == Qt::TopEdge || side == Qt::BottomEdge;
    const double length = horizontal ? w : h;
    const double depth = horizontal ? h : w;
    const double b = beakSide_ ? kBeak : 0.0;
    const double o = beakOffset_;
    // Drawn as if the beak were on top (u along the side, v away from it), then turned.
    auto at = [&](double u, double v) -> QPointF {
        switch (side) {
            case Qt::BottomEdge:
                return {u, h - v};
            case Qt::LeftEdge:
                return {v, u};
            case Qt::RightEdge:
                return {w - v, u};
            default:
                return {u, v};
        }
    };
    QPolygonF poly;
    poly << at(inset, b + inset);
    if (beakSide_) poly << at(o - b, b + inset) << at(o, inset) << at(o + b, b + inset);
    poly << at(length - inset, b + inset) << at(length - inset, depth - inset)
         << at(inset, depth - inset);
    return poly;
}

void Popover::updateShape() {
    if (!beakSide_) {
        clearMask();
        return;
    }
    setMask(QRegion(outlinePolygon(0.0).toPolygon(), Qt::WindingFill));
    update();
}

void Popover::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A popover that grows or shrinks while open (a message coming and going) stays at its
    // anchor, its beak on it.
    if (beakSide_ && isVisible())
        placeAtAnchor();
    else if (beakSide_)
        updateShape();
}

void Popover::closePopover() {
    if (presentedPopover_) presentedPopover_->close();
}

void Popover::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous() || isOpen_) return;
    isOpen_ = true;
    wasActive_ = false;
    qApp->installEventFilter(this);
    emit opening(this);
    connectObservers();
    popoverIsOpening();
    // Sized and placed before the window is mapped, so it never shows anywhere but at its anchor.
    if (beakSide_) {
        adjustSize();
        placeAtAnchor();
    }
}

void Popover::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (event->spontaneous() || !isOpen_) return;
    isOpen_ = false;
    qApp->removeEventFilter(this);
    // The keyboard goes back to the window the popover came from, as it did from a popup. (Its
    // window is already hidden here, so Qt may no longer count it as the active one.)
    const bool hadKeyboard = isActiveWindow() || QGuiApplication::focusWindow() == windowHandle();
    if (hadKeyboard && owner_) owner_->window()->activateWindow();
    emit closing(this);
    disconnectObservers();
    popoverIsClosing();
}

void Popover::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A framed panel with a beak towards its anchor; its shape is also the window mask, since
    // a translucent window would need a compositor.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette().color(QPalette::Mid), 1.0));
    p.setBrush(palette().color(QPalette::Window));
    p.drawPolygon(outlinePolygon(0.5));
}

bool Popover::contains(const QObject* object) const {
    // Across window boundaries, unlike QWidget::isAncestorOf: a menu or question the popover
    // opened is part of it.
    for (const QObject* o = object; o != nullptr; o = o->parent())
        if (o == this) return true;
    return false;
}

bool Popover::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (isOpen_ && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
        watched->isWidgetType() && !contains(watched)) {
        const auto* widget = static_cast<const QWidget*>(watched);
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        // A click on the anchor only closes the popover; passed on, it would open it again.
        const bool onAnchor =
            owner_ && widget->window() == owner_->window() &&
            anchorGlobalRect_.adjusted(-kAnchorShrink, -kAnchorShrink, kAnchorShrink, kAnchorShrink)
                .contains(at);
        closePopover();
        return onAnchor;
    }
    return QWidget::eventFilter(watched, event);
}

void Popover::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isOpen_) return;
    if (isActiveWindow()) {
        wasActive_ = true;
    } else if (wasActive_) {
        // Once the window system has said where the keyboard went.
        QMetaObject::invokeMethod(this, &Popover::closeUnlessStillInUse, Qt::QueuedConnection);
    }
}

void Popover::closeUnlessStillInUse() {
    if (!isOpen_ || isActiveWindow()) return;
    QWidget* active = QApplication::activeWindow();
    // A question the popover asks, or another popover opened over this one, keeps it open.
    if (active && (contains(active) || qobject_cast<Popover*>(active))) return;
    closePopover();
}

void Popover::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        closePopover();
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers commandKeys =
        Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    QWidget* host = owner_ ? owner_->window() : nullptr;
    if (host && (event->modifiers() & commandKeys)) {
        const QKeySequence pressed(event->keyCombination());
        for (QAction* action : host->findChildren<QAction*>()) {
            if (!action->isEnabled() || !action->shortcuts().contains(pressed)) continue;
            QPointer<QAction> command(action);
            closePopover();
            // After the popup is gone, so the command sees the window as the user does.
            QMetaObject::invokeMethod(
                host,
                [command] {
                    if (command) command->trigger();
                },
                Qt::QueuedConnection);
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

}  // namespace mirevo
