/*
 * Holds a single notice object, made on first use, through which post() reaches connected slots,
 * and names the notice after the application.
 */
#include "prefs/omprefsappearancechangednotice.h"

#include <QGuiApplication>

OmPrefsAppearanceChangedNotice* OmPrefsAppearanceChangedNotice::instance() {
    static OmPrefsAppearanceChangedNotice notice;
    return &notice;
}

QString OmPrefsAppearanceChangedNotice::noticeName() {
    QString id = QGuiApplication::desktopFileName();
    if (id.endsWith(QLatin1String(".desktop"))) id.chop(8);
    // Also used when the desktop name is just ".desktop", which chop() leaves empty.
    if (id.isEmpty()) id = QStringLiteral("org.mirevo.Mirevo");
    return id + QStringLiteral(".Prefs_AppearanceChanged");
}

void OmPrefsAppearanceChangedNotice::post() {
    emit instance()->prefsAppearanceChanged();
}
