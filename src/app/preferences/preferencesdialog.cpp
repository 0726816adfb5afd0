#include "app/preferences/preferencesdialog.h"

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
#include <limits>

#include "core/prefs/preferences.h"
#include "app/preferences/appearancenotifier.h"

namespace mirevo {

PreferencesDialog::PreferencesDialog(Preferences& preferences, QWidget* parent)
    : QWidget(parent, Qt::Window), preferences_(preferences) {
    setObjectName(QStringLiteral("AppPrefsWC"));
    auto* layout = new QVBoxLayout(this);
    prefsTabView = new QTabWidget(this);
    layout->addWidget(prefsTabView);

    auto* general = new QWidget;
    auto* form = new QFormLayout(general);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    uiStartupTileStyle = new QComboBox(general);
    uiStartupTileStyle->addItem(qtTrId("kPrefsStartupLastPattern"), 1);
    uiStartupTileStyle->addItem(qtTrId("kPrefsStartupRandomPattern"), 2);
    form->addRow(qtTrId("kPrefsStartupLabel"), uiStartupTileStyle);
    uiFileType = new QComboBox(general);
    uiFileType->addItem(QStringLiteral("PNG"), 0);
    uiFileType->addItem(QStringLiteral("JPEG"), 1);
    form->addRow(qtTrId("kPrefsFileTypeLabel"), uiFileType);
    uiFileNamePrefix = new QLineEdit(general);
    uiFileNamePrefix->setMinimumWidth(200);
    uiFileNamePrefix->setPlaceholderText(qtTrId("kPrefsFileNamePrefixPlaceholder"));
    form->addRow(qtTrId("kPrefsFileNamePrefixLabel"), uiFileNamePrefix);
    auto* sizeRow = new QHBoxLayout;
    uiImagePixelSize = new QLineEdit(general);
    uiImagePixelSize->setMaximumWidth(80);
    imagePixelRangeText = new QLabel(general);
    sizeRow->addWidget(uiImagePixelSize);
    sizeRow->addWidget(imagePixelRangeText);
    sizeRow->addStretch(1);
    form->addRow(qtTrId("kPrefsImagePixelSizeLabel"), sizeRow);
    uiUseCropMarksOnFiles = new QCheckBox(qtTrId("kPrefsCropMarksOnFiles"), general);
    uiUseCropMarksOnPrints = new QCheckBox(qtTrId("kPrefsCropMarksOnPrints"), general);
    form->addRow(QString(), uiUseCropMarksOnFiles);
    form->addRow(QString(), uiUseCropMarksOnPrints);
    prefsTabView->addTab(general, qtTrId("kPrefsTabGeneral"));

    auto* appearance = new QWidget;
    auto* look = new QVBoxLayout(appearance);
    uiUseGrayScale = new QCheckBox(qtTrId("kPrefsUseGrayScale"), appearance);
    uiDarkModeStyle = new QCheckBox(qtTrId("kPrefsDarkModeStyle"), appearance);
    uiStickySettingSliders = new QCheckBox(qtTrId("kPrefsStickySliders"), appearance);
    useSettingsTextLabels = new QCheckBox(qtTrId("kPrefsShowSettingLabels"), appearance);
    for (QCheckBox* box : {uiUseGrayScale, uiDarkModeStyle, uiStickySettingSliders, useSettingsTextLabels})
        look->addWidget(box);
    look->addSpacing(12);
    look->addWidget(new QLabel(qtTrId("kPrefsGraphicsPriorityLabel"), appearance));
    auto* sliderRow = new QHBoxLayout;
    graphicsPrioritySlider = new QSlider(Qt::Horizontal, appearance);
    graphicsPrioritySlider->setRange(0, 2);
    graphicsPrioritySlider->setTickPosition(QSlider::TicksBelow);
    graphicsPrioritySlider->setPageStep(1);
    sliderRow->addWidget(new QLabel(qtTrId("kPrefsGraphicsPriorityLow"), appearance));
    sliderRow->addWidget(graphicsPrioritySlider, 1);
    sliderRow->addWidget(new QLabel(qtTrId("kPrefsGraphicsPriorityHigh"), appearance));
    look->addLayout(sliderRow);
    look->addStretch(1);
    prefsTabView->addTab(appearance, qtTrId("kPrefsTabAppearance"));

    // Only user actions write: filling the controls must not store or announce anything.
    connect(uiStartupTileStyle, &QComboBox::activated, this, [this] { handleStartupTileStyleChanged(uiStartupTileStyle); });
    connect(uiFileType, &QComboBox::activated, this, [this] { handleFileTypeChanged(uiFileType); });
    connect(uiFileNamePrefix, &QLineEdit::editingFinished, this, [this] { handleFileNamePrefixChanged(uiFileNamePrefix); });
    connect(uiImagePixelSize, &QLineEdit::editingFinished, this, [this] { handleImagePixelSizeChanged(uiImagePixelSize); });
    connect(uiUseCropMarksOnFiles, &QCheckBox::clicked, this, [this] { handleUseCropMarksOnFilesChanged(uiUseCropMarksOnFiles); });
    connect(uiUseCropMarksOnPrints, &QCheckBox::clicked, this, [this] { handleUseCropMarksOnPrintsChanged(uiUseCropMarksOnPrints); });
    connect(uiUseGrayScale, &QCheckBox::clicked, this, [this] { handleUseGrayScaleChanged(uiUseGrayScale); });
    connect(uiDarkModeStyle, &QCheckBox::clicked, this, [this] { handleDarkModeStyleChanged(uiDarkModeStyle); });
    connect(uiStickySettingSliders, &QCheckBox::clicked, this, [this] { handleStickySettingSlidersChanged(uiStickySettingSliders); });
    connect(useSettingsTextLabels, &QCheckBox::clicked, this, [this] { handleShowSettingsLabelTextChanged(useSettingsTextLabels); });
    connect(graphicsPrioritySlider, &QSlider::valueChanged, this, [this] { handleGraphicsPriorityChanged(graphicsPrioritySlider); });
    // Quitting with the window open never hides it, so write what was typed then too.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (isVisible()) writeUserChoicesOnClose();
    });
}

