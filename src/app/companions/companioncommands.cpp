#include "app/companions/companioncommands.h"

#include <algorithm>

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include "app/common/alertprompt.h"
#include "app/common/localizedstrings.h"
#include "app/companions/aboutdialog.h"
#include "app/companions/guidewindow.h"
#include "app/companions/introductionwindow.h"
#include "app/companions/soundeffect.h"
#include "app/preferences/preferencesdialog.h"
#include "buildinfo.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"

namespace mirevo {

namespace {
// The about box copies these three strings when it is made, so they have to be set before its
// first showing. The guide and the introduction ask for the name at every showing.
QString gAppName;
QString gAppSubtitle;
QString gAppBuildFlags;
// Index of the next effect name, kept in 0..7.
unsigned gSoundIndex = 0;
// Borrowed, not owned. Null means no preferences window and no sound from playSoundNamed().
Preferences* gPreferences = nullptr;

// Made on first use and kept until the process ends.
QPointer<PreferencesDialog> gPrefs;
QPointer<AboutDialog> gAbout;
QPointer<GuideWindow> gUserGuide;
QPointer<QWidget> gBetaNotes;

QString text(const char* key) { return LocalizedStrings::text(key); }

// Takes the first visible QMainWindow. A hidden one does not count, so callers must handle null,
// for example before the main window is shown.
QWidget* mainWindow() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(top) != nullptr && top->isVisible()) return top;
    }
    return nullptr;
}

// Window managers keep a transient window above its main window; Esc closes it.
void attachToMainWindow(QWidget* w) {
    // The property marks the widget so that repeated showings add the shortcut only once. With two
    // shortcuts on the same key Qt reports an ambiguous activation instead of activated(), and Esc
    // would stop closing the window.
    if (!w->property("mirevoEscCloses").toBool()) {
        w->setProperty("mirevoEscCloses", true);
        auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), w);
        // close() sends a close event, which is what lets the about box stop its music.
        QObject::connect(esc, &QShortcut::activated, w, &QWidget::close);
    }
    QWidget* main = mainWindow();
    // With no main window, or when the window is itself the main one, there is nothing to attach
    // to.
    if (main == nullptr || main == w) return;
    w->winId();  // makes the native window the transient parent is set on
    if (w->windowHandle() != nullptr) w->windowHandle()->setTransientParent(main->windowHandle());
}

// The screen the main window is on (or the window's own), and how much room it leaves.
QRect availableRoom(QWidget* w, QWidget* main) {
    QScreen* screen = (main != nullptr ? main : w)->screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

// The window manager's frame, once a window has been shown; until then a title bar is assumed.
QMargins frameMargins(const QWidget* w) {
    const QRect frame = w->frameGeometry(), inner = w->geometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(),
                           frame.right() - inner.right(), frame.bottom() - inner.bottom());
    return margins.isNull() ? QMargins(0, 32, 0, 0) : margins;
}

// Shrinks the window to its screen's free area when it is larger, and places it centred on the
// main window but wholly on that screen, title bar and buttons included.
void placeOnMainWindowScreen(QWidget* w, QWidget* main) {
    const QRect room = availableRoom(w, main);
    if (room.isEmpty()) return;
    const QMargins margins = frameMargins(w);
    const QSize most = room.size().shrunkBy(margins);
    if (w->width() > most.width() || w->height() > most.height())
        w->resize(w->size().boundedTo(most).expandedTo(w->minimumSize()));
    QRect frame(w->pos(), w->size().grownBy(margins));
    if (main != nullptr) frame.moveCenter(main->frameGeometry().center());
    frame.moveLeft(std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width())));
    frame.moveTop(std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height())));
    // The inner geometry, not move(): before the window manager has framed a window, X11 would
    // put its inner top left where the frame's belongs and push the title bar off the screen.
    w->setGeometry(QRect(frame.topLeft() + QPoint(margins.left(), margins.top()), w->size()));
}

// Shows a companion through `show`; one that was hidden opens on the main window's screen,
// centred on the main window, at the size its contents gave it or as much as the screen holds.
template <typename Show>
void showAttached(QWidget* w, Show show) {
    attachToMainWindow(w);
    const bool wasVisible = w->isVisible();
    QWidget* main = mainWindow();
    if (main == w) main = nullptr;
    if (!wasVisible) {
        if (main != nullptr && w->windowHandle() != nullptr && main->screen() != nullptr)
            w->windowHandle()->setScreen(main->screen());
        placeOnMainWindowScreen(w, main);
    }
    show();
    // The frame is known now: place it once more, so the title bar stays on the screen.
    if (!wasVisible) placeOnMainWindowScreen(w, main);
}

