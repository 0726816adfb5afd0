#pragma once
#include <QToolButton>

namespace mirevo {

// The small icon-only button that turns the tiled preview on and off. Its 3 x 3 grid icon is
// drawn in the palette's button text colour, so it reads on light and dark palettes alike and
// follows a live palette change.
class TiledPreviewButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kIconSide = 20;

    explicit TiledPreviewButton(QWidget* parent = nullptr);

    // Shows and triggers `action`, which is given the grid icon (hidden in menus): the button
    // takes its icon from its action whenever the action changes.
    void setAction(QAction* action);

    // The grid icon in `ink`, at device pixel ratios 1 and 2 (and any ratio Qt asks of it).
    static QIcon gridIcon(const QColor& ink);

protected:
    void changeEvent(QEvent* event) override;

private:
    void updateIcon();
};

}  // namespace mirevo
