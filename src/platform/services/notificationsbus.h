#pragma once
#include <functional>

#include <QHash>
#include <QObject>
#include <QString>

namespace mirevo {

// The session-bus side of LocalNotifications: sends Notify calls asynchronously and turns the
// service's ActionInvoked signal for one of our notifications into an activation.
class NotificationsBus : public QObject {
    Q_OBJECT
public:
    static NotificationsBus* instance();

    bool isAvailable() const;
    // accepted(true) once the service has taken the notification; accepted(false) on any error.
    void notify(const QString& appName, const QString& identifier, const QString& title,
                const QString& body, std::function<void(bool accepted)> done);
    void setActivationHandler(std::function<void(const QString& identifier)> handler);

private slots:
    void onActionInvoked(uint id, const QString& actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    explicit NotificationsBus(QObject* parent);
    bool connectedSignals_ = false;
    QHash<uint, QString> shownIdentifiers_;
    std::function<void(const QString&)> activationHandler_;
};

}  // namespace mirevo