// For windows that need nothing beyond show, raise and activate; those with a showWindow() of
// their own go to showAttached() directly.
void bringToFront(QWidget* w) {
    showAttached(w, [w] {
        w->show();
        w->raise();
        w->activateWindow();
    });
}

void openWebPageOfKey(const char* key) {
    // A key without a text reads as the key itself, which is no address to hand the browser.
    const QUrl url(text(key), QUrl::StrictMode);
    // A bare key such as "kCompanyWebURL" parses as a relative URL with an empty scheme, so it
    // ends here without a message. An alert appears only when a web address was passed on and
    // could not be opened.
    if (!url.isValid() ||
        (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return;
    if (!QDesktopServices::openUrl(url))
        AlertPrompt::postWarningAlert(
            nullptr, AlertPrompt::Kind::Failure, text("kErrOpenWebPage_Title"),
            LocalizedStrings::format("kErrOpenWebPage_FMT", {url.toString()}), text("kAlertOK"),
            QString(), {}, {});
}
}  // namespace

void CompanionCommands::setAppStrings(const QString& appNameString,
                                      const QString& appSubtitleString,
                                      const QString& appBuildFlagsCodedDisplayString) {
    gAppName = appNameString;
    gAppSubtitle = appSubtitleString;
    gAppBuildFlags = appBuildFlagsCodedDisplayString;
}

QString CompanionCommands::appNameString() {
    return gAppName.isEmpty() ? text("kAppName") : gAppName;
}

QIcon CompanionCommands::applicationIcon() {
    // May be called before any AboutDialog exists, so the resources are registered here as well.
    AboutDialog::initCompanionResources();
    return QIcon(QStringLiteral(":/icons/mirevo.svg"));
}

void CompanionCommands::setPreferences(Preferences* preferences) {
    gPreferences = preferences;
    // Deleting the dialog clears the QPointer, so the next showing builds a new one on the current
    // preferences. Only null drops the dialog: to change to other preferences, pass null first and
    // then the new ones.
    if (gPrefs && !preferences) delete gPrefs;  // it holds on to the old ones
}

void CompanionCommands::showAppPrefsWindow(QObject*) {
    if (!gPreferences) return;
    if (!gPrefs) gPrefs = new PreferencesDialog(*gPreferences);
    bringToFront(gPrefs);
}

void CompanionCommands::showAboutWindow(QObject*) {
    if (!gAbout) {
        gAbout = new AboutDialog;
        gAbout->setAboutBoxWindowTitle(text("AboutWindowTitle"));
        gAbout->setAppName(appNameString());
        gAbout->setAppDescriptionString(gAppSubtitle);
        gAbout->setAppBuildInfo(gAppBuildFlags);
        gAbout->setAppVersion(LocalizedStrings::format(
            "Version %s%@", {QString::fromLatin1(buildinfo::kVersionWithBuild), QString()}));
        gAbout->setCreditsScrollSpeed(0.15);
        gAbout->setShowVisitWebsiteButton(true);
        gAbout->setShowLeaveReviewButton(false);
    }
    const QString music = text("kAboutBoxMusicAsset");
    gAbout->setBackgroundMusicAssetName(music == QLatin1String("kAboutBoxMusicAsset") ? QString()
                                                                                      : music);
    gAbout->setAppCopyrightString(text("NSHumanReadableCopyright"));
    showAttached(gAbout, [] { gAbout->showWindow(); });
}

void CompanionCommands::showUserGuideWindow(QObject*) {
    if (!gUserGuide) gUserGuide = GuideWindow::makeWindow();
    gUserGuide->setUserGuideURL(
        QStringLiteral(":/guide/%1/index.html").arg(text("kUserGuideDocName_macos")));
    gUserGuide->setUserGuideWindowTitle(
        LocalizedStrings::format("kUserGuideTitleFmt", {appNameString()}));
    showAttached(gUserGuide, [] { gUserGuide->showWindow(); });
}

void CompanionCommands::showIntroWindow(QObject*) {
    // No pointer is kept here: the same call, with the same name, is how introWindow() gets at the
    // window.
    auto* intro = IntroductionWindow::makeIntroductionWindow(QStringLiteral("introductionWindow"));
    intro->setWindowTitleString(
        LocalizedStrings::format("kIntroSheetTextTitle", {appNameString()}));
    // These two are passed as key patterns, not as finished texts; by printf rules %02d turns 1
    // into "01".
    intro->setTabItemTitleKeyFmt(QStringLiteral("IntroPageTitleText%02d"));
    intro->setTabItemSubTitleKeyFmt(QStringLiteral("IntroPageContentText%02d"));
    intro->setTabNumberFmtString(text("kIntroSheetTextPage1of2"));
    showAttached(intro, [intro] { intro->showWindow(); });
}

void CompanionCommands::showBetaNotesWindow(QObject*) {
    if (!gBetaNotes) {
        gBetaNotes = new QWidget(nullptr, Qt::Window);
        gBetaNotes->setObjectName(QStringLiteral("betaNotesWindow"));
        gBetaNotes->setWindowTitle(text("kBetaNotesWindowTitle"));
        auto* layout = new QVBoxLayout(gBetaNotes);
        auto* notes = new QTextBrowser(gBetaNotes);
        notes->setOpenExternalLinks(true);
        notes->setMarkdown(text("kBetaNotesText"));
        auto* close = new QPushButton(text("kUserGuideDoneButton"), gBetaNotes);
        // The button hides the window and does not destroy it, so the notes are built only once.
        QObject::connect(close, &QPushButton::clicked, gBetaNotes.data(), &QWidget::hide);
        layout->addWidget(notes, 1);
        layout->addWidget(close, 0, Qt::AlignRight);
        gBetaNotes->resize(460, 360);
    }
    bringToFront(gBetaNotes);
}

void CompanionCommands::showCompanion(QWidget* window) {
    if (window) bringToFront(window);
}

void CompanionCommands::openProductWebPage(QObject*) { openWebPageOfKey("kAppProductPageURL"); }

void CompanionCommands::openCompanyWebPage(QObject*) { openWebPageOfKey("kCompanyWebURL"); }

bool CompanionCommands::scheduleIntroWindowIfAllowed(QObject* guard) {
    if (!PreferenceStore::introScreenWindowAllowed()) return false;
    if (guard == nullptr) guard = QCoreApplication::instance();
    if (guard == nullptr) return true;  // no event loop to show it from
    // Once per first start or upgrade (which allows it again), unless asked for every start.
    PreferenceStore::setIntroScreenWindowAllowed(PreferenceStore::introEveryStart());
    QTimer::singleShot(kIntroWindowDelayMs, Qt::PreciseTimer, guard, [] { showIntroWindow(); });
    return true;
}

QString CompanionCommands::nextSoundName() {
    const QString name =
        LocalizedStrings::format("kstrSoundFXIndexedNameFmt", {QString::number(gSoundIndex)});
    // Wraps after the eighth name: 6 gives 7, and 7 gives 0.
    gSoundIndex = (gSoundIndex + 1) % 8;
    return name;
}

void CompanionCommands::prepareSoundPlayerWithUserVolume() {
    if (gPreferences) SoundEffect::setPlayerVolume(gPreferences->soundEffectsNormalizedVolume());
}

bool CompanionCommands::playSoundNamed(const QString& name) {
    if (!gPreferences || !gPreferences->soundEffectsEnabled()) return false;
    prepareSoundPlayerWithUserVolume();
    return SoundEffect::playWithSoundAsset(name, false);
}

// The name is fetched first, so the sequence moves on even when the sound is then refused.
bool CompanionCommands::playBlingSound() { return playSoundNamed(nextSoundName()); }

bool CompanionCommands::isPlaying() { return SoundEffect::isPlaying(); }

void CompanionCommands::stopPlaying() { SoundEffect::stop(); }

QWidget* CompanionCommands::prefsWindow() { return gPrefs; }
QWidget* CompanionCommands::aboutWindow() { return gAbout; }
QWidget* CompanionCommands::userGuideWindow() { return gUserGuide; }
QWidget* CompanionCommands::introWindow() {
    return IntroductionWindow::makeIntroductionWindow(QStringLiteral("introductionWindow"));
}

}  // namespace mirevo
