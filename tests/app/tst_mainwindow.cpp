// The main window driven offscreen: the re-render chain, popovers, fades, reset, overlays,
// start-up style and the saved pattern.
#include <memory>

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "app/app/applicationcontroller.h"
#include "app/app/mirevoapp.h"
#include "app/common/localizedstrings.h"
#include "app/mainwindow/mainview.h"
#include "app/mainwindow/mainwindow.h"
#include "app/mainwindow/patterneditor.h"
#include "app/palette/palettecell.h"
#include "app/palette/palettewidget.h"
#include "app/popovers/patterninfopopover.h"
#include "app/popovers/settingpopover.h"
#include "app/views/fader.h"
#include "app/views/graphpaperoverlay.h"
#include "app/views/previewpane.h"
#include "app/views/previewwidget.h"
#include "apptestfixture.h"
#include "core/codes/patterncodes.h"
#include "core/document/patterndocument.h"
#include "core/model/patternsettings.h"
#include "core/model/random.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"
#include "platform/services/handoffactivities.h"

using namespace mirevo;

// Each test starts with a freshly opened window from init() and must leave one behind for
// cleanup(). Most follow one pattern: note the counts of renders or fade-ins, act, wait until the
// window has settled, then compare.
class TestMainWindow : public QObject {
    Q_OBJECT
    AppTestFixture app_;

    // These accessors ask the fixture on every call, because tests close and reopen the window and
    // a kept pointer would outlive it.
    MainWindow* window() const { return app_.window(); }
    MainView* mainView() const { return app_.view(); }
    PatternSettings& settings() const { return app_.settings(); }
    // The opacity of the preview's container: 1.0 is fully shown, anything less means a fade is
    // under way.
    double alpha() const { return Fader::alphaValue(app_.preview()->container()); }

    void openWindow() {
        QVERIFY(app_.openWindow());
        waitUntilSettled();
    }
    // A failed check in this helper returns from the helper only; the calling test runs on,
    // already marked as failed.
    void waitUntilSettled() {
        QVERIFY(app_.waitUntilSettled());
        QCOMPARE(alpha(), 1.0);
    }
    // Goes through the palette's cell, as a user would. The result is null if there is no cell for
    // the setting or the popover that opened is of another type, so callers check it.
    SettingPopover* openSettingPopover(SettingIndex index) {
        PaletteCell* cell = app_.part<PaletteWidget>()->itemAtIndex(indexOf(index));
        if (cell == nullptr) return nullptr;
        cell->showSettingPopover();
        return qobject_cast<SettingPopover*>(mainView()->editor()->currentSettingsPopover());
    }
    void saveScreenshot(QWidget* w, const QString& name) {
        // Pictures are written only when this variable names a directory; otherwise the call does
        // nothing.
        const QString dir = qEnvironmentVariable("MIREVO_SCREENSHOT_DIR");
        if (!dir.isEmpty()) w->grab().save(dir + QLatin1Char('/') + name);
    }

private slots:
    void initTestCase() { QVERIFY(app_.setUp()); }
    void init() {
        // Both are set before the window opens. Style 1 restores the stored pattern instead of a
        // random one, and the empty geometry keeps one test's window size from reaching the next.
        Preferences().setStartupTileStyle(1);
        Preferences().setMainWindowGeometry("");
        openWindow();
    }
    void cleanup() { app_.closeWindow(); }
    void cleanupTestCase() { app_.tearDown(); }

