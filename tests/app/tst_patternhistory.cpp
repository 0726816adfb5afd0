// The pattern's history in the main window: steps, merging, the cap, the Back button and the
// menu's Undo and Redo, over every kind of change.
#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

#include "app/app/applicationcontroller.h"
#include "app/app/mirevoapp.h"
#include "app/common/localizedstrings.h"
#include "app/common/settinglocks.h"
#include "app/mainwindow/mainmenu.h"
#include "app/mainwindow/mainview.h"
#include "app/mainwindow/mainwindow.h"
#include "app/mainwindow/patterneditor.h"
#include "app/palette/palettecell.h"
#include "app/palette/palettewidget.h"
#include "app/popovers/settingpopover.h"
#include "app/variations/variationsdialog.h"
#include "app/views/fader.h"
#include "app/views/previewpane.h"
#include "app/views/previewwidget.h"
#include "apptestfixture.h"
#include "core/codes/patterncodes.h"
#include "core/document/patterndocument.h"
#include "core/model/patternsettings.h"
#include "core/model/random.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"

using namespace mirevo;

// Makes changes through the editor, the popovers, the variations dialog and the keyboard, then
// judges them by the pattern's code, the rendered image and the undo stack. The application
// fixture is set up once and shared, while init opens a new window with an empty stack before a
// test and cleanup closes it, so step counts start at zero. Rendering runs on after a change, so
// images are taken once the view has settled. Preferences are reached apart from the window, so
// tests that lock settings set the stored list at their start and again at their end.
class TestPatternHistory : public QObject {
    Q_OBJECT

    AppTestFixture app_;

    MainView* view() const { return app_.view(); }
    PatternEditor* editor() const { return view()->editor(); }
    QUndoStack* stack() const { return app_.workspace().undoStack(); }
    // A live reference: writing through it changes the pattern in place. Tests that want such a
    // write to become a step call the workspace's changed() afterwards.
    PatternSettings& settings() const { return app_.settings(); }
    // The code stands for the whole pattern in comparisons, so two equal codes count as the same
    // state without comparing settings one by one.
    QString code() const { return app_.workspace().magicCode(); }
    // A failed check here marks the test as failed but returns only from this helper.
    void waitUntilSettled() { QVERIFY(app_.waitUntilSettled()); }
    // Waits before taking the snapshot; otherwise the image could still be the one from before the
    // last change, and comparing two of them would prove nothing.
    QImage shown() {
        waitUntilSettled();
        return app_.preview()->previewWidget()->snapshot();
    }
    // Opens the popover through its palette cell but returns the one the editor holds as current,
    // so the two have to agree. The result is null when there is no such cell or the current
    // popover is of another type.
    SettingPopover* openSettingPopover(SettingIndex index) {
        PaletteCell* cell = app_.part<PaletteWidget>()->itemAtIndex(indexOf(index));
        if (cell == nullptr) return nullptr;
        cell->showSettingPopover();
        return qobject_cast<SettingPopover*>(editor()->currentSettingsPopover());
    }
    // Sends the keys to the window, so the shortcut itself is tested and not just the editor's
    // method. It waits afterwards, so code() can be read straight after the call.
    void press(const QKeySequence& key) {
        QTest::keySequence(app_.window(), key);
        waitUntilSettled();
    }

private slots:
    void initTestCase() { QVERIFY(app_.setUp()); }
    // The startup style is set before the window opens so that it can affect the first pattern.
    // The window is activated because the shortcut tests send it keys, and the empty stack is
    // checked because later tests count steps from zero.
    void init() {
        Preferences().setStartupTileStyle(1);
        QVERIFY(app_.openWindow());
        app_.window()->activateWindow();
        waitUntilSettled();
        QCOMPARE(stack()->count(), 0);
    }
    void cleanup() { app_.closeWindow(); }
    void cleanupTestCase() { app_.tearDown(); }

