/*
 * Runs the application from launch bookkeeping to the final save and offers a few static services
 * that reach the one controller through a file-level pointer. The constructor does the bookkeeping
 * first and publishes that pointer afterwards; finishLaunching() then starts the delayed work and
 * the review check. The main window is made on demand over a workspace built from the preferences,
 * and both are replaced together once the window is gone. Quitting goes through prepareToQuit(),
 * which acts once.
 */
#include "app/app/applicationcontroller.h"

#include <cstdio>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include "app/app/reviewprompt.h"
#include "app/common/alertprompt.h"
#include "app/common/localizedstrings.h"
#include "app/common/patternhandoff.h"
#include "app/common/patternworkspace.h"
#include "app/common/remindernotes.h"
#include "app/companions/companioncommands.h"
#include "app/mainwindow/mainwindow.h"
#include "core/model/random.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"
#include "platform/services/handoffactivities.h"
#include "platform/services/handoffactivity.h"
#include "platform/services/localnotifications.h"

namespace mirevo {

namespace {
ApplicationController* gApplicationController = nullptr;
int gMagicKeyForTesting = -1;
}  // namespace

ApplicationController::ApplicationController(QObject* parent) : QObject(parent) {
    // The window is looked up each time the prompt asks, because none exists yet and a later one
    // may replace it.
    reviewPrompt_ =
        new ReviewPrompt([this]() -> QWidget* { return mainWindow_.data(); }, preferences_, this);
    // Runs before the shared pointer is set, so the static magicallyOpened() still answers false
    // in here; code called from initialize() must use the member instead.
    initialize();
    gApplicationController = this;
    if (QCoreApplication::instance() != nullptr) {
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                [this] { prepareToQuit(); });
    }
    HandoffActivities::setBeforePublishHandler([](HandoffActivity& activity) {
        if (gApplicationController != nullptr) gApplicationController->addApplicationInfo(activity);
    });
}

ApplicationController::~ApplicationController() {
    // The window works on the workspace to its end.
    delete mainWindow_;
    // Cleared only if it still points here, so that destroying one controller cannot unregister
    // another.
    if (gApplicationController == this) gApplicationController = nullptr;
    HandoffActivities::setBeforePublishHandler({});
}

ApplicationController* ApplicationController::controllerInstance() {
    return gApplicationController;
}
MainWindow* ApplicationController::mainWindow() const { return mainWindow_; }
QMenuBar* ApplicationController::mainMenuBar() const {
    return mainWindow_ ? mainWindow_->menuBar() : nullptr;
}

// ---- start-up --------------------------------------------------------------------------------

void ApplicationController::initialize() {
    // Read first, while the key pressed at launch is most likely still down; the reminders, the
    // flags text and identity() all use this one reading.
    magicallyOpened_ = isMagicKeyDown();
    preferences_.saveInitialValues();
    // Must come before buildAppNameStrings(), which draws random numbers for the subtitle.
    Random::seedFromClockOnce();
    buildAppNameStrings();
    buildAppVersionStrings();
    // Kept in the member before doFirstTimeSetup() clears the stored flag.
    appFirstLaunch_ = PreferenceStore::firstLaunch();
    if (appFirstLaunch_) doFirstTimeSetup();
    // Has to be read before recordAppShortVersion() overwrites it below. A stored 1.2 under a
    // running 1.3 counts as an upgrade, and so does any other difference, even a lower number;
    // with nothing stored it is no upgrade.
    const std::optional<std::string> lastVersion = PreferenceStore::storedAppShortVersion();
    appJustUpgraded_ =
        lastVersion.has_value() && *lastVersion != PreferenceStore::appShortVersion();
    if (appJustUpgraded_) handleUpgradeActions();
    PreferenceStore::bumpLaunchCount();
    PreferenceStore::recordAppShortVersion();
    QPointer<ApplicationController> self(this);
    // Answering any reminder stops them all.
    LocalNotifications::prepareUserNotifications([self](const QString&) {
        if (self) ReminderNotes::turnOff();
    });
    ReminderNotes::sendIntoTheFuture(appNameString_, magicallyOpened_);
    // The shared instance is not set yet: build the flags from this controller's own mode.
    CompanionCommands::setAppStrings(appNameString_, appSubtitleString_,
                                     buildFlagsString(magicallyOpened_));
}

void ApplicationController::buildAppNameStrings() {
    appNameString_ = LocalizedStrings::text("kAppName");
    const double r = Random::nextNormed();
    // Subtitle 0 is favoured: half the draws take it outright and the other half pick from 0 to 4.
    // With even draws that gives 0.5 + 0.5 / 5 = 60% for 0 and 10% for each of the others.
    const uint32_t n = r < 0.5 ? Random::nextModulo(5) : 0;
    // Two lookups: the format text filled with n gives a key, and that key gives the subtitle.
    appSubtitleString_ = LocalizedStrings::text(
        LocalizedStrings::format("AppSubtitleTextFmt", {QString::number(n)}));
}

