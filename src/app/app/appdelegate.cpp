/*
 * Runs the application's life from start-up to quitting: it reads and updates the saved settings,
 * schedules reminders and prompts, builds the main window's menus and tells the main view
 * controller when to start and stop. The constructor does the set-up work and only then registers
 * the object in gAppDelegateInstance, which the static methods read. openMainWindow() has to run
 * before applicationDidFinishLaunching(), because the latter fills the application's name into
 * menu items the former creates. Delayed callbacks hold a QPointer to the delegate, so they do
 * nothing once it is gone. Quitting reaches applicationShouldTerminate() through aboutToQuit.
 */
#include "app/appdelegate.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QOperatingSystemVersion>
#include <QPushButton>
#include <QUrl>
#include <cstdio>

#include "app/mainviewcontroller.h"
#include "app/mainwindow.h"
#include "app/omalertprompt.h"
#include "app/omlocalizedstrings.h"
#include "companions/companioncommands.h"
#include "model/omrand.h"
#include "prefs/appuserdefaults.h"
#include "prefs/omuserdefaults.h"
#include "services/omdispatchblock.h"
#include "services/omusernotifications.h"
#include "services/omuseractivity.h"
#include "services/omxuseractivities.h"

namespace {
AppDelegate* gAppDelegateInstance = nullptr;
// Negative means the real keyboard is asked; 0 stands for a key that is up, a positive value for
// one that is down.
int gMagicKeyForTesting = -1;
}  // namespace

AppDelegate::AppDelegate(QObject* parent) : QObject(parent) {
    appInitStuff();
    gAppDelegateInstance = this;
    if (QCoreApplication::instance() != nullptr) {
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                [this] { applicationShouldTerminate(); });
    }
    // The handler looks the delegate up on every call instead of capturing this, so it follows
    // whichever instance is registered.
    OmXUserActivities::setDidUpdateHandler([](OmUserActivity& activity) {
        if (gAppDelegateInstance != nullptr) gAppDelegateInstance->didUpdateUserActivity(activity);
    });
}

AppDelegate::~AppDelegate() {
    // A delegate that registered later keeps its place.
    if (gAppDelegateInstance == this) gAppDelegateInstance = nullptr;
    OmXUserActivities::setDidUpdateHandler({});
}

AppDelegate* AppDelegate::appDelegateInstance() { return gAppDelegateInstance; }
MainWindow* AppDelegate::mainWindow() const { return mainWindow_; }
MainViewController* AppDelegate::mainViewController() const { return mainViewController_; }
void AppDelegate::setMainViewController(MainViewController* controller) {
    mainViewController_ = controller;
}
QMenuBar* AppDelegate::mainMenuBar() const { return menuBar_; }

// ---- start-up --------------------------------------------------------------------------------

void AppDelegate::appInitStuff() {
    // Comes first and is asked once: the reminders and the flags string below use the stored
    // answer, even if the key is released meanwhile.
    magicallyOpened_ = isMagicKeyDown();
    AppUserDefaults::saveInitialValues();
    // Seeded before buildAppNameStrings() draws its random numbers.
    OmRand::SeedFromClockOnce();
    buildAppNameStrings();
    buildAppVersionStrings();
    appFirstLaunch_ = OmUserDefaults::firstLaunchViaUserDefaults();
    if (appFirstLaunch_) doFirstTimeSetup();
    // The stored version is read before the current one is saved further down; the other way round
    // they would be equal and no upgrade would be noticed. With no version stored, the launch does
    // not count as an upgrade.
    const std::optional<std::string> lastVersion = OmUserDefaults::appShortVersionViaUserDefaults();
    appJustUpgraded_ = lastVersion.has_value() && *lastVersion != OmUserDefaults::appShortVersion();
    if (appJustUpgraded_) handleUpgradeActions();
    // Counted here, so reviewRequestDisplayCheck() later sees a number that includes this launch.
    OmUserDefaults::bumpLaunchCountViaUserDefaults();
    OmUserDefaults::saveAppShortVersionViaUserDefaults();
    QPointer<AppDelegate> self(this);
    OmUserNotifications::prepareUserNotifications([self](const QString& identifier) {
        if (self) self->didReceiveNotificationResponse(identifier);
    });
    sendReminderNotesIntoTheFuture();
    // The shared instance is not set yet: build the flags from this delegate's own mode.
    CompanionCommands::setAppStrings(appNameString_, appSubtitleString_,
                                     buildFlagsString(magicallyOpened_));
}

