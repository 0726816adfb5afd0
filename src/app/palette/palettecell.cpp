#include "app/palette/palettecell.h"

#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/common/settinglocks.h"
#include "app/common/settingtexts.h"
#include "app/palette/settingbutton.h"
#include "app/popovers/settingpopover.h"
#include "app/views/colordot.h"
#include "core/model/patternsettings.h"
#include "core/model/setting.h"
#include "core/prefs/preferences.h"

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
constexpr int kBadgeSize = 14;

// A padlock in the text colour on a disc of the window colour, so it reads in either
// appearance and over any icon.
QPixmap lockBadgePixmap(const QPalette& palette, qreal scale) {
    QPixmap pixmap(QSize(kBadgeSize, kBadgeSize) * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette.color(QPalette::WindowText);
    p.setPen(QPen(ink, 1.0));
    p.setBrush(palette.color(QPalette::Window));
    p.drawEllipse(QRectF(0.5, 0.5, kBadgeSize - 1.0, kBadgeSize - 1.0));
    p.setPen(QPen(ink, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(4.6, 2.8, 4.8, 5.6), 0, 180 * 16);
    p.drawLine(QPointF(4.6, 5.6), QPointF(4.6, 6.6));
    p.drawLine(QPointF(9.4, 5.6), QPointF(9.4, 6.6));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(QRectF(3.6, 6.4, 6.8, 4.8), 1.0, 1.0);
    return pixmap;
}

QColor qColorFrom(const Rgba& c) {
    return QColor::fromRgbF(static_cast<float>(c.r), static_cast<float>(c.g),
                            static_cast<float>(c.b), static_cast<float>(c.a));
}
}  // namespace

PaletteCell::PaletteCell(Preferences& preferences, QWidget* parent)
    : QWidget(parent), preferences_(preferences) {
    initPaletteResources();
    setObjectName(QStringLiteral("paletteCell"));
    paletteWidget_ = this;

    button_ = new SettingButton(this);
    button_->setObjectName(QStringLiteral("settingButton"));
    button_->setCheckable(true);
    button_->setAutoRaise(true);
    button_->setFixedSize(kButtonSize, kButtonSize);
    button_->setIconSize(QSize(kIconSize, kIconSize));
    button_->setFocusPolicy(Qt::TabFocus);

    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("settingLabel"));
    label_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label_->setWordWrap(true);
    updateLabelFont();
    label_->hide();

    // The dot sits on the button's lower right corner, over the icon.
    tintedColorDotView_ = new ColorDot(button_);
    tintedColorDotView_->setObjectName(QStringLiteral("colorDot"));
    tintedColorDotView_->setFixedSize(kDotSize, kDotSize);
    tintedColorDotView_->move(kButtonSize - kDotSize - 3, kButtonSize - kDotSize - 3);
    tintedColorDotView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    tintedColorDotView_->hide();

    lockBadge_ = new QLabel(button_);
    lockBadge_->setObjectName(QStringLiteral("lockBadge"));
    lockBadge_->setFixedSize(kBadgeSize, kBadgeSize);
    lockBadge_->move(3, 3);
    lockBadge_->setAttribute(Qt::WA_TransparentForMouseEvents);
    lockBadge_->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // The cell takes whatever height its grid row gets; icon and name stay centred in it.
    column->addStretch(1);
    column->addWidget(button_, 0, Qt::AlignHCenter);
    column->addWidget(label_);
    column->addStretch(1);
    setFixedWidth(kCellWidth);

    connect(button_, &QToolButton::clicked, this, &PaletteCell::showSettingPopover);
}

PaletteCell::~PaletteCell() {
    // The popover is our child and goes with us; it must not call back into a half-gone cell.
    if (currentPopover_) currentPopover_->disconnect(this);
}

QString PaletteCell::iconPathForAssetName(const QString& assetName) {
    return QStringLiteral(":/icons/settings/uni-set-%1.svg").arg(assetName);
}

