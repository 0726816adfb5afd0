#pragma once
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace mirevo {

// The paged welcome tour. Each page holds labels whose object names are the keys of its texts
// ("IntroPageTitleText01", "IntroPageContentText01", ...); the texts are looked up when the page
// is selected, so the tour always shows the current translations.
class IntroductionWindow : public QWidget {
    Q_OBJECT
public:
    // The one shared controller, made on first call with the given layout name.
    static IntroductionWindow* makeIntroductionWindow(const QString& name);
    static constexpr int kPageCount = 5;

    explicit IntroductionWindow(const QString& name, QWidget* parent = nullptr);

    void setWindowTitleString(const QString& text);
    void setTabItemTitleKeyFmt(const QString& fmt) { tabItemTitleKeyFmt_ = fmt; }
    void setTabItemSubTitleKeyFmt(const QString& fmt) { tabItemSubTitleKeyFmt_ = fmt; }
    // Two placeholders, %1 the page number and %2 the page count.
    void setTabNumberFmtString(const QString& fmt) { tabNumberFmtString_ = fmt; }

    // Fills the window anew, shows it and brings it to the front.
    void showWindow();
    void handleNextButton();
    void handleDoneButton();
    void dismiss();
    qint64 selectedTabIndex() const;
    qint64 totalTabs() const { return totalTabs_; }
    void updateNextButton();
    void updateTabViewItems();
    void updateTabNumberText();

    QTabWidget* tabView() const { return tabWidget_; }
    QLabel* pageCounterLabel() const { return pageCounterLabel_; }
    QPushButton* nextButton() const { return nextButton_; }
    QPushButton* doneButton() const { return doneButton_; }
    QCheckBox* showEveryTimeCheckBox() const { return showEveryTimeCheckBox_; }

private:
    void loadContents();
    void tabViewDidSelectTabViewItem(int index);
    static QString keyFromFormat(const QString& fmt, qint64 number);

    bool loaded = false;
    QString windowTitleString_;
    QString tabItemTitleKeyFmt_;
    QString tabItemSubTitleKeyFmt_;
    QString tabNumberFmtString_;
    qint64 totalTabs_ = 0;

    QLabel* titleLabel_;
    QTabWidget* tabWidget_;
    QLabel* pageCounterLabel_;
    QPushButton* nextButton_;
    QPushButton* doneButton_;
    QCheckBox* showEveryTimeCheckBox_;
};

}  // namespace mirevo
