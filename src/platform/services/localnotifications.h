#pragma once
#include <functional>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>

namespace mirevo {

// Local notifications for a future date. There is no system scheduler to hand them to, so
// requests are kept pending in the defaults store ("PendingUserNotifications") with their
// dates and shown as freedesktop notifications (org.freedesktop.Notifications on the session
// bus) once they are due, checked at start and every hour while running. Without a session bus
// or a notification service they stay pending; every bus call is asynchronous and nothing
// waits on it. Main thread only.
class LocalNotifications {
public:
    static constexpr const char* kPendingStoreKey = "PendingUserNotifications";

    struct Request {
        QString identifier;
        QString title;
        QString body;
        QDateTime date;  // delivery time (UTC)
        friend bool operator==(const Request&, const Request&) = default;
    };

    // onActivated runs (on the main thread) when the user activates one of our notifications,
    // with its identifier. Delivers what is already due.
    static void prepareUserNotifications(std::function<void(const QString&)> onActivated);

    static QDateTime buildDateFromNowPlusDays(int64_t days);

    // Replaces a pending request with the same identifier. The sound name is not used: the
    // notification service plays its own sound.
    static void sendUserNotificationWithTitleText(const QString& title, const QString& withBodyText,
                                                  const QString& withNotifID,
                                                  const std::optional<QString>& withSoundName,
                                                  const QDateTime& onDate);
    // Forgets every pending request; notifications already shown stay.
    static void removeAllOurUserNotifications();

    static std::vector<Request> pendingNotifications();
    // Sends every request due at `now` to the notification service; a request leaves the
    // pending list only when the service has accepted it. Returns how many were sent.
    static int deliverDueNotifications(const QDateTime& now = QDateTime::currentDateTimeUtc());

    // What the service's activation signal leads to (public so it can be driven in tests).
    static void handleActivatedNotification(const QString& identifier);

private:
    static void storePending(const std::vector<Request>& requests);
};

}  // namespace mirevo