void AppDelegate::buildAppNameStrings() {
    appNameString_ = OmLocalizedStrings::text("kAppName");
    const double r = OmRand::NextRandValueNormed();
    // The second draw happens only for r below 0.5; otherwise n is 0 without one.
    const uint32_t n = r < 0.5 ? OmRand::NextRandValueModulo(5) : 0;
    // Two look-ups: the format puts n into a key, and that key then fetches the subtitle itself.
    appSubtitleString_ = OmLocalizedStrings::text(
        OmLocalizedStrings::format("AppSubtitleTextFmt", {QString::number(n)}));
}

void AppDelegate::buildAppVersionStrings() {
    appBuildNumberString_ = QString::fromLatin1(kAppBuildNumber);
    appShortVersionString_ = QString::fromStdString(OmUserDefaults::appShortVersion());
    appFullVersionString_ = OmLocalizedStrings::format(
        "kAppVersion_FMT", {appShortVersionString_, appBuildNumberString_});
}

void AppDelegate::doFirstTimeSetup() {
    OmUserDefaults::saveFirstLaunchDateViaUserDefaults();
    // Cleared right away, so the next launch is no longer taken for the first.
    OmUserDefaults::saveFirstLaunchViaUserDefaults(false);
}

void AppDelegate::handleUpgradeActions() {
    OmUserDefaults::saveIntroScreenWindowAllowedViaUserDefaults(true);
    // Switches the prompt back on even for a user who had suppressed it.
    AppUserDefaults::setShowReviewPromptViaUserDefaults(true);
}

void AppDelegate::applicationWillFinishLaunching() {
    appFirstLaunch_ = OmUserDefaults::firstLaunchViaUserDefaults();
    QPointer<AppDelegate> self(this);
    OmDispatchBlock::dispatchBlockOnMainThread(
        [self] {
            if (self) self->appStartupStuffAfterDelay();
        },
        kStartupDelaySeconds, this);
    reviewRequestDisplayCheck();
}

void AppDelegate::applicationDidFinishLaunching() { fixupMenuAppNameReferences(); }

void AppDelegate::appStartupStuffAfterDelay() {
    CompanionCommands::scheduleIntroWindowIfAllowed(this);
    if (mainViewController_) mainViewController_->appIsStartedAfterDelay();
}

// ---- review prompt ---------------------------------------------------------------------------

bool AppDelegate::reviewRequestDisplayCheck() {
    const int64_t n = OmUserDefaults::launchCountViaUserDefaults();
    // The prompt falls on every 50th launch from 150 on: 100 is below 101, 149 leaves a remainder
    // of 49, and 150 passes. The return value says that the prompt was scheduled, not that it was
    // shown.
    if (!AppUserDefaults::showReviewPromptViaUserDefaults() || n < 101 || n % 50 != 0) return false;
    QPointer<AppDelegate> self(this);
    OmDispatchBlock::dispatchBlockOnMainThread(
        [self] {
            if (self) self->DisplayReviewController();
        },
        kReviewPromptDelaySeconds, this);
    return true;
}