    void popoverValueChangeRendersWithoutFadeAndKeepsPatternInfo() {
        SettingPopover* slider = openSettingPopover(SettingIndex::Zoom);
        QVERIFY(slider != nullptr);
        mainView()->editor()->showPatternInfo();
        // A QPointer turns null when the popover is deleted, so the later checks can tell "closed"
        // from "still there" without touching a dead object.
        QPointer<Popover> info = mainView()->editor()->patternInfoPopover();
        QVERIFY(info && info->isVisible());
        saveScreenshot(window(), "mainwindow-patterninfo.png");
        saveScreenshot(info, "patterninfo-popover.png");

        // Counts are compared with these starting values, since opening the window has already
        // rendered and faded.
        const uint64_t rendersBefore = app_.preview()->previewWidget()->completedRenderCount();
        const int fadesBefore = app_.fadeIns();
        const uint8_t zoomBefore = settings().byteValue(SettingIndex::Zoom);
        slider->bumpSettingValueUp();
        QVERIFY(settings().byteValue(SettingIndex::Zoom) != zoomBefore);
        // Checked before the event loop runs again, then once more after the render: the preview
        // must be fully visible at both points.
        QCOMPARE(alpha(), 1.0);
        // Waits for a finished render first and for idleness second. Asking only whether it is
        // idle could succeed before the new render has begun.
        QTRY_VERIFY(app_.preview()->previewWidget()->completedRenderCount() > rendersBefore);
        QTRY_VERIFY(!app_.preview()->previewWidget()->isRendering());
        QCOMPARE(alpha(), 1.0);
        QCOMPARE(app_.fadeIns(), fadesBefore);
        QVERIFY(info && info->isVisible());
        // The same object as before, so the popover was not closed and opened anew in between.
        QCOMPARE(mainView()->editor()->patternInfoPopover(), info.data());
        QVERIFY(slider->isVisible());
    }

    // The information popover shows the magic code of the pattern as it is when it opens, in a
    // fixed-pitch, selectable label, and its button puts exactly that code on the clipboard.
    void patternInfoShowsTheCodeToCopy() {
        // Changed without a re-render, so the popover must read its code from the settings
        // themselves and not from the last picture.
        settings().setting(SettingIndex::Zoom)->setByteValue(9);
        mainView()->editor()->showPatternInfo();
        QPointer<PatternInfoPopover> info =
            qobject_cast<PatternInfoPopover*>(mainView()->editor()->patternInfoPopover());
        QVERIFY(info && info->isVisible());
        const QString code = app_.workspace().magicCode();
        QCOMPARE(info->magicCodeText()->text(), code);
        QVERIFY(QFontInfo(info->magicCodeText()->font()).fixedPitch());
        QVERIFY(info->magicCodeText()->textInteractionFlags() & Qt::TextSelectableByMouse);
        QVERIFY(info->magicCodeText()->isVisible() && info->copyCodeButton()->isVisible());
        QVERIFY(info->rect().contains(info->copyCodeButton()->geometry()));

        // Other text goes on the clipboard first, so a code left there earlier cannot make the
        // comparison pass.
        QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
        QTest::mouseClick(info->copyCodeButton(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), code);
        QVERIFY(info && info->isVisible());  // copying is no reason to close
        info->closePopover();
    }

