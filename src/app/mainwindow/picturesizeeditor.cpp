/*
 * Takes a picture size in pixels or as a print length and converts between the two. The spin boxes
 * hold lengths in the unit shown, and pixelSize() works the pixels out from them on each call, so
 * no pixel size is stored. Setting a size, unit or maximum goes through showIn(), which changes
 * the widgets with their signals blocked and reports once at the end. An edited length or
 * resolution reports straight away.
 */
#include "app/mainwindow/picturesizeeditor.h"

#include <cmath>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include "app/common/localizedstrings.h"
#include "platform/output/imageencodeoptions.h"

namespace mirevo {

namespace {
struct SizeUnit {
    const char* nameId;
    double inches;  // per unit; 0 for pixels
    int decimals;
};
// The position here is the unit number used by the combo box and shownUnit_. Pixels must stay
// first, since dotsPerInch() tests for unit 0.
const SizeUnit kSizeUnits[] = {{"kPictureSizePixels", 0.0, 0},
                               {"kPictureSizeCentimetres", 1.0 / 2.54, 2},
                               {"kPictureSizeMillimetres", 1.0 / 25.4, 1},
                               {"kPictureSizeInches", 1.0, 2}};
}  // namespace

// 5.08 cm at 300 dpi is 5.08 / 2.54 * 300 = 600 pixels. The unit is not range-checked here, so it
// must be a valid position in kSizeUnits.
int PictureSizeEditor::pixelsFor(double length, int unit, int dotsPerInch) {
    const SizeUnit& u = kSizeUnits[unit];
    if (u.inches == 0.0) return static_cast<int>(std::lround(length));
    return static_cast<int>(std::lround(length * u.inches * static_cast<double>(dotsPerInch)));
}

PictureSizeEditor::PictureSizeEditor(QWidget* parent)
    : QWidget(parent),
      width_(new QDoubleSpinBox(this)),
      height_(new QDoubleSpinBox(this)),
      unit_(new QComboBox(this)),
      at_(new QLabel(LocalizedStrings::text("kPictureSizeAt"), this)),
      dpi_(new QSpinBox(this)) {
    setObjectName(QStringLiteral("pictureSizeEditor"));
    width_->setObjectName(QStringLiteral("pictureWidth"));
    height_->setObjectName(QStringLiteral("pictureHeight"));
    unit_->setObjectName(QStringLiteral("pictureSizeUnit"));
    dpi_->setObjectName(QStringLiteral("pictureDpi"));
    width_->setAccessibleName(LocalizedStrings::text("kPictureWidthName"));
    height_->setAccessibleName(LocalizedStrings::text("kPictureHeightName"));
    unit_->setAccessibleName(LocalizedStrings::text("kPictureSizeUnitName"));
    dpi_->setAccessibleName(LocalizedStrings::text("kPictureDpiName"));
    for (const SizeUnit& u : kSizeUnits) unit_->addItem(LocalizedStrings::text(u.nameId));
    dpi_->setRange(1, ImageEncodeOptions::kMaxDotsPerInch);
    dpi_->setValue(kDefaultDotsPerInch);
    dpi_->setSuffix(QStringLiteral(" dpi"));
    auto* times = new QLabel(QStringLiteral("\u00d7"), this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(width_);
    layout->addWidget(times);
    layout->addWidget(height_);
    layout->addWidget(unit_);
    layout->addWidget(at_);
    layout->addWidget(dpi_);
    layout->addStretch();
    showIn(0, QSize(600, 600));

    auto changed = [this] { emit sizeChanged(pixelSize()); };
    connect(width_, &QDoubleSpinBox::valueChanged, this, changed);
    connect(height_, &QDoubleSpinBox::valueChanged, this, changed);
    connect(unit_, &QComboBox::currentIndexChanged, this, [this](int unit) {
        // The same picture in the new unit, as near as its decimals allow.
        const QSize pixels = pixelSize();
        // The pixels were read while shownUnit_ was still the old unit; showIn() replaces it.
        // Rounding can shift the size: 601 pixels at 300 dpi become 2.00 inches, which read back
        // as 600.
        showIn(unit, pixels);
    });
    connect(dpi_, &QSpinBox::valueChanged, this, [this, changed] {
        // The typed length stays and the pixel count follows the resolution, so the limits must
        // move before the new size is reported.
        updateLimits();
        changed();
    });
}

QSize PictureSizeEditor::pixelSize() const {
    const int dpi = dpi_->value();
    return QSize(std::clamp(pixelsFor(width_->value(), shownUnit_, dpi), 1, maximumSide_),
                 std::clamp(pixelsFor(height_->value(), shownUnit_, dpi), 1, maximumSide_));
}

void PictureSizeEditor::setPixelSize(QSize size) { showIn(shownUnit_, size); }

int PictureSizeEditor::dotsPerInch() const { return shownUnit_ == 0 ? 0 : dpi_->value(); }

void PictureSizeEditor::setMaximumSide(int side) {
    const QSize pixels = pixelSize();
    maximumSide_ = std::max(1, side);
    // Each side is cut on its own, so the proportions can change: 1000 x 400 with a maximum of 500
    // becomes 500 x 400.
    showIn(shownUnit_, pixels.boundedTo(QSize(maximumSide_, maximumSide_)));
}

int PictureSizeEditor::unit() const { return shownUnit_; }

// Goes through the combo box, whose change signal does the conversion; choosing the current unit
// again does nothing.
void PictureSizeEditor::setUnit(int unit) { unit_->setCurrentIndex(unit); }

double PictureSizeEditor::lengthFor(int pixels) const {
    const SizeUnit& u = kSizeUnits[shownUnit_];
    if (u.inches == 0.0) return pixels;
    return pixels / (u.inches * dpi_->value());
}

// The upper limit is rounded down to a whole step. For centimetres at 300 dpi, 20000 pixels are
// 169.333 cm, so the limit is 169.33, which still rounds to 20000 pixels.
void PictureSizeEditor::updateLimits() {
    const SizeUnit& u = kSizeUnits[shownUnit_];
    const double step = u.inches == 0.0 ? 1.0 : std::pow(10.0, -u.decimals);
    for (QDoubleSpinBox* side : {width_, height_}) {
        // New decimals or a new range can alter the value, which would otherwise emit sizeChanged
        // halfway through the update.
        const QSignalBlocker blocker(side);
        side->setDecimals(u.decimals);
        side->setSingleStep(u.inches == 0.0 ? 1.0 : step * 10);
        // Whatever the spin box shows must give 1..maximumSide pixels.
        side->setRange(std::max(step, lengthFor(1)), std::floor(lengthFor(maximumSide_) / step) * step);
    }
}

void PictureSizeEditor::showIn(int unit, QSize pixels) {
    shownUnit_ = std::clamp(unit, 0, int(std::size(kSizeUnits)) - 1);
    {
        const QSignalBlocker blocker(unit_);
        unit_->setCurrentIndex(shownUnit_);
    }
    const bool print = kSizeUnits[shownUnit_].inches != 0.0;
    at_->setVisible(print);
    dpi_->setVisible(print);
    // Needs shownUnit_ already set, and must run before the values are: a spin box clips and
    // rounds whatever it is given to its current range and decimals.
    updateLimits();
    {
        const QSignalBlocker w(width_), h(height_);
        width_->setValue(lengthFor(pixels.width()));
        height_->setValue(lengthFor(pixels.height()));
    }
    // Sent even when the size is unchanged, so a slot that always answers with setPixelSize()
    // would loop.
    emit sizeChanged(pixelSize());
}

}  // namespace mirevo
