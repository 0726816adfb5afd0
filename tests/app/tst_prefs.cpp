#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include "app/app/localizedstrings.h"
#include "app/preferences/preferencesdialog.h"
#include "core/prefs/preferences.h"
#include "app/preferences/appearancenotifier.h"
#include "core/prefs/preferencestore.h"

using namespace mirevo;

class TestPrefsWindow : public QObject {
    Q_OBJECT
    QTemporaryDir config;
    Preferences preferences;

private slots:
    void initTestCase() {
        QVERIFY(config.isValid());
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        LocalizedStrings::installTranslations();
    }
    void init() {
        PreferenceStore::resetForTesting();
        preferences.saveInitialValues();
    }

    void opening_shows_the_stored_choices() {
        preferences.setStartupTileStyle(2);
        preferences.setFileType(1);
        preferences.setFileNamePrefix(std::string("tile-"));
        preferences.setImagePixelSize(320);
        preferences.setUseCropMarksOnFiles(true);
        preferences.setUseCropMarksOnPrints(false);
        preferences.setUseGrayScale(true);
        preferences.setStickySettingSliders(true);
        preferences.setDarkModeStyle(true);
        preferences.setShowSettingsLabelText(true);

        QSignalSpy notices(AppearanceNotifier::instance(),
                           &AppearanceNotifier::prefsAppearanceChanged);
        PreferencesDialog prefs;
        prefs.show();
        QCOMPARE(prefs.windowTitle(), qtTrId("PrefsWindowTitleText"));
        QCOMPARE(prefs.uiStartupTileStyle->currentData().toInt(), 2);
        QCOMPARE(prefs.uiFileType->currentData().toInt(), 1);
        QCOMPARE(prefs.uiFileNamePrefix->text(), QStringLiteral("tile-"));
        QCOMPARE(prefs.uiImagePixelSize->text(), QStringLiteral("320"));
        QCOMPARE(prefs.imagePixelRangeText->text(), QStringLiteral("(100 to 600)"));
        QVERIFY(prefs.uiUseCropMarksOnFiles->isChecked());
        QVERIFY(!prefs.uiUseCropMarksOnPrints->isChecked());
        QVERIFY(prefs.uiUseGrayScale->isChecked());
        QVERIFY(prefs.uiStickySettingSliders->isChecked());
        // The desktop decides light and dark; setting labels are never offered.
        QVERIFY(prefs.uiDarkModeStyle->isHidden());
        QVERIFY(prefs.useSettingsTextLabels->isHidden());
        QCOMPARE(prefs.graphicsPrioritySlider->value(), 1);
        // Filling the window neither announces nor rewrites anything.
        QCOMPARE(notices.count(), 0);
        QCOMPARE(preferences.startupTileStyle(), 2);

        // A second showing reflects changes made elsewhere meanwhile.
        prefs.hide();
        preferences.setFileType(0);
        preferences.setUseGrayScale(false);
        prefs.show();
        QCOMPARE(prefs.uiFileType->currentData().toInt(), 0);
        QVERIFY(!prefs.uiUseGrayScale->isChecked());
    }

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
        preferences.setImagePixelSize(400);
        PreferencesDialog prefs;
        prefs.show();
        prefs.uiImagePixelSize->clear();
        QTest::keyClicks(prefs.uiImagePixelSize, typed);
        // Closed without pressing Enter: the typed value must not be lost.
        prefs.close();
        QCOMPARE(preferences.imagePixelSize(), stored);
    }

    void prefix_is_stored_on_enter_and_on_close() {
        PreferencesDialog prefs;
        prefs.show();
        QTest::keyClicks(prefs.uiFileNamePrefix, "wall");
        QTest::keyClick(prefs.uiFileNamePrefix, Qt::Key_Return);
        QCOMPARE(preferences.fileNamePrefix(), std::string("wall"));
        prefs.uiFileNamePrefix->clear();
        prefs.close();
        QCOMPARE(preferences.fileNamePrefix(), std::string());

        // Quitting while the window is open keeps what was typed.
        prefs.show();
        QTest::keyClicks(prefs.uiFileNamePrefix, "late");
        QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
        QCOMPARE(preferences.fileNamePrefix(), std::string("late"));
    }

    void appearance_notice_follows_look_changes_only() {
        QSignalSpy notices(AppearanceNotifier::instance(),
                           &AppearanceNotifier::prefsAppearanceChanged);
        PreferencesDialog prefs;
        prefs.show();
        prefs.prefsTabView->setCurrentIndex(1);

        QTest::mouseClick(prefs.uiUseGrayScale, Qt::LeftButton);
        QVERIFY(preferences.useGrayScale());
        QCOMPARE(notices.count(), 1);

        prefs.prefsTabView->setCurrentIndex(0);
        prefs.uiFileType->setFocus();
        QTest::keyClick(prefs.uiFileType, Qt::Key_Down);
        QCOMPARE(preferences.fileType(), 1);
        QTest::mouseClick(prefs.uiUseCropMarksOnFiles, Qt::LeftButton);
        QVERIFY(preferences.useCropMarksOnFiles());
        QCOMPARE(notices.count(), 1);

        prefs.prefsTabView->setCurrentIndex(1);
        QTest::mouseClick(prefs.uiStickySettingSliders, Qt::LeftButton);
        QVERIFY(preferences.stickySettingSliders());
        QCOMPARE(notices.count(), 2);
        QCOMPARE(AppearanceNotifier::noticeName(),
                 QStringLiteral("org.mirevo.Mirevo.Prefs_AppearanceChanged"));
    }
};

QTEST_MAIN(TestPrefsWindow)
#include "tst_prefs.moc"
