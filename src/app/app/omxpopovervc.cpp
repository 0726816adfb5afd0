/*
 * Shows a popup panel beside an anchor rectangle and reports its opening and closing.
 * presentViewController stores the anchor, shows the panel, which runs the opening calls through
 * showEvent, and only then measures, places and clamps it. Closing runs hideEvent, which mirrors
 * the opening calls, and the widget is then deleted. The stored anchor is used again by
 * mousePressEvent to recognise a click on the control that opened the panel.
 */
#include "omxpopovervc.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>

#include "omxpopovercallbackdelegate.h"

namespace {
constexpr int kAnchorShrink = 2;
constexpr int kAnchorGap = 4;
}  // namespace

OmXPopoverVC::OmXPopoverVC(QWidget* parentVC) : QWidget(parentVC, Qt::Popup), parentVC_(parentVC) {
    setAttribute(Qt::WA_DeleteOnClose);
    setContentsMargins(12, 10, 12, 10);
    presentedPopover_ = this;
}

OmXPopoverVC::~OmXPopoverVC() = default;

// QRect's right() and bottom() name the last pixel inside, hence the + 1 on those two sides. For
// an anchor at (100, 50) sized 40x20 and an 80x60 popover, the bottom edge gives x = 119 - 40 = 79
// and y = 69 + 1 + 4 = 74; the top edge gives y = 50 - 4 - 60 = -14, which the caller's clamping
// then corrects.
QPoint OmXPopoverVC::popoverOriginForAnchor(const QRect& a, const QSize& size,
                                            Qt::Edge preferredEdge) {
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

void OmXPopoverVC::presentViewController(OmXPopoverVC* vc, const QRect& asPopoverRelativeToRect,
                                         QWidget* ofView, Qt::Edge preferredEdge) {
    if (!vc) return;
    vc->presentedPopover_ = vc;
    QRect anchor = asPopoverRelativeToRect.adjusted(kAnchorShrink, kAnchorShrink, -kAnchorShrink,
                                                    -kAnchorShrink);
    // The rectangle is in ofView's coordinates; without a view it is taken as global already.
    if (ofView) anchor.moveTopLeft(ofView->mapToGlobal(anchor.topLeft()));
    vc->anchorGlobalRect_ = anchor;
    // The opening hooks may show or hide parts, so the size is known only once it is shown.
    vc->show();
    vc->adjustSize();
    QPoint origin = popoverOriginForAnchor(anchor, vc->size(), preferredEdge);

    // Keep the popover on the screen of its anchor.
    QScreen* screen = ofView ? ofView->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect avail = screen->availableGeometry();
        QRect r(origin, vc->size());
        // Left and top are corrected last, so they win when the popover is larger than the screen.
        // With 1200 pixels on a screen spanning 0 to 999, moveRight puts the left edge at -200 and
        // moveLeft brings it back to 0.
        if (r.right() > avail.right()) r.moveRight(avail.right());
        if (r.bottom() > avail.bottom()) r.moveBottom(avail.bottom());
        if (r.left() < avail.left()) r.moveLeft(avail.left());
        if (r.top() < avail.top()) r.moveTop(avail.top());
        origin = r.topLeft();
    }
    vc->move(origin);
}

void OmXPopoverVC::closePopover() {
    if (presentedPopover_) presentedPopover_->close();
}

void OmXPopoverVC::mousePressEvent(QMouseEvent* event) {
    // A click on the anchor only closes the popover; replayed, it would open it again at once.
    if (!rect().contains(event->position().toPoint()) &&
        anchorGlobalRect_.adjusted(-kAnchorShrink, -kAnchorShrink, kAnchorShrink, kAnchorShrink)
            .contains(event->globalPosition().toPoint()))
        setAttribute(Qt::WA_NoMouseReplay);
    // The base class closes a popup on a press outside it, so the replay attribute has to be set
    // before this call.
    QWidget::mousePressEvent(event);
}

void OmXPopoverVC::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system and are not an opening. isOpen_ is set before
    // the hooks run, so each opening is reported once and pairs with one closing.
    if (event->spontaneous() || isOpen_) return;
    isOpen_ = true;
    if (popoverCallbackDelegate_) popoverCallbackDelegate_->popoverIsOpening(this);
    connectObservers();
    popoverIsOpening();
}

void OmXPopoverVC::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (event->spontaneous() || !isOpen_) return;
    isOpen_ = false;
    // The delegate hears of the closing while the observers are still connected; the subclass hook
    // runs after they are gone.
    if (popoverCallbackDelegate_) popoverCallbackDelegate_->popoverIsClosing(this);
    disconnectObservers();
    popoverIsClosing();
}

void OmXPopoverVC::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A plain framed panel: rounded corners would need a compositor to look right.
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline reaches one pixel beyond the rectangle's size, so without the -1 the
    // right and bottom lines would fall outside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
