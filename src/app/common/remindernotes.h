#pragma once
#include <QString>

namespace mirevo {

// The desktop reminders sent into the future at every start: five notes, ever further apart,
// until the user answers one (or starts in magic mode), after which none are sent again.
class ReminderNotes {
public:
    static constexpr const char* kStopKey = "kStopReminderNotes";
    static constexpr int kCount = 5;

    // Replaces the pending notes with a fresh set titled `appName`; stopping first when asked.
    static void sendIntoTheFuture(const QString& appName, bool stopFirst);
    static void turnOff();
    // The Preferences switch: off stops them and takes back the pending ones; on sends a fresh
    // set titled `appName`.
    static bool isOn();
    static void setOn(bool on, const QString& appName);
    static QString identifier(int index);
    static int days(int index) { return 10 * index * index + 60; }
};

}  // namespace mirevo
