/*
 * Edits an AnimationExportOptions in a form: setOptions() fills the widgets and options() reads
 * them back. The number of frames is tied to the loop length, which is its maximum, and
 * lastLoopSteps_ remembers the previous length so that a full loop stays full when the length
 * changes. The duration label is derived from frames and frame rate and is rewritten whenever
 * either changes. The dialog starts no export itself; its owner reads options() once it is
 * accepted.
 */
#include "app/animationexport/animationexportdialog.h"

#include <algorithm>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/common/formatnames.h"
#include "app/common/localizedstrings.h"
#include "core/render/bitmap.h"

namespace mirevo {

namespace {
QSpinBox* makeSpinBox(QWidget* parent, const char* objectName, int min, int max) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setRange(min, max);
    box->setAccelerated(true);
    // A number typed out of range becomes the nearest it may be, not the one before.
    box->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    return box;
}
}  // namespace

AnimationExportDialog::AnimationExportDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("animationExportDialog"));
    setWindowTitle(LocalizedStrings::text("kAnimExportTitle"));

    const int maxSide = static_cast<int>(Bitmap::kMaxSide);
    width_ = makeSpinBox(this, "animationWidth", 1, maxSide);
    height_ = makeSpinBox(this, "animationHeight", 1, maxSide);
    for (QSpinBox* side : {width_, height_})
        side->setSuffix(LocalizedStrings::text("kAnimExportPixelsSuffix"));
    width_->setAccessibleName(LocalizedStrings::text("kAnimExportWidth"));
    height_->setAccessibleName(LocalizedStrings::text("kAnimExportHeight"));
    auto* sizeRow = new QHBoxLayout();
    sizeRow->addWidget(width_, 1);
    auto* times = new QLabel(QStringLiteral("\u00d7"), this);
    sizeRow->addWidget(times);
    sizeRow->addWidget(height_, 1);

    loopSteps_ = makeSpinBox(this, "animationLoopSteps", kMinLoopSteps, kMaxLoopSteps);
    loopSteps_->setSuffix(LocalizedStrings::text("kAnimExportStepsSuffix"));
    // The frames follow the finished number: on the way to 60, a loop of 6 would cut them.
    loopSteps_->setKeyboardTracking(false);
    // This maximum is provisional: setOptions() and loopStepsChanged() lower it to the current
    // loop length.
    frames_ = makeSpinBox(this, "animationFrames", 1, kMaxLoopSteps);
    frameRate_ = new QDoubleSpinBox(this);
    frameRate_->setObjectName(QStringLiteral("animationFrameRate"));
    frameRate_->setRange(1.0, 60.0);
    frameRate_->setDecimals(1);
    frameRate_->setSuffix(LocalizedStrings::text("kAnimExportFpsSuffix"));
    duration_ = new QLabel(this);
    duration_->setObjectName(QStringLiteral("animationDuration"));
    duration_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    format_ = new QComboBox(this);
    format_->setObjectName(QStringLiteral("animationFormat"));
    // The enum value is stored as item data, so setOptions() and options() find the format by
    // value and depend neither on the label nor on the position in the list.
    for (AnimationFormat format : offeredFormats())
        format_->addItem(formatLabel(format), static_cast<int>(format));

    auto* form = new QFormLayout();
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(LocalizedStrings::text("kAnimExportSize"), sizeRow);
    form->addRow(LocalizedStrings::text("kAnimExportLoopSteps"), loopSteps_);
    form->addRow(LocalizedStrings::text("kAnimExportFrames"), frames_);
    form->addRow(LocalizedStrings::text("kAnimExportFrameRate"), frameRate_);
    form->addRow(LocalizedStrings::text("kAnimExportDuration"), duration_);
    form->addRow(LocalizedStrings::text("kAnimExportFormat"), format_);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setText(LocalizedStrings::text("kAnimExportButton"));
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addWidget(buttons_);
    // Ties the dialog to the layout's size hint: the user can't resize it, and it follows when the
    // duration text changes width.
    root->setSizeConstraint(QLayout::SetFixedSize);

    connect(loopSteps_, &QSpinBox::valueChanged, this, &AnimationExportDialog::loopStepsChanged);
    connect(frames_, &QSpinBox::valueChanged, this, &AnimationExportDialog::updateDuration);
    connect(frameRate_, &QDoubleSpinBox::valueChanged, this,
            &AnimationExportDialog::updateDuration);
    // Needs every widget above to exist. It also gives lastLoopSteps_ its first value, which
    // loopStepsChanged() compares against.
    setOptions(AnimationExportOptions());
}

