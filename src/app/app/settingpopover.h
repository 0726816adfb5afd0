#pragma once
#include <QWidget>

#include "app/app/popover.h"

class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

namespace mirevo {

class Setting;
enum class SettingStyle : int32_t;
class HueStrip;

// The popover that edits one setting: slider, step buttons, reset, value text, and for the two
// colour settings a hue strip (or, in grey-scale mode, only a warning). Every change is written
// into the setting at once and reported with popoverUIValueChanged.
//
// The setting item belongs to the settings table, which outlives the popover. While open the
// popover watches key presses: "u" / right arrow step up, "d" / left arrow step down, "0" resets.
class SettingPopover : public Popover {
    Q_OBJECT
public:
    static constexpr int kContinuousSliderSteps = 255;

    explicit SettingPopover(QWidget* owner = nullptr);
    ~SettingPopover() override;

    static SettingPopover* makeSettingPopover(QWidget* withCallingViewController,
                                                              Setting* modelSettingItem);

    Setting* mSettingItem() const { return mSettingItem_; }
    void setMSettingItem(Setting* item) { mSettingItem_ = item; }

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

    QLabel* uiWarningText() const { return uiWarningText_; }
    QLabel* uiSettingDesc() const { return uiSettingDesc_; }
    QLabel* uiSettingVal() const { return uiSettingVal_; }
    QToolButton* uiSettingResetButton() const { return uiSettingResetButton_; }
    HueStrip* uiColorSmearView() const { return uiColorSmearView_; }
    QSlider* uiSlider() const { return uiSlider_; }
    QToolButton* uiDnButton() const { return uiDnButton_; }
    QToolButton* uiUpButton() const { return uiUpButton_; }
    bool isKeyMonitorInstalled() const { return keyEventMonitorInstalled_; }

protected:
    void popoverIsOpening() override;
    void popoverIsClosing() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handleSliderMoved(int position);
    int sliderPositionForValue(double value) const;

    Setting* mSettingItem_ = nullptr;
    bool keyEventMonitorInstalled_ = false;
    bool handlingMouseRelease_ = false;
    double sliderValue_ = 0.0;
    QLabel* uiWarningText_ = nullptr;
    QLabel* uiSettingDesc_ = nullptr;
    QToolButton* uiSettingResetButton_ = nullptr;
    QLabel* uiSettingVal_ = nullptr;
    HueStrip* uiColorSmearView_ = nullptr;
    QSlider* uiSlider_ = nullptr;
    QToolButton* uiDnButton_ = nullptr;
    QToolButton* uiUpButton_ = nullptr;
};

}  // namespace mirevo