    void randomizeAndResetCloseBothPopoversAndFade_data() {
        QTest::addColumn<bool>("reset");
        QTest::newRow("randomize") << false;
        QTest::newRow("reset") << true;
    }
    void randomizeAndResetCloseBothPopoversAndFade() {
        QFETCH(bool, reset);
        // The code must differ at the end, so in the reset case the pattern must not already be
        // the default one.
        settings().setting(SettingIndex::Zoom)->setByteValue(7);
        QPointer<SettingPopover> slider = openSettingPopover(SettingIndex::Swirl);
        QVERIFY(slider);
        saveScreenshot(slider, "slider-popover.png");
        mainView()->editor()->showPatternInfo();
        QPointer<Popover> info = mainView()->editor()->patternInfoPopover();
        QVERIFY(info);
        const QString codeBefore = app_.workspace().magicCode();
        const int fadesBefore = app_.fadeIns();

        if (reset)
            mainView()->editor()->reset();
        else
            mainView()->editor()->randomize();

        // Either deleted or merely hidden counts as closed; the null test comes first so that a
        // deleted popover is not dereferenced.
        QVERIFY(!info || !info->isVisible());
        QVERIFY(!slider || !slider->isVisible());
        // The editor must have let go of both popovers as well, not just hidden them.
        QVERIFY(mainView()->editor()->patternInfoPopover() == nullptr);
        QVERIFY(mainView()->editor()->currentSettingsPopover() == nullptr);
        // The fade-out is seen first, then exactly one more fade-in. Waiting only for full opacity
        // could succeed before anything had started.
        QTRY_VERIFY(alpha() < 1.0);  // fading out
        QTRY_COMPARE_WITH_TIMEOUT(app_.fadeIns(), fadesBefore + 1, 20000);
        QCOMPARE(alpha(), 1.0);
        QVERIFY(app_.workspace().magicCode() != codeBefore);
        if (reset) {
            // A reset pattern must encode to the same code as a document just created.
            PatternDocument fresh;
            QCOMPARE(app_.workspace().magicCode().toStdString(),
                     PatternCodes::encode(fresh.settings()));
        }
    }

    // A re-render asked for while an earlier one still renders: the earlier one's fade-in is not
    // lost, and each runs once.
    void aSupersededRerenderStillFadesIn() {
        openWindow();
        PreviewWidget* preview = app_.preview()->previewWidget();
        const int fades = app_.fadeIns();
        // The two requests follow each other with no event loop between them, so the first cannot
        // have been completed when the second arrives.
        mainView()->editor()->rerenderAndFadeIn();
        settings().setting(SettingIndex::Zoom)->setByteValue(9);
        mainView()->editor()->rerenderAndFadeIn();
        QVERIFY(preview->isRendering());
        // Both requests must be answered, hence two more fade-ins; the count is checked again
        // after settling to catch a third.
        QTRY_COMPARE_WITH_TIMEOUT(app_.fadeIns(), fades + 2, 20000);
        waitUntilSettled();
        QCOMPARE(app_.fadeIns(), fades + 2);
    }

