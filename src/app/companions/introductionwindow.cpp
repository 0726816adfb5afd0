/*
 * Builds a row of tabbed pages with empty labels and fills a page's labels when it becomes
 * current. A key made from a format and the page number serves both as the label's object name and
 * as the translation id, so the formats given by the caller must match the names set in the
 * constructor. Choosing a tab and pressing the next button lead to the same selection handler.
 * Showing the window reads the start-up preference into the check box, and dismissing it writes
 * the box back.
 */
#include "app/companions/introductionwindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtDebug>

#include "app/views/accessiblewidget.h"
#include "core/prefs/preferencestore.h"

namespace mirevo {

// The name counts only on the first call; a later call with another name gets the same window.
IntroductionWindow* IntroductionWindow::makeIntroductionWindow(const QString& name) {
    static IntroductionWindow* shared = nullptr;
    if (!shared) shared = new IntroductionWindow(name);
    return shared;
}

IntroductionWindow::IntroductionWindow(const QString& name, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    // A window of its own to a screen reader, not the unnamed "filler" a plain widget reads as.
    AccessibleWidget::registerRole(staticMetaObject, QAccessible::Window, false);
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 16);
    titleLabel_ = new QLabel(this);
    QFont titleFont = titleLabel_->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    titleLabel_->setFont(titleFont);
    titleLabel_->setAlignment(Qt::AlignCenter);
    layout->addWidget(titleLabel_);

    tabWidget_ = new QTabWidget(this);
    for (int i = 1; i <= kPageCount; ++i) {
        auto* page = new QWidget;
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(18, 16, 18, 16);
        auto* heading = new QLabel(page);
        // Padded to two digits, so page 3 is "IntroPageTitleText03", the key that a format ending
        // in "%02d" yields for it.
        heading->setObjectName(
            QStringLiteral("IntroPageTitleText%1").arg(i, 2, 10, QLatin1Char('0')));
        QFont headingFont = heading->font();
        headingFont.setPointSizeF(headingFont.pointSizeF() * 1.25);
        headingFont.setBold(true);
        heading->setFont(headingFont);
        heading->setWordWrap(true);
        auto* content = new QLabel(page);
        content->setObjectName(
            QStringLiteral("IntroPageContentText%1").arg(i, 2, 10, QLatin1Char('0')));
        content->setWordWrap(true);
        content->setTextFormat(Qt::PlainText);
        content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        pageLayout->addWidget(heading);
        pageLayout->addSpacing(6);
        pageLayout->addWidget(content, 1);
        // The page has no parent until here; the tab widget takes ownership of it.
        tabWidget_->addTab(page, QString::number(i));
    }
    layout->addWidget(tabWidget_, 1);

    auto* bottom = new QHBoxLayout;
    showEveryTimeCheckBox_ = new QCheckBox(qtTrId("kIntroSheetShowEveryTime"), this);
    pageCounterLabel_ = new QLabel(this);
    nextButton_ = new QPushButton(qtTrId("kIntroSheetNextButton"), this);
    doneButton_ = new QPushButton(qtTrId("kIntroSheetDoneButton"), this);
    nextButton_->setDefault(true);
    bottom->addWidget(showEveryTimeCheckBox_);
    bottom->addStretch(1);
    bottom->addWidget(pageCounterLabel_);
    bottom->addSpacing(12);
    bottom->addWidget(nextButton_);
    bottom->addWidget(doneButton_);
    layout->addLayout(bottom);

    // Connected only after the pages and buttons exist: adding the first tab already changes the
    // current index, and the handler uses the next button and the page counter.
    connect(tabWidget_, &QTabWidget::currentChanged, this,
            &IntroductionWindow::tabViewDidSelectTabViewItem);
    connect(nextButton_, &QPushButton::clicked, this, &IntroductionWindow::handleNextButton);
    connect(doneButton_, &QPushButton::clicked, this, &IntroductionWindow::handleDoneButton);
    resize(560, 400);
}

// Before the first showing the text is only stored, and loadContents applies it. Later the heading
// changes at once, while the window's own title follows at the next showWindow.
void IntroductionWindow::setWindowTitleString(const QString& text) {
    windowTitleString_ = text;
    if (loaded) titleLabel_->setText(text);
}

