// File > Export Animation…: the dialog's values, the file name, and the export on its worker:
// written, failed, cancelled and abandoned with the window.
#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include "app/animationexport/animationexportcommand.h"
#include "app/animationexport/animationexportdialog.h"
#include "app/animationexport/animationexportjob.h"
#include "app/app/applicationcontroller.h"
#include "app/app/mirevoapp.h"
#include "app/common/localizedstrings.h"
#include "app/mainwindow/mainmenu.h"
#include "app/mainwindow/mainview.h"
#include "app/mainwindow/mainwindow.h"
#include "app/mainwindow/patterneditor.h"
#include "app/views/previewpane.h"
#include "app/views/previewwidget.h"
#include "apptestfixture.h"
#include "core/document/patterndocument.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"

using namespace mirevo;

namespace {
// Reads the whole file. One that can't be opened gives the same empty array as an empty file, so a
// comparison with non-empty text also fails when the file is gone.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

// The fixture is set up once, while init() and cleanup() give each test its own window and output
// folder. Most exports go through exportThroughTheDialog(), which returns with the export under
// way; the test then waits for exportEnded and looks at the file, the alerts and the status bar.
class TestAnimationExport : public QObject {
    Q_OBJECT
    AppTestFixture app_;
    std::unique_ptr<QTemporaryDir> out_;  // where a test's files go
    QString chosenPath_;                  // what the stand-in save dialog answers

    // Asked of the fixture on each use, since the window is replaced between tests and a stored
    // pointer would dangle.
    MainWindow* window() const { return app_.window(); }
    AnimationExportCommand* command() const { return app_.view()->animationExport(); }

    // Through the menu item, the dialog (set as `setUp` says) and the save panel's stand-in.
    template <class SetUp>
    void exportThroughTheDialog(const QString& path, SetUp setUp) {
        // Set before Ok is clicked, because the chooser installed by init() reads it at that
        // moment. An empty path stands for a cancelled save panel.
        chosenPath_ = path;
        window()->mainMenu()->exportAnimationAction()->trigger();
        AnimationExportDialog* dialog = command()->optionsDialog();
        // A failed check here leaves this helper alone; the calling test carries on with its next
        // line.
        QVERIFY(dialog != nullptr);
        QVERIFY(dialog->isVisible());
        setUp(*dialog);
        // The click runs through the save panel to the start of the export before it returns, so
        // callers can test isExporting() straight away.
        dialog->buttons()->button(QDialogButtonBox::Ok)->click();
    }
    // Finds message boxes at any depth below the window, hidden ones included until they are
    // deleted.
    QList<QMessageBox*> alerts() const { return window()->findChildren<QMessageBox*>(); }

private slots:
    void initTestCase() {
        QVERIFY(app_.setUp());
        Preferences().saveInitialValues();
    }
    void init() {
        out_ = std::make_unique<QTemporaryDir>();
        QVERIFY(out_->isValid());
        QVERIFY(app_.openWindow());
        // Answers in place of a real file dialog, which would wait for a user. It is installed
        // again for each test because the command is reached through the new window.
        command()->setSaveDialogChooser(
            [this](const QString&, const QString&, const QString&) { return chosenPath_; });
    }
    void cleanup() {
        // The window goes first: closing it waits for a running export, so no worker is still
        // writing when the folder is removed.
        app_.closeWindow();
        out_.reset();
    }
    void cleanupTestCase() { app_.tearDown(); }

    void offeredFormatsAreWritableAndEachOnce() {
        const QList<AnimationFormat> formats = AnimationExportDialog::offeredFormats();
        QVERIFY(formats.contains(AnimationFormat::APNG));
        for (AnimationFormat format : formats) {
            QVERIFY(AnimationExporter::canWrite(format));
            // A count of 1 for each entry rules out duplicates. The labels must also be free of
            // the bracketed patterns that a file dialog's name filter carries.
            QCOMPARE(formats.count(format), 1);
            QVERIFY(!AnimationExportDialog::formatLabel(format).contains(u'('));
        }
        AnimationExportDialog dialog;
        QCOMPARE(dialog.formatBox()->count(), formats.size());
    }

