// The alerts as the user meets them: over the main window, named after the application, with
// the icon of their kind, the question in bold and the description at a readable width.
#include <algorithm>
#include <memory>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/app/applicationcontroller.h"
#include "app/app/reviewprompt.h"
#include "app/common/alertprompt.h"
#include "app/common/localizedstrings.h"
#include "app/mainwindow/mainview.h"
#include "app/mainwindow/mainwindow.h"
#include "app/mainwindow/patterneditor.h"
#include "app/mainwindow/picturecommands.h"
#include "app/views/previewpane.h"
#include "app/views/previewwidget.h"
#include "apptestfixture.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"
#include "platform/output/imagefilewriter.h"

using namespace mirevo;

namespace {
// The alerts under test, one value for each way of raising a box. A row of
// eachAlertShowsItsKind_data() names a value and raise() turns it into an open box, so a new value
// needs a case there and a row with its icon, title and first button.
enum class Alert { Reset, WriteFailure, PictureWithoutCode, Bug, Review };

// The width the description's longest line takes unwrapped.
int naturalWidth(const QFontMetrics& fm, const QString& text) {
    // horizontalAdvance() measures text as a single line, so the text is split at its line breaks
    // and the widest piece wins: lines of 120 and 300 pixels give 300. Empty text gives 0.
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}
}  // namespace
// Lets QTest store an Alert in a data column and fetch it back. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Alert)

class TstAlerts : public QObject {
    Q_OBJECT
    AppTestFixture app_;
    // Handed to the ReviewPrompt that raise() builds. As a member it outlives that call, as the
    // prompt does.
    Preferences preferences_;

    MainWindow* window() const { return app_.window(); }
    MainView* mainView() const { return window()->mainView(); }

    // Gives back the box while it is still open, or null when none came up, which the caller must
    // check.
    QMessageBox* raise(Alert alert) {
        switch (alert) {
            case Alert::Reset:
                return mainView()->editor()->confirmReset();
            case Alert::WriteFailure:
                return mainView()->pictures()->reportWriteFailure(
                    app_.homePath("gone/a picture with a long name.png"));
            case Alert::PictureWithoutCode: {
                const QString plain = app_.homePath("plain.png");
                QImage(8, 8, QImage::Format_RGB32).save(plain);
                // wait() answers to a signal that arrives while it is waiting, so this case counts
                // on pictureOpened coming from the event loop after openPictureFile() has
                // returned.
                QSignalSpy opened(mainView()->pictures(), &PictureCommands::pictureOpened);
                mainView()->pictures()->openPictureFile(plain);
                if (!opened.wait(5000)) return nullptr;
                // The box is not handed back on this path, so it is looked for among the top-level
                // widgets. The first visible message box is taken, which is the right one as long
                // as no earlier alert is still open.
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                        return box;
                return nullptr;
            }
            case Alert::Bug:
                return ApplicationController::bugAlert(QStringLiteral("something awry"), window());
            case Alert::Review: {
                auto* prompt = new ReviewPrompt([this] { return window(); }, preferences_, this);
                return prompt->open();
            }
        }
        return nullptr;
    }

private slots:
    void initTestCase() {
        // The locale is fixed because some expected texts, such as "OK" and "Dang", are written
        // out in English.
        QVERIFY(app_.setUp(QLocale(QLocale::English)));
        qputenv("HOME", app_.homePath().toUtf8());
        Preferences().setStartupTileStyle(1);
        QVERIFY(app_.openWindow());
        // Lets the first rendering finish, within 20 seconds, before a test raises its alert.
        QTRY_VERIFY_WITH_TIMEOUT(!app_.preview()->previewWidget()->isRendering(), 20000);
    }
    void cleanupTestCase() { app_.tearDown(); }