QMessageBox* AppDelegate::DisplayReviewController() {
    const QString now = OmLocalizedStrings::text("kAppReviewPrompt_Btn_Now");
    const QString later = OmLocalizedStrings::text("kAppReviewPrompt_Btn_Later");
    QWidget* window = mainWindow_.data();
    auto* box = new QMessageBox(window);
    // The box deletes itself when closed, so the returned pointer is good only while it is open.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Information);
    box->setText(OmLocalizedStrings::text("kAppReviewPrompt_Title"));
    box->setWindowTitle(box->text());
    box->setInformativeText(OmLocalizedStrings::format("kAppReviewPrompt_Text", {now, later}));
    QPushButton* nowButton = box->addButton(now, QMessageBox::AcceptRole);
    QPushButton* laterButton = box->addButton(later, QMessageBox::RejectRole);
    box->setDefaultButton(nowButton);
    box->setEscapeButton(laterButton);
    box->setCheckBox(new QCheckBox(OmLocalizedStrings::text("kAlertSuppress_Text"), box));
    QPointer<AppDelegate> self(this);
    // Escape counts as the Later button, and the check box is honoured with either answer. self is
    // tested because the delegate may have gone before the box.
    connect(box, &QMessageBox::finished, box, [self, box, nowButton](int) {
        if (box->clickedButton() == nowButton && self) self->promptForRatingReview();
        if (box->checkBox() != nullptr && box->checkBox()->isChecked())
            AppUserDefaults::setShowReviewPromptViaUserDefaults(false);
    });
    box->setWindowModality(window != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    box->open();
    return box;
}

void AppDelegate::promptForRatingReview() {
    openURL(OmLocalizedStrings::format("kAppReviewURL_FMT",
                                       {OmLocalizedStrings::text("kAppStoreID")}));
    // Switches the prompt off whether or not the page opened; an upgrade switches it on again.
    AppUserDefaults::setShowReviewPromptViaUserDefaults(false);
}

// ---- reminders -------------------------------------------------------------------------------

QString AppDelegate::reminderNoteIdentifier(int index) {
    // Index 3 becomes "03" and 12 stays "12". The result serves both as the notification's
    // identifier and as the key of its text.
    return OmLocalizedStrings::format("ReminderNote_NN",
                                      {QStringLiteral("%1").arg(index, 2, 10, QLatin1Char('0'))});
}

// Sets the flag only: notes already scheduled stay until sendReminderNotesIntoTheFuture() next
// removes them.
void AppDelegate::turnOffReminderNotes() { OmUserDefaults::setBool(true, kStopReminderNotesKey); }

void AppDelegate::removeAllUserNotifications() { OmUserNotifications::removeAllOurUserNotifications(); }

void AppDelegate::sendReminderNotesIntoTheFuture() {
    // Old notes go first on every start, so the days are counted afresh from this launch, and
    // nothing stays scheduled when the reminders are switched off.
    removeAllUserNotifications();
    // Starting with the key down switches the reminders off through the saved setting, not just
    // for this run.
    if (magicallyOpened_) turnOffReminderNotes();
    if (OmUserDefaults::boolForKey(kStopReminderNotesKey)) return;
    for (int i = 0; i < kNumReminderNotes; ++i) {
        const QString identifier = reminderNoteIdentifier(i);
        OmUserNotifications::sendUserNotificationWithTitleText(
            appNameString_, OmLocalizedStrings::text(identifier), identifier, std::nullopt,
            OmUserNotifications::buildDateFromNowPlusDays(reminderNoteDays(i)));
    }
}

// Any response will do, whatever note it belongs to; the identifier is not looked at.
void AppDelegate::didReceiveNotificationResponse(const QString&) { turnOffReminderNotes(); }

// ---- hand-off --------------------------------------------------------------------------------

bool AppDelegate::continueUserActivity(const std::shared_ptr<OmUserActivity>& activity) {
    if (mainViewController_) mainViewController_->restoreUserActivityState(activity);
    return true;
}

void AppDelegate::didUpdateUserActivity(OmUserActivity& activity) {
    activity.addUserInfoEntriesFromDictionary(
        {{QStringLiteral("AppVersion"), QString::fromLatin1(kAppVersionText)}});
}

// ---- windows and menus -----------------------------------------------------------------------

void AppDelegate::openMainWindow() {
    // A window that was destroyed leaves the pointer null and is made anew; an existing one is
    // only brought forward, so its menus are not added twice.
    if (!mainWindow_) {
        mainWindow_ = new MainWindow(this);
        if (!mainWindow_) {
            bugAlert(QStringLiteral("showAppPrefsWindow-cannot make Main window"), nullptr);
            return;
        }
        installMainMenu(mainWindow_->menuBar());
    }
    mainWindow_->show();
    mainWindow_->raise();
    mainWindow_->activateWindow();
}

void AppDelegate::installMainMenu(QMenuBar* menuBar) {
    menuBar_ = menuBar;
    // Asks for the controller when an item is triggered, not when the menu is built. The menus can
    // therefore exist before setMainViewController(), and items that need a controller do nothing
    // while there is none.
    auto mvc = [this] { return mainViewController_.data(); };

    menuItem_AppMenu = menuBar->addMenu(OmLocalizedStrings::text("kMenuAppMenu"));
    // The texts with _FMT keys keep their placeholder until fixupMenuAppNameReferences() puts the
    // name in.
    menuItem_AboutX = menuItem_AppMenu->addAction(OmLocalizedStrings::text("kMenuAbout_FMT"),
                                                  [] { CompanionCommands::showAboutWindow(); });
    menuItem_AppMenu->addSeparator();
    QAction* prefs = menuItem_AppMenu->addAction(OmLocalizedStrings::text("kMenuPreferences"),
                                                 [] { CompanionCommands::showAppPrefsWindow(); });
    prefs->setShortcut(QKeySequence::Preferences);
    // The role lets Qt move the item into the application menu on macOS.
    prefs->setMenuRole(QAction::PreferencesRole);
    menuItem_AppMenu->addSeparator();
    menuItem_HideX = menuItem_AppMenu->addAction(OmLocalizedStrings::text("kMenuHide_FMT"), [this] {
        if (mainWindow_) mainWindow_->showMinimized();
    });
    menuItem_QuitX = menuItem_AppMenu->addAction(OmLocalizedStrings::text("kMenuQuit_FMT"),
                                                 [] { QCoreApplication::quit(); });
    menuItem_QuitX->setShortcut(QKeySequence::Quit);
    menuItem_QuitX->setMenuRole(QAction::QuitRole);

    menu_FileMenu = menuBar->addMenu(OmLocalizedStrings::text("kMenuFile"));
    menuItem_Save = menu_FileMenu->addAction(OmLocalizedStrings::text("kMenuSaveImage"), [mvc] {
        if (auto* c = mvc()) c->saveImage();
    });
    menuItem_Save->setShortcut(QKeySequence::Save);
    QAction* bookmark = menu_FileMenu->addAction(OmLocalizedStrings::text("kMenuSaveBookmark"), [mvc] {
        if (auto* c = mvc()) c->saveToBookmarkMenuHit();
    });
    bookmark->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    bookmark->setObjectName(QLatin1String(MainViewController::kSaveToBookmarkMenuItemName));
    QPointer<QAction> bookmarkRef(bookmark);
    // The controller decides each time the menu opens whether the bookmark item is enabled.
    connect(menu_FileMenu, &QMenu::aboutToShow, this, [mvc, bookmarkRef] {
        if (auto* c = mvc(); c && bookmarkRef)
            bookmarkRef->setEnabled(c->validateUserInterfaceItem(bookmarkRef));
    });
    // The shortcut must not keep a state the menu showed earlier; saving a known pattern
    // changes nothing anyway.
    connect(menu_FileMenu, &QMenu::aboutToHide, this, [bookmarkRef] {
        if (bookmarkRef) bookmarkRef->setEnabled(true);
    });
    // Neither of these two gets a handler; fixupMenuAppNameReferences() deletes both again.
    menuItem_Export = menu_FileMenu->addAction(OmLocalizedStrings::text("kMenuExport"));
    menuItem_Batchin = menu_FileMenu->addAction(OmLocalizedStrings::text("kMenuBatchin"));

    QMenu* edit = menuBar->addMenu(OmLocalizedStrings::text("kMenuEdit"));
    QAction* copy = edit->addAction(OmLocalizedStrings::text("kMenuCopyImage"), [mvc] {
        if (auto* c = mvc()) c->copyImage();
    });
    copy->setShortcut(QKeySequence::Copy);
    edit->addAction(OmLocalizedStrings::text("kMenuCopyInfoText"), [mvc] {
        if (auto* c = mvc()) c->copyInfoText();
    });

    QMenu* pattern = menuBar->addMenu(OmLocalizedStrings::text("kMenuPattern"));
    QAction* randomize = pattern->addAction(OmLocalizedStrings::text("kMenuRandomize"), [mvc] {
        if (auto* c = mvc()) c->randomizeButtonPressed();
    });
    randomize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    pattern->addAction(OmLocalizedStrings::text("kMenuReset"), [mvc] {
        if (auto* c = mvc()) c->resetButtonPressed();
    });
    QAction* info = pattern->addAction(OmLocalizedStrings::text("kMenuPatternInfo"), [mvc] {
        if (auto* c = mvc()) c->patternInfoButtonPressed();
    });
    info->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));

    QMenu* windowMenu = menuBar->addMenu(OmLocalizedStrings::text("kMenuWindow"));
    windowMenu->addAction(OmLocalizedStrings::text("kMenuMainWindow"), [this] { openMainWindow(); });

    menu_HelpMenu = menuBar->addMenu(OmLocalizedStrings::text("kMenuHelp"));
    menuItem_XUserGuide = menu_HelpMenu->addAction(OmLocalizedStrings::text("kMenuUserGuide_FMT"),
                                                   [] { CompanionCommands::showUserGuideWindow(); });
    menuItem_XUserGuide->setShortcut(QKeySequence::HelpContents);
    menuItem_IntroX = menu_HelpMenu->addAction(OmLocalizedStrings::text("kMenuIntro_FMT"),
                                               [] { CompanionCommands::showIntroWindow(); });
    menu_HelpMenu->addAction(OmLocalizedStrings::text("kMenuBetaNotes"),
                             [] { CompanionCommands::showBetaNotesWindow(); });
    menu_HelpMenu->addSeparator();
    menuItem_ReviewApp = menu_HelpMenu->addAction(OmLocalizedStrings::text("kMenuReview_FMT"),
                                                  [this] { promptForRatingReview(); });
    menuItem_XAppWebPage = menu_HelpMenu->addAction(OmLocalizedStrings::text("kMenuWebPage_FMT"),
                                                    [] { CompanionCommands::openProductWebPage(); });
}

