#include "app/app/palettecell.h"

#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/model/setting.h"
#include "core/model/patternsettings.h"
#include "core/prefs/preferences.h"
#include "app/app/settingpopover.h"
#include "app/views/colordot.h"

// Q_INIT_RESOURCE declares a global function, so it is called outside the namespace.
static void initResources_palette() { Q_INIT_RESOURCE(palette); }

namespace mirevo {

// The palette's resources live in a static library; referencing them keeps them linked in.
static void initPaletteResources() {
    static const bool once = [] {
        ::initResources_palette();
        return true;
    }();
    (void)once;
}

namespace {
// Sized so that six rows of cells, names included, fill the panel beside the preview.
constexpr int kButtonSize = 58;
constexpr int kIconSize = 48;
constexpr int kDotSize = 14;
constexpr int kCellWidth = 80;

QColor qColorFrom(const Rgba& c) {
    return QColor::fromRgbF(static_cast<float>(c.r), static_cast<float>(c.g),
                            static_cast<float>(c.b), static_cast<float>(c.a));
}
}  // namespace

PaletteCell::PaletteCell(QWidget* parent) : QWidget(parent) {
    initPaletteResources();
    setObjectName(collectionCellReuseID());
    paletteWidget_ = this;

    uiButton_ = new QToolButton(this);
    uiButton_->setObjectName(QStringLiteral("uiButton"));
    uiButton_->setCheckable(true);
    uiButton_->setAutoRaise(true);
    uiButton_->setFixedSize(kButtonSize, kButtonSize);
    uiButton_->setIconSize(QSize(kIconSize, kIconSize));
    uiButton_->setFocusPolicy(Qt::TabFocus);

    uiLabel_ = new QLabel(this);
    uiLabel_->setObjectName(QStringLiteral("uiLabel"));
    uiLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    uiLabel_->setWordWrap(true);
    QFont small = uiLabel_->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    uiLabel_->setFont(small);
    // Every name gets room for two lines, so icons line up across cells whether a name wraps.
    // Measured the way the label lays its text out, which is not simply lines × line spacing.
    const QString twoLines = QStringLiteral("X\nX");
    uiLabel_->setFixedHeight(uiLabel_->fontMetrics()
                                 .boundingRect(QRect(0, 0, kCellWidth, 0), Qt::TextWordWrap, twoLines)
                                 .height());
    uiLabel_->hide();

    // The dot sits on the button's lower right corner, over the icon.
    uiTintedColorDotView_ = new ColorDot(uiButton_);
    uiTintedColorDotView_->setObjectName(QStringLiteral("uiTintedColorDotView"));
    uiTintedColorDotView_->setFixedSize(kDotSize, kDotSize);
    uiTintedColorDotView_->move(kButtonSize - kDotSize - 3, kButtonSize - kDotSize - 3);
    uiTintedColorDotView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    uiTintedColorDotView_->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // The cell takes whatever height its grid row gets; icon and name stay centred in it.
    column->addStretch(1);
    column->addWidget(uiButton_, 0, Qt::AlignHCenter);
    column->addWidget(uiLabel_);
    column->addStretch(1);
    setFixedWidth(kCellWidth);

    connect(uiButton_, &QToolButton::clicked, this,
            &PaletteCell::handleSettingButtonPressed);
}

PaletteCell::~PaletteCell() {
    // The popover is our child and goes with us; it must not call back into a half-gone cell.
    if (currentPopover_) currentPopover_->setPopoverCallbackDelegate(nullptr);
}

QString PaletteCell::iconPathForAssetName(const QString& assetName) {
    return QStringLiteral(":/icons/settings/uni-set-%1.svg").arg(assetName);
}

void PaletteCell::prepareUIWithSettingItem(
    Setting* settingItem, PatternSettings* withSettings,
    PopoverListener* popoverCallbackDelegate) {
    mSettingItem_ = settingItem;
    mSettings_ = withSettings;
    popoverCallbackDelegate_ = popoverCallbackDelegate;
    if (!mSettingItem_) return;

    if (Preferences::showSettingsLabelText()) {
        uiLabel_->setText(QString::fromStdString(mSettingItem_->displayName()));
        uiLabel_->setVisible(true);
    } else {
        uiLabel_->setVisible(false);
    }
    updateTooltipForButton(uiButton_, mSettingItem_);
    updateColorTint();
    prepareButtonImagesForSettingIndex(mSettingItem_->index());
}

void PaletteCell::updateTooltipForButton(QToolButton* button,
                                                        const Setting* withSettingItem) {
    if (!button || !withSettingItem) return;
    button->setToolTip(QStringLiteral("%1: %2").arg(
        QString::fromStdString(withSettingItem->displayName()),
        QString::fromStdString(withSettingItem->displayValue()).trimmed()));
}

void PaletteCell::prepareButtonImagesForSettingIndex(int settingIndex) {
    (void)settingIndex;  // the image is named after the setting's asset
    if (!mSettingItem_) return;
    const QString path = iconPathForAssetName(QString::fromStdString(mSettingItem_->assetName()));
    if (!QFile::exists(path)) return;  // keep whatever the button shows
    QIcon icon;
    icon.addFile(path, QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(path, QSize(), QIcon::Normal, QIcon::On);
    uiButton_->setIcon(icon);
}

void PaletteCell::updateColorTint() {
    const int index = mSettingItem_ ? mSettingItem_->index() : -1;
    if (mSettings_ && (index == PatternSettings::kLightColor || index == PatternSettings::kDarkColor)) {
        const Rgba c =
            index == PatternSettings::kLightColor ? mSettings_->lightColor(Preferences::useGrayScale())
                                              : mSettings_->darkColor(Preferences::useGrayScale());
        uiTintedColorDotView_->setFillColor(qColorFrom(c));
        uiTintedColorDotView_->show();
    } else {
        uiTintedColorDotView_->hide();
    }
}

void PaletteCell::handleSettingButtonPressed() {
    if (!mSettingItem_) {
        toggleButtonStateOn(false);
        return;
    }
    auto* vc = SettingPopover::makeSettingPopover(paletteWidget_,
                                                                  mSettingItem_);
    vc->setPopoverID(mSettingItem_->index());
    vc->setPopoverCallbackDelegate(this);
    currentPopover_ = vc;
    toggleButtonStateOn(true);
    Popover::showPopover(vc, uiButton_->geometry(), this, Qt::BottomEdge);
}

void PaletteCell::toggleButtonStateOn(bool on) { uiButton_->setChecked(on); }

void PaletteCell::popoverIsOpening(Popover* popover) {
    if (popoverCallbackDelegate_) popoverCallbackDelegate_->popoverIsOpening(popover);
}

void PaletteCell::popoverIsClosing(Popover* popover) {
    toggleButtonStateOn(false);
    updateTooltipForButton(uiButton_, mSettingItem_);
    const int index = mSettingItem_ ? mSettingItem_->index() : -1;
    if (index == PatternSettings::kLightColor || index == PatternSettings::kDarkColor) updateColorTint();
    if (popoverCallbackDelegate_) popoverCallbackDelegate_->popoverIsClosing(popover);
}

void PaletteCell::popoverUIValueChanged(Popover* popover) {
    if (popoverCallbackDelegate_) popoverCallbackDelegate_->popoverUIValueChanged(popover);
}

}  // namespace mirevo
