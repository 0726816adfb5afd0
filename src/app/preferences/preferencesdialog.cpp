/*
 * Builds a two-tab window whose controls show and edit the stored preferences. The constructor
 * creates the controls and connects them; a real showing runs prepUI(), which copies the stored
 * values in, and user actions then pass the state of a box, pop-up or text field on to
 * preferences_. The reminder box goes through ReminderNotes instead. The two text fields are also
 * written by writeUserChoicesOnClose() when the window hides or the application quits. Nothing is
 * read back between showings, so a field shows what was typed, not necessarily what was stored.
 */
#include "app/preferences/preferencesdialog.h"

#include <limits>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/common/remindernotes.h"
#include "app/views/accessiblewidget.h"
#include "core/prefs/preferences.h"

namespace mirevo {

namespace {
// A form label as a control's accessible name: no mnemonic, no colon.
QString nameFromLabel(const char* id) {
    // Both characters are removed wherever they stand, and trimming comes last so that a blank
    // before the colon goes too: "&Size :" becomes "Size".
    return qtTrId(id).remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed();
}
}  // namespace

PreferencesDialog::PreferencesDialog(Preferences& preferences, QWidget* parent)
    : QWidget(parent, Qt::Window), preferences_(preferences) {
    // A dialog to a screen reader, not the unnamed "filler" a plain widget reads as.
    AccessibleWidget::registerRole(staticMetaObject, QAccessible::Dialog, false);
    setObjectName(QStringLiteral("preferencesDialog"));
    setWindowTitle(qtTrId("PrefsWindowTitleText"));
    auto* layout = new QVBoxLayout(this);
    tabWidget_ = new QTabWidget(this);
    layout->addWidget(tabWidget_);

    auto* general = new QWidget;
    auto* form = new QFormLayout(general);
    // Keeps the fields from stretching with the window, so the widths set on the two text fields
    // below take effect.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    startupTileStyleBox_ = new QComboBox(general);
    // The number beside each text is the value that is stored; handlers and prepUI() use it and
    // not the row, so rows can be reordered but the numbers must stay.
    startupTileStyleBox_->addItem(qtTrId("kPrefsStartupLastPattern"), 1);
    startupTileStyleBox_->addItem(qtTrId("kPrefsStartupRandomPattern"), 2);
    form->addRow(qtTrId("kPrefsStartupLabel"), startupTileStyleBox_);
    fileTypeBox_ = new QComboBox(general);
    fileTypeBox_->addItem(QStringLiteral("PNG"), 0);
    fileTypeBox_->addItem(QStringLiteral("JPEG"), 1);
    form->addRow(qtTrId("kPrefsFileTypeLabel"), fileTypeBox_);
    fileNamePrefixEdit_ = new QLineEdit(general);
    fileNamePrefixEdit_->setMinimumWidth(200);
    fileNamePrefixEdit_->setPlaceholderText(qtTrId("kPrefsFileNamePrefixPlaceholder"));
    form->addRow(qtTrId("kPrefsFileNamePrefixLabel"), fileNamePrefixEdit_);
    auto* sizeRow = new QHBoxLayout;
    imagePixelSizeEdit_ = new QLineEdit(general);
    imagePixelSizeEdit_->setMaximumWidth(80);
    imagePixelRangeLabel_ = new QLabel(general);
    sizeRow->addWidget(imagePixelSizeEdit_);
    sizeRow->addWidget(imagePixelRangeLabel_);
    sizeRow->addStretch(1);
    form->addRow(qtTrId("kPrefsImagePixelSizeLabel"), sizeRow);
    // A row of several widgets gives none of them the row's label as its name. (A pop-up's
    // name under Linux is its value; Qt tells a screen reader its label by the form's buddy.)
    imagePixelSizeEdit_->setAccessibleName(nameFromLabel("kPrefsImagePixelSizeLabel"));
    cropMarksOnFilesCheckBox_ = new QCheckBox(qtTrId("kPrefsCropMarksOnFiles"), general);
    cropMarksOnPrintsCheckBox_ = new QCheckBox(qtTrId("kPrefsCropMarksOnPrints"), general);
    // The empty label puts the box in the field column, in line with the controls above it.
    form->addRow(QString(), cropMarksOnFilesCheckBox_);
    form->addRow(QString(), cropMarksOnPrintsCheckBox_);
    reminderNotesCheckBox_ = new QCheckBox(qtTrId("kPrefsReminderNotes"), general);
    reminderNotesCheckBox_->setObjectName(QStringLiteral("reminderNotesCheckBox"));
    form->addRow(QString(), reminderNotesCheckBox_);
    tabWidget_->addTab(general, qtTrId("kPrefsTabGeneral"));

    auto* appearance = new QWidget;
    auto* look = new QVBoxLayout(appearance);
    grayScaleCheckBox_ = new QCheckBox(qtTrId("kPrefsUseGrayScale"), appearance);
    darkModeStyleCheckBox_ = new QCheckBox(qtTrId("kPrefsDarkModeStyle"), appearance);
    stickySettingSlidersCheckBox_ = new QCheckBox(qtTrId("kPrefsStickySliders"), appearance);
    settingsLabelTextCheckBox_ = new QCheckBox(qtTrId("kPrefsShowSettingLabels"), appearance);
    for (QCheckBox* box : {grayScaleCheckBox_, darkModeStyleCheckBox_,
                           stickySettingSlidersCheckBox_, settingsLabelTextCheckBox_})
        look->addWidget(box);
    look->addSpacing(12);
    look->addWidget(new QLabel(qtTrId("kPrefsGraphicsPriorityLabel"), appearance));
    auto* sliderRow = new QHBoxLayout;
    graphicsPrioritySlider_ = new QSlider(Qt::Horizontal, appearance);
    // Three positions, 0 to 2; prepUI() places the handle on 1, the middle one.
    graphicsPrioritySlider_->setRange(0, 2);
    graphicsPrioritySlider_->setTickPosition(QSlider::TicksBelow);
    graphicsPrioritySlider_->setPageStep(1);
    sliderRow->addWidget(new QLabel(qtTrId("kPrefsGraphicsPriorityLow"), appearance));
    sliderRow->addWidget(graphicsPrioritySlider_, 1);
    sliderRow->addWidget(new QLabel(qtTrId("kPrefsGraphicsPriorityHigh"), appearance));
    look->addLayout(sliderRow);
    graphicsPrioritySlider_->setAccessibleName(nameFromLabel("kPrefsGraphicsPriorityLabel"));
    look->addStretch(1);
    tabWidget_->addTab(appearance, qtTrId("kPrefsTabAppearance"));

    // Only user actions write: filling the controls must not store or announce anything.
    connect(startupTileStyleBox_, &QComboBox::activated, this,
            [this] { handleStartupTileStyleChanged(startupTileStyleBox_); });
    // activated() here and clicked() below fire for the user only. currentIndexChanged() and
    // toggled() would also fire when prepUI() sets the controls, and so write during filling.
    connect(fileTypeBox_, &QComboBox::activated, this,
            [this] { handleFileTypeChanged(fileTypeBox_); });
    // editingFinished() comes with Enter or when the field loses focus, and setText() does not
    // cause it, so filling the field stores nothing.
    connect(fileNamePrefixEdit_, &QLineEdit::editingFinished, this,
            [this] { handleFileNamePrefixChanged(fileNamePrefixEdit_); });
    connect(imagePixelSizeEdit_, &QLineEdit::editingFinished, this,
            [this] { handleImagePixelSizeChanged(imagePixelSizeEdit_); });
    connect(cropMarksOnFilesCheckBox_, &QCheckBox::clicked, this,
            [this] { handleUseCropMarksOnFilesChanged(cropMarksOnFilesCheckBox_); });
    connect(cropMarksOnPrintsCheckBox_, &QCheckBox::clicked, this,
            [this] { handleUseCropMarksOnPrintsChanged(cropMarksOnPrintsCheckBox_); });
    // This setting is kept by ReminderNotes, not by preferences_; prepUI() reads it back from
    // there as well.
    connect(reminderNotesCheckBox_, &QCheckBox::clicked, this, [this] {
        ReminderNotes::setOn(boolStateOfButton(reminderNotesCheckBox_), qtTrId("kAppName"));
    });
    connect(grayScaleCheckBox_, &QCheckBox::clicked, this,
            [this] { handleUseGrayScaleChanged(grayScaleCheckBox_); });
    connect(darkModeStyleCheckBox_, &QCheckBox::clicked, this,
            [this] { handleDarkModeStyleChanged(darkModeStyleCheckBox_); });
    connect(stickySettingSlidersCheckBox_, &QCheckBox::clicked, this,
            [this] { handleStickySettingSlidersChanged(stickySettingSlidersCheckBox_); });
    connect(settingsLabelTextCheckBox_, &QCheckBox::clicked, this,
            [this] { handleShowSettingsLabelTextChanged(settingsLabelTextCheckBox_); });
    // Unlike clicked(), valueChanged() also fires when code moves the slider, which is why
    // prepUI() blocks its signals.
    connect(graphicsPrioritySlider_, &QSlider::valueChanged, this,
            [this] { handleGraphicsPriorityChanged(graphicsPrioritySlider_); });
    // Quitting with the window open never hides it, so write what was typed then too.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        // A hidden window has already written in hideEvent(). One that was never shown still has
        // empty fields, and writing those would pass a size of 0 and an empty prefix over the
        // user's stored choices.
        if (isVisible()) writeUserChoicesOnClose();
    });
}