QAction* AppDelegate::menuItemNamed(const QString& fieldName) const {
    // Built on every call, so it holds the current pointers. Once fixupMenuAppNameReferences() has
    // deleted the review, export and batch items, their names give null, the same as an unknown
    // name.
    const std::pair<const char*, QAction*> items[] = {
        {"menuItem_AboutX", menuItem_AboutX},       {"menuItem_HideX", menuItem_HideX},
        {"menuItem_QuitX", menuItem_QuitX},         {"menuItem_Save", menuItem_Save},
        {"menuItem_Export", menuItem_Export},       {"menuItem_Batchin", menuItem_Batchin},
        {"menuItem_IntroX", menuItem_IntroX},       {"menuItem_XUserGuide", menuItem_XUserGuide},
        {"menuItem_ReviewApp", menuItem_ReviewApp}, {"menuItem_XAppWebPage", menuItem_XAppWebPage},
    };
    for (const auto& [name, action] : items)
        if (fieldName == QLatin1String(name)) return action;
    return nullptr;
}

void AppDelegate::fixupMenuAppNameReferences() {
    auto fill = [this](QAction* item) {
        // arg() replaces the placeholder for good, so one run per menu is enough: a second finds
        // nothing to fill, and Qt prints a warning.
        if (item != nullptr) item->setText(item->text().arg(appNameString_));
    };
    fill(menuItem_AboutX);
    fill(menuItem_HideX);
    fill(menuItem_QuitX);
    fill(menuItem_IntroX);
    fill(menuItem_XUserGuide);
    fill(menuItem_ReviewApp);
    fill(menuItem_XAppWebPage);
    if (menuItem_AppMenu) menuItem_AppMenu->setTitle(appNameString_);
    // Reviews, export and batch import are never offered.
    for (QPointer<QAction>* item : {&menuItem_ReviewApp, &menuItem_Export, &menuItem_Batchin}) {
        // item points to a QPointer, so data() gives the action itself, not the result of
        // QAction::data(). Deleting the action also takes it out of its menu.
        if (*item) delete item->data();
        *item = nullptr;
    }
}

