/*
 * Turns the observer callback of a Preferences object into Qt signals for as long as the notifier
 * lives.
 */
#include "platform/store/preferencesnotifier.h"

namespace mirevo {

PreferencesNotifier::PreferencesNotifier(Preferences& preferences, QObject* parent)
    : QObject(parent), preferences_(preferences) {
    observerId_ = preferences_.addObserver([this](PreferenceKey id) {
        const PreferenceDefinition& definition = preferenceDefinition(id);
        emit changed(QString::fromUtf8(definition.key.data(),
                                       static_cast<qsizetype>(definition.key.size())));
        if (definition.affectsAppearance) emit appearanceChanged();
    });
}

// The callback captures this, so it must be unregistered before the object goes.
PreferencesNotifier::~PreferencesNotifier() { preferences_.removeObserver(observerId_); }

}  // namespace mirevo