// Fills the controls before the base class handles the event. A spontaneous show comes from the
// window system and skips that, so the controls keep what they held.
void PreferencesDialog::showEvent(QShowEvent* event) {
    // A restore from the minimized state is not a new showing.
    if (!event->spontaneous()) prepareToShow();
    QWidget::showEvent(event);
}

// No test for a spontaneous event here: minimizing, where it hides the window, writes the text
// fields just as closing does.
void PreferencesDialog::hideEvent(QHideEvent* event) {
    writeUserChoicesOnClose();
    QWidget::hideEvent(event);
}

void PreferencesDialog::prepareToShow() { prepUI(); }

// Selects the item whose data equals the tag. The items carry plain int data, so the 64-bit stored
// value is converted first. An unknown tag, such as 3 for the startup style, finds index -1 and
// leaves the selection as it was.
void PreferencesDialog::selectItemWithTag(QComboBox* box, qint64 tag) {
    const int index = box->findData(QVariant::fromValue(int(tag)));
    if (index >= 0) box->setCurrentIndex(index);
}

// Copies in one direction only, from the stored values to the controls. Any text still in the two
// fields is replaced, so this must not run while the user is typing.
void PreferencesDialog::prepUI() {
    setWindowTitle(qtTrId("PrefsWindowTitleText"));
    selectItemWithTag(startupTileStyleBox_, preferences_.startupTileStyle());
    selectItemWithTag(fileTypeBox_, preferences_.fileType());
    fileNamePrefixEdit_->setText(QString::fromStdString(preferences_.fileNamePrefix()));
    imagePixelSizeEdit_->setText(QString::number(preferences_.imagePixelSize()));
    // arg() fills the lowest-numbered place first, so the minimum goes to %1 and the maximum to %2
    // of the translated text.
    imagePixelRangeLabel_->setText(qtTrId("kPrefsImagePixelRangeFmt")
                                       .arg(Preferences::kImagePixelSizeMin)
                                       .arg(Preferences::kImagePixelSizeMax));
    // Reads the label's text, so the label has to be filled first.
    imagePixelSizeEdit_->setAccessibleDescription(imagePixelRangeLabel_->text());
    setStateOfButton(cropMarksOnFilesCheckBox_, preferences_.useCropMarksOnFiles());
    setStateOfButton(cropMarksOnPrintsCheckBox_, preferences_.useCropMarksOnPrints());
    setStateOfButton(reminderNotesCheckBox_, ReminderNotes::isOn());
    setStateOfButton(grayScaleCheckBox_, preferences_.useGrayScale());
    // The desktop decides between light and dark itself, so the choice is not offered.
    darkModeStyleCheckBox_->setHidden(true);
    setStateOfButton(stickySettingSlidersCheckBox_, preferences_.stickySettingSliders());
    settingsLabelTextCheckBox_->setHidden(true);
    // Holds until the end of the method and keeps setValue() from reaching the valueChanged()
    // connection.
    const QSignalBlocker block(graphicsPrioritySlider_);
    graphicsPrioritySlider_->setValue(graphicsPriorityValue());
}