// ---- shutdown --------------------------------------------------------------------------------

bool AppDelegate::applicationShouldTerminate() {
    // The flag is set before the work, so a repeated or nested call returns at once. The answer is
    // true on every path: quitting is never refused here.
    if (terminated_) return true;
    terminated_ = true;
    OmUserDefaults::saveFirstLaunchViaUserDefaults(false);  // appCanShutdown
    appShutdownStuff();
    return true;
}

void AppDelegate::appShutdownStuff() {
    OmUserDefaults::saveFirstLaunchViaUserDefaults(false);
    if (mainViewController_) mainViewController_->appIsTerminating();
}

// ---- class services --------------------------------------------------------------------------

int AppDelegate::currentOSVersionNumber() {
    const QOperatingSystemVersion v = QOperatingSystemVersion::current();
    // A negative major number means the version is unknown and gives 0. Otherwise 14.5 becomes
    // 1405, and an unknown minor number (-1) counts as 0, so a bare 11 becomes 1100.
    if (v.majorVersion() < 0) return 0;
    return v.majorVersion() * 100 + std::max(0, v.minorVersion());
}

bool AppDelegate::openURL(const QString& text) {
    // Completes text that lacks a scheme. The result of openUrl() below only says that the system
    // took the request, not that the page loaded.
    const QUrl url = QUrl::fromUserInput(text);
    if (!url.isValid()) return false;
    return QDesktopServices::openUrl(url);
}

