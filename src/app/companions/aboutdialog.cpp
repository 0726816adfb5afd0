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
    uiBuildInfo = new QLabel(this);
    QFont small = uiBuildInfo->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    uiBuildInfo->setFont(small);
    uiBuildInfo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    uiCredits = new CreditsRoll(this);
    uiCredits->setMinimumSize(300, 150);
    uiDetails = new QCheckBox(qtTrId("kAboutBoxDetailsCheckbox"), this);
    uiVisitWebsite = new QPushButton(this);
    uiLeaveReview = new QPushButton(qtTrId("kAboutBoxLeaveReviewButton"), this);
    uiCopyright = new QLabel(this);
    uiCopyright->setFont(small);
    uiCopyright->setWordWrap(true);

    for (QLabel* label : {uiName, uiDescription, uiVersion, uiBuildInfo, uiCopyright})
        label->setAlignment(Qt::AlignCenter);
    layout->addWidget(uiIcon);
    layout->addWidget(uiName);
    layout->addWidget(uiDescription);
    layout->addWidget(uiVersion);
    layout->addWidget(uiBuildInfo);
    layout->addSpacing(8);
    layout->addWidget(uiCredits, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(uiDetails);
    buttons->addStretch(1);
    buttons->addWidget(uiLeaveReview);
    buttons->addWidget(uiVisitWebsite);
    layout->addLayout(buttons);
    layout->addWidget(uiCopyright);

    connect(uiDetails, &QCheckBox::toggled, this, &AboutDialog::appDetailsToggled);
    connect(uiVisitWebsite, &QPushButton::clicked, this, &AboutDialog::visitWebsite);
    resize(400, 520);
}

void AboutDialog::setAboutBoxWindowBackgroundColor(const QColor& color) {
    _aboutBoxWindowBackgroundColor = color;
    _useAboutBoxWindowBackgroundColor = true;
}

void AboutDialog::setAppCopyrightString(const QString& text) {
    _appCopyrightString = text;
    if (loaded) uiCopyright->setText(_appCopyrightString.isEmpty() ? qtTrId("NSHumanReadableCopyright") : text);
}

void AboutDialog::setCreditsBackgroundColor(const QColor& color) {
    _creditsBGColor = color;
    _useCreditsBGColor = true;
}

QString AboutDialog::loadCreditsResource(const QString& name) {
    QFile file(QStringLiteral(":/credits/%1.html").arg(name));
    if (file.open(QIODevice::ReadOnly)) return QString::fromUtf8(file.readAll());
    return qtTrId(name.toUtf8().constData()).toHtmlEscaped();
}

void AboutDialog::windowDidLoad() {
    loaded = true;
    uiName->setText(_appName.isEmpty() ? QCoreApplication::applicationName() : _appName);
    setWindowTitle(_aboutBoxWindowTitle.isEmpty() ? qtTrId("AboutWindowTitle") : _aboutBoxWindowTitle);
    if (_useAboutBoxWindowBackgroundColor) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, _aboutBoxWindowBackgroundColor);
        // A fixed light background needs dark text, whatever the desktop's theme.
        const QColor text = _aboutBoxWindowBackgroundColor.lightnessF() > 0.5 ? QColor(30, 30, 30) : Qt::white;
        pal.setColor(QPalette::WindowText, text);
        pal.setColor(QPalette::Text, text);
        setPalette(pal);
        setAutoFillBackground(true);
    }
    uiVersion->setText(!_appVersion.isEmpty()
                           ? _appVersion
                           : qtTrId("Version %@ (%@)").arg(QCoreApplication::applicationVersion(), QString()));
    uiBuildInfo->setText(_appBuildInfo);
    uiBuildInfo->setVisible(!_appBuildInfo.isEmpty());
    uiDescription->setText(_appDescriptionString);
    uiDescription->setVisible(!_appDescriptionString.isEmpty());
    uiCopyright->setText(_appCopyrightString.isEmpty() ? qtTrId("NSHumanReadableCopyright") : _appCopyrightString);
    uiLeaveReview->setVisible(_showLeaveReviewButton);
    if (_showVisitWebsiteButton) {
        uiVisitWebsite->setText(qtTrId("VisitOmWebsiteButton"));
        const QString address = qtTrId("VisitOmWebsiteURL");
        if (_appWebsiteURL.isEmpty() && !address.isEmpty() && address != QLatin1String("VisitOmWebsiteURL"))
            _appWebsiteURL = QUrl(address);
        uiVisitWebsite->setVisible(true);
    } else {
        uiVisitWebsite->setVisible(false);
    }
    if (_creditsString.isEmpty()) _creditsString = loadCreditsResource(QStringLiteral("Credits"));
    if (_extraCreditsString.isEmpty()) _extraCreditsString = loadCreditsResource(QStringLiteral("ExtraCredits"));
    {
        const QSignalBlocker block(uiDetails);
        uiDetails->setChecked(_showDetails);
    }
    populateCreditsField();
    uiCredits->setScrollSpeed(_creditsScrollSpeed);
    if (_useCreditsBGColor) uiCredits->setBackgroundColor(_creditsBGColor);
}

void AboutDialog::populateCreditsField() {
    uiCredits->setAttrString(_showDetails ? _extraCreditsString : _creditsString);
}

void AboutDialog::showWindow(QObject*) {
    if (!loaded) windowDidLoad();
    show();
    raise();
    activateWindow();
    uiCredits->restartAutoScroll();
    if (!_backgroundMusicAssetName.isEmpty())
        SoundEffect::playWithSoundAsset(_backgroundMusicAssetName, false, nullptr);  // silence is fine
}

void AboutDialog::appDetailsToggled(bool on) {
    _showDetails = on;
    populateCreditsField();
}

void AboutDialog::visitWebsite() {
    if (_appWebsiteURL.isValid() && !_appWebsiteURL.isEmpty()) QDesktopServices::openUrl(_appWebsiteURL);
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
