#pragma once
#include <QObject>
#include <QString>

#include "core/prefs/preferences.h"

namespace mirevo {

// The Qt face of a Preferences object's observers: changed(key) after every write that changes
// what a preference reads as, with the stored key ("UseGrayScale"), and appearanceChanged()
// after such a change of one that the main window's look follows (grey scale, dark mode,
// sticky sliders, setting labels). The preferences must outlive the notifier.
//
//     PreferencesNotifier notifier(preferences);
//     connect(&notifier, &PreferencesNotifier::appearanceChanged, view,
//             &MainView::windowAppearanceChanged);
class PreferencesNotifier : public QObject {
    Q_OBJECT
public:
    explicit PreferencesNotifier(Preferences& preferences, QObject* parent = nullptr);
    ~PreferencesNotifier() override;

    Preferences& preferences() const { return preferences_; }

signals:
    void changed(const QString& key);
    void appearanceChanged();

private:
    Preferences& preferences_;
    Preferences::ObserverId observerId_;
};

}  // namespace mirevo
