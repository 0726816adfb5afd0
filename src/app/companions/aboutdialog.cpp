/*
 * Builds the about box in two stages: the constructor lays out the widgets, and the first
 * showWindow() has loadContents() fill them from what the setters stored, with translated texts or
 * bundled credits where a value was left empty. The flag loaded marks the change of stage; after
 * it, a setter that merely stores its value changes nothing on screen by itself. showDetails_
 * picks which of the two credits texts the roll shows, and the check box flips it through
 * appDetailsToggled(). showWindow() starts the music, and the close and hide events stop it.
 */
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

#include "app/common/localizedstrings.h"
#include "app/companions/creditsroll.h"
#include "app/companions/soundeffect.h"
#include "app/views/accessiblewidget.h"

// Q_INIT_RESOURCE declares a global function, so it is called outside the namespace.
static void initResources_companions() { Q_INIT_RESOURCE(companions); }

namespace mirevo {

// The resources live in a static library: without a reference the linker drops them.
void AboutDialog::initCompanionResources() {
    // A static local is initialised once, so later calls, from here or from
    // CompanionCommands::applicationIcon(), skip the registration.
    static const bool done = [] {
        ::initResources_companions();
        return true;
    }();
    (void)done;
}

AboutDialog::AboutDialog(QWidget* parent) : QWidget(parent, Qt::Window) {
    // A window of its own to a screen reader, not the unnamed "filler" a plain widget reads as.
    AccessibleWidget::registerRole(staticMetaObject, QAccessible::Dialog, false);
    // Must come before the icon is read below: its ":/icons" path resolves only once the resources
    // are registered.
    initCompanionResources();
    setObjectName(QStringLiteral("aboutDialog"));
    // The page colour of the desktop's theme: white on a light one as an about box is, dark on a
    // dark one, and it follows a change of theme while open.
    setBackgroundRole(QPalette::Base);
    // Without this a top-level widget is painted in the palette's Window colour and the Base role
    // set above would not show.
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 22, 28, 18);
    layout->setSpacing(6);

    iconLabel_ = new QLabel(this);
    iconLabel_->setAlignment(Qt::AlignCenter);
    iconLabel_->setPixmap(QIcon(QStringLiteral(":/icons/mirevo.svg")).pixmap(96, 96));
    nameLabel_ = new QLabel(this);
    QFont nameFont = nameLabel_->font();
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.8);
    nameFont.setBold(true);
    nameLabel_->setFont(nameFont);
    descriptionLabel_ = new QLabel(this);
    descriptionLabel_->setWordWrap(true);
    versionLabel_ = new QLabel(this);
    buildInfoLabel_ = new QLabel(this);
    QFont small = buildInfoLabel_->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    buildInfoLabel_->setFont(small);
    buildInfoLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    creditsRoll_ = new CreditsRoll(this);
    // Sizes in lines of text, so a larger desktop font gets a larger box, and a small screen
    // can still hold it whole (the roll gives way first).
    const int line = fontMetrics().height();
    creditsRoll_->setMinimumSize(18 * line, 5 * line);
    detailsCheckBox_ = new QCheckBox(qtTrId("kAboutBoxDetailsCheckbox"), this);
    visitWebsiteButton_ = new QPushButton(this);
    leaveReviewButton_ = new QPushButton(qtTrId("kAboutBoxLeaveReviewButton"), this);
    copyrightLabel_ = new QLabel(this);
    copyrightLabel_->setFont(small);
    copyrightLabel_->setWordWrap(true);

    for (QLabel* label :
         {nameLabel_, descriptionLabel_, versionLabel_, buildInfoLabel_, copyrightLabel_})
        label->setAlignment(Qt::AlignCenter);
    layout->addWidget(iconLabel_);
    layout->addWidget(nameLabel_);
    layout->addWidget(descriptionLabel_);
    layout->addWidget(versionLabel_);
    layout->addWidget(buildInfoLabel_);
    layout->addSpacing(8);
    // The one stretching row: spare height goes to the roll, and a shrinking window takes height
    // from it first.
    layout->addWidget(creditsRoll_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(detailsCheckBox_);
    buttons->addStretch(1);
    buttons->addWidget(leaveReviewButton_);
    buttons->addWidget(visitWebsiteButton_);
    layout->addLayout(buttons);
    layout->addWidget(copyrightLabel_);

    // toggled also fires when code changes the box, not just on a click, which is why
    // loadContents() blocks signals around setChecked().
    connect(detailsCheckBox_, &QCheckBox::toggled, this, &AboutDialog::appDetailsToggled);
    connect(visitWebsiteButton_, &QPushButton::clicked, this, &AboutDialog::visitWebsite);
    // With a 16 pixel line this asks for 400 x 528, or more if the layout's minimum is larger.
    resize(QSize(25 * line, 33 * line).expandedTo(minimumSizeHint()));
}

// The flag records that a colour was given; without it loadContents() keeps the theme's page
// colour.
void AboutDialog::setAboutBoxWindowBackgroundColor(const QColor& color) {
    aboutBoxWindowBackgroundColor_ = color;
    useAboutBoxWindowBackgroundColor_ = true;
}

// CompanionCommands calls this at each showing, so a loaded window has to take the new text at
// once. Empty text falls back to the translated notice, as in loadContents().
void AboutDialog::setAppCopyrightString(const QString& text) {
    appCopyrightString_ = text;
    if (loaded)
        copyrightLabel_->setText(appCopyrightString_.isEmpty() ? qtTrId("NSHumanReadableCopyright")
                                                               : text);
}

void AboutDialog::setCreditsBackgroundColor(const QColor& color) {
    creditsBGColor_ = color;
    useCreditsBGColor_ = true;
}