void AppDelegate::setMagicKeyDownForTesting(int state) { gMagicKeyForTesting = state; }

bool AppDelegate::isMagicKeyDown() {
    if (gMagicKeyForTesting >= 0) return gMagicKeyForTesting != 0;
    // A plain QCoreApplication has no keyboard to ask.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return false;
    // Asks the system for the keys held now; keyboardModifiers() would go by the events received
    // so far, and at start-up there may be none.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}

bool AppDelegate::magicallyOpened() {
    return gAppDelegateInstance != nullptr && gAppDelegateInstance->magicallyOpened_;
}

QMessageBox* AppDelegate::bugAlert(const QString& text, QWidget* onViewController) {
    return OmAlertPrompt::postWarningAlertOnViewController(
        onViewController, true, QStringLiteral("Bug! Please Report This!"), text,
        QStringLiteral("Dang"), QString(), {}, {});
}

QString AppDelegate::appBuildFlagsCodedDisplayString() { return buildFlagsString(magicallyOpened()); }

QString AppDelegate::buildFlagsString(bool magic) {
    // Only the third pair varies: DoBoMxPoNxLtSoAo with magic, DoBoMoPoNxLtSoAo without.
    return QStringLiteral("DoBo") + (magic ? QStringLiteral("Mx") : QStringLiteral("Mo")) +
           QStringLiteral("PoNxLtSoAo");
}
