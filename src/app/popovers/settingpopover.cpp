/*
 * Edits one setting with a slider, step buttons, a reset button, a lock and single keys, writing
 * every new value into the setting at once. The value is held in sliderValue_ as a fraction from 0
 * to 1: slider moves, steps and resets set it, then updateWithNewSliderValue stores it, refreshes
 * the texts and emits valueChanged. When code moves the slider it blocks the slider's signals, so
 * that this path runs once per change. The factory binds the setting and the lock, and the opening
 * hook fits the controls to the setting's style. Ending a slide or clicking reset also closes the
 * popover, unless the preferences keep it open.
 */
#include "app/popovers/settingpopover.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/common/localizedstrings.h"
#include "app/common/settinglocks.h"
#include "app/common/settingtexts.h"
#include "app/views/accessiblewidget.h"
#include "app/views/huestrip.h"
#include "app/views/themedicon.h"
#include "core/model/setting.h"
#include "core/prefs/preferences.h"

namespace mirevo {

namespace {
// The button shows only an icon, so a screen reader needs the name given by nameKey; the tip
// doubles as its description. The parent owns the button.
QToolButton* makeToolButton(QWidget* parent, const QString& iconPath, const char* tipKey,
                            const char* nameKey) {
    auto* b = new QToolButton(parent);
    ThemedIcon::apply(b, iconPath);
    b->setIconSize(QSize(16, 16));
    b->setAutoRaise(true);
    b->setToolTip(LocalizedStrings::text(tipKey));
    b->setAccessibleName(LocalizedStrings::text(nameKey));
    b->setAccessibleDescription(b->toolTip());
    // Reached by Tab; a click leaves the keyboard on the slider.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// The warning's orange, darker on a light window and lighter on a dark one, so that it keeps
// a text's contrast on either.
QColor warningColorFor(const QPalette& palette) {
    // A white window has lightness 255 and gets the dark orange; a black one has 0 and gets the
    // light one.
    return palette.color(QPalette::Window).lightness() < 128 ? QColor(0xF0, 0xA0, 0x60)
                                                             : QColor(0xB0, 0x50, 0x10);
}

// Decides how the step buttons and keys count: continuous styles move the byte value by 2, the two
// discrete ones by a single step.
bool isContinuousStyle(SettingStyle style) {
    return style != SettingStyle::DiscreteSteps && style != SettingStyle::DiscreteNamed;
}
}  // namespace

// Builds the controls for every style at once; popoverIsOpening later shows those that the setting
// needs. The lock is not connected here, because its handler needs the setting's index, which only
// makeSettingPopover has.
SettingPopover::SettingPopover(QWidget* owner) : Popover(owner) {
    AccessibleWidget::registerRole(staticMetaObject, QAccessible::Dialog, false);
    setObjectName(QStringLiteral("settingPopover"));

    settingDesc_ = new QLabel(this);
    QFont descFont = settingDesc_->font();
    descFont.setBold(true);
    settingDesc_->setFont(descFont);
    settingVal_ = new QLabel(this);
    settingVal_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    settingVal_->setMinimumWidth(90);
    QFont valFont = settingVal_->font();
    valFont.setFamily(QStringLiteral("monospace"));
    valFont.setStyleHint(QFont::Monospace);
    settingVal_->setFont(valFont);
    // Lock and reset are plain buttons, so that their keys show: the mnemonic and the tips.
    lockButton_ = new QPushButton(LocalizedStrings::text("kSettingPopover_Lock"), this);
    lockButton_->setObjectName(QStringLiteral("lockButton"));
    lockButton_->setToolTip(LocalizedStrings::text("kSettingPopover_Lock_Tip"));
    lockButton_->setAccessibleDescription(lockButton_->toolTip());
    lockButton_->setCheckable(true);
    lockButton_->setAutoDefault(false);
    lockButton_->setFocusPolicy(Qt::TabFocus);
    settingResetButton_ = new QPushButton(this);
    settingResetButton_->setObjectName(QStringLiteral("settingResetButton"));
    ThemedIcon::apply(settingResetButton_, QStringLiteral(":/icons/settings/popover-reset.svg"));
    settingResetButton_->setIconSize(QSize(16, 16));
    settingResetButton_->setToolTip(LocalizedStrings::text("kSettingPopover_Reset_Tip"));
    settingResetButton_->setAccessibleName(LocalizedStrings::text("kSettingPopover_Reset_A11y"));
    settingResetButton_->setAccessibleDescription(settingResetButton_->toolTip());
    settingResetButton_->setAutoDefault(false);
    settingResetButton_->setFocusPolicy(Qt::TabFocus);

    colorSmearView_ = new HueStrip(this);
    colorSmearView_->setFixedHeight(12);

    warningText_ = new QLabel(this);
    warningText_->setWordWrap(true);
    warningText_->setAlignment(Qt::AlignCenter);
    warningText_->setMinimumHeight(36);
    updateWarningColor();

    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setFocusPolicy(Qt::StrongFocus);
    slider_->setMinimumWidth(200);
    dnButton_ = makeToolButton(this, QStringLiteral(":/icons/settings/popover-stepdown.svg"),
                               "kSettingPopover_StepDown_Tip", "kSettingPopover_StepDown_A11y");
    dnButton_->setObjectName(QStringLiteral("downButton"));
    upButton_ = makeToolButton(this, QStringLiteral(":/icons/settings/popover-stepup.svg"),
                               "kSettingPopover_StepUp_Tip", "kSettingPopover_StepUp_A11y");
    upButton_->setObjectName(QStringLiteral("upButton"));
    // Holding a step button down repeats its click, and each click is a full step that is stored
    // and announced.
    dnButton_->setAutoRepeat(true);
    upButton_->setAutoRepeat(true);

    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(settingDesc_);
    header->addStretch(1);
    header->addWidget(settingVal_);
    header->addWidget(lockButton_);
    header->addWidget(settingResetButton_);

    auto* sliderRow = new QGridLayout;
    sliderRow->setHorizontalSpacing(4);
    sliderRow->setVerticalSpacing(4);
    sliderRow->addWidget(colorSmearView_, 0, 1);
    // Spans the rows of both the colour strip and the slider, in the same column, so it may be
    // shown only while those two are hidden.
    sliderRow->addWidget(warningText_, 0, 1, 2, 1);
    sliderRow->addWidget(dnButton_, 1, 0);
    sliderRow->addWidget(slider_, 1, 1);
    sliderRow->addWidget(upButton_, 1, 2);

    auto* column = new QVBoxLayout(this);
    column->setSpacing(6);
    column->addLayout(header);
    column->addLayout(sliderRow);
    // The popover follows the layout's size hint as parts are hidden or texts grow, and
    // Popover::resizeEvent then keeps it at its anchor.
    column->setSizeConstraint(QLayout::SetFixedSize);

    colorSmearView_->hide();
    warningText_->hide();

    // Tab goes as the eye does: the header's buttons, then the slider row left to right.
    setTabOrder(lockButton_, settingResetButton_);
    setTabOrder(settingResetButton_, dnButton_);
    setTabOrder(dnButton_, slider_);
    setTabOrder(slider_, upButton_);

    // Fires for any change of position, also one made by code, which is why setSliderValue and
    // prepareSliderUIWithStyle block the slider's signals.
    connect(slider_, &QSlider::valueChanged, this, &SettingPopover::handleSliderMoved);
    connect(settingResetButton_, &QPushButton::clicked, this, &SettingPopover::handleResetButton);
    connect(dnButton_, &QToolButton::clicked, this, &SettingPopover::handleDnButton);
    connect(upButton_, &QToolButton::clicked, this, &SettingPopover::handleUpButton);
}

SettingPopover::~SettingPopover() { unhookEvents(); }

// Preferences come first, since the opening hook and the end of a slide read them. With a null
// setting the popover can still open, but its lock button is connected to nothing.
SettingPopover* SettingPopover::makeSettingPopover(QWidget* anchorOwner, Setting* modelSettingItem,
                                                   Preferences& preferences) {
    auto* vc = new SettingPopover(anchorOwner);
    vc->preferences_ = &preferences;
    vc->preparePopover();
    vc->setSettingItem(modelSettingItem);
    if (modelSettingItem != nullptr) {
        const int32_t index = modelSettingItem->index();
        // Set before the connection is made; otherwise opening a locked setting would store its
        // lock again and emit lockToggled. The handler keeps the index by value, so it does not
        // need the setting itself.
        vc->lockButton_->setChecked(SettingLocks::isLocked(preferences, index));
        connect(vc->lockButton_, &QPushButton::toggled, vc, [vc, index](bool on) {
            SettingLocks::setLocked(*vc->preferences_, index, on);
            emit vc->lockToggled();
        });
    }
    return vc;
}

// Popover calls this while it is being shown, before it measures and places itself, so parts
// hidden here do not count towards its size.
void SettingPopover::popoverIsOpening() {
    hookToEvents();
    if (!settingItem_) {
        slider_->setFocus(Qt::PopupFocusReason);
        return;
    }
    // Stores the fraction first. The position set here still uses the slider's old range, and
    // prepareSliderUIWithStyle works it out again from sliderValue_ once the new range is in.
    setSliderValue(settingItem_->normedValue());
    const SettingStyle style = settingItem_->style();
    if (style != SettingStyle::ColorRange) {
        prepareSliderUIWithStyle(style);
    } else {
        prepareSliderUIWithStyle(style);
        if (settingItem_->index() == 10) colorSmearView_->setDarkColors(true);
        const bool gray = preferences_->useGrayScale();
        if (gray) warningText_->setText(LocalizedStrings::text("SettingsWarnGrayScaleOn_macos"));
        // Must follow prepareSliderUIWithStyle, which has just shown the strip and hidden the
        // warning. In grayscale the lock button is the only control left, so it gets the focus
        // below.
        warningText_->setVisible(gray);
        colorSmearView_->setVisible(!gray);
        slider_->setVisible(!gray);
        settingVal_->setVisible(!gray);
        // A colour that is not shown cannot be judged, so nothing here may change it.
        dnButton_->setVisible(!gray);
        upButton_->setVisible(!gray);
        settingResetButton_->setVisible(!gray);
    }
    updateUI();
    // The keyboard starts on what the popover sets; a screen reader reads its name and value.
    (slider_->isVisibleTo(this) ? static_cast<QWidget*>(slider_) : lockButton_)
        ->setFocus(Qt::PopupFocusReason);
}

void SettingPopover::popoverIsClosing() { unhookEvents(); }

// Fits ticks, range and page step to the style, then puts the slider back at sliderValue_, which
// must therefore be set beforehand.
void SettingPopover::prepareSliderUIWithStyle(SettingStyle style) {
    colorSmearView_->setVisible(style == SettingStyle::ColorRange);
    warningText_->hide();
    int maximum = kContinuousSliderSteps;
    switch (style) {
        case SettingStyle::FloatCenterRange:
            slider_->setTickPosition(QSlider::TicksBelow);
            slider_->setTickInterval((kContinuousSliderSteps + 1) / 2);  // 0, middle, end
            break;
        case SettingStyle::DiscreteSteps:
        case SettingStyle::DiscreteNamed: {
            const uint64_t n = settingItem_ ? settingItem_->stepCount() : 0;
            // Positions count from 0, so 5 steps give a maximum of 4. With 0 or 1 steps the
            // maximum is 0 and the slider cannot move; more than 256 steps are cut off at 255.
            maximum = n > 1 ? static_cast<int>(std::min<uint64_t>(n - 1, 255)) : 0;
            slider_->setTickPosition(QSlider::TicksBelow);
            slider_->setTickInterval(1);
            break;
        }
        default:
            slider_->setTickPosition(QSlider::NoTicks);
            break;
    }
    {
        // A smaller range can push the old position down, and that signal would write a value into
        // the setting just because the popover opened.
        const QSignalBlocker block(slider_);
        slider_->setRange(0, maximum);
        // At least 1: a maximum of 4 would give 4 / 10 = 0, and paging would do nothing.
        slider_->setPageStep(std::max(1, maximum / 10));
        // After setRange, because the position is worked out from the slider's maximum.
        slider_->setValue(sliderPositionForValue(sliderValue_));
    }
}

// Reads everything back from the setting, so a new value must be stored there before this is
// called.
void SettingPopover::updateUI() {
    if (!settingItem_) return;
    const QString name = SettingTexts::name(*settingItem_);
    const QString value = SettingTexts::value(*settingItem_).trimmed();
    settingDesc_->setText(name);
    settingVal_->setText(value);
    // The popover has the keyboard, so a screen reader reads it; the slider is what it sets.
    setAccessibleName(name);
    setAccessibleDescription(value);
    slider_->setAccessibleName(name);
    slider_->setAccessibleDescription(value);
}

void SettingPopover::updateWarningColor() {
    QPalette warnPalette = warningText_->palette();
    warnPalette.setColor(QPalette::WindowText, warningColorFor(palette()));
    warningText_->setPalette(warnPalette);
}

void SettingPopover::changeEvent(QEvent* event) {
    // Popover closes itself here when it loses the keyboard, so its version has to run too.
    Popover::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && warningText_) updateWarningColor();
}

int SettingPopover::sliderPositionForValue(double value) const {
    const int maximum = slider_->maximum();
    // Written as a negation so that NaN also ends up at 0.
    if (!(value > 0.0)) return 0;
    if (value >= 1.0) return maximum;
    return static_cast<int>(std::lround(value * maximum));
}

// Changes the popover's value without touching the setting or emitting anything; callers follow it
// with an update when the setting should change. sliderValue_ keeps the exact fraction though the
// slider rounds: with a maximum of 4, 0.3 stays 0.3 at position 1.
void SettingPopover::setSliderValue(double value) {
    // std::clamp would let NaN through, as every comparison with it is false.
    if (std::isnan(value)) value = 0.0;
    sliderValue_ = std::clamp(value, 0.0, 1.0);
    const QSignalBlocker block(slider_);
    slider_->setValue(sliderPositionForValue(sliderValue_));
}

void SettingPopover::handleSliderMoved(int position) {
    const int maximum = slider_->maximum();
    // Position 3 of 4 gives 0.75. A slider with a single position has a maximum of 0, and the test
    // avoids dividing by it.
    sliderValue_ = maximum > 0 ? static_cast<double>(position) / static_cast<double>(maximum) : 0.0;
    handleSliderChanged();
}

void SettingPopover::updateModelSettingValueWithSlider() {
    if (settingItem_) settingItem_->setNormedValue(sliderValue_);
}

// The order matters: the texts are read from the setting, and receivers of valueChanged must find
// the new value already there.
void SettingPopover::updateWithNewSliderValue() {
    updateModelSettingValueWithSlider();
    updateUI();
    emit valueChanged(this);
}

void SettingPopover::handleSliderChanged() {
    updateWithNewSliderValue();
    // Set only during a click on reset. Slider moves during a drag leave it false, so the popover
    // stays open until the button is released.
    if (handlingMouseRelease_) completedUserSlideAction();
}

void SettingPopover::handleTouchUpAction() { completedUserSlideAction(); }

// Closing deletes the popover only once control is back in the event loop, so callers may still
// use their members after this returns.
void SettingPopover::completedUserSlideAction() {
    if (!preferences_->stickySettingSliders()) closePopover();
}

void SettingPopover::handleResetButton() {
    // A button's click arrives with the mouse release, which ends a slide like the slider's own.
    handlingMouseRelease_ = true;
    resetSettingValue();
    handlingMouseRelease_ = false;
}

// Steps bypass handleSliderChanged, so they leave the popover open whatever the preference says,
// and can be repeated.
void SettingPopover::handleDnButton() { bumpSettingValueDn(); }
void SettingPopover::handleUpButton() { bumpSettingValueUp(); }

void SettingPopover::resetSettingValue() {
    // A centred range rests at its middle, 0.5; every other style goes back to 0.
    const bool centred = settingItem_ && settingItem_->style() == SettingStyle::FloatCenterRange;
    setSliderValue(centred ? 0.5 : 0.0);
    handleSliderChanged();
}

void SettingPopover::bumpSettingValueUp() {
    if (!settingItem_) return;
    int b = settingItem_->byteValue();
    if (isContinuousStyle(settingItem_->style())) {
        // Stops at the top without overflowing the byte: 100 becomes 102, while 253, 254 and 255
        // all give 255.
        b = std::min(b, 253) + 2;
    } else {
        // The last step's index, at most 255 to fit a byte. With 5 steps it is 4, so 3 goes to 4
        // and 4 stays. With no steps it is -1, and the outer max brings the result back to 0.
        const int last = static_cast<int>(std::min<uint64_t>(settingItem_->stepCount(), 256)) - 1;
        b = std::max(0, std::min(b + 1, last));
    }
    settingItem_->setByteValue(static_cast<uint8_t>(b));
    // The setting turns the byte into a fraction, which the slider takes over and
    // updateWithNewSliderValue then stores and announces.
    setSliderValue(settingItem_->normedValue());
    updateWithNewSliderValue();
}

void SettingPopover::bumpSettingValueDn() {
    if (!settingItem_) return;
    int b = settingItem_->byteValue();
    if (isContinuousStyle(settingItem_->style())) {
        // The test keeps the result from going below 0, which the cast to a byte would wrap round
        // to a high value.
        if (b >= 2) b -= 2;
    } else {
        b = std::max(0, b - 1);
    }
    settingItem_->setByteValue(static_cast<uint8_t>(b));
    setSliderValue(settingItem_->normedValue());
    updateWithNewSliderValue();
}

// The popover watches the application's events while open (see Popover::eventFilter), so
// the keys reach it whichever of its controls has the focus.
void SettingPopover::hookToEvents() { keyEventMonitorInstalled_ = true; }

// Clears only the flag that lets eventFilter take keys; Popover installs and removes the filter
// itself. Calling it twice, on closing and again on destruction, does no harm.
void SettingPopover::unhookEvents() { keyEventMonitorInstalled_ = false; }

// Sees the whole application's events, so keys are taken only when aimed at a widget in this
// popover's own window. Presses with Ctrl, Alt or Meta pass on, so that Popover::keyPressEvent can
// match them to the host window's shortcuts. While the grayscale warning shows, no key is taken
// here, since the value must not change.
bool SettingPopover::eventFilter(QObject* watched, QEvent* event) {
    const Qt::KeyboardModifiers commandKeys =
        Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (event->type() == QEvent::KeyPress && keyEventMonitorInstalled_ &&
        warningText_->isHidden() && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this &&
        !(static_cast<QKeyEvent*>(event)->modifiers() & commandKeys)) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString chars = key->text();
        // Taken here, so a focused slider does not move a second time by its own step.
        if (chars == QLatin1String("u") || key->key() == Qt::Key_Right) {
            bumpSettingValueUp();
            return true;
        }
        if (chars == QLatin1String("d") || key->key() == Qt::Key_Left) {
            bumpSettingValueDn();
            return true;
        }
        if (chars == QLatin1String("0")) {
            // Unlike a click on the reset button, the key does not count as the end of a slide, so
            // the popover stays open.
            resetSettingValue();
            return true;
        }
        if (chars == QLatin1String("l")) {
            // Emits toggled just as a click does, so the handler connected in makeSettingPopover
            // stores the lock.
            lockButton_->toggle();
            return true;
        }
    }
    if (watched == slider_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // After the slider has taken the release, so its final value is in.
        QMetaObject::invokeMethod(this, &SettingPopover::handleTouchUpAction, Qt::QueuedConnection);
    }
    // Nothing is swallowed on this path by the slider check, so the slider still gets its release;
    // Popover then looks for presses outside, which close it.
    return Popover::eventFilter(watched, event);
}

}  // namespace mirevo
