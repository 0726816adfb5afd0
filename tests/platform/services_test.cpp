// Hand-off activity files, pending reminders and the quit signal.
#include <atomic>
#include <csignal>
#include <thread>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/prefs/preferencestore.h"
#include "platform/services/handoffactivities.h"
#include "platform/services/localnotifications.h"
#include "platform/services/terminationsignals.h"

using namespace mirevo;

namespace {
// Runs the event loop until `done` holds or the time is up. A timeout is not reported, so the
// caller must check its condition afterwards. The short sleep keeps the loop from using a whole
// processor while nothing happens.
void processUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}
}  // namespace

TEST(HandoffActivities, TypeNamesJoinAndSplitAtFullStops) {
    const QString type = HandoffActivities::typeFor("org.mirevo.Mirevo", "CurrentPattern");
    EXPECT_EQ(type, "org.mirevo.Mirevo.CurrentPattern");
    EXPECT_EQ(HandoffActivities::activityIdOfType(type), QString("CurrentPattern"));
    // The id is what follows the last full stop, so "a.b.c" gives "c" and not "b.c". A type
    // without a full stop has no id at all.
    EXPECT_EQ(HandoffActivities::activityIdOfType("a.b.c"), QString("c"));
    EXPECT_FALSE(HandoffActivities::activityIdOfType("NoFullStop").has_value());
}