    void cancellingTheResetAlertChangesNothing() {
        // The change is rendered before the counts are taken, so that a reset by mistake would
        // show in the code and no render of the test's own is still pending.
        settings().setting(SettingIndex::Amplitude)->setByteValue(200);
        mainView()->editor()->rerender();
        waitUntilSettled();
        const QString code = app_.workspace().magicCode();
        const uint64_t renders = app_.preview()->previewWidget()->completedRenderCount();
        // The call returns while the box is still open, which lets the test press its button. The
        // QPointer shows later that the box was deleted.
        QPointer<QMessageBox> box = mainView()->editor()->confirmReset();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->text(), LocalizedStrings::text("kAlertReset_Title"));
        QAbstractButton* cancel = nullptr;
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QMessageBox::RejectRole) cancel = b;
        QVERIFY(cancel != nullptr);
        QCOMPARE(cancel->text(), LocalizedStrings::text("kAlertReset_Btn_Cancel"));
        cancel->click();
        QTRY_VERIFY(!box);
        // Nothing is expected to happen, so there is nothing to wait for; the pause gives an
        // unwanted render time to be counted.
        QTest::qWait(300);
        QCOMPARE(app_.workspace().magicCode(), code);
        QCOMPARE(app_.preview()->previewWidget()->completedRenderCount(), renders);
        QCOMPARE(alpha(), 1.0);
    }

    // The checkerboard follows transparency alone, the grid overlay appears for tiling or an
    // inset, and the corner marks need an inset.
    void overlaysFollowTransparencyTileUpAndCropInset_data() {
        QTest::addColumn<int>("transparency");
        QTest::addColumn<int>("tileUp");
        QTest::addColumn<double>("cropInset");
        QTest::addColumn<bool>("checkers");
        QTest::addColumn<bool>("crop");
        QTest::addColumn<bool>("marks");
        QTest::newRow("all off") << 0 << 0 << 0.0 << false << false << false;
        QTest::newRow("transparent") << 1 << 0 << 0.0 << true << false << false;
        QTest::newRow("tile 3-up") << 0 << 3 << 0.0 << false << true << false;
        QTest::newRow("crop 0.25") << 0 << 0 << 0.25 << false << true << true;
        QTest::newRow("tile and crop") << 2 << 1 << 0.5 << true << true << true;
    }
    void overlaysFollowTransparencyTileUpAndCropInset() {
        QFETCH(int, transparency);
        QFETCH(int, tileUp);
        QFETCH(double, cropInset);
        QFETCH(bool, checkers);
        QFETCH(bool, crop);
        QFETCH(bool, marks);
        settings()
            .setting(SettingIndex::Transparency)
            ->setByteValue(static_cast<uint8_t>(transparency));
        settings().setting(SettingIndex::TileUp)->setByteValue(static_cast<uint8_t>(tileUp));
        settings().setting(SettingIndex::CropInset)->setNormedValue(cropInset);
        mainView()->editor()->rerender();
        waitUntilSettled();

        QCOMPARE(app_.preview()->checkerboardOverlay()->isVisible(), checkers);
        QCOMPARE(app_.preview()->gridOverlay()->isVisible(), crop);
        const GraphPaperPainter& paper = app_.preview()->gridOverlay()->paper();
        QCOMPARE(paper.showGridLines(), crop);
        QCOMPARE(paper.showCornerCropMarks(), marks);
        // With an inset but no tiles the overlay is on and asks for 0 by 0 lines, as in the row
        // with crop 0.25.
        if (crop) QCOMPARE(paper.numGridLines(), QSizeF(tileUp, tileUp));
        if (marks) {
            // The inset is read back because the setting may hold a slightly rounded value, hence
            // the tolerance below. It is a percentage of the side: 0.5 gives 10, so a side of 400
            // points is inset by 40.
            const double p = settings().normedValue(SettingIndex::CropInset) * 20.0;
            QVERIFY(qAbs(p - cropInset * 20.0) < 0.1);
            const double side = app_.preview()->gridOverlay()->width();
            QCOMPARE(paper.cornerCropMarkInsetPoints(), QSizeF(side * p / 100, side * p / 100));
            QCOMPARE(paper.viewGridInsetPoints(), QSizeF(side * p / 100, side * p / 100));
        }
        // These conditions pick single rows: the 3-up row for the first picture, the row with both
        // tiles and crop for the second.
        if (tileUp == 3 && !marks) saveScreenshot(window(), "mainwindow-tiled.png");
        if (checkers && marks) saveScreenshot(window(), "mainwindow-overlays.png");
    }

    // Tiles with an inset, then the inset back to 0: the grid lines must lie on the tiles again.
    void gridInsetReturnsToZeroWithCropInset() {
        const double side = app_.preview()->gridOverlay()->width();
        const GraphPaperPainter& paper = app_.preview()->gridOverlay()->paper();
        // Tiles keep the grid lines shown even while the inset is 0, which is the state under
        // test.
        settings().setting(SettingIndex::TileUp)->setByteValue(2);
        // Goes back to 0 twice, from different insets, so that an inset left over from the step
        // before would be noticed.
        for (const double inset : {0.5, 0.0, 0.25, 0.0}) {
            settings().setting(SettingIndex::CropInset)->setNormedValue(inset);
            mainView()->editor()->rerender();
            waitUntilSettled();
            QVERIFY(paper.showGridLines());
            const double p = settings().normedValue(SettingIndex::CropInset) * 20.0;
            QCOMPARE(paper.viewGridInsetPoints(), QSizeF(side * p / 100, side * p / 100));
            // Compared with a plain zero as well, since the value above is computed from the
            // setting and would follow it if it were not quite 0.
            if (inset == 0.0) QCOMPARE(paper.viewGridInsetPoints(), QSizeF(0, 0));
        }
    }

    // Only style 2 randomizes; a value outside the known ones, such as 7, restores like 0 and 1.
    void startupStyleChoosesRandomizeOrRestore_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("restores");
        QTest::newRow("0 restores") << 0 << true;
        QTest::newRow("1 restores") << 1 << true;
        QTest::newRow("2 randomizes") << 2 << false;
        QTest::newRow("7 restores") << 7 << true;
    }
    void startupStyleChoosesRandomizeOrRestore() {
        QFETCH(int, style);
        QFETCH(bool, restores);
        // Must come before the save below, because closing a window stores its own pattern and
        // would overwrite the one prepared here.
        app_.closeWindow();
        PatternDocument stored;
        stored.settings().setting(SettingIndex::Function)->setByteValue(9);
        stored.settings().setting(SettingIndex::Swirl)->setByteValue(99);
        QVERIFY(stored.save());
        const QString storedCode = QString::fromStdString(PatternCodes::encode(stored.settings()));
        // Written straight to the store, so row 7 does not depend on what the setter in
        // Preferences does with such a value.
        PreferenceStore::setInteger(style, "StartupTileStyle");
        // A fixed seed makes the random pattern the same in every run, so it cannot match the
        // stored one by chance now and then.
        Random::setSeed(12345);
        Preferences preferences;
        // The choice between restoring and randomizing is made while the workspace is constructed,
        // so no window is needed.
        const PatternWorkspace workspace(preferences);
        QCOMPARE(workspace.magicCode() == storedCode, restores);
        openWindow();  // cleanup expects a window
    }

    // A first window is as large as it asks within the screen; the next opens as the last closed.
    void theWindowReopensAsItWasClosed() {
        const QSize room = QGuiApplication::primaryScreen()->availableSize();
        QVERIFY(window()->width() <= room.width() && window()->height() <= room.height());
        const QSize chosen = window()->minimumSizeHint();
        // If the window already had this size, reopening at it would prove nothing.
        QVERIFY(window()->size() != chosen);
        window()->resize(chosen);
        QTRY_COMPARE(window()->size(), chosen);
        // Closing is what records the size. init() clears the stored geometry only before a test,
        // so it survives the reopening here.
        window()->close();
        app_.closeWindow();
        openWindow();
        QCOMPARE(window()->size(), chosen);
    }

    void closingTheWindowStoresTheCurrentPattern() {
        // Removes what earlier tests stored. If nothing is written on closing, the lookup falls
        // back to an empty text, which does not equal the code.
        PreferenceStore::setString(std::nullopt, PatternCodes::kStoreKey);
        settings().setting(SettingIndex::RippleFreq)->setByteValue(77);
        // Taken before the window closes, for comparison with what closing stored.
        const QString code = app_.workspace().magicCode();
        window()->close();
        QCOMPARE(QString::fromStdString(
                     PreferenceStore::stringForKey(PatternCodes::kStoreKey).value_or("")),
                 code);
    }

    void quittingStoresTheCurrentPattern() {
        PreferenceStore::setString(std::nullopt, PatternCodes::kStoreKey);
        settings().setting(SettingIndex::LensBulge)->setByteValue(201);
        const QString code = app_.workspace().magicCode();
        app_.controller()->prepareToQuit();  // what aboutToQuit runs
        QCOMPARE(QString::fromStdString(
                     PreferenceStore::stringForKey(PatternCodes::kStoreKey).value_or("")),
                 code);
        // Quitting also ends the state of a first launch.
        QVERIFY(!PreferenceStore::firstLaunch());
    }

    void animationStepsOneRenderAtATime() {
        const uint64_t before = app_.preview()->previewWidget()->completedRenderCount();
        // The step belongs to the class and not to one pattern, so it is compared with its value
        // beforehand and not with 0.
        const int64_t stepBefore = PatternSettings::animationStep();
        mainView()->animationSwitch()->setChecked(true);
        QVERIFY(mainView()->editor()->isAnimating());
        QTRY_VERIFY_WITH_TIMEOUT(
            app_.preview()->previewWidget()->completedRenderCount() >= before + 3, 20000);
        mainView()->animationSwitch()->setChecked(false);
        QVERIFY(!mainView()->editor()->isAnimating());
        QVERIFY(PatternSettings::animationStep() != stepBefore);
        // Each step waits for the render before it: at no time were two of them running at once.
        QCOMPARE(app_.preview()->previewWidget()->maxOverlappingRenders(), 1);
        // Switching off does not cut short a render already begun. It must finish before the count
        // is taken, or it would look like a further step.
        QTRY_VERIFY(!app_.preview()->previewWidget()->isRendering());
        const uint64_t settled = app_.preview()->previewWidget()->completedRenderCount();
        QTest::qWait(200);
        QCOMPARE(app_.preview()->previewWidget()->completedRenderCount(), settled);
    }

    void restoringAnActivityAppliesOnlyACurrentPatternWithAGoodCode_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("applied");
        const QString good = "caep-adaa-dddf-aaaa-jxae-xhas-aaaa-aaaa-aaaa-aa";
        QTest::newRow("current pattern") << "org.mirevo.Mirevo.CurrentPattern" << good << true;
        QTest::newRow("other activity") << "org.mirevo.Mirevo.OtherThing" << good << false;
        // The good code alone is not enough: the type needs its dotted prefix, so the bare name is
        // refused.
        QTest::newRow("no full stop") << "CurrentPattern" << good << false;
        QTest::newRow("bad code") << "org.mirevo.Mirevo.CurrentPattern"
                                  << "zzzz-not-a-code" << false;
        QTest::newRow("short code") << "org.mirevo.Mirevo.CurrentPattern"
                                    << "caep-adaa" << false;
    }
    void restoringAnActivityAppliesOnlyACurrentPatternWithAGoodCode() {
        QFETCH(QString, type);
        QFETCH(QString, code);
        QFETCH(bool, applied);
        const QString before = app_.workspace().magicCode();
        const int fades = app_.fadeIns();
        auto activity =
            HandoffActivities::makeActivity(type, "Current Pattern", {{"Current Pattern", code}});
        // The return value must say whether the pattern was applied. A refusal leaves the pattern
        // exactly as it was, and since no fade-in follows, those rows end early.
        QCOMPARE(app_.window()->handoff()->restore(activity), applied);
        if (!applied) {
            QCOMPARE(app_.workspace().magicCode(), before);
            return;
        }
        // Compared without hyphens, so the grouping of the letters does not matter. The code is
        // copied first because remove() edits in place.
        QCOMPARE(app_.workspace().magicCode().remove('-'), QString(code).remove('-'));
        QTRY_COMPARE_WITH_TIMEOUT(app_.fadeIns(), fades + 1, 20000);
        // The fade-in republishes the activity with the restored code.
        QTRY_COMPARE(
            app_.window()->handoff()->activity()->userInfo().value("Current Pattern").toString(),
            app_.workspace().magicCode());
        QCOMPARE(app_.window()->handoff()->activity()->userInfo().value("AppVersion").toString(),
                 QString("1.0.0"));
    }

    // A preference the window's look follows renders again; any other does not.
    void anAppearancePreferenceRendersAgain() {
        PreviewWidget* preview = app_.preview()->previewWidget();
        uint64_t renders = preview->completedRenderCount();
        app_.workspace().preferences().setFileNamePrefix("look-");
        // Long enough for an unwanted render to start and be counted.
        QTest::qWait(100);
        QCOMPARE(preview->completedRenderCount(), renders);
        app_.workspace().preferences().setUseGrayScale(
            !app_.workspace().preferences().useGrayScale());
        QTRY_VERIFY(preview->completedRenderCount() > renders);
        waitUntilSettled();
        // Counted afresh once idle, so a render left from the first switch cannot pass for the
        // second.
        renders = preview->completedRenderCount();
        // Switches back, which tests the other direction and also leaves the preference as the
        // test found it.
        app_.workspace().preferences().setUseGrayScale(
            !app_.workspace().preferences().useGrayScale());
        QTRY_VERIFY(preview->completedRenderCount() > renders);
        app_.workspace().preferences().setFileNamePrefix("");
    }

    // The window shrinks to fit a 1280 x 720 screen, and 1600 x 1000 at scale 2 (800 x 500
    // points, less a title bar); at any size the preview is square and rendered at the screen's
    // pixel ratio.
    void windowShrinksAndThePreviewStaysSquare() {
        const QSize least = window()->minimumSizeHint();
        // The 40 points set aside for the title bar leave a height of 460.
        QVERIFY2(least.width() <= 800 && least.height() <= 500 - 40,
                 qPrintable(QStringLiteral("%1 x %2").arg(least.width()).arg(least.height())));
        PreviewWidget* preview = app_.preview()->previewWidget();
        // One size is wide and another tall, so the square is limited once by the height and once
        // by the width.
        for (const QSize size : {least, QSize(1280, 720), QSize(900, 1000)}) {
            window()->resize(size);
            QTRY_COMPARE(window()->size(), size);
            QCOMPARE(preview->width(), preview->height());
            QVERIFY(preview->width() >= PreviewPane::kMinSide);
            const double ratio = preview->devicePixelRatioF();
            // Points times the pixel ratio, cut to whole pixels: a side of 300 points at ratio 2
            // must render 600 pixels.
            QCOMPARE(preview->renderSize(),
                     QSize(int(preview->width() * ratio), int(preview->height() * ratio)));
            // Waits, because the bitmap of the new size arrives only when its render is done,
            // after the resize itself.
            QTRY_COMPARE(QSize(int(preview->bitmap()->width()), int(preview->bitmap()->height())),
                         preview->renderSize());
        }
        window()->resize(window()->sizeHint());
    }

    void titleAndLabels() {
        QCOMPARE(
            app_.part<QLabel>("windowTitleText")->text(),
            app_.controller()->appNameString() + " - " + app_.controller()->appSubtitleString());
        QCOMPARE(app_.part<QLabel>("versionText")->text(),
                 app_.controller()->appFullVersionString());
        QVERIFY(app_.part<QLabel>("versionText")->text().contains("1.0.0"));
        // The label exists in an ordinary start too, but stays hidden.
        QVERIFY(!app_.part<QLabel>("magicModeText")->isVisible());
        QVERIFY(app_.preview()->previewWidget()->bitmap() != nullptr);
        QCOMPARE(app_.preview()->previewWidget()->bitmap()->width(),
                 uint64_t(app_.preview()->previewWidget()->renderSize().width()));
        saveScreenshot(window(), "mainwindow.png");
    }

    // Last: a second controller takes over the shared instance.
    void magicStartModeShowsItsLabel() {
        app_.closeWindow();
        // Needed only while the controller is constructed, which is when the key is read. The
        // override is lifted right after, so the window opened at the end of this test starts in
        // the ordinary way.
        ApplicationController::setMagicKeyDownForTesting(1);
        auto magic = std::make_unique<ApplicationController>();
        ApplicationController::setMagicKeyDownForTesting(-1);
        magic->openMainWindow();
        MainWindow* window = magic->mainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(window->findChild<QLabel*>("magicModeText")->isVisible());
        // The render is allowed to finish before the controller is destroyed.
        QTRY_VERIFY_WITH_TIMEOUT(!window->findChild<PreviewWidget*>()->isRendering(), 20000);
        // The second controller goes first, then the fixture opens its window again, since
        // cleanup() expects one.
        magic.reset();
        openWindow();
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
