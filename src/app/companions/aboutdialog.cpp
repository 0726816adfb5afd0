#include "app/companions/aboutdialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/companions/creditsroll.h"
#include "app/companions/soundeffect.h"

// Q_INIT_RESOURCE declares a global function, so it is called outside the namespace.
static void initResources_companions() { Q_INIT_RESOURCE(companions); }

namespace mirevo {

// The resources live in a static library: without a reference the linker drops them.
void AboutDialog::initCompanionResources() {
    static const bool done = [] {
        ::initResources_companions();
        return true;
    }();
    (void)done;
}

AboutDialog::AboutDialog(QWidget* parent) : QWidget(parent, Qt::Window) {
    initCompanionResources();
    setObjectName(QStringLiteral("AboutBoxWindowController"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 22, 28, 18);
    layout->setSpacing(6);

    uiIcon = new QLabel(this);
    uiIcon->setAlignment(Qt::AlignCenter);
    uiIcon->setPixmap(QIcon(QStringLiteral(":/icons/mirevo.svg")).pixmap(96, 96));
    uiName = new QLabel(this);
    QFont nameFont = uiName->font();
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.8);
    nameFont.setBold(true);
    uiName->setFont(nameFont);
    uiDescription = new QLabel(this);
    uiDescription->setWordWrap(true);
    uiVersion = new QLabel(this);
    buildInfo = new QLabel(this);
    QFont small = buildInfo->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    buildInfo->setFont(small);
    buildInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    uiCredits = new CreditsRoll(this);
    uiCredits->setMinimumSize(300, 150);
    uiDetails = new QCheckBox(qtTrId("kAboutBoxDetailsCheckbox"), this);
    uiVisitWebsite = new QPushButton(this);
    leaveReview = new QPushButton(qtTrId("kAboutBoxLeaveReviewButton"), this);
    uiCopyright = new QLabel(this);
    uiCopyright->setFont(small);
    uiCopyright->setWordWrap(true);

    for (QLabel* label : {uiName, uiDescription, uiVersion, buildInfo, uiCopyright})
        label->setAlignment(Qt::AlignCenter);
    layout->addWidget(uiIcon);
    layout->addWidget(uiName);
    layout->addWidget(uiDescription);
    layout->addWidget(uiVersion);
    layout->addWidget(buildInfo);
    layout->addSpacing(8);
    layout->addWidget(uiCredits, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(uiDetails);
    buttons->addStretch(1);
    buttons->addWidget(leaveReview);
    buttons->addWidget(uiVisitWebsite);
    layout->addLayout(buttons);
    layout->addWidget(uiCopyright);

    connect(uiDetails, &QCheckBox::toggled, this, &AboutDialog::appDetailsToggled);
    connect(uiVisitWebsite, &QPushButton::clicked, this, &AboutDialog::visitWebsite);
    resize(400, 520);
}

void AboutDialog::setAboutBoxWindowBackgroundColor(const QColor& color) {
    aboutBoxWindowBackgroundColor_ = color;
    useAboutBoxWindowBackgroundColor_ = true;
}

void AboutDialog::setAppCopyrightString(const QString& text) {
    appCopyrightString_ = text;
    if (loaded) uiCopyright->setText(appCopyrightString_.isEmpty() ? qtTrId("NSHumanReadableCopyright") : text);
}

void AboutDialog::setCreditsBackgroundColor(const QColor& color) {
    creditsBGColor_ = color;
    useCreditsBGColor_ = true;
}

QString AboutDialog::loadCreditsResource(const QString& name) {
    QFile file(QStringLiteral(":/credits/%1.html").arg(name));
    if (file.open(QIODevice::ReadOnly)) return QString::fromUtf8(file.readAll());
    return qtTrId(name.toUtf8().constData()).toHtmlEscaped();
}

void AboutDialog::loadContents() {
    loaded = true;
    uiName->setText(appName_.isEmpty() ? QCoreApplication::applicationName() : appName_);
    setWindowTitle(aboutBoxWindowTitle_.isEmpty() ? qtTrId("AboutWindowTitle") : aboutBoxWindowTitle_);
    if (useAboutBoxWindowBackgroundColor_) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, aboutBoxWindowBackgroundColor_);
        // A fixed light background needs dark text, whatever the desktop's theme.
        const QColor text = aboutBoxWindowBackgroundColor_.lightnessF() > 0.5 ? QColor(30, 30, 30) : Qt::white;
        pal.setColor(QPalette::WindowText, text);
        pal.setColor(QPalette::Text, text);
        setPalette(pal);
        setAutoFillBackground(true);
    }
    uiVersion->setText(!appVersion_.isEmpty()
                           ? appVersion_
                           : qtTrId("Version %@ (%@)").arg(QCoreApplication::applicationVersion(), QString()));
    buildInfo->setText(appBuildInfo_);
    buildInfo->setVisible(!appBuildInfo_.isEmpty());
    uiDescription->setText(appDescriptionString_);
    uiDescription->setVisible(!appDescriptionString_.isEmpty());
    uiCopyright->setText(appCopyrightString_.isEmpty() ? qtTrId("NSHumanReadableCopyright") : appCopyrightString_);
    leaveReview->setVisible(showLeaveReviewButton_);
    if (showVisitWebsiteButton_) {
        uiVisitWebsite->setText(qtTrId("VisitOmWebsiteButton"));
        const QString address = qtTrId("VisitOmWebsiteURL");
        if (appWebsiteURL_.isEmpty() && !address.isEmpty() && address != QLatin1String("VisitOmWebsiteURL"))
            appWebsiteURL_ = QUrl(address);
        uiVisitWebsite->setVisible(true);
    } else {
        uiVisitWebsite->setVisible(false);
    }
    if (creditsString_.isEmpty()) creditsString_ = loadCreditsResource(QStringLiteral("Credits"));
    if (extraCreditsString_.isEmpty()) extraCreditsString_ = loadCreditsResource(QStringLiteral("ExtraCredits"));
    {
        const QSignalBlocker block(uiDetails);
        uiDetails->setChecked(showDetails_);
    }
    populateCreditsField();
    uiCredits->setScrollSpeed(creditsScrollSpeed_);
    if (useCreditsBGColor_) uiCredits->setBackgroundColor(creditsBGColor_);
}

void AboutDialog::populateCreditsField() {
    uiCredits->setAttrString(showDetails_ ? extraCreditsString_ : creditsString_);
}

void AboutDialog::showWindow(QObject*) {
    if (!loaded) loadContents();
    show();
    raise();
    activateWindow();
    uiCredits->restartAutoScroll();
    if (!backgroundMusicAssetName_.isEmpty())
        SoundEffect::playWithSoundAsset(backgroundMusicAssetName_, false, nullptr);  // silence is fine
}

void AboutDialog::appDetailsToggled(bool on) {
    showDetails_ = on;
    populateCreditsField();
}

void AboutDialog::visitWebsite() {
    if (appWebsiteURL_.isValid() && !appWebsiteURL_.isEmpty()) QDesktopServices::openUrl(appWebsiteURL_);
}

void AboutDialog::closeEvent(QCloseEvent* event) {
    SoundEffect::stop();
    QWidget::closeEvent(event);
}

void AboutDialog::hideEvent(QHideEvent* event) {
    if (!event->spontaneous()) SoundEffect::stop();
    QWidget::hideEvent(event);
}

}  // namespace mirevo
