/*
 * Drives the preferences window as a user would and checks what the controls show, what ends up in
 * the stored preferences and which notices go out. The tests share one Preferences object: the
 * dialog fills its controls from it when shown and writes back on clicks, on Enter and on closing,
 * while a PreferencesNotifier reports changes of look. Between tests the store is reset and the
 * initial values are written again, so no test builds on another's choices. The configuration
 * folder is a temporary one and has to be in place before the first preference is touched.
 */
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include "app/common/localizedstrings.h"
#include "app/common/remindernotes.h"
#include "app/preferences/preferencesdialog.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"
#include "platform/services/localnotifications.h"
#include "platform/store/preferencesnotifier.h"

using namespace mirevo;

class TestPrefsWindow : public QObject {
    Q_OBJECT
    Preferences preferences_;
    // Becomes XDG_CONFIG_HOME, so settings resolved through that variable stay out of the user's
    // own folder. The directory is deleted together with this test object.
    QTemporaryDir config;

    // On the box itself: a wide window leaves a check box's middle beyond its text.
    static void clickBox(QCheckBox* box) {
        // The point is 8 pixels from the left edge and halfway down. In a box 400 pixels wide, a
        // click without a position would land at x = 200, which can lie beyond a short label and
        // toggle nothing.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }

private slots:
    void initTestCase() {
        QVERIFY(config.isValid());
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        LocalizedStrings::installTranslations();
    }
    // Runs before each test function and again before each row of a data-driven one. The reset
    // comes first, so that the initial values go into an emptied store.
    void init() {
        PreferenceStore::resetForTesting();
        preferences_.saveInitialValues();
    }

    void opening_shows_the_stored_choices() {
        preferences_.setStartupTileStyle(2);
        preferences_.setFileType(1);
        preferences_.setFileNamePrefix(std::string("tile-"));
        preferences_.setImagePixelSize(320);
        preferences_.setUseCropMarksOnFiles(true);
        preferences_.setUseCropMarksOnPrints(false);
        preferences_.setUseGrayScale(true);
        preferences_.setStickySettingSliders(true);
        preferences_.setDarkModeStyle(true);
        preferences_.setShowSettingsLabelText(true);

        // Created after the setters above, so their changes are not counted. The zero checked
        // further down then speaks for the dialog alone.
        PreferencesNotifier notifier(preferences_);
        QSignalSpy notices(&notifier, &PreferencesNotifier::appearanceChanged);
        PreferencesDialog prefs(preferences_);
        prefs.show();
        QCOMPARE(prefs.windowTitle(), qtTrId("PrefsWindowTitleText"));
        QCOMPARE(prefs.startupTileStyleBox()->currentData().toInt(), 2);
        QCOMPARE(prefs.fileTypeBox()->currentData().toInt(), 1);
        QCOMPARE(prefs.fileNamePrefixEdit()->text(), QStringLiteral("tile-"));
        QCOMPARE(prefs.imagePixelSizeEdit()->text(), QStringLiteral("320"));
        QCOMPARE(prefs.imagePixelRangeLabel()->text(), QStringLiteral("(100 to 600)"));
        QVERIFY(prefs.cropMarksOnFilesCheckBox()->isChecked());
        QVERIFY(!prefs.cropMarksOnPrintsCheckBox()->isChecked());
        QVERIFY(prefs.grayScaleCheckBox()->isChecked());
        QVERIFY(prefs.stickySettingSlidersCheckBox()->isChecked());
        // The desktop decides light and dark; setting labels are never offered.
        QVERIFY(prefs.darkModeStyleCheckBox()->isHidden());
        QVERIFY(prefs.settingsLabelTextCheckBox()->isHidden());
        // This preference is not set above, so 1 is what the freshly initialised preferences give.
        QCOMPARE(prefs.graphicsPrioritySlider()->value(), 1);
        // Filling the window neither announces nor rewrites anything.
        QCOMPARE(notices.count(), 0);
        QCOMPARE(preferences_.startupTileStyle(), 2);

        // A second showing reflects changes made elsewhere meanwhile.
        prefs.hide();
        preferences_.setFileType(0);
        preferences_.setUseGrayScale(false);
        prefs.show();
        QCOMPARE(prefs.fileTypeBox()->currentData().toInt(), 0);
        QVERIFY(!prefs.grayScaleCheckBox()->isChecked());
    }

    // Off stops the reminders and takes back the pending ones, and stays off at the next start;
    // on sends a fresh set.
    void reminder_switch_stops_and_clears_or_sends_again() {
        // Puts a full set of notes in place first; without it, the empty list after the click
        // would prove nothing.
        ReminderNotes::sendIntoTheFuture(QStringLiteral("Mirevo"), false);
        QCOMPARE(int(LocalNotifications::pendingNotifications().size()), ReminderNotes::kCount);
        PreferencesDialog prefs(preferences_);
        prefs.show();
        QCheckBox* box = prefs.reminderNotesCheckBox();
        QVERIFY(box->isChecked());
        QVERIFY(!box->text().isEmpty());

        clickBox(box);
        QVERIFY(!ReminderNotes::isOn());
        QVERIFY(LocalNotifications::pendingNotifications().empty());
        ReminderNotes::sendIntoTheFuture(QStringLiteral("Mirevo"), false);  // the next start
        QVERIFY(LocalNotifications::pendingNotifications().empty());
        prefs.hide();
        prefs.show();
        QVERIFY(!box->isChecked());

        clickBox(box);
        QVERIFY(ReminderNotes::isOn());
        const auto pending = LocalNotifications::pendingNotifications();
        QCOMPARE(int(pending.size()), ReminderNotes::kCount);
        for (const auto& note : pending) QCOMPARE(note.title, qtTrId("kAppName"));
        ReminderNotes::setOn(false, QString());
    }

    // A screen reader names every control, those sharing a row with others too.
    void every_control_is_named() {
        PreferencesDialog prefs(preferences_);
        prefs.show();
        for (int tab = 0; tab < prefs.tabWidget()->count(); ++tab) {
            prefs.tabWidget()->setCurrentIndex(tab);
            for (QWidget* w : prefs.tabWidget()->widget(tab)->findChildren<QWidget*>()) {
                // A focus policy of zero is Qt::NoFocus, which leaves out labels and plain
                // containers. The tab has to be the current one, because widgets on the other
                // pages are not visible and would be skipped.
                if (!w->isVisible() || !w->focusPolicy()) continue;
                QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
                QVERIFY(a);
                QVERIFY2(!a->text(QAccessible::Name).isEmpty(), w->metaObject()->className());
            }
        }
        QVERIFY(!prefs.imagePixelSizeEdit()->accessibleDescription().isEmpty());
    }

    // The accepted range is 100 to 600, ends included. A value outside it becomes 600 and not the
    // nearest end, so 99 gives 600. Leading blanks and a plus sign are passed over and reading
    // stops at the first other character: "  +250px" gives 250.
    void typed_size_is_stored_on_close_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("stored");
        QTest::newRow("99") << "99" << qint64(600);
        QTest::newRow("601") << "601" << qint64(600);
        QTest::newRow("100") << "100" << qint64(100);
        QTest::newRow("600") << "600" << qint64(600);
        QTest::newRow("blanks, sign and trailing text") << "  +250px" << qint64(250);
        QTest::newRow("no digits") << "big" << qint64(600);
        QTest::newRow("negative") << "-300" << qint64(600);
        QTest::newRow("overflowing digits") << "99999999999999999999999" << qint64(600);
    }
    void typed_size_is_stored_on_close() {
        QFETCH(QString, typed);
        QFETCH(qint64, stored);
        // 400 is none of the expected results, so a row passes only if closing really stored
        // something.
        preferences_.setImagePixelSize(400);
        PreferencesDialog prefs(preferences_);
        prefs.show();
        prefs.imagePixelSizeEdit()->clear();
        QTest::keyClicks(prefs.imagePixelSizeEdit(), typed);
        // Closed without pressing Enter: the typed value must not be lost.
        prefs.close();
        QCOMPARE(preferences_.imagePixelSize(), stored);
    }