void PreferencesDialog::showEvent(QShowEvent* event) {
    // A restore from the minimized state is not a new showing.
    if (!event->spontaneous()) prepareToShow();
    QWidget::showEvent(event);
}

void PreferencesDialog::hideEvent(QHideEvent* event) {
    writeUserChoicesOnClose();
    QWidget::hideEvent(event);
}

void PreferencesDialog::prepareToShow() {
    prepUI();
}

void PreferencesDialog::selectItemWithTag(QComboBox* box, qint64 tag) {
    const int index = box->findData(QVariant::fromValue(int(tag)));
    if (index >= 0) box->setCurrentIndex(index);
}

void PreferencesDialog::prepUI() {
    setWindowTitle(qtTrId("PrefsWindowTitleText"));
    selectItemWithTag(uiStartupTileStyle, preferences_.startupTileStyle());
    selectItemWithTag(uiFileType, preferences_.fileType());
    uiFileNamePrefix->setText(QString::fromStdString(preferences_.fileNamePrefix()));
    uiImagePixelSize->setText(QString::number(preferences_.imagePixelSize()));
    imagePixelRangeText->setText(qtTrId("kPrefsImagePixelRangeFmt")
                                       .arg(Preferences::kImagePixelSizeMin)
                                       .arg(Preferences::kImagePixelSizeMax));
    setStateOfButton(uiUseCropMarksOnFiles, preferences_.useCropMarksOnFiles());
    setStateOfButton(uiUseCropMarksOnPrints, preferences_.useCropMarksOnPrints());
    setStateOfButton(uiUseGrayScale, preferences_.useGrayScale());
    // The desktop decides between light and dark itself, so the choice is not offered.
    uiDarkModeStyle->setHidden(true);
    setStateOfButton(uiStickySettingSliders, preferences_.stickySettingSliders());
    useSettingsTextLabels->setHidden(true);
    const QSignalBlocker block(graphicsPrioritySlider);
    graphicsPrioritySlider->setValue(graphicsPriorityValue());
}

void PreferencesDialog::writeUserChoicesOnClose() {
    handleImagePixelSizeChanged(uiImagePixelSize);
    handleFileNamePrefixChanged(uiFileNamePrefix);
}

void PreferencesDialog::handleStartupTileStyleChanged(QComboBox* sender) {
    preferences_.setStartupTileStyle(sender->currentData().toLongLong());
}

void PreferencesDialog::handleFileTypeChanged(QComboBox* sender) {
    preferences_.setFileType(sender->currentData().toLongLong());
}

void PreferencesDialog::handleFileNamePrefixChanged(QLineEdit* sender) {
    preferences_.setFileNamePrefix(sender->text().toStdString());
}

void PreferencesDialog::handleImagePixelSizeChanged(QLineEdit* sender) {
    preferences_.setImagePixelSize(integerValueOfText(sender->text()));
}

qint64 PreferencesDialog::integerValueOfText(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace()) ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    constexpr qint64 limit = std::numeric_limits<qint64>::max() / 10;
    qint64 value = 0;
    for (; i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        const int digit = text[i].unicode() - '0';
        if (value > limit || (value == limit && digit > 7)) {
            value = std::numeric_limits<qint64>::max();
            while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) ++i;
            break;
        }
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

void PreferencesDialog::handleUseCropMarksOnFilesChanged(QAbstractButton* sender) {
    preferences_.setUseCropMarksOnFiles(boolStateOfButton(sender));
}

void PreferencesDialog::handleUseCropMarksOnPrintsChanged(QAbstractButton* sender) {
    preferences_.setUseCropMarksOnPrints(boolStateOfButton(sender));
}

void PreferencesDialog::handleUseGrayScaleChanged(QAbstractButton* sender) {
    preferences_.setUseGrayScale(boolStateOfButton(sender));
    sendAppearanceChangedNotification();
}

void PreferencesDialog::handleDarkModeStyleChanged(QAbstractButton* sender) {
    preferences_.setDarkModeStyle(boolStateOfButton(sender));
    sendAppearanceChangedNotification();
}

void PreferencesDialog::handleStickySettingSlidersChanged(QAbstractButton* sender) {
    preferences_.setStickySettingSliders(boolStateOfButton(sender));
    sendAppearanceChangedNotification();
}

void PreferencesDialog::handleShowSettingsLabelTextChanged(QAbstractButton* sender) {
    preferences_.setShowSettingsLabelText(boolStateOfButton(sender));
    sendAppearanceChangedNotification();
}

void PreferencesDialog::handleGraphicsPriorityChanged(QSlider*) {}

bool PreferencesDialog::boolStateOfButton(const QAbstractButton* button) {
    return button && button->isChecked();
}

void PreferencesDialog::setStateOfButton(QAbstractButton* button, bool value) {
    if (button) button->setChecked(value);
}

void PreferencesDialog::sendAppearanceChangedNotification() {
    AppearanceNotifier::post();
}

}  // namespace mirevo
