#include "companions/companioncommands.h"

#include <QObject>
#include <QWidget>

namespace {
QString gAppName;
QString gAppSubtitle;
QString gAppBuildFlags;
}  // namespace

void CompanionCommands::setAppStrings(const QString& appNameString, const QString& appSubtitleString,
                                      const QString& appBuildFlagsCodedDisplayString) {
    gAppName = appNameString;
    gAppSubtitle = appSubtitleString;
    gAppBuildFlags = appBuildFlagsCodedDisplayString;
}

QString CompanionCommands::appNameString() {
    return gAppName.isEmpty() ? qtTrId("kAppName") : gAppName;
}

void CompanionCommands::showAppPrefsWindow(QObject*) {}
void CompanionCommands::showAboutWindow(QObject*) {}
void CompanionCommands::showUserGuideWindow(QObject*) {}
void CompanionCommands::showIntroWindow(QObject*) {}
void CompanionCommands::showBetaNotesWindow(QObject*) {}
void CompanionCommands::openProductWebPage(QObject*) {}
void CompanionCommands::openCompanyWebPage(QObject*) {}
bool CompanionCommands::scheduleIntroWindowIfAllowed(QObject*) { return false; }
QString CompanionCommands::nextSoundName() { return {}; }
void CompanionCommands::prepareSoundPlayerWithUserVolume() {}
bool CompanionCommands::playSoundNamed(const QString&) { return false; }
bool CompanionCommands::playBlingSound() { return false; }
bool CompanionCommands::isPlaying() { return false; }
void CompanionCommands::stopPlaying() {}
QWidget* CompanionCommands::prefsWindow() { return nullptr; }
QWidget* CompanionCommands::aboutWindow() { return nullptr; }
QWidget* CompanionCommands::userGuideWindow() { return nullptr; }
QWidget* CompanionCommands::introWindow() { return nullptr; }
