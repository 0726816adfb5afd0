#pragma once
#include <QIcon>
#include <QString>

#include "buildinfo.h"

class QObject;
class QWidget;

namespace mirevo {

class Preferences;

// The companion windows and sound effects the application offers in its menus.
// Every window is made on first use and kept until the process ends; a later call shows the
// same window again and brings it to the front. Main thread only.
class CompanionCommands {
public:
    // Texts the application controller builds at start-up and the about box shows. Until set, the
    // name is the text of "kAppName" and the other two are empty.
    static void setAppStrings(const QString& appNameString, const QString& appSubtitleString,
                              const QString& appBuildFlagsCodedDisplayString);
    static QString appNameString();
    // The desktop id the .desktop entry, AppStream data and icons are installed under; give it
    // to QGuiApplication::setDesktopFileName so the desktop matches windows to the entry.
    static constexpr const char* kApplicationId = buildinfo::kApplicationId;
    // The application icon (drawn from the installed SVG), for QApplication::setWindowIcon.
    static QIcon applicationIcon();
    // The preferences the companions read and write; whoever builds the main window hands them
    // in and takes them back (null) before they go. Without them the preferences window does
    // not open and no sound plays.
    static void setPreferences(Preferences* preferences);

    // Preferences window (filled anew from the stored preferences at every showing).
    static void showAppPrefsWindow(QObject* sender = nullptr);
    // About box: name, description, build flags, version, copyright, credits roll and its
    // background music (the asset named by "kAboutBoxMusicAsset", when that text is not empty).
    static void showAboutWindow(QObject* sender = nullptr);
    // User guide window on the bundled PDF named by "kUserGuideDocName_macos"; shows its error
    // label when the document is missing or unreadable.
    static void showUserGuideWindow(QObject* sender = nullptr);
    // Introduction tour; filled anew with its title and pages at every call.
    static void showIntroWindow(QObject* sender = nullptr);
    // Release notes of this build.
    static void showBetaNotesWindow(QObject* sender = nullptr);
    // Shows another window the way the companions open (on the main window's screen, wholly on
    // it, Esc closing it) and brings it to the front.
    static void showCompanion(QWidget* window);
    // Open the address in "kAppProductPageURL" / "kCompanyWebURL" in the user's browser.
    static void openProductWebPage(QObject* sender = nullptr);
    static void openCompanyWebPage(QObject* sender = nullptr);

    // Called by the delayed start-up (0.5 s after launch): while the introduction window is
    // allowed ("OmIntroScreenWindowAllowed", true when never stored), shows it 1.0 s later
    // and leaves it allowed only when the window's box asks for every start.
    // Nothing happens when `guard` is destroyed before then. Returns whether it was scheduled.
    static bool scheduleIntroWindowIfAllowed(QObject* guard);
    static constexpr int kIntroWindowDelayMs = 1000;

    // Sound effects, all through the one shared player (a new sound replaces the last).
    // The eight effect names in turn: "kstrSoundFXIndexedNameFmt" filled with 0..7.
    static QString nextSoundName();
    // Shared volume from the sound volume preference (0..11 mapped to 0..1).
    static void prepareSoundPlayerWithUserVolume();
    // Plays the asset once; true when it started (false without an audio device or asset,
    // or while sound effects are switched off).
    static bool playSoundNamed(const QString& name);
    static bool playBlingSound();
    static bool isPlaying();
    static void stopPlaying();

    // The windows, for tests and screenshots; null until first shown, except the introduction
    // window, which is made by this call when needed (it is one shared controller).
    static QWidget* prefsWindow();
    static QWidget* aboutWindow();
    static QWidget* userGuideWindow();
    static QWidget* introWindow();
};

}  // namespace mirevo