void ApplicationController::buildAppVersionStrings() {
    appBuildNumberString_ = QString::fromLatin1(kAppBuildNumber);
    appShortVersionString_ = QString::fromStdString(PreferenceStore::appShortVersion());
    appFullVersionString_ = LocalizedStrings::format(
        "kAppVersion_FMT", {appShortVersionString_, appBuildNumberString_});
}

void ApplicationController::doFirstTimeSetup() {
    PreferenceStore::recordFirstLaunchDate();
    PreferenceStore::setFirstLaunch(false);
}

void ApplicationController::handleUpgradeActions() {
    PreferenceStore::setIntroScreenWindowAllowed(true);
    preferences_.setShowReviewPrompt(true);
}

void ApplicationController::finishLaunching() {
    appFirstLaunch_ = PreferenceStore::firstLaunch();
    QPointer<ApplicationController> self(this);
    // A precise timer, since Qt's default coarse one may be off by 5%, here 25 ms. Returning to
    // the event loop first lets the window appear before the delayed work.
    QTimer::singleShot(kStartupDelay, Qt::PreciseTimer, this, [self] {
        if (self) self->startAfterDelay();
    });
    reviewPrompt_->scheduleIfDue();
}

void ApplicationController::startAfterDelay() {
    CompanionCommands::scheduleIntroWindowIfAllowed(this);
}

// ---- hand-off --------------------------------------------------------------------------------

bool ApplicationController::continueActivity(const std::shared_ptr<HandoffActivity>& activity) {
    if (mainWindow_) mainWindow_->handoff()->restore(activity);
    return true;
}

void ApplicationController::addApplicationInfo(HandoffActivity& activity) {
    activity.addUserInfo({{QStringLiteral("AppVersion"), QString::fromLatin1(kAppVersionText)}});
}

// ---- windows and menus -----------------------------------------------------------------------

void ApplicationController::openMainWindow() {
    // The QPointer turns null when the window is deleted, which leads here again. The window holds
    // on to the workspace it is given, so the workspace may be replaced only while no window
    // exists.
    if (!mainWindow_) {
        // A new window starts from the store, as the last one left it.
        workspace_ = std::make_unique<PatternWorkspace>(preferences_);
        mainWindow_ = new MainWindow(*workspace_, identity());
    }
    mainWindow_->show();
    mainWindow_->raise();
    mainWindow_->activateWindow();
}

// ---- shutdown --------------------------------------------------------------------------------

void ApplicationController::prepareToQuit() {
    if (terminated_) return;
    // Set before saving, so a call that arrives during the save returns at once.
    terminated_ = true;
    PreferenceStore::setFirstLaunch(false);
    if (mainWindow_) mainWindow_->saveBeforeQuitting();
}

AppIdentity ApplicationController::identity() const {
    return {appNameString_, appSubtitleString_, appFullVersionString_, magicallyOpened_};
}

// ---- class services --------------------------------------------------------------------------

bool ApplicationController::openURL(const QString& text) {
    // Text without a scheme is given one; empty text yields an invalid URL and so false.
    const QUrl url = QUrl::fromUserInput(text);
    if (!url.isValid()) return false;
    return QDesktopServices::openUrl(url);
}

void ApplicationController::setMagicKeyDownForTesting(int state) { gMagicKeyForTesting = state; }

bool ApplicationController::isMagicKeyDown() {
    if (gMagicKeyForTesting >= 0) return gMagicKeyForTesting != 0;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return false;
    // Asks the window system for the present state. keyboardModifiers() would report the last
    // event handled, and at launch there may have been none.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}

bool ApplicationController::magicallyOpened() {
    return gApplicationController != nullptr && gApplicationController->magicallyOpened_;
}

QMessageBox* ApplicationController::bugAlert(const QString& text, QWidget* anchorOwner) {
    return AlertPrompt::postWarningAlert(
        anchorOwner, AlertPrompt::Kind::Failure, LocalizedStrings::text("kBugAlert_Title"), text,
        LocalizedStrings::text("kBugAlert_Btn"), QString(), {}, {});
}

QString ApplicationController::appBuildFlagsCodedDisplayString() {
    return buildFlagsString(magicallyOpened());
}

// Only the third pair varies: DoBoMxPoNxLtSoAo with magic, DoBoMoPoNxLtSoAo without.
QString ApplicationController::buildFlagsString(bool magic) {
    return QStringLiteral("DoBo") + (magic ? QStringLiteral("Mx") : QStringLiteral("Mo")) +
           QStringLiteral("PoNxLtSoAo");
}

}  // namespace mirevo
