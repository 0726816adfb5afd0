#pragma once
#include <QObject>
#include <QString>

namespace mirevo {

// The process-wide "<application id>.Prefs_AppearanceChanged" notice: posted after the user
// changes a preference that affects the main window's look (grey scale, dark mode, sticky
// sliders, setting labels). The main window connects to prefsAppearanceChanged() on instance()
// and re-applies its appearance, reloads the palette and renders again. No sender, no payload.
class AppearanceNotifier : public QObject {
    Q_OBJECT
public:
    static AppearanceNotifier* instance();
    // The application id (the desktop file name, else "org.mirevo.Mirevo") +
    // ".Prefs_AppearanceChanged".
    static QString noticeName();
    static void post();

signals:
    void prefsAppearanceChanged();

private:
    AppearanceNotifier() = default;
};

}  // namespace mirevo
