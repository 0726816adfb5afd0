// Launch bookkeeping, reminders, the review prompt, magic start mode, menus and alerts.
#include <memory>

#include <QCheckBox>
#include <QDesktopServices>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/app/applicationcontroller.h"
#include "app/app/mirevoapp.h"
#include "app/app/reviewprompt.h"
#include "app/common/alertprompt.h"
#include "app/common/localizedstrings.h"
#include "app/common/remindernotes.h"
#include "app/mainwindow/mainmenu.h"
#include "app/mainwindow/mainwindow.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"
#include "platform/services/localnotifications.h"
#include "testhome.h"

using namespace mirevo;

namespace {
// The comparison is exact, ampersands included, so callers pass the very string the box shows.
// They click the result straight away, which means a text that no button carries yields null and
// ends the test there.
QAbstractButton* buttonWithText(QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text) return b;
    return nullptr;
}
}  // namespace

// The tests treat building an ApplicationController as one launch of the program: its constructor
// counts the launch, compares versions and schedules reminders. A test therefore writes its
// preferences first, builds the controller, then reads back the preferences and the pending
// notifications. Building a second controller after the first one's scope ends plays the next
// launch, since stored preferences last until init() resets them.
class TestApplicationController : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> home_;
    // Collects the links that would otherwise start a browser. It is emptied before each test and
    // data row, so its size counts the links of that row alone.
    QList<QUrl> openedUrls_;

public slots:
    // QDesktopServices calls this through the meta-object system, so it must be a slot. It sits
    // among the public slots because QtTest takes private slots for tests.
    void openUrlForTest(const QUrl& url) { openedUrls_.append(url); }