    // What is typed into the dialog is what the export gets; what it does not show passes.
    void theDialogsValuesReachTheOptions_data() {
        // The expected duration is frames divided by the 20 frames per second typed in the test. A
        // loop of 40 with no frames typed gives 40 / 20 = 2.0 s, and 10 frames of a 60-step loop
        // give 0.5 s. 30 typed frames are cut to the loop's 20, so 1.0 s. A loop of 2 is raised to
        // the minimum and the frames follow to 4, so 0.2 s.
        QTest::addColumn<int>("framesTyped");  // before the loop length; 0 types none
        QTest::addColumn<int>("loop");
        QTest::addColumn<int>("frames");
        QTest::addColumn<QString>("duration");
        QTest::newRow("the frames follow the whole loop") << 0 << 40 << 40 << "2.0 s";
        QTest::newRow("part of the loop stays a part") << 10 << 60 << 10 << "0.5 s";
        QTest::newRow("no more frames than steps") << 30 << 20 << 20 << "1.0 s";
        QTest::newRow("the step rule's shortest loop") << 0 << 2 << 4 << "0.2 s";
    }
    void theDialogsValuesReachTheOptions() {
        QFETCH(int, framesTyped);
        QFETCH(int, loop);
        QFETCH(int, frames);
        QFETCH(QString, duration);
        AnimationExportDialog dialog;
        AnimationExportOptions given;
        // These three are not typed into any box below, so they must come back from options() just
        // as setOptions() received them.
        given.quality = 55;
        given.threads = 3;
        given.grayscale = true;
        dialog.setOptions(given);
        dialog.show();
        // Key events and focus changes work dependably just in an active window, so typing waits
        // for it.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(dialog.durationText()->text(), QStringLiteral("4.0 s"));
        // Selecting the old text makes the keys replace it. Tab then moves the focus on and ends
        // the edit, at which point the spin box settles a number outside its range, such as a loop
        // of 2.
        auto type = [](QAbstractSpinBox* box, const QString& text) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Tab);
        };
        type(dialog.widthBox(), QStringLiteral("64"));
        type(dialog.heightBox(), QStringLiteral("48"));
        // The frames go in before the loop, so the loop's change acts on them: a typed 30 is above
        // the new loop of 20 and is lowered, while a typed 10 stays below 60 and is kept. With
        // nothing typed the frames keep following the loop.
        if (framesTyped > 0) type(dialog.framesBox(), QString::number(framesTyped));
        type(dialog.loopStepsBox(), QString::number(loop));
        type(dialog.frameRateBox(), QStringLiteral("20"));
        QCOMPARE(dialog.durationText()->text(), duration);