    // Walks three states, c0 to c1 to c2, then back two steps by Ctrl+Z and forward two, once by
    // each redo shortcut. Images are compared as well as codes, since a restored code alone would
    // not show that the preview was drawn again.
    void randomizeTwiceGoesBackTwiceAndForwardAgainByKeys() {
        QVERIFY(!app_.part<QToolButton>("backButton")->isEnabled());
        const QString c0 = code();
        const QImage p0 = shown();
        press(QKeySequence(Qt::CTRL | Qt::Key_R));
        const QString c1 = code();
        const QImage p1 = shown();
        QVERIFY(c1 != c0);
        QVERIFY(app_.part<QToolButton>("backButton")->isEnabled());
        QCOMPARE(stack()->undoText(), QStringLiteral("Randomize"));
        press(QKeySequence(Qt::CTRL | Qt::Key_R));
        const QString c2 = code();
        const QImage p2 = shown();
        press(QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(code(), c1);
        QCOMPARE(shown(), p1);
        press(QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(code(), c0);
        QCOMPARE(shown(), p0);
        // With both steps undone the stack is at its bottom, so Back is disabled again as it was
        // at the start.
        QVERIFY(!app_.part<QToolButton>("backButton")->isEnabled());
        press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        QCOMPARE(code(), c1);
        press(QKeySequence(Qt::CTRL | Qt::Key_Y));
        QCOMPARE(code(), c2);
        QCOMPARE(shown(), p2);
    }

    void backAfterRandomizeThenQuitStoresTheEarlierPattern() {
        const QString before = code();
        editor()->randomize();
        waitUntilSettled();
        QVERIFY(code() != before);
        app_.part<QToolButton>("backButton")->click();
        waitUntilSettled();
        QCOMPARE(code(), before);
        // Quitting writes the current pattern to the store, so the stored code has to be the one
        // Back returned to, not the randomized one.
        app_.controller()->prepareToQuit();
        QCOMPARE(QString::fromStdString(
                     PreferenceStore::stringForKey(PatternCodes::kStoreKey).value_or("")),
                 before);
    }

    // Merging depends on the popover: three bumps in one opening make one step, reopening the same
    // setting starts a second, and another setting makes a third.
    void stepsOnOneSettingInOnePopoverMergeIntoOne() {
        // Away from the ends, so every step changes the value.
        settings().setting(SettingIndex::Zoom)->setByteValue(3);
        settings().setting(SettingIndex::Swirl)->setByteValue(100);
        editor()->rerender();
        // Drops whatever the setup above may have recorded, so the counts below start from zero
        // and the last undo ends at the values just set.
        stack()->clear();
        const uint8_t zoom = settings().byteValue(SettingIndex::Zoom);
        const QImage p0 = shown();
        SettingPopover* popover = openSettingPopover(SettingIndex::Zoom);
        QVERIFY(popover != nullptr);
        for (int i = 0; i < 3; ++i) popover->bumpSettingValueUp();
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->undoText(),
                 QString::fromStdString(settings().setting(SettingIndex::Zoom)->displayName()));
        // The same setting opened again is a new step; so is another setting.
        QPointer<SettingPopover> first = popover;
        popover->closePopover();
        // The popover may be deleted or merely hidden after closing. The QPointer turns null on
        // deletion, so both outcomes are accepted without touching a dead object.
        QTRY_VERIFY(!first || !first->isVisible());
        popover = openSettingPopover(SettingIndex::Zoom);
        QVERIFY(popover != first.data());
        popover->bumpSettingValueUp();
        QCOMPARE(stack()->count(), 2);
        popover->closePopover();
        popover = openSettingPopover(SettingIndex::Swirl);
        popover->bumpSettingValueUp();
        QCOMPARE(stack()->count(), 3);
        popover->closePopover();
        // Three undos for three steps: the Swirl bump, the later Zoom bump, then the three merged
        // Zoom bumps together.
        editor()->undo();
        editor()->undo();
        editor()->undo();
        QCOMPARE(settings().byteValue(SettingIndex::Zoom), zoom);
        QCOMPARE(shown(), p0);
    }

    // Makes 220 changes, so codes holds 221 entries counting the start. The cap of 200 drops the
    // 20 oldest steps, and undoing the rest ends at codes[221 - 1 - 200], which is codes[20], the
    // state after i = 19 with RippleFreq 19 and Swirl 9.
    void historyKeepsTheLastTwoHundredSteps() {
        const int limit = PatternWorkspace::kHistoryLimit;
        QCOMPARE(limit, 200);
        std::vector<QString> codes{code()};
        for (int i = 0; i < limit + 20; ++i) {
            // The largest i is 219, which still fits a byte, so RippleFreq gets a new value on
            // each pass and consecutive patterns differ.
            settings().setting(SettingIndex::RippleFreq)->setByteValue(static_cast<uint8_t>(i));
            settings().setting(SettingIndex::Swirl)->setByteValue(static_cast<uint8_t>(i / 2));
            app_.workspace().changed(PatternWorkspace::Change::Adjusted, QStringLiteral("Step"));
            codes.push_back(code());
        }
        QCOMPARE(stack()->count(), limit);
        while (stack()->canUndo()) editor()->undo();
        QCOMPARE(code(), codes[codes.size() - 1 - limit]);
    }

    // Each row gives the change to make and the step name it should leave. The row without a name
    // is the case that must add no step.
    void everyKindOfChangeIsOneStepThatUndoesAndRedoes_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("randomize") << "randomize"
                                   << "Randomize";
        QTest::newRow("reset") << "reset"
                               << "Reset";
        QTest::newRow("bookmark") << "bookmark"
                                  << "Load Bookmark";
        QTest::newRow("animation") << "animation"
                                   << "Animation";
        QTest::newRow("unchanged") << "unchanged"
                                   << "";
    }
    void everyKindOfChangeIsOneStepThatUndoesAndRedoes() {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        // Moves the pattern off its starting point as a step of its own, so that Reset has
        // something to change and undo has to stop at this state, not at the bottom of the stack.
        settings().setting(SettingIndex::Zoom)->setByteValue(99);
        app_.workspace().changed(PatternWorkspace::Change::Adjusted, QStringLiteral("Zoom"));
        waitUntilSettled();
        const int stepsBefore = stack()->count();
        const QString before = code();
        const QImage pBefore = shown();
        if (kind == "randomize") {
            editor()->randomize();
        } else if (kind == "reset") {
            editor()->reset();
        } else if (kind == "bookmark") {
            // Works on a copy, so the live pattern stays as it was until applyCode brings in the
            // new one under the given step name.
            PatternSettings other = settings();
            other.randomize();
            QVERIFY(app_.workspace().applyCode(QString::fromStdString(PatternCodes::encode(other)),
                                               QStringLiteral("Load Bookmark")));
        } else if (kind == "animation") {
            // The step is expected when the switch goes off again: the whole run from start to
            // stop becomes one step, however many frames it showed.
            view()->animationSwitch()->setChecked(true);
            QTRY_VERIFY_WITH_TIMEOUT(code() != before, 20000);
            QCOMPARE(stack()->count(), stepsBefore);  // frames are no steps
            view()->animationSwitch()->setChecked(false);
        } else {
            // Draws the same pattern again without altering a setting, so the history must stay as
            // it was.
            editor()->rerenderAndFadeIn();
        }
        waitUntilSettled();
        if (text.isEmpty()) {
            QCOMPARE(stack()->count(), stepsBefore);
            return;
        }
        const QString after = code();
        const QImage pAfter = shown();
        QVERIFY(after != before);
        QCOMPARE(stack()->count(), stepsBefore + 1);
        QCOMPARE(stack()->undoText(), text);
        editor()->undo();
        // The code is compared straight after the undo, so the settings must be back when the call
        // returns; only the image is waited for.
        QCOMPARE(code(), before);
        QCOMPARE(shown(), pBefore);
        editor()->redo();
        QCOMPARE(code(), after);
        QCOMPARE(shown(), pAfter);
    }

