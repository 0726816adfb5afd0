/*
 * Edits one setting through a slider, step buttons and keys, keeping three things in step: the
 * slider's integer position, sliderValue_ in 0..1, and the setting itself. A slider move runs from
 * position to sliderValue_ to setting, while a step changes the setting's byte first and reads the
 * normed value back into the slider. Both paths end in updateWithNewSliderValue(), which refreshes
 * the labels and tells the delegate. Unless sliders are sticky, finishing a slide or clicking
 * reset also closes the popover.
 */
#include "app/app/settingpopover.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/app/localizedstrings.h"
#include "core/model/setting.h"
#include "app/app/popoverlistener.h"
#include "core/prefs/preferences.h"
#include "app/views/huestrip.h"

namespace mirevo {

namespace {
QToolButton* makeToolButton(QWidget* parent, const QString& iconPath, const char* tipKey) {
    auto* b = new QToolButton(parent);
    b->setIcon(QIcon(iconPath));
    b->setIconSize(QSize(16, 16));
    b->setAutoRaise(true);
    b->setToolTip(LocalizedStrings::text(tipKey));
    // Keys belong to the popover's own monitor, never to a child widget.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Tells the two stepping modes apart: continuous styles move their byte by two per bump, discrete
// ones by a single step.
bool isContinuousStyle(SettingStyle style) {
    return style != SettingStyle::DiscreteSteps &&
           style != SettingStyle::DiscreteNamed;
}
}  // namespace

SettingPopover::SettingPopover(QWidget* owner) : Popover(owner) {
    setObjectName(QStringLiteral("SettingSliderPopoverVC"));
    setFocusPolicy(Qt::StrongFocus);

    uiSettingDesc_ = new QLabel(this);
    QFont descFont = uiSettingDesc_->font();
    descFont.setBold(true);
    uiSettingDesc_->setFont(descFont);
    uiSettingVal_ = new QLabel(this);
    uiSettingVal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    uiSettingVal_->setMinimumWidth(90);
    QFont valFont = uiSettingVal_->font();
    valFont.setFamily(QStringLiteral("monospace"));
    valFont.setStyleHint(QFont::Monospace);
    uiSettingVal_->setFont(valFont);
    uiSettingResetButton_ =
        makeToolButton(this, QStringLiteral(":/icons/settings/popover-reset.svg"),
                       "kSettingPopover_Reset_Tip");
    uiSettingResetButton_->setObjectName(QStringLiteral("uiSettingResetButton"));

    uiColorSmearView_ = new HueStrip(this);
    uiColorSmearView_->setFixedHeight(12);

    uiWarningText_ = new QLabel(this);
    uiWarningText_->setWordWrap(true);
    uiWarningText_->setAlignment(Qt::AlignCenter);
    uiWarningText_->setMinimumHeight(36);
    QPalette warnPalette = uiWarningText_->palette();
    warnPalette.setColor(QPalette::WindowText, QColor(0xB0, 0x50, 0x10));
    uiWarningText_->setPalette(warnPalette);

    uiSlider_ = new QSlider(Qt::Horizontal, this);
    uiSlider_->setFocusPolicy(Qt::NoFocus);
    uiSlider_->setMinimumWidth(200);
    uiDnButton_ = makeToolButton(this, QStringLiteral(":/icons/settings/popover-stepdown.svg"),
                                 "kSettingPopover_StepDown_Tip");
    uiDnButton_->setObjectName(QStringLiteral("uiDnButton"));
    uiUpButton_ = makeToolButton(this, QStringLiteral(":/icons/settings/popover-stepup.svg"),
                                 "kSettingPopover_StepUp_Tip");
    uiUpButton_->setObjectName(QStringLiteral("uiUpButton"));
    uiDnButton_->setAutoRepeat(true);
    uiUpButton_->setAutoRepeat(true);

    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(uiSettingDesc_);
    header->addStretch(1);
    header->addWidget(uiSettingVal_);
    header->addWidget(uiSettingResetButton_);

    auto* sliderRow = new QGridLayout;
    sliderRow->setHorizontalSpacing(4);
    sliderRow->setVerticalSpacing(4);
    sliderRow->addWidget(uiColorSmearView_, 0, 1);
    // The warning spans the cells of both the hue strip and the slider, so it can take their place
    // in grey-scale mode without moving the buttons.
    sliderRow->addWidget(uiWarningText_, 0, 1, 2, 1);
    sliderRow->addWidget(uiDnButton_, 1, 0);
    sliderRow->addWidget(uiSlider_, 1, 1);
    sliderRow->addWidget(uiUpButton_, 1, 2);

    auto* column = new QVBoxLayout(this);
    column->setSpacing(6);
    column->addLayout(header);
    column->addLayout(sliderRow);
    // Ties the window to the layout's size hint, so it resizes itself when widgets are shown or
    // hidden.
    column->setSizeConstraint(QLayout::SetFixedSize);

    uiColorSmearView_->hide();
    uiWarningText_->hide();

    connect(uiSlider_, &QSlider::valueChanged, this, &SettingPopover::handleSliderMoved);
    connect(uiSettingResetButton_, &QToolButton::clicked, this,
            &SettingPopover::handleResetButton);
    connect(uiDnButton_, &QToolButton::clicked, this, &SettingPopover::handleDnButton);
    connect(uiUpButton_, &QToolButton::clicked, this, &SettingPopover::handleUpButton);
    // This filter watches for the mouse release on the slider and stays for the popover's whole
    // life, unlike the key filter, which is installed on opening and removed on closing.
    uiSlider_->installEventFilter(this);
}

SettingPopover::~SettingPopover() { unhookEvents(); }

SettingPopover* SettingPopover::makeSettingPopover(
    QWidget* withCallingViewController, Setting* modelSettingItem) {
    auto* vc = new SettingPopover(withCallingViewController);
    vc->preparePopover();
    vc->setMSettingItem(modelSettingItem);
    return vc;
}

void SettingPopover::popoverIsOpening() {
    hookToEvents();
    if (!mSettingItem_) return;
    // The slider may still have its old range here. That does no harm, because
    // prepareSliderUIWithStyle() places it again from sliderValue_ once the new maximum is known.
    setSliderValue(mSettingItem_->normedValue());
    const SettingStyle style = mSettingItem_->style();
    if (style != SettingStyle::ColorRange) {
        prepareSliderUIWithStyle(style);
    } else {
        prepareSliderUIWithStyle(style);
        if (mSettingItem_->index() == 10) uiColorSmearView_->setDarkColors(true);
        const bool gray = Preferences::useGrayScale();
        if (gray) uiWarningText_->setText(LocalizedStrings::text("SettingsWarnGrayScaleOn_macos"));
        // Only the strip, slider and value text give way to the warning; the step and reset
        // buttons stay visible and the keys keep working.
        uiWarningText_->setVisible(gray);
        uiColorSmearView_->setVisible(!gray);
        uiSlider_->setVisible(!gray);
        uiSettingVal_->setVisible(!gray);
    }
    updateUI();
}

void SettingPopover::popoverIsClosing() { unhookEvents(); }

void SettingPopover::prepareSliderUIWithStyle(SettingStyle style) {
    uiColorSmearView_->setVisible(style == SettingStyle::ColorRange);
    // Hides the warning for every style, so the grey-scale handling in popoverIsOpening() has to
    // run after this method.
    uiWarningText_->hide();
    int maximum = kContinuousSliderSteps;
    switch (style) {
        case SettingStyle::FloatCenterRange:
            uiSlider_->setTickPosition(QSlider::TicksBelow);
            uiSlider_->setTickInterval((kContinuousSliderSteps + 1) / 2);  // 0, middle, end
            break;
        case SettingStyle::DiscreteSteps:
        case SettingStyle::DiscreteNamed: {
            const uint64_t n = mSettingItem_ ? mSettingItem_->stepCount() : 0;
            // n steps need positions 0 to n - 1, so 5 steps give a maximum of 4. The cap of 255
            // fits the setting's byte, and a count of 0 or 1 leaves a single position.
            maximum = n > 1 ? static_cast<int>(std::min<uint64_t>(n - 1, 255)) : 0;
            uiSlider_->setTickPosition(QSlider::TicksBelow);
            uiSlider_->setTickInterval(1);
            break;
        }
        default:
            uiSlider_->setTickPosition(QSlider::NoTicks);
            break;
    }
    {
        // Changing the range can clamp the old position and emit valueChanged, which would write
        // an unwanted value into the setting through handleSliderMoved().
        const QSignalBlocker block(uiSlider_);
        uiSlider_->setRange(0, maximum);
        // A tenth of the range per page, 25 for a maximum of 255, but at least 1 so that short
        // discrete ranges still move.
        uiSlider_->setPageStep(std::max(1, maximum / 10));
        uiSlider_->setValue(sliderPositionForValue(sliderValue_));
    }
}

void SettingPopover::updateUI() {
    if (!mSettingItem_) return;
    uiSettingDesc_->setText(QString::fromStdString(mSettingItem_->displayName()));
    uiSettingVal_->setText(QString::fromStdString(mSettingItem_->displayValue()).trimmed());
}

int SettingPopover::sliderPositionForValue(double value) const {
    const int maximum = uiSlider_->maximum();
    // Written as a negation so that NaN, for which every comparison is false, also lands on 0.
    if (!(value > 0.0)) return 0;
    if (value >= 1.0) return maximum;
    // Rounds to the nearest position: 0.5 of 255 is 127.5 and gives 128, while 0.5 of 4 gives 2.
    return static_cast<int>(std::lround(value * maximum));
}

void SettingPopover::setSliderValue(double value) {
    // std::clamp would let NaN through, since its comparisons both fail, so it is replaced first.
    if (std::isnan(value)) value = 0.0;
    sliderValue_ = std::clamp(value, 0.0, 1.0);
    // Signals are blocked because sliderValue_ already holds the exact value; a valueChanged here
    // would replace it with the rounded position and write that to the setting.
    const QSignalBlocker block(uiSlider_);
    uiSlider_->setValue(sliderPositionForValue(sliderValue_));
}

void SettingPopover::handleSliderMoved(int position) {
    const int maximum = uiSlider_->maximum();
    // Position 51 of 255 gives 0.2. A range with a single position gives 0 instead of dividing by
    // zero.
    sliderValue_ = maximum > 0 ? static_cast<double>(position) / static_cast<double>(maximum) : 0.0;
    handleSliderChanged();
}

void SettingPopover::updateModelSettingValueWithSlider() {
    if (mSettingItem_) mSettingItem_->setNormedValue(sliderValue_);
}

void SettingPopover::updateWithNewSliderValue() {
    // The setting is written first because the labels are read back from it, and the delegate
    // should find it already changed.
    updateModelSettingValueWithSlider();
    updateUI();
    if (auto* d = popoverCallbackDelegate()) d->popoverUIValueChanged(this);
}

void SettingPopover::handleSliderChanged() {
    updateWithNewSliderValue();
    // The flag is raised only during a reset click, so a drag in progress does not close the
    // popover here; its end arrives through handleTouchUpAction().
    if (handlingMouseRelease_) completedUserSlideAction();
}

void SettingPopover::handleTouchUpAction() { completedUserSlideAction(); }

void SettingPopover::completedUserSlideAction() {
    if (!Preferences::stickySettingSliders()) closePopover();
}

void SettingPopover::handleResetButton() {
    // A button's click arrives with the mouse release, which ends a slide like the slider's own.
    handlingMouseRelease_ = true;
    resetSettingValue();
    handlingMouseRelease_ = false;
}

void SettingPopover::handleDnButton() { bumpSettingValueDn(); }
void SettingPopover::handleUpButton() { bumpSettingValueUp(); }

// The "0" key comes here directly, without the flag that handleResetButton() raises, so it resets
// but leaves the popover open.
void SettingPopover::resetSettingValue() {
    const bool centred = mSettingItem_ &&
                         mSettingItem_->style() == SettingStyle::FloatCenterRange;
    setSliderValue(centred ? 0.5 : 0.0);
    // setSliderValue() blocks the slider's signal, so the change has to be passed on explicitly.
    handleSliderChanged();
}

void SettingPopover::bumpSettingValueUp() {
    if (!mSettingItem_) return;
    int b = mSettingItem_->byteValue();
    if (isContinuousStyle(mSettingItem_->style())) {
        // Capping before adding keeps the result within a byte: 100 becomes 102, while 253, 254
        // and 255 all end at 255.
        b = std::min(b, 253) + 2;
    } else {
        // The last valid step index. With 5 steps, 4 stays at 4; a count of 0 makes this -1, which
        // the max below turns into 0.
        const int last = static_cast<int>(std::min<uint64_t>(mSettingItem_->stepCount(), 256)) - 1;
        b = std::max(0, std::min(b + 1, last));
    }
    mSettingItem_->setByteValue(static_cast<uint8_t>(b));
    // Reads back what the setting now holds. The next call writes this value again through
    // setNormedValue(), so a step lasts only if the normed value converts back to the same byte.
    setSliderValue(mSettingItem_->normedValue());
    updateWithNewSliderValue();
}

void SettingPopover::bumpSettingValueDn() {
    if (!mSettingItem_) return;
    int b = mSettingItem_->byteValue();
    if (isContinuousStyle(mSettingItem_->style())) {
        if (b >= 2) b -= 2;
    } else {
        // Discrete settings stop at step 0 rather than wrapping round to the last one.
        b = std::max(0, b - 1);
    }
    mSettingItem_->setByteValue(static_cast<uint8_t>(b));
    setSliderValue(mSettingItem_->normedValue());
    updateWithNewSliderValue();
}

void SettingPopover::hookToEvents() {
    if (keyEventMonitorInstalled_) return;
    // While a popup is open Qt hands it every key press of the application; the children take
    // no focus, so they all reach this window.
    installEventFilter(this);
    keyEventMonitorInstalled_ = true;
}

void SettingPopover::unhookEvents() {
    // Closing and the destructor both call this, so a second call must do nothing.
    if (!keyEventMonitorInstalled_) return;
    removeEventFilter(this);
    keyEventMonitorInstalled_ = false;
}

bool SettingPopover::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this && event->type() == QEvent::KeyPress && keyEventMonitorInstalled_) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString chars = key->text();
        // Letters are matched by the text they produce, so a capital "U" does not count, while
        // arrow keys produce no such text and are matched by key code.
        if (chars == QLatin1String("u") || key->key() == Qt::Key_Right) {
            bumpSettingValueUp();
        } else if (chars == QLatin1String("d") || key->key() == Qt::Key_Left) {
            bumpSettingValueDn();
        } else if (chars == QLatin1String("0")) {
            resetSettingValue();
        }
        return false;  // seen, not consumed
    }
    // Each move of a drag has already been written to the setting, so the release only has to
    // decide whether the popover closes.
    if (watched == uiSlider_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // After the slider has taken the release, so its final value is in.
        QMetaObject::invokeMethod(this, &SettingPopover::handleTouchUpAction,
                                  Qt::QueuedConnection);
    }
    return Popover::eventFilter(watched, event);
}

}  // namespace mirevo
