/*
 * Keeps notification requests in the preference store as one JSON array and hands them to the
 * notification service once their date has come. Sending only stores a request; delivery happens
 * in a check made at preparation and then every hour while the application runs. A request leaves
 * the store when the service accepts it, so a refused one is tried again later. The set of
 * unanswered requests lives in memory only, unlike the store.
 */
#include "platform/services/localnotifications.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTimer>

#include "core/prefs/preferencestore.h"
#include "platform/services/notificationsbus.h"

namespace mirevo {

namespace {
std::function<void(const QString&)>& activationHandler() {
    static std::function<void(const QString&)> handler;
    return handler;
}
// One hour, so a request can be delivered up to that much after its date.
constexpr int kDueCheckIntervalMs = 60 * 60 * 1000;
constexpr qsizetype kMaxPending = 64;  // the store is ours, but a hand-edited file is not

// Requests handed to the service and not yet answered, so an hourly check does not repeat them.
QSet<QString>& inFlight() {
    static QSet<QString> keys;
    return keys;
}
// The date is part of the key, so a request re-armed under the same identifier for another day is
// not held back by the unanswered older one.
QString flightKey(const LocalNotifications::Request& r) {
    return r.identifier + QLatin1Char('@') + r.date.toString(Qt::ISODateWithMs);
}
}  // namespace

// May be called again: the handler is replaced, but the timer is created once. Without an
// application object there is no timer yet, and a later call can still create it.
void LocalNotifications::prepareUserNotifications(std::function<void(const QString&)> onActivated) {
    activationHandler() = std::move(onActivated);
    NotificationsBus::instance()->setActivationHandler(
        [](const QString& identifier) { handleActivatedNotification(identifier); });
    static QTimer* dueTimer = nullptr;
    if (dueTimer == nullptr && QCoreApplication::instance() != nullptr) {
        dueTimer = new QTimer(QCoreApplication::instance());
        dueTimer->setInterval(kDueCheckIntervalMs);
        QObject::connect(dueTimer, &QTimer::timeout, [] { deliverDueNotifications(); });
        dueTimer->start();
    }
    // Delivers at once what fell due while the application was not running, without waiting for
    // the first hour to pass.
    deliverDueNotifications();
}

void LocalNotifications::handleActivatedNotification(const QString& identifier) {
    if (activationHandler()) activationHandler()(identifier);
}

QDateTime LocalNotifications::buildDateFromNowPlusDays(int64_t days) {
    // Counts calendar days in local time, so the clock time stays the same across a
    // daylight-saving change even though that day has 23 or 25 hours.
    return QDateTime::currentDateTime().addDays(days);
}

std::vector<LocalNotifications::Request> LocalNotifications::pendingNotifications() {
    std::vector<Request> out;
    const auto text = PreferenceStore::stringForKey(kPendingStoreKey);
    if (!text) return out;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(*text));
    if (!doc.isArray()) return out;
    for (const QJsonValue& v : doc.array()) {
        // Counts accepted entries only; broken ones skipped below do not use up the limit.
        if (static_cast<qsizetype>(out.size()) >= kMaxPending) break;
        // An element that is not an object becomes an empty one, and its empty identifier gets it
        // skipped below.
        const QJsonObject o = v.toObject();
        Request r{o.value("id").toString(), o.value("title").toString(), o.value("body").toString(),
                  QDateTime::fromString(o.value("date").toString(), Qt::ISODateWithMs)};
        if (r.identifier.isEmpty() || !r.date.isValid()) continue;
        // Dates are brought to UTC here and when stored, so a request read twice gives the same
        // flight key.
        r.date = r.date.toUTC();
        out.push_back(std::move(r));
    }
    return out;
}

void LocalNotifications::storePending(const std::vector<Request>& requests) {
    // An empty list removes the stored value; pendingNotifications() reads a missing value as no
    // requests.
    if (requests.empty()) {
        PreferenceStore::setString(std::nullopt, kPendingStoreKey);
        return;
    }
    QJsonArray array;
    for (const Request& r : requests) {
        array.append(QJsonObject{{"id", r.identifier},
                                 {"title", r.title},
                                 {"body", r.body},
                                 {"date", r.date.toUTC().toString(Qt::ISODateWithMs)}});
    }
    PreferenceStore::setString(QJsonDocument(array).toJson(QJsonDocument::Compact).toStdString(),
                               kPendingStoreKey);
}

void LocalNotifications::sendUserNotificationWithTitleText(const QString& title,
                                                           const QString& withBodyText,
                                                           const QString& withNotifID,
                                                           const std::optional<QString>&,
                                                           const QDateTime& onDate) {
    if (withNotifID.isEmpty() || !onDate.isValid()) return;
    std::vector<Request> pending = pendingNotifications();
    // An identifier is pending at most once: sending it again replaces the earlier title, text and
    // date.
    std::erase_if(pending, [&](const Request& r) { return r.identifier == withNotifID; });
    pending.push_back({withNotifID, title, withBodyText, onDate.toUTC()});
    storePending(pending);
}

// Clears the store only. A request already with the service is not withdrawn, and its later answer
// finds nothing left to erase.
void LocalNotifications::removeAllOurUserNotifications() { storePending({}); }

int LocalNotifications::deliverDueNotifications(const QDateTime& now) {
    NotificationsBus* bus = NotificationsBus::instance();
    // With no service nothing is lost; requests stay stored for a later check.
    if (!bus->isAvailable()) return 0;
    int sent = 0;
    // Walks over its own copy of the list, so an answer that rewrites the store does not disturb
    // the loop.
    for (const Request& r : pendingNotifications()) {
        // A date equal to now is already due.
        if (r.date > now || inFlight().contains(flightKey(r))) continue;
        ++sent;
        // Marked before the call, so that an answer arriving during notify() still finds the mark
        // and clears it.
        inFlight().insert(flightKey(r));
        bus->notify(QCoreApplication::applicationName(), r.identifier, r.title, r.body,
                    [r](bool accepted) {
                        inFlight().remove(flightKey(r));
                        if (!accepted) return;  // stays pending for the next check
                        // Only this very request leaves: it may have been re-armed meanwhile.
                        std::vector<Request> pending = pendingNotifications();
                        std::erase(pending, r);
                        storePending(pending);
                    });
    }
    // The number handed over in this check, not the number accepted.
    return sent;
}

}  // namespace mirevo