    // One undo has to do two things: end the running animation and restore the pattern from before
    // it began. The editor and the switch are both checked, since the switch must not stay on once
    // the animation has stopped.
    void undoWhileAnimatingStopsTheAnimationAndGoesBackToItsStart() {
        const QString before = code();
        const QImage pBefore = shown();
        view()->animationSwitch()->setChecked(true);
        QTRY_VERIFY_WITH_TIMEOUT(code() != before, 20000);
        editor()->undo();
        QVERIFY(!editor()->isAnimating());
        QVERIFY(!view()->animationSwitch()->isChecked());
        QCOMPARE(code(), before);
        QCOMPARE(shown(), pBefore);
    }

    // Seeds for the random generator; the last is the largest 32-bit unsigned value.
    void lockedSettingsSurviveRandomizeAndReset_data() {
        QTest::addColumn<uint>("state");
        QTest::newRow("1") << 1u;
        QTest::newRow("77") << 77u;
        QTest::newRow("4294967295") << 4294967295u;
    }
    // Locks two settings through their popovers, then predicts the editor's result by randomizing
    // a copy with the same seed and the same lock mask.
    void lockedSettingsSurviveRandomizeAndReset() {
        QFETCH(uint, state);
        Preferences preferences;
        preferences.setLockedSettings("");
        for (SettingIndex index : {SettingIndex::Function, SettingIndex::LightColor}) {
            SettingPopover* popover = openSettingPopover(index);
            QVERIFY(popover && !popover->lockButton()->isChecked());
            popover->lockButton()->click();
            popover->closePopover();
            QVERIFY(
                app_.part<PaletteWidget>()->itemAtIndex(indexOf(index))->lockBadge()->isVisible());
        }
        // Locks are stored as setting indexes joined by commas: Function is 0 and LightColor is 9.
        QCOMPARE(QString::fromStdString(preferences.lockedSettings()), QStringLiteral("0,9"));
        QVERIFY(!app_.part<PaletteWidget>()->itemAtIndex(1)->lockBadge()->isVisible());
        settings().setting(SettingIndex::Function)->setByteValue(5);
        settings().setting(SettingIndex::LightColor)->setByteValue(200);
        PatternSettings expected = settings();
        Random::setSeed(state);
        expected.randomize(SettingLocks::mask(preferences));
        // The prediction has used up random numbers, so the seed is set again. The editor then
        // draws the same sequence, and the codes match only if it also applies the same locks.
        Random::setSeed(state);
        editor()->randomize();
        waitUntilSettled();
        QCOMPARE(code(), QString::fromStdString(PatternCodes::encode(expected)));
        QCOMPARE(settings().byteValue(SettingIndex::Function), uint8_t{5});
        QCOMPARE(settings().byteValue(SettingIndex::LightColor), uint8_t{200});
        // Here it is the locks that survive, not the values: Reset takes Function from 5 back to 0
        // although it is locked, and the mask still has bits 0 and 9 set.
        editor()->reset();
        waitUntilSettled();
        QCOMPARE(settings().byteValue(SettingIndex::Function), uint8_t{0});
        QCOMPARE(SettingLocks::mask(preferences), PatternSettings::LockMask{1u | 1u << 9});
        // Unlocking from the popover takes the badge away again.
        SettingPopover* popover = openSettingPopover(SettingIndex::Function);
        QVERIFY(popover->lockButton()->isChecked());
        popover->lockButton()->click();
        QVERIFY(!app_.part<PaletteWidget>()->itemAtIndex(0)->lockBadge()->isVisible());
        popover->closePopover();
        QCOMPARE(QString::fromStdString(preferences.lockedSettings()), QStringLiteral("9"));
        preferences.setLockedSettings("");
    }

