#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

#include "omxpopovercallbackdelegate.h"
#include "settingsliderpopovervc.h"

class MSettingItem;
class MSettings;
class OmCircleView;
class QLabel;
class QToolButton;

// One palette cell: the setting's icon button, its name (by preference) and, for the two colour
// settings, a dot in the current colour. Pressing the button opens the setting's slider popover;
// the cell is that popover's receiver and passes the calls on to its own receiver.
class SettingsCollectionViewItem : public QWidget, public OmXPopoverCallbackDelegate {
    Q_OBJECT
public:
    explicit SettingsCollectionViewItem(QWidget* parent = nullptr);
    ~SettingsCollectionViewItem() override;

    static QString collectionCellReuseID() { return QStringLiteral("SettingsCollectionViewItem"); }

    void prepareUIWithSettingItem(MSettingItem* settingItem, MSettings* withSettings,
                                  OmXPopoverCallbackDelegate* popoverCallbackDelegate);
    static void updateTooltipForButton(QToolButton* button, const MSettingItem* withSettingItem);
    void prepareButtonImagesForSettingIndex(int settingIndex);
    void updateColorTint();
    void handleSettingButtonPressed();
    void toggleButtonStateOn(bool on);

    void popoverIsOpening(OmXPopoverVC* popover) override;
    void popoverIsClosing(OmXPopoverVC* popover) override;
    void popoverUIValueChanged(OmXPopoverVC* popover) override;

    MSettingItem* mSettingItem() const { return mSettingItem_; }
    QToolButton* uiButton() const { return uiButton_; }
    QLabel* uiLabel() const { return uiLabel_; }
    OmCircleView* uiTintedColorDotView() const { return uiTintedColorDotView_; }
    // The open slider popover of this cell, or null.
    SettingSliderPopoverVC* currentPopover() const { return currentPopover_; }
    // Resource path of the button icon of an asset name ("uni-set-<asset>").
    static QString iconPathForAssetName(const QString& assetName);

private:
    MSettingItem* mSettingItem_ = nullptr;
    MSettings* mSettings_ = nullptr;
    OmXPopoverCallbackDelegate* popoverCallbackDelegate_ = nullptr;
    QWidget* collectionViewController_ = nullptr;  // parent of the slider popover
    QToolButton* uiButton_ = nullptr;
    QLabel* uiLabel_ = nullptr;
    OmCircleView* uiTintedColorDotView_ = nullptr;
    QPointer<SettingSliderPopoverVC> currentPopover_;
};
