#pragma once
#include <QWidget>

#include "app/popovers/popover.h"

class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

namespace mirevo {

class Preferences;

class Setting;
enum class SettingStyle : int32_t;
class HueStrip;

// The popover that edits one setting: slider, step buttons, reset, value text, and for the two
// colour settings a hue strip (or, in grey-scale mode, only a warning). Every change is written
// into the setting at once and reported with valueChanged().
//
// The setting item belongs to the settings table, which outlives the popover. While open the
// popover watches key presses: "u" / right arrow step up, "d" / left arrow step down, "0" resets,
// "l" locks or unlocks, wherever in it the focus is; Tab and Shift+Tab go round its controls.
class SettingPopover : public Popover {
    Q_OBJECT
public:
    static constexpr int kContinuousSliderSteps = 255;

    explicit SettingPopover(QWidget* owner = nullptr);
    ~SettingPopover() override;

signals:
    // The setting was locked or unlocked against Randomize.
    void lockToggled();

public:
    static SettingPopover* makeSettingPopover(QWidget* anchorOwner, Setting* modelSettingItem,
                                              Preferences& preferences);

    Setting* settingItem() const { return settingItem_; }
    void setSettingItem(Setting* item) { settingItem_ = item; }

    void prepareSliderUIWithStyle(SettingStyle style);
    void updateUI();
    void updateModelSettingValueWithSlider();
    void updateWithNewSliderValue();

    // The slider's value, 0..1 (the widget shows it at its nearest position).
    double sliderValue() const { return sliderValue_; }
    void setSliderValue(double value);

    void handleSliderChanged();
    void handleTouchUpAction();
    void handleResetButton();
    void handleDnButton();
    void handleUpButton();
    void bumpSettingValueUp();
    void bumpSettingValueDn();
    void resetSettingValue();
    void completedUserSlideAction();
    void hookToEvents();
    void unhookEvents();

    QLabel* warningText() const { return warningText_; }
    QLabel* settingDesc() const { return settingDesc_; }
    QLabel* settingVal() const { return settingVal_; }
    QPushButton* settingResetButton() const { return settingResetButton_; }
    QPushButton* lockButton() const { return lockButton_; }
    HueStrip* colorSmearView() const { return colorSmearView_; }
    QSlider* slider() const { return slider_; }
    QToolButton* dnButton() const { return dnButton_; }
    QToolButton* upButton() const { return upButton_; }
    bool isKeyMonitorInstalled() const { return keyEventMonitorInstalled_; }

protected:
    void popoverIsOpening() override;
    void popoverIsClosing() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateWarningColor();
    void handleSliderMoved(int position);
    int sliderPositionForValue(double value) const;

    Setting* settingItem_ = nullptr;
    Preferences* preferences_ = nullptr;
    bool keyEventMonitorInstalled_ = false;
    bool handlingMouseRelease_ = false;
    double sliderValue_ = 0.0;
    QLabel* warningText_ = nullptr;
    QLabel* settingDesc_ = nullptr;
    QPushButton* lockButton_ = nullptr;
    QPushButton* settingResetButton_ = nullptr;
    QLabel* settingVal_ = nullptr;
    HueStrip* colorSmearView_ = nullptr;
    QSlider* slider_ = nullptr;
    QToolButton* dnButton_ = nullptr;
    QToolButton* upButton_ = nullptr;
};

}  // namespace mirevo
