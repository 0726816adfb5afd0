#pragma once
#include <chrono>
#include <memory>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QString>

#include "app/common/appidentity.h"
#include "buildinfo.h"
#include "core/prefs/preferences.h"

class QMessageBox;
class QWidget;

namespace mirevo {

class HandoffActivity;
class MainWindow;
class PatternWorkspace;
class ReviewPrompt;

// The application's life: exactly one exists. Its constructor runs the first part of the
// start-up (preference defaults, random seed, name and version texts, launch bookkeeping,
// reminders); finishLaunching() the second (delayed start-up, review check). It makes the main
// window over a new pattern workspace. Quitting in any way (Quit, closing the main window,
// SIGTERM) ends in prepareToQuit(), which saves the current pattern through the main window.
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

    // Life cycle.
    void finishLaunching();
    void prepareToQuit();  // saves; later calls do nothing
    // Shows the main window, made with a new workspace when there is none.
    void openMainWindow();
    Preferences& preferences() { return preferences_; }
    MainWindow* mainWindow() const;
    // The main window's workspace; none before the window is made.
    PatternWorkspace* workspace() const { return workspace_.get(); }
    // What the window shows of the application's name and version.
    AppIdentity identity() const;

    // Hand-off: an activity another Mirevo published continues here (true: it was taken).
    bool continueActivity(const std::shared_ptr<HandoffActivity>& activity);
    // What every published activity carries besides its owner's state.
    void addApplicationInfo(HandoffActivity& activity);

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
    QMenuBar* mainMenuBar() const;

    // Class services.
    static ApplicationController* controllerInstance();
    static bool openURL(const QString& text);
    static bool isMagicKeyDown();
    static bool magicallyOpened();
    static QMessageBox* bugAlert(const QString& text, QWidget* anchorOwner);
    static QString appBuildFlagsCodedDisplayString();

    // Tests stand in for the Alt key, which the offscreen platform cannot hold down.
    static void setMagicKeyDownForTesting(int state);  // -1 = real keyboard, 0 = up, 1 = down

private:
    void initialize();
    void buildAppNameStrings();
    void buildAppVersionStrings();
    void doFirstTimeSetup();
    void handleUpgradeActions();
    void startAfterDelay();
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
    Preferences preferences_;  // the application's one set, handed to the window
    std::unique_ptr<PatternWorkspace> workspace_;
    QPointer<MainWindow> mainWindow_;
    ReviewPrompt* reviewPrompt_ = nullptr;
};

}  // namespace mirevo