// Keeps the order of formatNames(). Names that lead to the same format give one entry, and formats
// that can't be written are left out.
QList<AnimationFormat> AnimationExportDialog::offeredFormats() {
    QList<AnimationFormat> formats;
    for (const QString& name : AnimationExporter::formatNames()) {
        const auto format = AnimationExporter::formatNamed(name);
        if (format && AnimationExporter::canWrite(*format) && !formats.contains(*format))
            formats << *format;
    }
    return formats;
}

QString AnimationExportDialog::formatLabel(AnimationFormat format) {
    return FormatNames::name(AnimationExporter::nameFilter(format));
}

void AnimationExportDialog::setOptions(const AnimationExportOptions& options) {
    // Kept whole because some fields, such as grayscale, have no widget here; options() starts
    // from this copy, so they come back unchanged.
    passed_ = options;
    width_->setValue(options.width);
    height_->setValue(options.height);
    {
        // Set together, so the frames are not taken along by the loop length on the way.
        const QSignalBlocker blocker(loopSteps_);
        loopSteps_->setValue(options.loopSteps);
    }
    // Read back from the box, which may have clamped the number to its range.
    lastLoopSteps_ = loopSteps_->value();
    // The maximum has to go up before the value is set. Going from a loop of 30 to 60 steps with
    // 60 frames, the other order would cut the frames to 30.
    frames_->setMaximum(lastLoopSteps_);
    frames_->setValue(options.frames);
    frameRate_->setValue(options.framesPerSecond);
    const int index = format_->findData(static_cast<int>(options.format));
    // A format that isn't offered gives index -1 and falls back to the first entry. With no
    // entries at all the index stays -1, and options() then keeps the format that was passed in.
    format_->setCurrentIndex(std::max(index, 0));
    // Called outright because valueChanged is silent when a box already holds the number, which
    // would leave the label empty at first.
    updateDuration();
}

AnimationExportOptions AnimationExportDialog::options() const {
    AnimationExportOptions options = passed_;
    options.width = width_->value();
    options.height = height_->value();
    options.frames = frames_->value();
    options.loopSteps = loopSteps_->value();
    options.framesPerSecond = frameRate_->value();
    if (format_->currentIndex() >= 0)
        options.format = static_cast<AnimationFormat>(format_->currentData().toInt());
    return options;
}

// Frames equal to the old length mean the whole loop and follow the new one: 60 of 60 becomes 40
// of 40. A part stays as it is while it fits: 30 of 60 becomes 30 of 40, but a loop of 20 cuts it
// to 20. From then on those 20 count as a whole loop, so going back to 60 gives 60 frames, not 30.
void AnimationExportDialog::loopStepsChanged(int steps) {
    // Has to be worked out before lastLoopSteps_ takes the new length.
    const bool wholeLoop = frames_->value() == lastLoopSteps_;
    lastLoopSteps_ = steps;
    frames_->setMaximum(steps);
    if (wholeLoop) frames_->setValue(steps);
    updateDuration();
}

void AnimationExportDialog::updateDuration() {
    // The rate's range starts at 1.0, so this never divides by zero. For example, 45 frames at 30
    // per second show as 1.5, with the decimal sign of the dialog's locale.
    const double seconds = frames_->value() / frameRate_->value();
    duration_->setText(
        LocalizedStrings::format("kAnimExportDuration_FMT", {locale().toString(seconds, 'f', 1)}));
}

}  // namespace mirevo
