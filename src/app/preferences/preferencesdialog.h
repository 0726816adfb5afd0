#pragma once
#include <QString>
#include <QWidget>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QTabWidget;

namespace mirevo {

class Preferences;

// The preferences window. Every showing fills the controls anew from the stored preferences;
// pop-ups and check boxes write at once; the two text fields write when confirmed and again when
// the window goes away, so a value typed without pressing Enter is not lost.
class PreferencesDialog : public QWidget {
    Q_OBJECT
public:
    explicit PreferencesDialog(Preferences& preferences, QWidget* parent = nullptr);

    void prepareToShow();
    void prepUI();
    void writeUserChoicesOnClose();

    void handleStartupTileStyleChanged(QComboBox* sender);
    void handleFileTypeChanged(QComboBox* sender);
    void handleFileNamePrefixChanged(QLineEdit* sender);
    void handleImagePixelSizeChanged(QLineEdit* sender);
    void handleUseCropMarksOnFilesChanged(QAbstractButton* sender);
    void handleUseCropMarksOnPrintsChanged(QAbstractButton* sender);
    void handleUseGrayScaleChanged(QAbstractButton* sender);
    void handleDarkModeStyleChanged(QAbstractButton* sender);
    void handleStickySettingSlidersChanged(QAbstractButton* sender);
    void handleShowSettingsLabelTextChanged(QAbstractButton* sender);
    void handleGraphicsPriorityChanged(QSlider* sender);

    static bool boolStateOfButton(const QAbstractButton* button);
    static void setStateOfButton(QAbstractButton* button, bool value);
    static int graphicsPriorityValue() { return 1; }
    // Text read as a signed decimal integer: leading blanks and a sign, then digits up to the
    // first other character; 0 without digits. Saturates instead of overflowing.
    static qint64 integerValueOfText(const QString& text);

    QTabWidget* tabWidget() const { return tabWidget_; }
    QComboBox* startupTileStyleBox() const { return startupTileStyleBox_; }
    QComboBox* fileTypeBox() const { return fileTypeBox_; }
    QLineEdit* fileNamePrefixEdit() const { return fileNamePrefixEdit_; }
    QLineEdit* imagePixelSizeEdit() const { return imagePixelSizeEdit_; }
    QLabel* imagePixelRangeLabel() const { return imagePixelRangeLabel_; }
    QCheckBox* cropMarksOnFilesCheckBox() const { return cropMarksOnFilesCheckBox_; }
    QCheckBox* cropMarksOnPrintsCheckBox() const { return cropMarksOnPrintsCheckBox_; }
    QCheckBox* reminderNotesCheckBox() const { return reminderNotesCheckBox_; }
    QCheckBox* grayScaleCheckBox() const { return grayScaleCheckBox_; }
    QCheckBox* darkModeStyleCheckBox() const { return darkModeStyleCheckBox_; }
    QCheckBox* stickySettingSlidersCheckBox() const { return stickySettingSlidersCheckBox_; }
    QCheckBox* settingsLabelTextCheckBox() const { return settingsLabelTextCheckBox_; }
    QSlider* graphicsPrioritySlider() const { return graphicsPrioritySlider_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Preferences& preferences_;
    QTabWidget* tabWidget_ = nullptr;
    QComboBox* startupTileStyleBox_ = nullptr;
    QComboBox* fileTypeBox_ = nullptr;
    QLineEdit* fileNamePrefixEdit_ = nullptr;
    QLineEdit* imagePixelSizeEdit_ = nullptr;
    QLabel* imagePixelRangeLabel_ = nullptr;
    QCheckBox* cropMarksOnFilesCheckBox_ = nullptr;
    QCheckBox* cropMarksOnPrintsCheckBox_ = nullptr;
    QCheckBox* reminderNotesCheckBox_ = nullptr;
    QCheckBox* grayScaleCheckBox_ = nullptr;
    QCheckBox* darkModeStyleCheckBox_ = nullptr;
    QCheckBox* stickySettingSlidersCheckBox_ = nullptr;
    QCheckBox* settingsLabelTextCheckBox_ = nullptr;
    QSlider* graphicsPrioritySlider_ = nullptr;

    static void selectItemWithTag(QComboBox* box, qint64 tag);
};

}  // namespace mirevo