TEST(HandoffActivities, PublishedFileReadsBack) {
    QTemporaryDir dir;
    // The folder "a" does not exist yet, so publishing has to make it.
    const QString path = dir.filePath("a/activity.json");
    auto activity = HandoffActivities::makeActivity(
        "org.mirevo.Mirevo.CurrentPattern", "Current Pattern", {{"Current Pattern", "caaa-bbbb"}});
    // A new activity is offered for hand-off but kept out of search and public indexing unless
    // someone asks for it.
    EXPECT_TRUE(activity->eligibleForHandoff());
    EXPECT_FALSE(activity->eligibleForSearch());
    EXPECT_FALSE(activity->eligibleForPublicIndexing());
    ASSERT_TRUE(HandoffActivities::publishActivityToFile(*activity, path));
    QString error;
    auto back = HandoffActivities::readActivityFromFile(path, &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(back->activityType(), activity->activityType());
    EXPECT_EQ(back->title(), "Current Pattern");
    EXPECT_EQ(back->userInfo().value("Current Pattern").toString(), "caaa-bbbb");
}

TEST(HandoffActivities, OutsideFilesAreCheckedBeforeUse) {
    QTemporaryDir dir;
    // Each row breaks one rule for files from outside: valid JSON, an object at the top, a type
    // that is a non-empty string, userInfo as an object, and text as its values, not numbers or
    // nested objects. "long text" has a value of 2000 characters, and the padding of "too large"
    // alone is 71680 bytes.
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
        // Closed before reading, so that the reader sees the whole content and not what is still
        // in the buffer.
        f.close();
        QString error;
        EXPECT_FALSE(HandoffActivities::readActivityFromFile(path, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
    QString error;
    EXPECT_FALSE(HandoffActivities::readActivityFromFile(dir.filePath("missing"), &error));
    EXPECT_FALSE(error.isEmpty());
    // A FIFO nobody writes to and a folder are refused at once, not waited on.
    const QByteArray fifo = QFile::encodeName(dir.filePath("fifo"));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    for (const QString& path : {dir.filePath("fifo"), dir.path()}) {
        // Cleared for each path, or the message from the one before would satisfy the check below.
        error.clear();
        EXPECT_FALSE(HandoffActivities::readActivityFromFile(path, &error)) << path.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(HandoffActivities, ARefreshFillsInTheOwnersStateOnceAndRepublishes) {
    QTemporaryDir dir;
    // The file for the current activity lies under the state folder, so this must be set before
    // the activity starts; the test then stays out of the user's own folder.
    qputenv("XDG_STATE_HOME", dir.path().toUtf8());
    auto activity = HandoffActivities::makeActivity("x.CurrentPattern", "t", {});
    int updates = 0;
    // The handler puts its own count into the activity, so the published value tells which call it
    // came from.
    activity->setUpdateHandler([&](HandoffActivity& a) {
        ++updates;
        a.addUserInfo({{"Current Pattern", QString::number(updates)}});
    });
    HandoffActivities::startCurrentActivity(activity);
    // Two requests in a row must merge into one refresh. That `updates` is still 0 right after
    // them shows that the handler waits for the event loop and does not run inside setNeedsSave.
    activity->setNeedsSave(true);
    activity->setNeedsSave(true);
    EXPECT_EQ(updates, 0);
    processUntil([&] { return updates > 0; });
    QElapsedTimer t;
    t.start();
    // Another 20 ms of events give a second, unwanted refresh the chance to show itself before the
    // count is checked.
    processUntil([&] { return t.elapsed() > 20; });
    EXPECT_EQ(updates, 1);
    auto published =
        HandoffActivities::readActivityFromFile(HandoffActivities::currentActivityFilePath());
    ASSERT_TRUE(published);
    // The activity started without any user info, so "1" in the file proves that it was written
    // again after the handler had run.
    EXPECT_EQ(published->userInfo().value("Current Pattern").toString(), "1");
    HandoffActivities::stopCurrentActivity(activity);
    EXPECT_FALSE(QFile::exists(HandoffActivities::currentActivityFilePath()));
}

TEST(LocalNotifications, PendingRequestsAreKeptReplacedAndRemoved) {
    // No session bus in this process: due requests must stay pending.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/mirevo-test-bus");
    PreferenceStore::resetForTesting();
    const QDateTime base = QDateTime::currentDateTimeUtc();
    // The dates lie 60, 70, 100, 150 and 220 days ahead, so none is due, and the last one is the
    // 220 checked below.
    for (int i = 0; i < 5; ++i) {
        LocalNotifications::sendUserNotificationWithTitleText(
            "Mirevo", QString("body %1").arg(i), QString("ReminderNote_0%1").arg(i), std::nullopt,
            base.addDays(10 * i * i + 60));
    }
    auto pending = LocalNotifications::pendingNotifications();
    ASSERT_EQ(pending.size(), 5u);
    EXPECT_EQ(pending[4].identifier, "ReminderNote_04");
    EXPECT_EQ(pending[4].date, base.addDays(220));
    // The same identifier replaces the old request: still five entries, with the new one at the
    // end. Its date is five seconds past, so it is due at once.
    LocalNotifications::sendUserNotificationWithTitleText("Mirevo", "again", "ReminderNote_00",
                                                          std::nullopt, base.addSecs(-5));
    pending = LocalNotifications::pendingNotifications();
    ASSERT_EQ(pending.size(), 5u);
    EXPECT_EQ(pending.back().body, "again");
    // One request is due but cannot be shown without a bus, so nothing counts as delivered and it
    // stays in the list for another try.
    EXPECT_EQ(LocalNotifications::deliverDueNotifications(), 0);
    EXPECT_EQ(LocalNotifications::pendingNotifications().size(), 5u);
    LocalNotifications::removeAllOurUserNotifications();
    EXPECT_TRUE(LocalNotifications::pendingNotifications().empty());
}

TEST(LocalNotifications, ADamagedPendingListReadsAsWhatCanBeRead) {
    PreferenceStore::resetForTesting();
    // Text that is no JSON list counts as an empty list, not as an error.
    PreferenceStore::setString(std::string("{not a list"), LocalNotifications::kPendingStoreKey);
    EXPECT_TRUE(LocalNotifications::pendingNotifications().empty());
    PreferenceStore::setString(
        std::string(R"([{"id":"a","date":"nonsense"},{"id":"","date":"2030-01-01T00:00:00Z"},)"
                    R"({"id":"ok","title":"t","body":"b","date":"2030-01-01T00:00:00.000Z"}])"),
        LocalNotifications::kPendingStoreKey);
    // Entries are judged one by one: an unreadable date and an empty identifier each drop their
    // own entry, and the good one after them is still read.
    const auto pending = LocalNotifications::pendingNotifications();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].identifier, "ok");
}

TEST(TerminationSignals, SigtermBecomesAQuitRequestOnTheMainThread) {
    TerminationSignals* quitter = TerminationSignals::install();
    ASSERT_NE(quitter, nullptr);
    std::vector<int> received;
    QObject::connect(quitter, &TerminationSignals::terminationRequested,
                     [&](int signalNumber) { received.push_back(signalNumber); });
    // raise() returns after the handler has run on this thread, so the empty list below shows that
    // the signal is passed on later, by the event loop.
    ASSERT_EQ(::raise(SIGTERM), 0);  // the process goes on: the handler only writes a byte
    EXPECT_TRUE(received.empty());
    processUntil([&] { return !received.empty(); });
    // The signal also started the grace period, and no quit follows here. Without this call the
    // test program itself would be ended, as the next test shows for a blocked process.
    TerminationSignals::cancelGrace();
    EXPECT_EQ(received, std::vector<int>{SIGTERM});
}

// A main thread that never returns to its event loop still ends, with 128 + the signal, for
// each signal a session or a terminal sends.
TEST(TerminationSignals, BlockedProcessEndsAfterTheGrace) {
    ASSERT_NE(TerminationSignals::install(), nullptr);
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        // Each signal gets a fresh child, as the process is expected to end. The child inherits
        // the installed handlers and never returns into the test framework.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The quit request must not reach this test's own event loop through the pipe.
            for (int fd = 3; fd < 1024; ++fd) ::close(fd);
            ::raise(signalNumber);
            // pause() returns after each handled signal, so the loop is needed to stay blocked.
            for (;;) ::pause();  // blocked: the quit request is never read
        }
        int status = 0;
        pid_t done = 0;
        // 200 rounds of 50 ms allow about ten seconds, so the grace must be shorter. Asking with
        // WNOHANG keeps a child that does not end from hanging the whole run.
        for (int i = 0; i < 200 && done == 0; ++i) {
            done = ::waitpid(child, &status, WNOHANG);
            if (done == 0) ::usleep(50 * 1000);
        }
        if (done == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            FAIL() << "signal " << signalNumber << ": the blocked process did not end";
        }
        // Death by the signal itself would not count as an exit, so this tells the deliberate
        // ending from the signal's default action.
        ASSERT_TRUE(WIFEXITED(status)) << signalNumber;
        // For example 143 for SIGTERM (15) and 130 for SIGINT (2), the values a shell reports for
        // a program ended by these signals.
        EXPECT_EQ(WEXITSTATUS(status), 128 + signalNumber);
    }
}