void IntroductionWindow::loadContents() {
    loaded = true;
    qInfo().noquote() << QStringLiteral("Introduction ready: %1").arg(windowTitleString_);
    titleLabel_->setText(windowTitleString_);
    setWindowTitle(windowTitleString_);
    // The count has to be set before the update below, which writes it into the page counter.
    totalTabs_ = tabWidget_->count();
    updateTabViewItems();
    showEveryTimeCheckBox_->setChecked(PreferenceStore::introEveryStart());
}

void IntroductionWindow::showWindow() {
    if (!loaded) {
        loadContents();
    } else {
        // The page selected when the window was last closed stays selected; its texts, the next
        // button and the check box are brought up to date.
        titleLabel_->setText(windowTitleString_);
        setWindowTitle(windowTitleString_);
        updateNextButton();
        updateTabViewItems();
        // The allowance may have been set again since the last showing.
        showEveryTimeCheckBox_->setChecked(PreferenceStore::introEveryStart());
    }
    show();
    raise();
    activateWindow();
}

qint64 IntroductionWindow::selectedTabIndex() const { return tabWidget_->currentIndex(); }

// Replaces the first placeholder and leaves the rest of the format alone. For number 3, "%02d"
// gives "03", "%2d" pads with a space, and "%d" gives "3", as its empty width reads as 0. A format
// with no placeholder comes back unchanged.
QString IntroductionWindow::keyFromFormat(const QString& fmt, qint64 number) {
    // The formats carry one printf-style integer placeholder such as "%02d".
    static const QRegularExpression placeholder(QStringLiteral("%(0?)(\\d*)d"));
    QString key = fmt;
    const QRegularExpressionMatch m = placeholder.match(fmt);
    if (m.hasMatch()) {
        const int fieldWidth = m.captured(2).toInt();
        const QChar fill = m.captured(1).isEmpty() ? QLatin1Char(' ') : QLatin1Char('0');
        key.replace(m.capturedStart(), m.capturedLength(),
                    QStringLiteral("%1").arg(number, fieldWidth, 10, fill));
    }
    return key;
}

void IntroductionWindow::updateTabViewItems() {
    // The tab index starts at 0 and the keys at 1, so index 0 looks up page 01. Only the current
    // page is filled; the others wait until they are selected.
    const qint64 i = selectedTabIndex();
    QWidget* page = tabWidget_->currentWidget();
    if (!page) return;
    for (const QString& fmt : {tabItemTitleKeyFmt_, tabItemSubTitleKeyFmt_}) {
        if (fmt.isEmpty()) continue;
        const QString key = keyFromFormat(fmt, i + 1);
        if (key.isEmpty()) continue;
        // A key that matches no label on this page is skipped. The labels are direct children of
        // the page, so no deeper search is needed.
        if (auto* label = page->findChild<QLabel*>(key, Qt::FindDirectChildrenOnly))
            label->setText(qtTrId(key.toUtf8().constData()));
    }
    updateTabNumberText();
}

void IntroductionWindow::updateTabNumberText() {
    // With the format "%1 / %2", index 1 of 5 tabs reads "2 / 5".
    pageCounterLabel_->setText(
        QString(tabNumberFmtString_).arg(selectedTabIndex() + 1).arg(totalTabs_));
}

void IntroductionWindow::updateNextButton() {
    // Off on the last page: of 5 tabs, index 4 gives 5 < 5.
    nextButton_->setEnabled(selectedTabIndex() + 1 < totalTabs_);
}

void IntroductionWindow::tabViewDidSelectTabViewItem(int) {
    updateNextButton();
    updateTabViewItems();
}

void IntroductionWindow::handleNextButton() {
    const qint64 i = selectedTabIndex();
    // A change of index runs the selection handler at once, which updates the button, texts and
    // counter. The two calls below therefore only matter when the index stays the same.
    if (i + 1 < totalTabs_) tabWidget_->setCurrentIndex(int(i + 1));
    updateNextButton();
    updateTabNumberText();
}

void IntroductionWindow::handleDoneButton() { dismiss(); }

void IntroductionWindow::dismiss() {
    // The older key too, which an older Mirevo reads the same way.
    PreferenceStore::setIntroEveryStart(showEveryTimeCheckBox_->isChecked());
    PreferenceStore::setIntroScreenWindowAllowed(showEveryTimeCheckBox_->isChecked());
    hide();
}

}  // namespace mirevo
