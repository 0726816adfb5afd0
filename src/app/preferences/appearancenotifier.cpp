/*
 * Creates one shared notifier on first use, emits its signal for post(), and derives the notice
 * name from the desktop file name.
 */
#include "app/preferences/appearancenotifier.h"

#include <QGuiApplication>

#include "buildinfo.h"

namespace mirevo {

AppearanceNotifier* AppearanceNotifier::instance() {
    static AppearanceNotifier notice;
    return &notice;
}

QString AppearanceNotifier::noticeName() {
    QString id = QGuiApplication::desktopFileName();
    // The suffix is eight characters long, so "demo.desktop" becomes "demo".
    if (id.endsWith(QLatin1String(".desktop"))) id.chop(8);
    if (id.isEmpty()) id = QString::fromLatin1(buildinfo::kApplicationId);
    return id + QStringLiteral(".Prefs_AppearanceChanged");
}

void AppearanceNotifier::post() { emit instance()->prefsAppearanceChanged(); }

}  // namespace mirevo
