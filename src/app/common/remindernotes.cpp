/*
 * Schedules a fixed set of desktop notes, each under a stable identifier, and keeps a stop flag in
 * the preferences. Each run withdraws the earlier notes before it looks at the flag, so setOn()
 * can write the flag and use the same call for both directions.
 */
#include "app/common/remindernotes.h"

#include <optional>

#include "app/common/localizedstrings.h"
#include "core/prefs/preferencestore.h"
#include "platform/services/localnotifications.h"

namespace mirevo {

QString ReminderNotes::identifier(int index) {
    // Pads to two digits, so index 3 fills in as 03.
    return LocalizedStrings::format("ReminderNote_NN",
                                    {QStringLiteral("%1").arg(index, 2, 10, QLatin1Char('0'))});
}

void ReminderNotes::turnOff() { PreferenceStore::setBool(true, kStopKey); }

bool ReminderNotes::isOn() { return !PreferenceStore::boolForKey(kStopKey); }

void ReminderNotes::setOn(bool on, const QString& appName) {
    PreferenceStore::setBool(!on, kStopKey);
    sendIntoTheFuture(appName, false);
}

void ReminderNotes::sendIntoTheFuture(const QString& appName, bool stopFirst) {
    LocalNotifications::removeAllOurUserNotifications();
    if (stopFirst) turnOff();
    if (PreferenceStore::boolForKey(kStopKey)) return;
    for (int i = 0; i < kCount; ++i) {
        const QString id = identifier(i);
        // The days run 60, 70, 100, 150 and 220 for indices 0 to 4.
        LocalNotifications::sendUserNotificationWithTitleText(
            appName, LocalizedStrings::text(id), id, std::nullopt,
            LocalNotifications::buildDateFromNowPlusDays(days(i)));
    }
}

}  // namespace mirevo