    void eachAlertShowsItsKind_data() {
        QTest::addColumn<Alert>("alert");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("firstButton");
        QTest::newRow("reset") << Alert::Reset << QMessageBox::Warning
                               << LocalizedStrings::text("kAlertReset_Title")
                               << LocalizedStrings::text("kAlertReset_Btn_OK");
        QTest::newRow("write failure")
            << Alert::WriteFailure << QMessageBox::Critical
            << QString::fromLatin1(ImageFileWriter::kWriteFailureTitle) << QStringLiteral("OK");
        QTest::newRow("picture without a code")
            << Alert::PictureWithoutCode << QMessageBox::Critical
            << LocalizedStrings::text(PictureCommands::kOpenPictureFailedTitle)
            << QStringLiteral("OK");
        QTest::newRow("bug") << Alert::Bug << QMessageBox::Critical
                             << QStringLiteral("Bug! Please Report This!")
                             << QStringLiteral("Dang");
        QTest::newRow("review") << Alert::Review << QMessageBox::Question
                                << LocalizedStrings::text("kAppReviewPrompt_Title")
                                << LocalizedStrings::text("kAppReviewPrompt_Btn_Now");
    }
    void eachAlertShowsItsKind() {
        QFETCH(Alert, alert);
        QFETCH(QMessageBox::Icon, icon);
        QFETCH(QString, title);
        QFETCH(QString, firstButton);
        // A QPointer turns null when the box is deleted, which the last check of the test relies
        // on.
        QPointer<QMessageBox> box = raise(alert);
        QVERIFY(box);
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(box->icon(), icon);
        QCOMPARE(box->windowTitle(), QStringLiteral("Mirevo"));
        QCOMPARE(box->text(), title);
        QCOMPARE(box->buttons().first()->text(), firstButton);
        // A sheet over the main window that leaves the caller running.
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        QCOMPARE(box->parentWidget(), window());

        // Qt gives the labels inside a message box these object names. Should a name not be found,
        // the && stops before the null pointer is used and the check fails.
        auto* main = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(main && main->font().bold());
        QCOMPARE(main->textFormat(), Qt::PlainText);
        auto* desc = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
        QVERIFY(desc && !desc->text().isEmpty());
        // Sized to its text: a description line holds at least 40 average characters when it
        // has that many, however short the question above it.
        const QFontMetrics fm(desc->font());
        QVERIFY2(
            desc->width() >= std::min(naturalWidth(fm, desc->text()), 40 * fm.averageCharWidth()),
            qPrintable(QStringLiteral("%1 px").arg(desc->width())));
        // The label's geometry is relative to the box, so it is compared with rect(), which starts
        // at 0,0, to show that the description is not cut off at an edge.
        QVERIFY(box->rect().contains(desc->geometry()));

        // Pictures are saved just when the variable names a folder. The row's name goes into the
        // file name, as in "alert-bug.png", so the rows don't overwrite one another.
        const QString shots = qEnvironmentVariable("MIREVO_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            box->grab().save(shots + "/alert-" + QTest::currentDataTag() + QStringLiteral(".png"));
        // Closing must also delete the box: one left open could be mistaken by raise() for the
        // alert of a later row.
        box->reject();
        QTRY_VERIFY(!box);
    }

    // Markup in a text, a file name say, is shown as written.
    void textsAreNeverMarkup() {
        QPointer<QMessageBox> box = AlertPrompt::postWarningAlert(
            window(), AlertPrompt::Kind::Failure, QStringLiteral("<b>bold</b>"),
            QStringLiteral("<i>x</i>.png"), QStringLiteral("OK"), QString(), {}, {});
        QTRY_VERIFY(box && box->isVisible());
        // Under Qt's automatic text format these strings would be taken for rich text and lose
        // their tags, so both labels must be set to plain text.
        for (const char* name : {"qt_msgbox_label", "qt_msgbox_informativelabel"})
            QCOMPARE(box->findChild<QLabel*>(QLatin1String(name))->textFormat(), Qt::PlainText);
        box->reject();
        QTRY_VERIFY(!box);
    }
};

QTEST_MAIN(TstAlerts)
#include "tst_alerts.moc"