// The window can go away before editingFinished() has fired, so both fields are read once more.
// This may store the same value a second time, so the setters called here must tolerate repeats.
void PreferencesDialog::writeUserChoicesOnClose() {
    handleImagePixelSizeChanged(imagePixelSizeEdit_);
    handleFileNamePrefixChanged(fileNamePrefixEdit_);
}

// Stores the item's data, 1 or 2, not its row, 0 or 1.
void PreferencesDialog::handleStartupTileStyleChanged(QComboBox* sender) {
    preferences_.setStartupTileStyle(sender->currentData().toLongLong());
}

void PreferencesDialog::handleFileTypeChanged(QComboBox* sender) {
    preferences_.setFileType(sender->currentData().toLongLong());
}

// Converts to UTF-8, which fromStdString() in prepUI() reverses, so letters outside ASCII survive.
// With an empty field the prefix is an empty string; the placeholder is not part of text().
void PreferencesDialog::handleFileNamePrefixChanged(QLineEdit* sender) {
    preferences_.setFileNamePrefix(sender->text().toStdString());
}

// Passes on the parsed number without checking it against the range shown beside the field: "1200
// px" gives 1200 and text without digits gives 0. The field keeps the typed text until the next
// prepUI().
void PreferencesDialog::handleImagePixelSizeChanged(QLineEdit* sender) {
    preferences_.setImagePixelSize(integerValueOfText(sender->text()));
}