QString AboutDialog::loadCreditsResource(const QString& name) {
    // The language's own credits ("Credits_de"), else the English ones.
    const QString localized = LocalizedStrings::format("kCreditsResourceName_FMT", {name});
    for (const QString& candidate : {localized, name}) {
        QFile file(QStringLiteral(":/credits/%1.html").arg(candidate));
        if (file.open(QIODevice::ReadOnly)) return QString::fromUtf8(file.readAll());
    }
    // With neither file present, the text stored under the name itself is used, escaped because
    // the roll is otherwise given HTML and a "<" or "&" must read literally.
    return qtTrId(name.toUtf8().constData()).toHtmlEscaped();
}

void AboutDialog::loadContents() {
    loaded = true;
    nameLabel_->setText(appName_.isEmpty() ? QCoreApplication::applicationName() : appName_);
    setWindowTitle(aboutBoxWindowTitle_.isEmpty() ? qtTrId("AboutWindowTitle")
                                                  : aboutBoxWindowTitle_);
    if (useAboutBoxWindowBackgroundColor_) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, aboutBoxWindowBackgroundColor_);
        // A fixed light background needs dark text, whatever the desktop's theme.
        const QColor text =
            aboutBoxWindowBackgroundColor_.lightnessF() > 0.5 ? QColor(30, 30, 30) : Qt::white;
        // The child labels inherit this palette. A grey of 200 has lightness 0.78 and gets dark
        // text; exactly 0.5 still gets white.
        pal.setColor(QPalette::WindowText, text);
        pal.setColor(QPalette::Text, text);
        setPalette(pal);
        // The constructor chose the Base role, so the colour just stored under Window would stay
        // hidden without this switch.
        setBackgroundRole(QPalette::Window);
    }
    versionLabel_->setText(
        !appVersion_.isEmpty()
            ? appVersion_
            : qtTrId("Version %@ (%@)").arg(QCoreApplication::applicationVersion(), QString()));
    buildInfoLabel_->setText(appBuildInfo_);
    // A hidden label takes no room in the layout, so an empty text leaves no blank row.
    buildInfoLabel_->setVisible(!appBuildInfo_.isEmpty());
    descriptionLabel_->setText(appDescriptionString_);
    descriptionLabel_->setVisible(!appDescriptionString_.isEmpty());
    copyrightLabel_->setText(appCopyrightString_.isEmpty() ? qtTrId("NSHumanReadableCopyright")
                                                           : appCopyrightString_);
    leaveReviewButton_->setVisible(showLeaveReviewButton_);
    if (showVisitWebsiteButton_) {
        visitWebsiteButton_->setText(qtTrId("VisitOmWebsiteButton"));
        // qtTrId returns the id itself when there is no translation; the comparison below keeps
        // that id from becoming an address. A URL set by the caller wins over the translated one.
        const QString address = qtTrId("VisitOmWebsiteURL");
        if (appWebsiteURL_.isEmpty() && !address.isEmpty() &&
            address != QLatin1String("VisitOmWebsiteURL"))
            appWebsiteURL_ = QUrl(address);
        visitWebsiteButton_->setVisible(true);
    } else {
        visitWebsiteButton_->setVisible(false);
    }
    // Both texts are settled before populateCreditsField() runs, and kept, so toggling the details
    // reads no file again.
    if (creditsString_.isEmpty()) creditsString_ = loadCreditsResource(QStringLiteral("Credits"));
    if (extraCreditsString_.isEmpty())
        extraCreditsString_ = loadCreditsResource(QStringLiteral("ExtraCredits"));
    {
        // If showDetails_ is already true, setChecked() would emit toggled and fill the roll a
        // first time, ahead of the call below.
        const QSignalBlocker block(detailsCheckBox_);
        detailsCheckBox_->setChecked(showDetails_);
    }
    populateCreditsField();
    creditsRoll_->setScrollSpeed(creditsScrollSpeed_);
    if (useCreditsBGColor_) creditsRoll_->setBackgroundColor(creditsBGColor_);
}

// Call this after changing a credits text or showDetails_ on a loaded window, since those setters
// do not refresh the roll.
void AboutDialog::populateCreditsField() {
    creditsRoll_->setAttrString(showDetails_ ? extraCreditsString_ : creditsString_);
}

// Contents are loaded before show(), so the window never appears unfilled. The music name is read
// at each call, so unlike the texts it can change between showings.
void AboutDialog::showWindow(QObject*) {
    if (!loaded) loadContents();
    show();
    raise();
    activateWindow();
    creditsRoll_->restartAutoScroll();
    if (!backgroundMusicAssetName_.isEmpty())
        SoundEffect::playWithSoundAsset(backgroundMusicAssetName_, false);  // silence is fine
}

void AboutDialog::appDetailsToggled(bool on) {
    showDetails_ = on;
    populateCreditsField();
}

// Does nothing while no address is known, neither set by the caller nor found by loadContents().
void AboutDialog::visitWebsite() {
    if (appWebsiteURL_.isValid() && !appWebsiteURL_.isEmpty())
        QDesktopServices::openUrl(appWebsiteURL_);
}

// The player is shared by the whole application, so this ends whatever sound is playing, not just
// this window's music.
void AboutDialog::closeEvent(QCloseEvent* event) {
    SoundEffect::stop();
    QWidget::closeEvent(event);
}

void AboutDialog::hideEvent(QHideEvent* event) {
    // Spontaneous hides come from the window system, such as minimising, and let the music play
    // on; a hide() from the program stops it even when no close event was sent.
    if (!event->spontaneous()) SoundEffect::stop();
    QWidget::hideEvent(event);
}

}  // namespace mirevo