        const AnimationExportOptions options = dialog.options();
        QCOMPARE(options.width, 64);
        QCOMPARE(options.height, 48);
        // The row with a loop of 2 expects the dialog's minimum here; the other rows expect the
        // loop as typed.
        QCOMPARE(options.loopSteps, std::max(loop, AnimationExportDialog::kMinLoopSteps));
        QCOMPARE(options.frames, frames);
        QCOMPARE(options.framesPerSecond, 20.0);
        QCOMPARE(options.format, AnimationFormat::APNG);
        QCOMPARE(options.quality, 55);
        QCOMPARE(options.threads, 3);
        QVERIFY(options.grayscale);
    }

    // The first dialog starts at the export size and the whole loop; a second one where the
    // first was left.
    void theDialogStartsAtTheExportSizeThenAtTheLastChoice() {
        Preferences preferences;
        // An odd size is unlikely to be a default, so finding 321 in both width and height shows
        // that it came from the preference.
        preferences.setImagePixelSize(321);
        AnimationExportOptions first = command()->initialOptions();
        QCOMPARE(first.width, 321);
        QCOMPARE(first.height, 321);
        QCOMPARE(first.frames, 80);
        QCOMPARE(first.loopSteps, 80);
        preferences.setImagePixelSize(600);

        // The empty path cancels the save panel after Ok. No export starts, yet the dialog's
        // values must already be remembered for the next time.
        exportThroughTheDialog(QString(), [](AnimationExportDialog& dialog) {
            dialog.framesBox()->setValue(12);
            dialog.frameRateBox()->setValue(12.5);
        });
        QVERIFY(!command()->isExporting());  // the save panel was cancelled
        const AnimationExportOptions again = command()->initialOptions();
        QCOMPARE(again.frames, 12);
        QCOMPARE(again.framesPerSecond, 12.5);
    }

    void theFileNameDecidesTheFormatItCanName_data() {
        // These paths are just text to exportPath(); nothing is written to them. An extension the
        // format owns is kept in the case it was typed, a lone trailing dot is completed rather
        // than doubled, and a foreign extension stays with ".png" added behind it.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "/tmp/loop"
                                      << "/tmp/loop.png";
        QTest::newRow("a trailing dot") << "/tmp/loop."
                                        << "/tmp/loop.png";
        QTest::newRow("an extension of no format") << "/tmp/loop.txt"
                                                   << "/tmp/loop.txt.png";
        QTest::newRow("the format's own, any case") << "/tmp/Loop.PNG"
                                                    << "/tmp/Loop.PNG";
    }
    void theFileNameDecidesTheFormatItCanName() {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        // exportPath() can change the format in the options it is given, so the format is checked
        // after the call as well as the path.
        AnimationExportOptions options;
        QCOMPARE(AnimationExportCommand::exportPath(chosen, options), written);
        QCOMPARE(options.format, AnimationFormat::APNG);
        // A name of another format this build writes switches to it.
        for (AnimationFormat other : AnimationExportDialog::offeredFormats()) {
            AnimationExportOptions switched;
            // Cuts the first extension out of the format's name filter. From "Label (*.abc *.abd)"
            // the steps leave "*.abc *.abd)", then "*.abc", then ".abc". With a single pattern the
            // closing bracket is still attached, and the last remove() takes it off.
            const QString name = AnimationExporter::nameFilter(other)
                                     .section(u'(', 1)
                                     .section(u' ', 0, 0)
                                     .remove(u'*')
                                     .remove(u')');
            QCOMPARE(AnimationExportCommand::exportPath("/tmp/x" + name, switched),
                     "/tmp/x" + name);
            QCOMPARE(switched.format, other);
        }
    }

    // The export runs on its worker while the window animates on; the window then says
    // where the file went.
    void anExportWritesTheFileAndSaysWhere() {
        MainView* view = window()->mainView();
        // The animation has to be running before the export starts, so that the checks at the end
        // can tell whether it went on alongside.
        view->animationSwitch()->setChecked(true);
        QVERIFY(view->editor()->isAnimating());
        const int64_t stepBefore = PatternSettings::animationStep();
        // Given without an extension, so the file is expected at this path with ".png" added.
        const QString path = out_->filePath("loop");
        QSignalSpy ended(command(), &AnimationExportCommand::exportEnded);
        exportThroughTheDialog(path, [](AnimationExportDialog& dialog) {
            dialog.widthBox()->setValue(48);
            dialog.heightBox()->setValue(32);
            dialog.loopStepsBox()->setValue(12);
        });
        QVERIFY(command()->isExporting());
        QVERIFY(command()->progressDialog() != nullptr);
        // The frames box was left alone and follows the loop, so a loop of 12 makes 12 frames, and
        // the progress dialog counts up to that.
        QCOMPARE(command()->progressDialog()->maximum(), 12);
        // The signal comes through the event loop once the worker is done. Its first argument is
        // true for a written file and false for a failed or cancelled export.
        QVERIFY(ended.wait(30000));
        QCOMPARE(ended.first().first().toBool(), true);
        QVERIFY(QFileInfo(path + ".png").isFile());
        QVERIFY(!command()->isExporting());
        // The progress dialog may outlast the signal by a turn of the event loop, hence the
        // retrying check.
        QTRY_VERIFY(command()->progressDialog() == nullptr);
        QVERIFY(window()->statusBar()->currentMessage().contains(path + ".png"));
        QVERIFY(alerts().isEmpty());
        QVERIFY(view->editor()->isAnimating());
        QTRY_VERIFY(PatternSettings::animationStep() != stepBefore);
        view->animationSwitch()->setChecked(false);
    }

    void aFailedExportAlertsAndWritesNothing() {
        // Nothing creates this folder, so the file can't be opened for writing. The tiny picture
        // and the four steps let the failure show quickly.
        const QString path = out_->filePath("no such folder/loop.png");
        QSignalSpy ended(command(), &AnimationExportCommand::exportEnded);
        exportThroughTheDialog(path, [](AnimationExportDialog& dialog) {
            dialog.widthBox()->setValue(16);
            dialog.heightBox()->setValue(16);
            dialog.loopStepsBox()->setValue(4);
        });
        QVERIFY(ended.wait(30000));
        QCOMPARE(ended.first().first().toBool(), false);
        QVERIFY(!QFileInfo::exists(path));
        // exportEnded says false for a cancelled export too. The single alert is what marks a
        // failure, and the cancelling test expects none.
        QTRY_COMPARE(alerts().size(), 1);
        QCOMPARE(alerts().first()->icon(), QMessageBox::Critical);
        QVERIFY(alerts().first()->informativeText().contains(QStringLiteral("loop.png")));
        QVERIFY(window()->statusBar()->currentMessage().isEmpty());
        alerts().first()->close();
    }

    // Cancel from the progress dialog: the worker stops and is joined, the file that was
    // there stays as it was, and nothing is said.
    void cancellingLeavesTheOldFileAndJoinsTheWorker() {
        const QString path = out_->filePath("kept.png");
        {
            // The inner block closes the file, and so flushes its text to disk, before the export
            // starts.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old picture");
        }
        QSignalSpy ended(command(), &AnimationExportCommand::exportEnded);
        exportThroughTheDialog(path, [](AnimationExportDialog& dialog) {
            // Large frames and the longest loop keep the worker busy long enough for Cancel to
            // reach it midway.
            dialog.widthBox()->setValue(400);
            dialog.heightBox()->setValue(400);
            dialog.loopStepsBox()->setValue(AnimationExportDialog::kMaxLoopSteps);
        });
        // Fetched while the export runs. The QPointer turns null once the dialog is deleted, which
        // is checked after the end.
        QPointer<QProgressDialog> progress = command()->progressDialog();
        QVERIFY(progress != nullptr);
        // A value above 0 means the worker has already reported progress, so the cancel meets it
        // at work and not before its start.
        QTRY_VERIFY_WITH_TIMEOUT(progress->value() > 0, 30000);
        QPushButton* cancel = progress->findChild<QPushButton*>();
        QVERIFY(cancel != nullptr);
        // Taken before the click, because afterwards the command may no longer have a job to hand
        // out.
        QPointer<AnimationExportJob> job = command()->job();
        cancel->click();
        QVERIFY(ended.wait(30000));
        QCOMPARE(ended.first().first().toBool(), false);
        QVERIFY(!command()->isExporting());
        QTRY_VERIFY(job == nullptr && progress == nullptr);
        QCOMPARE(contents(path), QByteArray("old picture"));
        // The pattern also catches a leftover beside the target, such as "kept.png.part", so the
        // list must hold the old file alone.
        QCOMPARE(QDir(out_->path()).entryList({"kept*"}, QDir::Files), QStringList{"kept.png"});
        QVERIFY(alerts().isEmpty());
        QVERIFY(window()->statusBar()->currentMessage().isEmpty());
    }

    // A job cancelled before its worker reports anything still ends, once.
    void aJobCancelledAtOnceEndsOnce() {
        // Used without a window or command, so the count of finished signals is the job's own.
        AnimationExportJob job;
        QSignalSpy finished(&job, &AnimationExportJob::finished);
        AnimationExportOptions options;
        options.width = options.height = 64;
        const QString path = out_->filePath("never.png");
        job.start(app_.settings(), options, path);
        // No event loop runs between start() and cancel(), so no report queued by the worker can
        // have been delivered yet.
        job.cancel();
        QVERIFY(finished.wait(30000));
        // Gives a second finished signal time to arrive; without the pause the count of 1 would
        // prove little.
        QTest::qWait(50);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toBool(), false);
        // The signal's false could also mean a failed export; wasCancelled() tells the two apart.
        QVERIFY(job.wasCancelled());
        QVERIFY(!job.isRunning());
        QVERIFY(!QFileInfo::exists(path));
    }

    // Closing the window mid-export cancels it and waits for the worker.
    void closingTheWindowMidExportIsClean() {
        const QString path = out_->filePath("abandoned.png");
        exportThroughTheDialog(path, [](AnimationExportDialog& dialog) {
            dialog.widthBox()->setValue(400);
            dialog.heightBox()->setValue(400);
            dialog.loopStepsBox()->setValue(AnimationExportDialog::kMaxLoopSteps);
        });
        QVERIFY(command()->isExporting());
        // Waits for the first progress so that the window closes on a worker in the middle of its
        // frames.
        QTRY_VERIFY_WITH_TIMEOUT(command()->progressDialog()->value() > 0, 30000);
        // Nothing may go through window() or command() after this, so what follows looks at the
        // folder alone. cleanup() calls closeWindow() again, which therefore has to accept that
        // the window is already gone.
        app_.closeWindow();
        // Lets events still in the queue run with the window gone, so a late report from the
        // export would show up here.
        QTest::qWait(50);
        QVERIFY(!QFileInfo::exists(path));
        // Listed without a name pattern, so a partly written file under another name would be
        // found as well.
        QCOMPARE(QDir(out_->path()).entryList(QDir::Files), QStringList());
    }
};

QTEST_MAIN(TestAnimationExport)
#include "tst_animationexport.moc"
