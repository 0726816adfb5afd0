#include "app/companions/introductionwindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtDebug>

#include "core/prefs/preferencestore.h"

namespace mirevo {

IntroductionWindow* IntroductionWindow::makeIntroductionWindow(const QString& nibName) {
    static IntroductionWindow* shared = nullptr;
    if (!shared) shared = new IntroductionWindow(nibName);
    return shared;
}

IntroductionWindow::IntroductionWindow(const QString& nibName, QWidget* parent)
    : QWidget(parent, Qt::Window), nibName(nibName) {
    setObjectName(nibName);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 16);
    uiTitle = new QLabel(this);
    QFont titleFont = uiTitle->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    uiTitle->setFont(titleFont);
    uiTitle->setAlignment(Qt::AlignCenter);
    layout->addWidget(uiTitle);

    uiTabView = new QTabWidget(this);
    for (int i = 1; i <= kPageCount; ++i) {
        auto* page = new QWidget;
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(18, 16, 18, 16);
        auto* heading = new QLabel(page);
        heading->setObjectName(QStringLiteral("IntroPageTitleText%1").arg(i, 2, 10, QLatin1Char('0')));
        QFont headingFont = heading->font();
        headingFont.setPointSizeF(headingFont.pointSizeF() * 1.25);
        headingFont.setBold(true);
        heading->setFont(headingFont);
        heading->setWordWrap(true);
        auto* content = new QLabel(page);
        content->setObjectName(QStringLiteral("IntroPageContentText%1").arg(i, 2, 10, QLatin1Char('0')));
        content->setWordWrap(true);
        content->setTextFormat(Qt::PlainText);
        content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        pageLayout->addWidget(heading);
        pageLayout->addSpacing(6);
        pageLayout->addWidget(content, 1);
        uiTabView->addTab(page, QString::number(i));
    }
    layout->addWidget(uiTabView, 1);

    auto* bottom = new QHBoxLayout;
    showEveryTime = new QCheckBox(qtTrId("kIntroSheetShowEveryTime"), this);
    pageCounter = new QLabel(this);
    uiNext = new QPushButton(qtTrId("kIntroSheetNextButton"), this);
    uiDone = new QPushButton(qtTrId("kIntroSheetDoneButton"), this);
    uiNext->setDefault(true);
    bottom->addWidget(showEveryTime);
    bottom->addStretch(1);
    bottom->addWidget(pageCounter);
    bottom->addSpacing(12);
    bottom->addWidget(uiNext);
    bottom->addWidget(uiDone);
    layout->addLayout(bottom);

    connect(uiTabView, &QTabWidget::currentChanged, this, &IntroductionWindow::tabViewDidSelectTabViewItem);
    connect(uiNext, &QPushButton::clicked, this, &IntroductionWindow::handleNextButton);
    connect(uiDone, &QPushButton::clicked, this, &IntroductionWindow::handleDoneButton);
    resize(560, 400);
}

void IntroductionWindow::setWindowTitleString(const QString& text) {
    windowTitleString_ = text;
    if (loaded) uiTitle->setText(text);
}

void IntroductionWindow::loadContents() {
    loaded = true;
    qInfo().noquote() << QStringLiteral("windowDidLoad - %1/%2").arg(nibName, windowTitleString_);
    uiTitle->setText(windowTitleString_);
    setWindowTitle(windowTitleString_);
    totalTabs_ = uiTabView->count();
    updateTabViewItems();
    showEveryTime->setChecked(PreferenceStore::introScreenWindowAllowed());
}

void IntroductionWindow::showWindow() {
    if (!loaded) {
        loadContents();
    } else {
        uiTitle->setText(windowTitleString_);
        setWindowTitle(windowTitleString_);
        updateNextButton();
        updateTabViewItems();
        // The allowance may have been set again since the last showing.
        showEveryTime->setChecked(PreferenceStore::introScreenWindowAllowed());
    }
    show();
    raise();
    activateWindow();
}

qint64 IntroductionWindow::selectedTabIndex() const {
    return uiTabView->currentIndex();
}

QString IntroductionWindow::keyFromFormat(const QString& fmt, qint64 number) {
    // The formats carry one printf-style integer placeholder such as "%02d".
    static const QRegularExpression placeholder(QStringLiteral("%(0?)(\\d*)d"));
    QString key = fmt;
    const QRegularExpressionMatch m = placeholder.match(fmt);
    if (m.hasMatch()) {
        const int fieldWidth = m.captured(2).toInt();
        const QChar fill = m.captured(1).isEmpty() ? QLatin1Char(' ') : QLatin1Char('0');
        key.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("%1").arg(number, fieldWidth, 10, fill));
    }
    return key;
}

void IntroductionWindow::updateTabViewItems() {
    const qint64 i = selectedTabIndex();
    QWidget* page = uiTabView->currentWidget();
    if (!page) return;
    for (const QString& fmt : {tabItemTitleKeyFmt_, tabItemSubTitleKeyFmt_}) {
        if (fmt.isEmpty()) continue;
        const QString key = keyFromFormat(fmt, i + 1);
        if (key.isEmpty()) continue;
        if (auto* label = page->findChild<QLabel*>(key, Qt::FindDirectChildrenOnly))
            label->setText(qtTrId(key.toUtf8().constData()));
    }
    updateTabNumberText();
}

void IntroductionWindow::updateTabNumberText() {
    pageCounter->setText(QString(tabNumberFmtString_).arg(selectedTabIndex() + 1).arg(totalTabs_));
}

void IntroductionWindow::updateNextButton() {
    uiNext->setEnabled(selectedTabIndex() + 1 < totalTabs_);
}

void IntroductionWindow::tabViewDidSelectTabViewItem(int) {
    updateNextButton();
    updateTabViewItems();
}

void IntroductionWindow::handleNextButton() {
    const qint64 i = selectedTabIndex();
    if (i + 1 < totalTabs_) uiTabView->setCurrentIndex(int(i + 1));
    updateNextButton();
    updateTabNumberText();
}

void IntroductionWindow::handleDoneButton() {
    dismiss();
}

void IntroductionWindow::dismiss() {
    PreferenceStore::setIntroScreenWindowAllowed(showEveryTime->isChecked());
    hide();
}

}  // namespace mirevo
