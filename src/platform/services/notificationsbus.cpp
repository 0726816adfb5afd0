/*
 * Sends desktop notifications over the session bus without waiting for replies, and maps the ids
 * the service returns to the caller's identifiers. The reply to notify() stores the id in
 * shownIdentifiers_; a later ActionInvoked signal looks it up and runs the activation handler, and
 * NotificationClosed drops the entry. The signals are subscribed to by the first notify() that
 * finds the bus connected.
 */
#include "platform/services/notificationsbus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace mirevo {

namespace {
const char* const kService = "org.freedesktop.Notifications";
const char* const kPath = "/org/freedesktop/Notifications";
const char* const kInterface = "org.freedesktop.Notifications";
}  // namespace

NotificationsBus* NotificationsBus::instance() {
    static NotificationsBus* bus = new NotificationsBus(QCoreApplication::instance());
    return bus;
}

NotificationsBus::NotificationsBus(QObject* parent) : QObject(parent) {}

bool NotificationsBus::isAvailable() const { return QDBusConnection::sessionBus().isConnected(); }

void NotificationsBus::setActivationHandler(std::function<void(const QString&)> handler) {
    activationHandler_ = std::move(handler);
}

void NotificationsBus::notify(const QString& appName, const QString& identifier,
                              const QString& title, const QString& body,
                              std::function<void(bool)> done) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // Here done runs before notify() returns; on the normal path it runs later, from the event
        // loop.
        if (done) done(false);
        return;
    }
    // Subscribing again on each call would make the slots run several times per signal.
    if (!connectedSignals_) {
        bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                    SLOT(onActionInvoked(uint, QString)));
        bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                    SLOT(onNotificationClosed(uint, uint)));
        connectedSignals_ = true;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // Actions are key and label pairs; "default" is the key for activating the notification
    // itself.
    const QStringList actions{QStringLiteral("default"), title};
    // The id 0 replaces no earlier notification, and -1 leaves the display time to the service.
    call << appName << uint(0) << QString() << title << body << actions << QVariantMap() << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, identifier, done = std::move(done)](QDBusPendingCallWatcher* w) {
                QDBusPendingReply<uint> reply = *w;
                const bool ok = !reply.isError();
                if (ok) shownIdentifiers_.insert(reply.value(), identifier);
                if (done) done(ok);
                w->deleteLater();
            });
}

void NotificationsBus::onActionInvoked(uint id, const QString&) {
    const auto it = shownIdentifiers_.constFind(id);
    if (it == shownIdentifiers_.cend()) return;  // someone else's notification
    // A copy, so the text stays valid even if the handler leads to a change in shownIdentifiers_.
    const QString identifier = *it;
    if (activationHandler_) activationHandler_(identifier);
}

void NotificationsBus::onNotificationClosed(uint id, uint) { shownIdentifiers_.remove(id); }

}  // namespace mirevo