// Works in three passes over one index: blanks, at most one sign, then digits. "  -42 px" skips
// two blanks, notes the minus, builds 4 and then 42, stops at the blank and returns -42. "+-5"
// returns 0, as the second sign is no digit.
qint64 PreferencesDialog::integerValueOfText(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace()) ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // The largest value that can still be multiplied by ten: 922337203685477580, the 64-bit
    // maximum without its last digit.
    constexpr qint64 limit = std::numeric_limits<qint64>::max() / 10;
    qint64 value = 0;
    // Compares with '0' and '9' instead of using isDigit(), which also accepts digits of other
    // scripts that the subtraction below would turn into wrong values.
    for (; i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        const int digit = text[i].unicode() - '0';
        // Tested before the multiplication, since signed overflow is undefined. The maximum ends
        // in 7, so at the limit a next digit of 7 still fits and 8 does not.
        if (value > limit || (value == limit && digit > 7)) {
            value = std::numeric_limits<qint64>::max();
            while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) ++i;
            break;
        }
        value = value * 10 + digit;
    }
    // Negating cannot overflow, because value is never below zero; a saturated negative number
    // ends one above the 64-bit minimum.
    return negative ? -value : value;
}

// clicked() is emitted after the box has changed, so the state read here is the new one. The other
// check box handlers rely on this too.
void PreferencesDialog::handleUseCropMarksOnFilesChanged(QAbstractButton* sender) {
    preferences_.setUseCropMarksOnFiles(boolStateOfButton(sender));
}

void PreferencesDialog::handleUseCropMarksOnPrintsChanged(QAbstractButton* sender) {
    preferences_.setUseCropMarksOnPrints(boolStateOfButton(sender));
}

void PreferencesDialog::handleUseGrayScaleChanged(QAbstractButton* sender) {
    preferences_.setUseGrayScale(boolStateOfButton(sender));
}

void PreferencesDialog::handleDarkModeStyleChanged(QAbstractButton* sender) {
    preferences_.setDarkModeStyle(boolStateOfButton(sender));
}

void PreferencesDialog::handleStickySettingSlidersChanged(QAbstractButton* sender) {
    preferences_.setStickySettingSliders(boolStateOfButton(sender));
}

void PreferencesDialog::handleShowSettingsLabelTextChanged(QAbstractButton* sender) {
    preferences_.setShowSettingsLabelText(boolStateOfButton(sender));
}

void PreferencesDialog::handleGraphicsPriorityChanged(QSlider*) {}

// A null button reads as unchecked.
bool PreferencesDialog::boolStateOfButton(const QAbstractButton* button) {
    return button && button->isChecked();
}

// Ignores a null button. setChecked() can emit toggled() but not clicked(), so the handlers
// connected in the constructor do not run.
void PreferencesDialog::setStateOfButton(QAbstractButton* button, bool value) {
    if (button) button->setChecked(value);
}

}  // namespace mirevo
