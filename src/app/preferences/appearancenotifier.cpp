#include "app/preferences/appearancenotifier.h"

#include <QGuiApplication>

namespace mirevo {

AppearanceNotifier* AppearanceNotifier::instance() {
    static AppearanceNotifier notice;
    return &notice;
}

QString AppearanceNotifier::noticeName() {
    QString id = QGuiApplication::desktopFileName();
    if (id.endsWith(QLatin1String(".desktop"))) id.chop(8);
    if (id.isEmpty()) id = QStringLiteral("org.mirevo.Mirevo");
    return id + QStringLiteral(".Prefs_AppearanceChanged");
}

void AppearanceNotifier::post() { emit instance()->prefsAppearanceChanged(); }

}  // namespace mirevo
