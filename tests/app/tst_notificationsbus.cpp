// Reminders over a private session bus with a stand-in notification service: due requests are
// shown and leave the pending list only once the service took them, later ones stay, an
// activation of one of ours reaches the handler, and without a service nothing is lost.
#include <memory>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "core/prefs/preferencestore.h"
#include "platform/services/localnotifications.h"

using namespace mirevo;

// What a desktop's notification daemon offers, as far as Mirevo uses it.
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList summaries;
    QStringList bodies;
    QList<QStringList> actions;
    // Raised before it is returned, so the first notification gets 41 and the field holds the id
    // handed out last. The click simulated further down relies on that.
    uint nextId = 40;

public slots:
    // QtDBus picks the slot by the types of the incoming arguments, so the unnamed parameters have
    // to stay: they complete the signature the caller uses.
    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString& body,
                const QStringList& actionList, const QVariantMap&, int) {
        summaries << summary;
        bodies << body;
        actions << actionList;
        return ++nextId;
    }
};

// The tests share one private bus and one list of pending requests. Qt Test runs the slots in the
// order they are declared, so the test without a service comes before the one that starts it.
class TestNotificationsBus : public QObject {
    Q_OBJECT
    std::unique_ptr<QProcess> daemon_;
    QString address_;
    // Stays alive after stopServer, which only takes the object and its name off the bus; the next
    // startServer replaces it.
    std::unique_ptr<FakeNotificationServer> server_;
    QStringList activated_;

    // Looks up by name the connection that startServer opened, so it is of use only after that
    // call.
    QDBusConnection serverConnection() const {
        return QDBusConnection(QStringLiteral("mirevo-fake-notifications"));
    }
    // Opens a connection of its own to the private bus, so that the service is a separate peer
    // from the session bus connection of the code under test. The object is registered before the
    // name is claimed: whoever sees the name finds the object behind it.
    bool startServer() {
        QDBusConnection c = QDBusConnection::connectToBus(address_, "mirevo-fake-notifications");
        server_ = std::make_unique<FakeNotificationServer>();
        return c.registerObject("/org/freedesktop/Notifications", server_.get(),
                                QDBusConnection::ExportAllSlots) &&
               c.registerService("org.freedesktop.Notifications");
    }
    void stopServer() {
        QDBusConnection c = serverConnection();
        c.unregisterService("org.freedesktop.Notifications");
        c.unregisterObject("/org/freedesktop/Notifications");
    }

private slots:
    void initTestCase() {
        daemon_ = std::make_unique<QProcess>();
        // With --nofork the daemon remains our child process, so cleanupTestCase can end it.
        // --print-address makes it write its address to standard output, which is read below as
        // one line.
        daemon_->start("dbus-daemon", {"--session", "--nofork", "--print-address"});
        if (!daemon_->waitForStarted(5000) || !daemon_->waitForReadyRead(5000))
            QSKIP("no dbus-daemon to run a private session bus");
        address_ = QString::fromUtf8(daemon_->readLine()).trimmed();
        QVERIFY(!address_.isEmpty());
        // Before the first use of the session bus in this process.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        PreferenceStore::resetForTesting();
        // The handler is registered once for all tests and writes to a member, which is why init
        // clears activated_ before each of them.
        LocalNotifications::prepareUserNotifications(
            [this](const QString& identifier) { activated_ << identifier; });
    }
    void cleanupTestCase() {
        if (daemon_ && daemon_->state() != QProcess::NotRunning) {
            daemon_->terminate();
            daemon_->waitForFinished(3000);
        }
    }
    // Requests left pending by one test would be counted by the next, so both tests start from an
    // empty list.
    void init() {
        LocalNotifications::removeAllOurUserNotifications();
        activated_.clear();
    }

    void withoutAServiceDueRequestsStayPending() {
        const QDateTime past = QDateTime::currentDateTimeUtc().addSecs(-60);
        LocalNotifications::sendUserNotificationWithTitleText("Mirevo", "due", "ReminderNote_00",
                                                              std::nullopt, past);
        // The result counts the due requests that were handed over, not those a service accepted:
        // it is 1 here although nobody answers, and the request is still pending afterwards.
        QCOMPARE(LocalNotifications::deliverDueNotifications(), 1);
        QTest::qWait(300);  // the bus answers that nobody offers the service
        QCOMPARE(int(LocalNotifications::pendingNotifications().size()), 1);
    }

    void dueRequestsAreShownAndLeaveOnlyWhenTaken() {
        QVERIFY(startServer());
        const QDateTime now = QDateTime::currentDateTimeUtc();
        LocalNotifications::sendUserNotificationWithTitleText(
            "Mirevo", "due body", "ReminderNote_01", std::nullopt, now.addSecs(-5));
        LocalNotifications::sendUserNotificationWithTitleText("Mirevo", "later", "ReminderNote_02",
                                                              std::nullopt, now.addDays(60));
        QCOMPARE(LocalNotifications::deliverDueNotifications(), 1);
        // The service lives in this same process, so the call arrives only while the event loop
        // runs; hence the polling instead of a plain compare.
        QTRY_COMPARE(server_->summaries.size(), 1);
        QCOMPARE(server_->summaries.first(), QString("Mirevo"));
        QCOMPARE(server_->bodies.first(), QString("due body"));
        // In the desktop notification protocol the action named default stands for a click on the
        // notification itself. Without it the service would have no activation to report.
        QVERIFY(server_->actions.first().contains("default"));
        // The shown request leaves the list only after the service's reply, which comes later than
        // the call itself, so this is polled too. The request due in 60 days is the one that
        // remains.
        QTRY_COMPARE(int(LocalNotifications::pendingNotifications().size()), 1);
        QCOMPARE(LocalNotifications::pendingNotifications().front().identifier,
                 QString("ReminderNote_02"));

        // The user clicks it; someone else's notification id is not ours.
        QDBusConnection c = serverConnection();
        auto signal = [&](uint id) {
            QDBusMessage m = QDBusMessage::createSignal(
                "/org/freedesktop/Notifications", "org.freedesktop.Notifications", "ActionInvoked");
            m << id << QString("default");
            QVERIFY(c.send(m));
        };
        // The foreign id goes first. Signals of one connection arrive in order, so once the
        // activation for 41 has come through, the one for 7 has been dealt with as well.
        signal(7);
        signal(server_->nextId);
        QTRY_COMPARE(activated_, QStringList{"ReminderNote_01"});
        // Leaves time for a second, unwanted activation to show up before the list is compared
        // again.
        QTest::qWait(100);
        QCOMPARE(activated_, QStringList{"ReminderNote_01"});
        stopServer();
    }
};

QTEST_MAIN(TestNotificationsBus)
#include "tst_notificationsbus.moc"
