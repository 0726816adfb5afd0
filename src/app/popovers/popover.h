#pragma once
#include <cstdint>
#include <optional>

#include <QMargins>
#include <QPointer>
#include <QPolygonF>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace mirevo {

// Base of every popover: a frameless tool window shown next to an anchor rectangle of another
// widget, that closes when the user clicks elsewhere, presses Escape or turns to another window.
// Not a Qt::Popup: Qt leaves popups out of what a screen reader sees, and a popover's controls
// must be reachable there and by Tab.
//
// The popover is owned by the widget passed as owner (Qt parent), so it never outlives its
// maker; it deletes itself when it closes. Anyone keeping a reference to an open popover
// (the main window's current setting popover, say) holds it as QPointer<Popover>, which
// turns null once it is gone, so closing a gone popover does nothing.
//
// Life cycle, in this order: on show opening(this) is emitted, then connectObservers(), then
// the subclass hook popoverIsOpening(); on hide closing(this), then disconnectObservers(), then
// popoverIsClosing(). A receiver may hear of one popover closing more than once.
//
// Typical use:
//     auto* popover = new PatternInfoPopover(parentWidget);
//     popover->setPopoverID(Popover::kPatternInfoId);
//     connect(popover, &Popover::valueChanged, this, &Receiver::settingChanged);
//     Popover::showPopover(popover, anchorWidget->rect(), anchorWidget, Qt::RightEdge);
class Popover : public QWidget {
    Q_OBJECT
public:
    explicit Popover(QWidget* owner = nullptr);
    ~Popover() override;

    // A setting popover's id is its setting's index; the window's own popovers have these
    // negative ids, so the window can tell which closing popover changed a setting.
    static constexpr int64_t kPatternInfoId = -555;
    static constexpr int64_t kBookmarksId = -3;

    int64_t popoverID() const { return popoverID_; }
    void setPopoverID(int64_t id) { popoverID_ = id; }
    QWidget* owner() const { return owner_; }
    // The window that shows this controller; the popover is its own window here.
    QWidget* presentedPopover() const { return presentedPopover_; }

    // Shows vc next to `asPopoverRelativeToRect` (in ofView's coordinates, shrunk by 2 on every
    // side) on the given edge of it, moved back onto the screen when it would leave it, with a
    // beak pointing at the rectangle's centre.
    static void showPopover(Popover* vc, const QRect& asPopoverRelativeToRect, QWidget* ofView,
                            Qt::Edge preferredEdge);
    // Where showPopover puts a popover of `size` (global coordinates, before any
    // on-screen correction).
    static QPoint popoverOriginForAnchor(const QRect& globalAnchor, const QSize& size,
                                         Qt::Edge preferredEdge);

    void closePopover();

    // Called once after the parent is set by the factories of subclasses.
    virtual void preparePopover() {}

signals:
    void opening(mirevo::Popover* popover);
    void closing(mirevo::Popover* popover);
    // A value the popover edits changed (a setting popover writes it into the setting first).
    void valueChanged(mirevo::Popover* popover);

protected:
    virtual void popoverIsOpening() {}
    virtual void popoverIsClosing() {}
    virtual void connectObservers() {}
    virtual void disconnectObservers() {}

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // While open the popover watches the application's mouse presses (a subclass that watches
    // more calls this one last): one outside it closes it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The popover is the active window while open, so the menu shortcuts of the window that
    // made it would go dead; a press nothing in the popover took closes it and runs the command.
    // Escape closes it.
    void keyPressEvent(QKeyEvent* event) override;
    // The widget is this popover or lies in it, also in a window of its own the popover opened.
    bool contains(const QObject* object) const;

private:
    QPolygonF outlinePolygon(double inset) const;
    void updateShape();
    void placeAtAnchor();
    void closeUnlessStillInUse();

    int64_t popoverID_ = 0;
    QPointer<QWidget> owner_;
    QPointer<QWidget> presentedPopover_;
    QRect anchorGlobalRect_;
    std::optional<Qt::Edge> beakSide_;  // set once presented
    Qt::Edge preferredEdge_ = Qt::BottomEdge;
    QPointer<QScreen> anchorScreen_;
    QMargins baseMargins_;
    int beakOffset_ = 0;
    bool isOpen_ = false;
    bool wasActive_ = false;  // a window only loses the keyboard once it had it
};

}  // namespace mirevo
