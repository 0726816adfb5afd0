// Main-thread scheduling, hand-off activity files, pending reminders and the quit signal.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <csignal>
#include <thread>

#include "prefs/omuserdefaults.h"
#include "services/omdispatchblock.h"
#include "services/omterminationsignals.h"
#include "services/omusernotifications.h"
#include "services/omxuseractivities.h"

namespace {
void processUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}
}  // namespace

TEST(OmDispatchBlock, NeverRunsAtOnceAndRunsInOrderOnTheMainThread) {
    std::vector<int> order;
    OmDispatchBlock::dispatchBlockOnMainThread([&] { order.push_back(1); });
    OmDispatchBlock::dispatchBlockOnMainThread([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    std::atomic<bool> fromWorker{false};
    Qt::HANDLE mainThread = QThread::currentThreadId();
    Qt::HANDLE ranOn = nullptr;
    std::thread worker([&] {
        OmDispatchBlock::dispatchBlockOnMainThread([&] {
            ranOn = QThread::currentThreadId();
            fromWorker = true;
        });
    });
    worker.join();
    processUntil([&] { return fromWorker.load() && order.size() == 2; });
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(fromWorker);
    EXPECT_EQ(ranOn, mainThread);
}

TEST(OmDispatchBlock, DelayIsTruncatedToWholeNanosecondsAndNeverEarly) {
    EXPECT_EQ(OmDispatchBlock::delayNanoseconds(1.0), 1'000'000'000LL);
    EXPECT_EQ(OmDispatchBlock::delayNanoseconds(0.5), 500'000'000LL);
    EXPECT_EQ(OmDispatchBlock::delayNanoseconds(1.9e-9), 1LL);
    EXPECT_EQ(OmDispatchBlock::delayNanoseconds(0.0), 0LL);
    EXPECT_EQ(OmDispatchBlock::delayNanoseconds(-3.0), 0LL);
    EXPECT_EQ(OmDispatchBlock::delayNanoseconds(std::nan("")), 0LL);

    bool ran = false;
    QElapsedTimer timer;
    timer.start();
    qint64 ranAfterNs = 0;
    OmDispatchBlock::dispatchBlockOnMainThread(
        [&] {
            ran = true;
            ranAfterNs = timer.nsecsElapsed();
        },
        0.0305);
    EXPECT_FALSE(ran);
    processUntil([&] { return ran; });
    ASSERT_TRUE(ran);
    EXPECT_GE(ranAfterNs, 30'500'000);
}

TEST(OmDispatchBlock, ABlockWithAGoneContextDoesNothing) {
    bool ran = false;
    auto* context = new QObject;
    OmDispatchBlock::dispatchBlockOnMainThread([&] { ran = true; }, context);
    OmDispatchBlock::dispatchBlockOnMainThread([&] { ran = true; }, 0.01, context);
    delete context;
    QElapsedTimer t;
    t.start();
    processUntil([&] { return t.elapsed() > 60; });
    EXPECT_FALSE(ran);
}

TEST(OmDispatchBlock, RepeatingTimerFiresUntilDeleted) {
    int fired = 0;
    QObject owner;
    QTimer* timer = OmDispatchBlock::makeTimerFiringNSeconds(0.005, [&] { ++fired; }, &owner);
    processUntil([&] { return fired >= 3; });
    EXPECT_GE(fired, 3);
    delete timer;
    const int after = fired;
    QElapsedTimer t;
    t.start();
    processUntil([&] { return t.elapsed() > 30; });
    EXPECT_EQ(fired, after);
}

TEST(OmXUserActivities, TypeNamesJoinAndSplitAtFullStops) {
    const QString type = OmXUserActivities::activityTypeFromAppBundleID("org.mirevo.Mirevo",
                                                                        "CurrentPattern");
    EXPECT_EQ(type, "org.mirevo.Mirevo.CurrentPattern");
    EXPECT_EQ(OmXUserActivities::ActivityIDFromActivityType(type), QString("CurrentPattern"));
    EXPECT_EQ(OmXUserActivities::ActivityIDFromActivityType("a.b.c"), QString("c"));
    EXPECT_FALSE(OmXUserActivities::ActivityIDFromActivityType("NoFullStop").has_value());
}

TEST(OmXUserActivities, PublishedFileReadsBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a/activity.json");
    auto activity = OmXUserActivities::makeUserActivityWithActivityType(
        "org.mirevo.Mirevo.CurrentPattern", "Current Pattern", {{"Current Pattern", "caaa-bbbb"}});
    EXPECT_TRUE(activity->eligibleForHandoff());
    EXPECT_FALSE(activity->eligibleForSearch());
    EXPECT_FALSE(activity->eligibleForPublicIndexing());
    ASSERT_TRUE(OmXUserActivities::publishActivityToFile(*activity, path));
    QString error;
    auto back = OmXUserActivities::readActivityFromFile(path, &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(back->activityType(), activity->activityType());
    EXPECT_EQ(back->title(), "Current Pattern");
    EXPECT_EQ(back->userInfo().value("Current Pattern").toString(), "caaa-bbbb");
}

TEST(OmXUserActivities, OutsideFilesAreCheckedBeforeUse) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"not json", "Current Pattern: caaa"},
        {"array", "[1,2]"},
        {"no type", R"({"title":"t","userInfo":{}})"},
        {"empty type", R"({"type":"","userInfo":{}})"},
        {"number type", R"({"type":5})"},
        {"info not object", R"({"type":"a.b","userInfo":"x"})"},
        {"info number", R"({"type":"a.b","userInfo":{"Current Pattern":12}})"},
        {"info nested", R"({"type":"a.b","userInfo":{"Current Pattern":{"x":1}}})"},
        {"long text", "{\"type\":\"a.b\",\"userInfo\":{\"k\":\"" + QByteArray(2000, 'a') + "\"}}"},
        {"too large", "{\"type\":\"a.b\",\"pad\":\"" + QByteArray(70 * 1024, ' ') + "\"}"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        f.close();
        QString error;
        EXPECT_FALSE(OmXUserActivities::readActivityFromFile(path, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
    QString error;
    EXPECT_FALSE(OmXUserActivities::readActivityFromFile(dir.filePath("missing"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(OmXUserActivities, ARefreshFillsInTheOwnersStateOnceAndRepublishes) {
    QTemporaryDir dir;
    qputenv("XDG_STATE_HOME", dir.path().toUtf8());
    auto activity = OmXUserActivities::makeUserActivityWithActivityType("x.CurrentPattern", "t", {});
    int updates = 0;
    activity->setUpdateHandler([&](OmUserActivity& a) {
        ++updates;
        a.addUserInfoEntriesFromDictionary({{"Current Pattern", QString::number(updates)}});
    });
    OmXUserActivities::startCurrentActivity(activity);
    activity->setNeedsSave(true);
    activity->setNeedsSave(true);
    EXPECT_EQ(updates, 0);
    processUntil([&] { return updates > 0; });
    QElapsedTimer t;
    t.start();
    processUntil([&] { return t.elapsed() > 20; });
    EXPECT_EQ(updates, 1);
    auto published = OmXUserActivities::readActivityFromFile(
        OmXUserActivities::currentActivityFilePath());
    ASSERT_TRUE(published);
    EXPECT_EQ(published->userInfo().value("Current Pattern").toString(), "1");
    OmXUserActivities::stopCurrentActivity(activity);
    EXPECT_FALSE(QFile::exists(OmXUserActivities::currentActivityFilePath()));
}

TEST(OmUserNotifications, PendingRequestsAreKeptReplacedAndRemoved) {
    // No session bus in this process: due requests must stay pending.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/mirevo-test-bus");
    OmUserDefaults::resetForTesting();
    const QDateTime base = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < 5; ++i) {
        OmUserNotifications::sendUserNotificationWithTitleText(
            "Mirevo", QString("body %1").arg(i), QString("ReminderNote_0%1").arg(i), std::nullopt,
            base.addDays(10 * i * i + 60));
    }
    auto pending = OmUserNotifications::pendingNotifications();
    ASSERT_EQ(pending.size(), 5u);
    EXPECT_EQ(pending[4].identifier, "ReminderNote_04");
    EXPECT_EQ(pending[4].date, base.addDays(220));
    OmUserNotifications::sendUserNotificationWithTitleText("Mirevo", "again", "ReminderNote_00",
                                                           std::nullopt, base.addSecs(-5));
    pending = OmUserNotifications::pendingNotifications();
    ASSERT_EQ(pending.size(), 5u);
    EXPECT_EQ(pending.back().body, "again");
    EXPECT_EQ(OmUserNotifications::deliverDueNotifications(), 0);
    EXPECT_EQ(OmUserNotifications::pendingNotifications().size(), 5u);
    OmUserNotifications::removeAllOurUserNotifications();
    EXPECT_TRUE(OmUserNotifications::pendingNotifications().empty());
}

TEST(OmUserNotifications, ADamagedPendingListReadsAsWhatCanBeRead) {
    OmUserDefaults::resetForTesting();
    OmUserDefaults::setString(std::string("{not a list"), OmUserNotifications::kPendingStoreKey);
    EXPECT_TRUE(OmUserNotifications::pendingNotifications().empty());
    OmUserDefaults::setString(
        std::string(R"([{"id":"a","date":"nonsense"},{"id":"","date":"2030-01-01T00:00:00Z"},)"
                    R"({"id":"ok","title":"t","body":"b","date":"2030-01-01T00:00:00.000Z"}])"),
        OmUserNotifications::kPendingStoreKey);
    const auto pending = OmUserNotifications::pendingNotifications();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].identifier, "ok");
}

TEST(OmTerminationSignals, SigtermBecomesAQuitRequestOnTheMainThread) {
    OmTerminationSignals* quitter = OmTerminationSignals::install();
    ASSERT_NE(quitter, nullptr);
    std::vector<int> received;
    QObject::connect(quitter, &OmTerminationSignals::terminationRequested,
                     [&](int signalNumber) { received.push_back(signalNumber); });
    ASSERT_EQ(::raise(SIGTERM), 0);  // the process goes on: the handler only writes a byte
    EXPECT_TRUE(received.empty());
    processUntil([&] { return !received.empty(); });
    EXPECT_EQ(received, std::vector<int>{SIGTERM});
}