    void prefix_is_stored_on_enter_and_on_close() {
        PreferencesDialog prefs(preferences_);
        prefs.show();
        QTest::keyClicks(prefs.fileNamePrefixEdit(), "wall");
        QTest::keyClick(prefs.fileNamePrefixEdit(), Qt::Key_Return);
        QCOMPARE(preferences_.fileNamePrefix(), std::string("wall"));
        prefs.fileNamePrefixEdit()->clear();
        prefs.close();
        QCOMPARE(preferences_.fileNamePrefix(), std::string());

        // Quitting while the window is open keeps what was typed.
        prefs.show();
        QTest::keyClicks(prefs.fileNamePrefixEdit(), "late");
        // Emits the signal without ending the application. The direct connection runs the
        // connected slots before the call returns, so the preference can be compared on the next
        // line.
        QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
        QCOMPARE(preferences_.fileNamePrefix(), std::string("late"));
    }

    // The window hears of look changes through the preferences themselves.
    void appearance_notice_follows_look_changes_only() {
        PreferencesNotifier notifier(preferences_);
        QSignalSpy notices(&notifier, &PreferencesNotifier::appearanceChanged);
        PreferencesDialog prefs(preferences_);
        prefs.show();
        prefs.tabWidget()->setCurrentIndex(1);

        clickBox(prefs.grayScaleCheckBox());
        QVERIFY(preferences_.useGrayScale());
        QCOMPARE(notices.count(), 1);

        prefs.tabWidget()->setCurrentIndex(0);
        prefs.fileTypeBox()->setFocus();
        // Down moves the combo box one entry on, from file type 0 to 1, and the new choice is
        // stored without closing the window.
        QTest::keyClick(prefs.fileTypeBox(), Qt::Key_Down);
        QCOMPARE(preferences_.fileType(), 1);
        clickBox(prefs.cropMarksOnFilesCheckBox());
        QVERIFY(preferences_.useCropMarksOnFiles());
        // Still 1: the grey scale click was counted, while file type and crop marks concern
        // written pictures and add nothing. The sticky sliders below bring it to 2.
        QCOMPARE(notices.count(), 1);

        prefs.tabWidget()->setCurrentIndex(1);
        clickBox(prefs.stickySettingSlidersCheckBox());
        QVERIFY(preferences_.stickySettingSliders());
        QCOMPARE(notices.count(), 2);
    }
};

QTEST_MAIN(TestPrefsWindow)
#include "tst_prefs.moc"
