// What the settings store reports reaches the user once, as an alert, at start and later.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include "app/app/mirevoapp.h"
#include "app/app/storenoticealerts.h"
#include "app/common/localizedstrings.h"
#include "platform/store/inipreferencebackend.h"

using namespace mirevo;

// Hands the settings store a broken ini file, later makes its folder unwritable, and counts the
// message boxes StoreNoticeAlerts puts up. Alerts are found by scanning the application's
// top-level widgets, so each stage closes its box before the next count.
class TestStoreNotices : public QObject {
    Q_OBJECT

    static QList<QMessageBox*> alerts() {
        QList<QMessageBox*> boxes;
        // A box that is closed but not yet deleted is still a top-level widget, hence the
        // visibility check.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) boxes << box;
        return boxes;
    }
    static void closeAlerts() {
        for (QMessageBox* box : alerts()) box->close();
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase() {
        mirevoInitAppResources();
        QVERIFY(LocalizedStrings::installTranslations() > 0);
    }

    void aDamagedStoreAndALaterFailedSaveAreToldOnceEach() {
        QTemporaryDir home;
        const QString folder = home.filePath("mirevo");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/mirevo.ini";
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The section header is never closed and the last line opens a quote that never ends.
            f.write("[General\nStartupTileStyle=1\n\"=\n");
        }
        IniPreferenceBackend store(path.toStdString());
        QVERIFY(store.damagedFileKeptAs().has_value());
        // The damage was found in the store's constructor, so the notice must be picked up
        // although it came before this object existed.
        StoreNoticeAlerts notices(&store, nullptr);
        QTRY_COMPARE(alerts().size(), 1);
        QVERIFY2(alerts().first()->informativeText().contains(
                     QString::fromStdString(*store.damagedFileKeptAs())),
                 qPrintable(alerts().first()->informativeText()));
        closeAlerts();

        // The folder turns into a file: every write fails from now on, and that is said once.
        QVERIFY(QDir(folder).removeRecursively());
        {
            QFile blocker(folder);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        store.setValue("A", PreferenceValue(int64_t{1}));
        store.setValue("B", PreferenceValue(int64_t{2}));
        QTRY_COMPARE(alerts().size(), 1);
        QVERIFY(!store.isSaving());
        QCOMPARE(store.value("B"), std::optional<PreferenceValue>(int64_t{2}));  // in memory
        closeAlerts();
        store.setValue("C", PreferenceValue(int64_t{3}));
        // Gives an unwanted third alert time to appear; an immediate count could pass too early.
        QTest::qWait(100);
        QCOMPARE(alerts().size(), 0);
        QCOMPARE(notices.shownCount(), 2);
    }
};

QTEST_MAIN(TestStoreNotices)
#include "tst_storenotices.moc"