void PaletteCell::showSetting(Setting* setting, PatternSettings* settings) {
    settingItem_ = setting;
    settings_ = settings;
    if (!settingItem_) return;

    if (preferences_.showSettingsLabelText()) {
        label_->setText(SettingTexts::label(*settingItem_));
        label_->setVisible(true);
    } else {
        label_->setVisible(false);
    }
    updateTooltipForButton(button_, settingItem_);
    updateColorTint();
    prepareButtonImagesForSettingIndex(settingItem_->index());
    updateLockBadge();
}

void PaletteCell::updateLockBadge() {
    const bool locked = settingItem_ && SettingLocks::isLocked(preferences_, settingItem_->index());
    if (locked) lockBadge_->setPixmap(lockBadgePixmap(palette(), devicePixelRatioF()));
    lockBadge_->setVisible(locked);
}

void PaletteCell::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) updateLockBadge();
    if (event->type() == QEvent::FontChange) updateLabelFont();
}

void PaletteCell::updateLabelFont() {
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    label_->setFont(small);
    // Every name gets room for two lines, so icons line up across cells whether a name wraps.
    // Measured the way the label lays its text out, which is not simply lines × line spacing.
    const QString twoLines = QStringLiteral("X\nX");
    label_->setFixedHeight(label_->fontMetrics()
                               .boundingRect(QRect(0, 0, kCellWidth, 0), Qt::TextWordWrap, twoLines)
                               .height());
}

void PaletteCell::updateTooltipForButton(QToolButton* button, const Setting* setting) {
    if (!button || !setting) return;
    const QString name = SettingTexts::name(*setting);
    const QString value = SettingTexts::value(*setting).trimmed();
    button->setToolTip(QStringLiteral("%1: %2").arg(name, value));
    button->setAccessibleName(name);
    button->setAccessibleDescription(value);
}

void PaletteCell::prepareButtonImagesForSettingIndex(int settingIndex) {
    (void)settingIndex;  // the image is named after the setting's asset
    if (!settingItem_) return;
    const QString path = iconPathForAssetName(QString::fromStdString(settingItem_->assetName()));
    if (!QFile::exists(path)) return;  // keep whatever the button shows
    QIcon icon;
    icon.addFile(path, QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(path, QSize(), QIcon::Normal, QIcon::On);
    button_->setIcon(icon);
}

void PaletteCell::updateColorTint() {
    const int index = settingItem_ ? settingItem_->index() : -1;
    if (settings_ &&
        (index == indexOf(SettingIndex::LightColor) || index == indexOf(SettingIndex::DarkColor))) {
        const Rgba c = index == indexOf(SettingIndex::LightColor)
                           ? settings_->lightColor(preferences_.useGrayScale())
                           : settings_->darkColor(preferences_.useGrayScale());
        tintedColorDotView_->setFillColor(qColorFrom(c));
        tintedColorDotView_->show();
    } else {
        tintedColorDotView_->hide();
    }
}

void PaletteCell::showSettingPopover() {
    if (!settingItem_) {
        toggleButtonStateOn(false);
        return;
    }
    auto* vc = SettingPopover::makeSettingPopover(paletteWidget_, settingItem_, preferences_);
    vc->setPopoverID(settingItem_->index());
    connect(vc, &Popover::opening, this, &PaletteCell::popoverOpening);
    connect(vc, &Popover::closing, this, &PaletteCell::refreshAfterPopover);
    connect(vc, &Popover::valueChanged, this, &PaletteCell::popoverValueChanged);
    // A screen reader hears the new value while the popover is still open.
    connect(vc, &Popover::valueChanged, this,
            [this] { updateTooltipForButton(button_, settingItem_); });
    connect(vc, &SettingPopover::lockToggled, this, &PaletteCell::updateLockBadge);
    currentPopover_ = vc;
    toggleButtonStateOn(true);
    Popover::showPopover(vc, button_->geometry(), this, Qt::BottomEdge);
}

void PaletteCell::toggleButtonStateOn(bool on) { button_->setChecked(on); }

void PaletteCell::refreshAfterPopover(Popover* popover) {
    toggleButtonStateOn(false);
    updateTooltipForButton(button_, settingItem_);
    const int index = settingItem_ ? settingItem_->index() : -1;
    if (index == indexOf(SettingIndex::LightColor) || index == indexOf(SettingIndex::DarkColor))
        updateColorTint();
    emit popoverClosing(popover);
}

}  // namespace mirevo
