#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

#include "app/popovers/settingpopover.h"

class QLabel;
class QToolButton;

namespace mirevo {

class Preferences;

class Setting;
class PatternSettings;
class ColorDot;

// One palette cell: the setting's icon button, its name (by preference) and, for the two colour
// settings, a dot in the current colour. Pressing the button opens the setting's slider popover;
// the cell passes that popover's signals on as its own, closing after refreshing itself.
class PaletteCell : public QWidget {
    Q_OBJECT
public:
    explicit PaletteCell(Preferences& preferences, QWidget* parent = nullptr);
    ~PaletteCell() override;

    void showSetting(Setting* setting, PatternSettings* settings);
    static void updateTooltipForButton(QToolButton* button, const Setting* setting);
    void prepareButtonImagesForSettingIndex(int settingIndex);
    void updateColorTint();
    void showSettingPopover();
    void toggleButtonStateOn(bool on);
    // Shows the lock badge when Randomize leaves this cell's setting alone.
    void updateLockBadge();

    Setting* settingItem() const { return settingItem_; }
    QToolButton* button() const { return button_; }
    QLabel* label() const { return label_; }
    ColorDot* tintedColorDotView() const { return tintedColorDotView_; }
    QLabel* lockBadge() const { return lockBadge_; }
    // The open slider popover of this cell, or null.
    SettingPopover* currentPopover() const { return currentPopover_; }
    // Resource path of the button icon of an asset name ("uni-set-<asset>").
    static QString iconPathForAssetName(const QString& assetName);

signals:
    void popoverOpening(mirevo::Popover* popover);
    void popoverClosing(mirevo::Popover* popover);
    void popoverValueChanged(mirevo::Popover* popover);

protected:
    // Redraws the lock badge in a new palette, sizes the name to a new font.
    void changeEvent(QEvent* event) override;

private:
    void updateLabelFont();
    void refreshAfterPopover(Popover* popover);

    Preferences& preferences_;
    Setting* settingItem_ = nullptr;
    PatternSettings* settings_ = nullptr;
    QWidget* paletteWidget_ = nullptr;  // parent of the slider popover
    QToolButton* button_ = nullptr;
    QLabel* label_ = nullptr;
    ColorDot* tintedColorDotView_ = nullptr;
    QLabel* lockBadge_ = nullptr;
    QPointer<SettingPopover> currentPopover_;
};

}  // namespace mirevo