    // Only 17 and 1 end up in the mask, giving 131072 + 2 = 131074. The letter, the empty entry,
    // 18 and -2 are skipped, and repeating 1 sets the same bit again.
    void storedLocksIgnoreWhatIsNoSetting() {
        Preferences preferences;
        preferences.setLockedSettings("17,x,,18,1,1,-2,001");
        QCOMPARE(SettingLocks::mask(preferences), PatternSettings::LockMask{1u << 17 | 1u << 1});
        preferences.setLockedSettings("");
    }

    // The number is the index chosen in the dialog's mode box.
    void adoptingAVariationIsOneStep_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("random") << 0;
        QTest::newRow("nearby") << 1;
    }
    void adoptingAVariationIsOneStep() {
        QFETCH(int, mode);
        Preferences preferences;
        // Index 1 is Zoom, which therefore has to keep its value in all the variations below.
        preferences.setLockedSettings("1");
        const QString before = code();
        const uint8_t zoom = settings().byteValue(SettingIndex::Zoom);
        editor()->showVariations();
        auto* dialog = app_.window()->findChild<VariationsDialog*>();
        QVERIFY(dialog != nullptr);
        dialog->modeBox()->setCurrentIndex(mode);
        // Every cell shows its pattern, the centre too, though the mode changed at once.
        const auto allShown = [dialog] {
            for (int i = 0; i < VariationsDialog::kCells; ++i)
                if (dialog->cell(i)->icon().isNull()) return false;
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(allShown(), 20000);
        // The centre cell holds the current pattern, so the variations are arranged around what
        // the user already has.
        QCOMPARE(PatternCodes::encode(dialog->variations()[VariationsDialog::kCentre]),
                 before.toStdString());
        for (const PatternSettings& v : dialog->variations())
            QCOMPARE(v.byteValue(SettingIndex::Zoom), zoom);  // locked
        // Each cell is named by the pattern it shows.
        for (int i = 0; i < VariationsDialog::kCells; ++i) {
            QCOMPARE(dialog->cell(i)->accessibleName().toStdString(),
                     PatternCodes::summary(dialog->variations()[static_cast<size_t>(i)]));
        }
        // Kept as a string, so the comparison after the click does not depend on the dialog. It
        // must differ from the current code, or adopting it would not show up as a change.
        const std::string chosen = PatternCodes::encode(dialog->variations()[0]);
        QVERIFY(chosen != before.toStdString());
        const QString dir = qEnvironmentVariable("MIREVO_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            dialog->grab().save(dir + QStringLiteral("/variations-%1.png").arg(mode));
        dialog->cell(0)->click();
        waitUntilSettled();
        QCOMPARE(code().toStdString(), chosen);
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(stack()->undoText(), QStringLiteral("Variation"));
        editor()->undo();
        QCOMPARE(code(), before);
        preferences.setLockedSettings("");
    }

    // Closes the dialog after waits of 0, 5 and 10 milliseconds to catch rendering at different
    // stages. As no cell was clicked, the history must stay empty.
    void closingTheVariationsWhileTheyRenderIsClean() {
        for (int i = 0; i < 3; ++i) {
            editor()->showVariations();
            auto* dialog = app_.window()->findChild<VariationsDialog*>();
            QVERIFY(dialog != nullptr);
            QTest::qWait(i * 5);
            dialog->close();
            // Waits until the dialog is no longer a child of the window; one that was merely
            // hidden would still be found here.
            QTRY_VERIFY(app_.window()->findChild<VariationsDialog*>() == nullptr);
        }
        QCOMPARE(stack()->count(), 0);
    }

    void theMenuNamesTheStep() {
        auto* menu = app_.window()->findChild<MainMenu*>();
        QVERIFY(menu != nullptr && menu->undoAction() && menu->redoAction());
        QVERIFY(menu->undoAction()->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Z)));
        QVERIFY(menu->redoAction()->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
        QVERIFY(menu->redoAction()->shortcuts().contains(
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
        editor()->randomize();
        waitUntilSettled();
        // Reaches the menu through its Undo action, which relies on the menu being the first
        // object the action was added to.
        QMenu* edit = menu->undoAction()->associatedObjects().isEmpty()
                          ? nullptr
                          : qobject_cast<QMenu*>(menu->undoAction()->associatedObjects().first());
        QVERIFY(edit != nullptr);
        // Emitting the signal by hand runs what the menu does when it opens, without a popup that
        // would have to be closed again. The action's text is read only after this.
        emit edit->aboutToShow();
        // Named, and given its mnemonic as the menu shows.
        QCOMPARE(menu->undoAction()->text(), QStringLiteral("&Undo Randomize"));
        // Nothing has been undone since the randomize, so there is nothing to redo.
        QVERIFY(!menu->redoAction()->isEnabled());
        emit edit->aboutToHide();
    }
};

// The generated moc code is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(TestPatternHistory)
#include "tst_patternhistory.moc"