private slots:
    void initTestCase() {
        // Held as a member because QTemporaryDir deletes its directory when destroyed, and the
        // directory has to last for the whole run.
        home_ = std::make_unique<QTemporaryDir>();
        useTestHome(*home_);
        // With an address that leads nowhere, no session bus can be reached, so the notifications
        // sent here do not show up on the desktop of the person running the tests.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/mirevo-test-bus");
        mirevoInitAppResources();
        LocalizedStrings::installTranslations();
        // The slot is given by name, so the compiler will not notice if it is renamed. Only the
        // https scheme is diverted; other schemes keep their usual handling.
        QDesktopServices::setUrlHandler("https", this, "openUrlForTest");
    }
    // Unregistered while this object still exists, so that the service keeps no pointer to a
    // receiver that is gone.
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler("https"); }
    // Runs before each test and each data row. Preferences and the simulated magic key are shared
    // by all controllers, so without this a launch count or a stop flag would leak from one row
    // into the next.
    void init() {
        PreferenceStore::resetForTesting();
        ApplicationController::setMagicKeyDownForTesting(0);
        openedUrls_.clear();
    }

    void firstLaunchBookkeepingAndReminders() {
        // Taken before the controller is built, so the distance from here to a reminder can exceed
        // the whole number of days but not fall short of it.
        const QDateTime before = QDateTime::currentDateTime();
        ApplicationController controller;
        QVERIFY(controller.appFirstLaunch());
        QVERIFY(!controller.appJustUpgraded());
        // Two flags are at work: the stored one is already switched off for the next launch, while
        // the controller's own stays true until finishLaunching().
        QVERIFY(!PreferenceStore::firstLaunch());
        const auto firstDate = PreferenceStore::dateForKey("FirstDate");
        QVERIFY(firstDate.has_value());
        QCOMPARE(PreferenceStore::launchCount(), int64_t(1));
        QCOMPARE(PreferenceStore::storedAppShortVersion().value_or(""), std::string("1.0.0"));
        QCOMPARE(controller.appShortVersionString(), QString("1.0.0"));
        QVERIFY(controller.appFullVersionString().contains("1.0.0 (22042801)"));
        QCOMPARE(ApplicationController::controllerInstance(), &controller);

        const auto pending = LocalNotifications::pendingNotifications();
        QCOMPARE(int(pending.size()), 5);
        // Days from launch to each reminder, by index: ReminderNote_00 comes after 60 days and
        // ReminderNote_04 after 220.
        const int days[] = {60, 70, 100, 150, 220};
        for (int i = 0; i < 5; ++i) {
            const auto& r = pending[size_t(i)];
            QCOMPARE(r.identifier, QString("ReminderNote_0%1").arg(i));
            QCOMPARE(r.title, controller.appNameString());
            QCOMPARE(r.body, LocalizedStrings::text(r.identifier));
            QVERIFY(r.body != r.identifier);  // each reminder has a text of its own
            // Allows for the time between taking `before` and scheduling. If the controller got
            // there two seconds later, off is 2; a wrong day would be off by about 86,400.
            const qint64 off = before.addDays(days[i]).secsTo(r.date);
            QVERIFY2(off >= 0 && off < 60, qPrintable(r.date.toString(Qt::ISODate)));
        }
        controller.finishLaunching();
        QVERIFY(!controller.appFirstLaunch());
    }

    void aLaterLaunchReArmsTheRemindersAndCounts() {
        { ApplicationController first; }
        // Planted between the two launches. If the second one merely added to the list there would
        // be more than five entries, and this identifier would fail the prefix check below.
        LocalNotifications::sendUserNotificationWithTitleText("x", "stale", "Stale", std::nullopt,
                                                              QDateTime::currentDateTime());
        ApplicationController second;
        QVERIFY(!second.appFirstLaunch());
        QVERIFY(!second.appJustUpgraded());
        QCOMPARE(PreferenceStore::launchCount(), int64_t(2));
        const auto pending = LocalNotifications::pendingNotifications();
        QCOMPARE(int(pending.size()), 5);
        for (const auto& r : pending) QVERIFY(r.identifier.startsWith("ReminderNote_"));
    }

    void anUpgradeReAllowsTheIntroductionAndTheReviewPrompt() {
        // A stored version other than the running 1.0.0 is what makes the launch an upgrade. It
        // has to be in place before the constructor runs, which replaces it with 1.0.0.
        PreferenceStore::setString(std::string("0.9.0"), "AppShortVersion");
        PreferenceStore::setIntroScreenWindowAllowed(false);
        // The initial values go in first and the prompt is switched off afterwards, so the launch
        // finds it off and has something to switch back on.
        Preferences().saveInitialValues();
        Preferences().setShowReviewPrompt(false);
        ApplicationController controller;
        QVERIFY(controller.appJustUpgraded());
        QVERIFY(PreferenceStore::introScreenWindowAllowed());
        QVERIFY(Preferences().showReviewPrompt());
        QCOMPARE(PreferenceStore::storedAppShortVersion().value_or(""), std::string("1.0.0"));
    }

    // Both conditions are probed apart: 100 is a multiple of 50 but too early, 149 is one short,
    // 150 and 200 meet both. The last row shows that the preference overrules a matching count.
    void reviewPromptDueOnlyEveryFiftiethLaunchFromOneHundredFifty_data() {
        QTest::addColumn<int>("launch");
        QTest::addColumn<bool>("promptOn");
        QTest::addColumn<bool>("due");
        QTest::newRow("100") << 100 << true << false;
        QTest::newRow("101") << 101 << true << false;
        QTest::newRow("149") << 149 << true << false;
        QTest::newRow("150") << 150 << true << true;
        QTest::newRow("200") << 200 << true << true;
        QTest::newRow("150 off") << 150 << false << false;
    }
    void reviewPromptDueOnlyEveryFiftiethLaunchFromOneHundredFifty() {
        QFETCH(int, launch);
        QFETCH(bool, promptOn);
        QFETCH(bool, due);
        // One less than the launch wanted, because the constructor counts itself: 149 stored
        // becomes 150.
        PreferenceStore::setInteger(launch - 1, "LaunchCount");
        Preferences().saveInitialValues();
        Preferences().setShowReviewPrompt(promptOn);
        ApplicationController controller;
        QCOMPARE(PreferenceStore::launchCount(), int64_t(launch));
        QCOMPARE(controller.reviewPrompt()->scheduleIfDue(), due);
    }

    // The prompt stays on only after a plain "later". Answering "now" switches it off even though
    // the check box is left clear.
    void reviewPromptAnswers_data() {
        QTest::addColumn<bool>("now");
        QTest::addColumn<bool>("suppress");
        QTest::addColumn<bool>("promptAfter");
        QTest::newRow("later") << false << false << true;
        QTest::newRow("later, do not ask again") << false << true << false;
        QTest::newRow("now") << true << false << false;
    }
    void reviewPromptAnswers() {
        QFETCH(bool, now);
        QFETCH(bool, suppress);
        QFETCH(bool, promptAfter);
        ApplicationController controller;
        QVERIFY(Preferences().showReviewPrompt());
        // The box deletes itself once answered, and QPointer then turns null, which is what the
        // wait after the click looks for.
        QPointer<QMessageBox> box = controller.reviewPrompt()->open();
        QVERIFY(box && box->checkBox() != nullptr);
        QCOMPARE(box->text(), LocalizedStrings::text("kAppReviewPrompt_Title"));
        const QString nowText = LocalizedStrings::text("kAppReviewPrompt_Btn_Now");
        const QString laterText = LocalizedStrings::text("kAppReviewPrompt_Btn_Later");
        QVERIFY(box->informativeText().contains(nowText));
        QVERIFY(box->informativeText().contains(laterText));
        QCOMPARE(box->buttons().first()->text(), nowText);
        box->checkBox()->setChecked(suppress);
        buttonWithText(box, now ? nowText : laterText)->click();
        QTRY_VERIFY(!box);
        QCOMPARE(Preferences().showReviewPrompt(), promptAfter);
        QCOMPARE(openedUrls_.size(), now ? 1 : 0);
        if (now) QVERIFY(openedUrls_.first().toString().contains("review"));
    }

    // A reminder already waiting from an earlier launch must go too, so one is planted three days
    // ahead before the magic launch.
    void magicStartModeStopsRemindersForGood() {
        LocalNotifications::sendUserNotificationWithTitleText(
            "x", "old", "ReminderNote_00", std::nullopt, QDateTime::currentDateTime().addDays(3));
        ApplicationController::setMagicKeyDownForTesting(1);
        {
            // The inner scope ends this launch before the next one begins, leaving only what it
            // stored.
            ApplicationController magic;
            QVERIFY(magic.isMagicallyOpened());
            QVERIFY(ApplicationController::magicallyOpened());
            QVERIFY(PreferenceStore::boolForKey(ReminderNotes::kStopKey));
            QVERIFY(LocalNotifications::pendingNotifications().empty());
            // The letter after M is the difference between the two launches: x with the magic key
            // held, o without it.
            QCOMPARE(ApplicationController::appBuildFlagsCodedDisplayString(),
                     QString("DoBoMxPoNxLtSoAo"));
        }
        ApplicationController::setMagicKeyDownForTesting(0);
        ApplicationController plain;
        QVERIFY(!plain.isMagicallyOpened());
        QCOMPARE(ApplicationController::appBuildFlagsCodedDisplayString(),
                 QString("DoBoMoPoNxLtSoAo"));
        // The key is up this time, yet nothing is scheduled, because the stop flag stored by the
        // magic launch still holds.
        QVERIFY(LocalNotifications::pendingNotifications().empty());
    }

    // Activating one reminder sets the stored stop flag, and the next launch reads it and
    // schedules none. The inner scope separates the two launches.
    void activatingAReminderStopsAllFutureReminders() {
        {
            ApplicationController controller;
            QCOMPARE(int(LocalNotifications::pendingNotifications().size()), 5);
            LocalNotifications::handleActivatedNotification("ReminderNote_02");
            QVERIFY(PreferenceStore::boolForKey(ReminderNotes::kStopKey));
        }
        ApplicationController next;
        QVERIFY(LocalNotifications::pendingNotifications().empty());
    }

    void menusInDesktopOrderAndThreeCommandsAreNeverOffered() {
        ApplicationController controller;
        controller.openMainWindow();
        QMenuBar& bar = *controller.mainWindow()->menuBar();
        const MainMenu& menu = *controller.mainWindow()->mainMenu();
        const QString name = controller.appNameString();
        QStringList titles;
        for (QAction* menuAction : bar.actions()) titles << menuAction->text();
        QCOMPARE(titles,
                 (QStringList{
                     LocalizedStrings::text("kMenuFile"), LocalizedStrings::text("kMenuEdit"),
                     LocalizedStrings::text("kMenuView"), LocalizedStrings::text("kMenuPattern"),
                     LocalizedStrings::text("kMenuHelp")}));
        // The ampersand marks the letter that opens the menu together with Alt.
        for (const QString& title : titles) QVERIFY2(title.contains('&'), qPrintable(title));
        QCOMPARE(menu.fileMenu()->actions().last(), menu.quitAction());
        QVERIFY(!menu.quitAction()->shortcut().isEmpty());
        QCOMPARE(menu.pasteAction()->shortcut(), QKeySequence(QKeySequence::Paste));
        QCOMPARE(menu.helpMenu()->actions().last(), menu.aboutAction());
        QCOMPARE(menu.userGuideAction()->shortcut(), QKeySequence(Qt::Key_F1));
        QVERIFY(menu.patternMenu()->actions().contains(menu.animateAction()));
        const QKeySequence prefsKey(Qt::CTRL | Qt::Key_Comma);
        bool prefsInEdit = false;
        for (QAction* item : menu.editMenu()->actions())
            prefsInEdit |= item->shortcut() == prefsKey;
        QVERIFY(prefsInEdit);
        QCOMPARE(menu.aboutAction()->text(), LocalizedStrings::text("kMenuAbout_FMT").arg(name));
        QVERIFY(menu.quitAction()->text().contains(name));
        QVERIFY(menu.userGuideAction()->text().contains(name));
        // Built as a menu would show them, with the application's name filled in; comparing the
        // raw format strings could not find a match.
        const QStringList goneTexts{LocalizedStrings::text("kMenuHide_FMT").arg(name),
                                    LocalizedStrings::text("kMenuExport"),
                                    LocalizedStrings::text("kMenuBatchin"),
                                    LocalizedStrings::text("kMenuReview_FMT").arg(name)};
        // Looks at the entries directly inside each top menu. A leftover %1 would mean that a
        // format text was shown without its name.
        for (QAction* menuAction : bar.actions())
            for (QAction* item : menuAction->menu()->actions()) {
                QVERIFY(!goneTexts.contains(item->text()));
                QVERIFY(!item->text().contains("%1"));
            }
    }

    // An empty label stands for a button that is not wanted, so the rows cover both buttons and
    // each one alone.
    void alertButtonsRunTheirCallbacks_data() {
        QTest::addColumn<QString>("ok");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("click");
        QTest::addColumn<int>("expected");  // 1 ok ran, 2 cancel ran
        QTest::newRow("ok of two") << "Go"
                                   << "Stop"
                                   << "Go" << 1;
        QTest::newRow("cancel of two") << "Go"
                                       << "Stop"
                                       << "Stop" << 2;
        QTest::newRow("ok alone") << "Go"
                                  << ""
                                  << "Go" << 1;
        // The only button is a cancel button: it cancels, although it is the first.
        QTest::newRow("cancel alone") << ""
                                      << "Stop"
                                      << "Stop" << 2;
    }
    void alertButtonsRunTheirCallbacks() {
        QFETCH(QString, ok);
        QFETCH(QString, cancel);
        QFETCH(QString, click);
        QFETCH(int, expected);
        // Stays 0 if neither callback runs. The callbacks hold a reference to it, so the test
        // waits for the box to go before it reads the value and returns.
        int ran = 0;
        QPointer<QMessageBox> box = AlertPrompt::postWarningAlert(
            nullptr, AlertPrompt::Kind::Question, "Title", "Text", ok, cancel, [&] { ran = 1; },
            [&] { ran = 2; });
        QVERIFY(box);
        QCOMPARE(box->buttons().size(), (ok.isEmpty() ? 0 : 1) + (cancel.isEmpty() ? 0 : 1));
        if (!ok.isEmpty()) QCOMPARE(box->buttons().first()->text(), ok);
        buttonWithText(box, click)->click();
        QTRY_VERIFY(!box);
        QCOMPARE(ran, expected);
    }

    void bugAlertIsCriticalWithOneButton() {
        QWidget window;
        window.show();
        QPointer<QMessageBox> box = ApplicationController::bugAlert("something awry", &window);
        QVERIFY(box);
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->text(), QString("Bug! Please Report This!"));
        QCOMPARE(box->informativeText(), QString("something awry"));
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->buttons().first()->text(), QString("Dang"));
        // Window modality blocks the parent window given to bugAlert and leaves unrelated windows
        // usable.
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        box->buttons().first()->click();
        QTRY_VERIFY(!box);
    }
};

QTEST_MAIN(TestApplicationController)
#include "tst_applicationcontroller.moc"
