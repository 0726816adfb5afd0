#pragma once
#include <chrono>
#include <memory>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QString>

#include "buildinfo.h"
#include "core/prefs/preferences.h"

class QMessageBox;
class QWidget;

namespace mirevo {

class MainView;
class MainWindow;
class HandoffActivity;
class ReviewPrompt;

// The application's delegate: exactly one exists. Its constructor runs the first part of the
// start-up (preference defaults, random seed, name and version texts, launch bookkeeping,
// reminders); finishLaunching() the second (delayed start-up, review check).
// Quitting in any way (Quit, closing the main window, SIGTERM) ends in
// applicationShouldTerminate(), which saves the current pattern through the main window.
class ApplicationController : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kAppVersionText = buildinfo::kVersion;
    static constexpr const char* kAppBuildNumber = buildinfo::kBuildNumber;
    static constexpr const char* kAppBuildText = buildinfo::kVersionWithBuild;
    static constexpr const char* kAppBundleID = buildinfo::kApplicationId;
    static constexpr std::chrono::milliseconds kStartupDelay{500};

    explicit ApplicationController(QObject* parent = nullptr);
    ~ApplicationController() override;

    // Platform life cycle.
    void finishLaunching();
    bool applicationShouldTerminate();  // always terminates, after saving
    static bool applicationShouldTerminateAfterLastWindowClosed() { return true; }
    void openMainWindow();
    Preferences& preferences() { return preferences_; }
    MainWindow* mainWindow() const;

    // Hand-off.
    bool willContinueUserActivityWithType(const QString&) { return true; }
    bool continueUserActivity(const std::shared_ptr<HandoffActivity>& activity);
    void didUpdateUserActivity(HandoffActivity& activity);

    ReviewPrompt* reviewPrompt() const { return reviewPrompt_; }

    // Fields.
    bool appFirstLaunch() const { return appFirstLaunch_; }
    bool appJustUpgraded() const { return appJustUpgraded_; }
    bool isMagicallyOpened() const { return magicallyOpened_; }
    const QString& appNameString() const { return appNameString_; }
    const QString& appSubtitleString() const { return appSubtitleString_; }
    const QString& appFullVersionString() const { return appFullVersionString_; }
    const QString& appShortVersionString() const { return appShortVersionString_; }
    const QString& appBuildNumberString() const { return appBuildNumberString_; }
    MainView* mainView() const;
    void setMainView(MainView* controller);
    QMenuBar* mainMenuBar() const;

    // Class services.
    static ApplicationController* controllerInstance();
    static bool openURL(const QString& text);
    static bool isMagicKeyDown();
    static bool magicallyOpened();
    static QMessageBox* bugAlert(const QString& text, QWidget* anchorOwner);
    static QString appBuildFlagsCodedDisplayString();
    static QString watermarkStringValue() { return QString(); }

    // Tests stand in for the Alt key, which the offscreen platform cannot hold down.
    static void setMagicKeyDownForTesting(int state);  // -1 = real keyboard, 0 = up, 1 = down

private:
    void initialize();
    void buildAppNameStrings();
    void buildAppVersionStrings();
    void doFirstTimeSetup();
    void handleUpgradeActions();
    void startAfterDelay();
    void shutDown();
    static QString buildFlagsString(bool magic);

    bool appFirstLaunch_ = false;
    bool appJustUpgraded_ = false;
    bool magicallyOpened_ = false;
    bool terminated_ = false;
    QString appNameString_;
    QString appSubtitleString_;
    QString appFullVersionString_;
    QString appShortVersionString_;
    QString appBuildNumberString_;
    QPointer<MainView> mainView_;
    Preferences preferences_;  // the application's one set, handed to the window
    QPointer<MainWindow> mainWindow_;
    ReviewPrompt* reviewPrompt_ = nullptr;
};

}  // namespace mirevo
