// What a screen reader and a keyboard user get from the main window: the 18 setting buttons are
// buttons named after their setting and described by its value (kept up to date while the
// popover changes it), the preview is a named picture described by the pattern, every action
// and popover control has a name, and Tab walks palette, preview, actions in that order.
#include <memory>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

#include "app/app/applicationcontroller.h"
#include "app/app/mirevoapp.h"
#include "app/common/localizedstrings.h"
#include "app/mainwindow/mainview.h"
#include "app/mainwindow/mainwindow.h"
#include "app/mainwindow/patterneditor.h"
#include "app/palette/palettecell.h"
#include "app/palette/palettewidget.h"
#include "app/popovers/settingpopover.h"
#include "app/views/previewpane.h"
#include "app/views/previewwidget.h"
#include "app/views/tiledpreviewbutton.h"
#include "apptestfixture.h"
#include "core/codes/patterncodes.h"
#include "core/document/patterndocument.h"
#include "core/model/setting.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"

using namespace mirevo;

namespace {
QAccessibleInterface* accessible(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

QString nameOf(QObject* o) { return accessible(o)->text(QAccessible::Name); }
QString descriptionOf(QObject* o) { return accessible(o)->text(QAccessible::Description); }

QString valueText(const Setting* s) { return QString::fromStdString(s->displayValue()).trimmed(); }
}  // namespace

class TstAccessibility : public QObject {
    Q_OBJECT
    AppTestFixture app_;

    MainView* mainView() const { return app_.view(); }
    PaletteWidget* palette() const { return app_.part<PaletteWidget>(); }
    PreviewWidget* preview() const { return app_.preview()->previewWidget(); }
    PatternSettings& settings() const { return app_.settings(); }

    void waitForRender() {
        QTRY_VERIFY_WITH_TIMEOUT(!preview()->isRendering(), 20000);
        QTest::qWait(50);  // the fade's queued steps
        QTRY_VERIFY_WITH_TIMEOUT(!preview()->isRendering(), 20000);
    }

    // Randomize runs after the fade-out; done once it is on the undo stack and rendered.
    void randomizeAndWait() {
        const int steps = app_.workspace().undoStack()->count();
        mainView()->editor()->randomize();
        QTRY_COMPARE_WITH_TIMEOUT(app_.workspace().undoStack()->count(), steps + 1, 5000);
        waitForRender();
    }

private slots:
    void initTestCase() {
        // The names and labels checked are the English ones.
        QVERIFY(app_.setUp(QLocale(QLocale::English)));
        Preferences().setStartupTileStyle(1);
    }
    void init() {
        QVERIFY(app_.openWindow());
        QVERIFY(QTest::qWaitForWindowActive(app_.window()));
        waitForRender();
    }
    void cleanup() { app_.closeWindow(); }
    void cleanupTestCase() { app_.tearDown(); }

    void settingButtonsAreNamedButtonsWithTheirValue() {
        QCOMPARE(palette()->cellCount(), 18);
        QSet<QString> names;
        for (int i = 0; i < 18; ++i) {
            PaletteCell* cell = palette()->itemAtIndex(i);
            const Setting* s = settings().setting(i);
            QAccessibleInterface* iface = accessible(cell->button());
            QVERIFY(iface);
            // Checkable only to show an open popover: a check box to Qt, a button to us.
            QCOMPARE(iface->role(), QAccessible::Button);
            QVERIFY(iface->state().hasPopup);
            QVERIFY(iface->state().focusable);
            QCOMPARE(iface->text(QAccessible::Name), QString::fromStdString(s->displayName()));
            QCOMPARE(iface->text(QAccessible::Description), valueText(s));
            QVERIFY(!iface->text(QAccessible::Description).isEmpty());
            names.insert(iface->text(QAccessible::Name));
        }
        QCOMPARE(names.size(), 18);
    }

    // The description follows the value while the popover is open, and after a Randomize.
    void settingDescriptionFollowsItsValue() {
        const int zoom = indexOf(SettingIndex::Zoom);
        PaletteCell* cell = palette()->itemAtIndex(zoom);
        QAccessibleInterface* iface = accessible(cell->button());
        // A screen reader's press opens the popover, which says what it sets.
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        SettingPopover* popover = cell->currentPopover();
        QVERIFY(popover);
        QVERIFY(QTest::qWaitForWindowExposed(popover));
        QVERIFY(iface->state().expanded);
        const QString before = iface->text(QAccessible::Description);
        QTest::keyClick(popover, Qt::Key_Right);
        QTest::keyClick(popover, Qt::Key_Right);
        const Setting* s = settings().setting(zoom);
        QVERIFY(valueText(s) != before);
        QCOMPARE(iface->text(QAccessible::Description), valueText(s));
        QCOMPARE(nameOf(popover), QString::fromStdString(s->displayName()));
        QCOMPARE(descriptionOf(popover), valueText(s));
        QCOMPARE(nameOf(popover->slider()), QString::fromStdString(s->displayName()));
        QCOMPARE(descriptionOf(popover->slider()), valueText(s));
        popover->closePopover();
        QTRY_VERIFY(!cell->currentPopover());

        randomizeAndWait();
        for (int i = 0; i < 18; ++i) {
            QCOMPARE(descriptionOf(palette()->itemAtIndex(i)->button()),
                     valueText(settings().setting(i)));
        }
    }

    void previewIsANamedPictureDescribedByThePattern() {
        QAccessibleInterface* iface = accessible(preview());
        QCOMPARE(iface->role(), QAccessible::Graphic);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Pattern preview"));
        QCOMPARE(iface->text(QAccessible::Description),
                 QString::fromStdString(PatternCodes::summary(settings())));
        QVERIFY(iface->state().focusable);

        const QString before = iface->text(QAccessible::Description);
        randomizeAndWait();
        QVERIFY(iface->text(QAccessible::Description) != before);
        QCOMPARE(iface->text(QAccessible::Description),
                 QString::fromStdString(PatternCodes::summary(settings())));

        // From the keyboard the preview shows where focus is and opens the pattern's information.
        app_.part<QToolButton>("randomizeButton")->setFocus(Qt::MouseFocusReason);
        QVERIFY(!preview()->showsFocusRing());
        preview()->setFocus(Qt::TabFocusReason);
        QVERIFY(preview()->showsFocusRing());
        QTest::keyClick(preview(), Qt::Key_Return);
        QTRY_VERIFY(mainView()->editor()->patternInfoPopover() != nullptr);
        mainView()->editor()->closePatternInfoPopover();
    }

    void everyActionAndPopoverControlHasAName() {
        MainView* v = mainView();
        const QList<QAbstractButton*> actions = {v->findChild<QToolButton*>("randomizeButton"),
                                                 v->findChild<QToolButton*>("backButton"),
                                                 v->findChild<QToolButton*>("variationsButton"),
                                                 v->findChild<QToolButton*>("resetButton"),
                                                 v->findChild<QToolButton*>("bookmarksButton"),
                                                 v->findChild<QToolButton*>("shareButton"),
                                                 v->findChild<QToolButton*>("patternInfoButton"),
                                                 v->findChild<QToolButton*>("infoButton"),
                                                 v->animationSwitch()};
        for (QAbstractButton* b : actions) {
            // The name is what the label says.
            QCOMPARE(nameOf(b), b->text());
            QVERIFY2(!nameOf(b).isEmpty(), qPrintable(b->objectName()));
        }

        PaletteCell* cell = palette()->itemAtIndex(indexOf(SettingIndex::LightColor));
        QTest::mouseClick(cell->button(), Qt::LeftButton);
        SettingPopover* popover = cell->currentPopover();
        QVERIFY(popover);
        QVERIFY(QTest::qWaitForWindowExposed(popover));
        QSet<QString> names;
        for (QWidget* control : std::initializer_list<QWidget*>{
                 popover->dnButton(), popover->upButton(), popover->settingResetButton(),
                 popover->lockButton(), popover->slider()}) {
            QVERIFY2(!nameOf(control).isEmpty(), qPrintable(control->objectName()));
            names.insert(nameOf(control));
        }
        QCOMPARE(names.size(), 5);

        // The lock takes no focus; its key reaches it.
        const bool locked = popover->lockButton()->isChecked();
        QTest::keyClick(popover, Qt::Key_L);
        QCOMPARE(popover->lockButton()->isChecked(), !locked);
        QTest::keyClick(popover, Qt::Key_L);
        QCOMPARE(popover->lockButton()->isChecked(), locked);
        popover->closePopover();
    }

    // Tab from the first setting visits the palette, the preview, then the actions, and comes
    // round again; Shift+Tab walks back.
    void tabFollowsTheVisualOrder() {
        MainView* v = mainView();
        // Back is enabled once there is something to go back to.
        randomizeAndWait();
        QVERIFY(v->findChild<QToolButton*>("backButton")->isEnabled());

        QList<QWidget*> expected;
        for (int i = 0; i < 18; ++i) expected.append(palette()->itemAtIndex(i)->button());
        expected.append(preview());
        expected << v->findChild<QToolButton*>("randomizeButton")
                 << v->findChild<QToolButton*>("backButton")
                 << v->findChild<QToolButton*>("variationsButton")
                 << v->findChild<QToolButton*>("resetButton")
                 << v->findChild<QToolButton*>("bookmarksButton")
                 << v->findChild<QToolButton*>("shareButton")
                 << v->findChild<QToolButton*>("patternInfoButton")
                 << v->findChild<QToolButton*>("infoButton") << v->findChild<TiledPreviewButton*>()
                 << v->animationSwitch();

        // The window opened with focus at the chain's start.
        QCOMPARE(QApplication::focusWidget(), expected.first());
        QList<QWidget*> visited{QApplication::focusWidget()};
        for (qsizetype i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget());
        }
        QCOMPARE(visited, expected);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected.first());

        v->findChild<QToolButton*>("randomizeButton")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(v->findChild<QToolButton*>("randomizeButton"), Qt::Key_Backtab,
                        Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(preview()));
    }

    // In a short window the palette scrolls; a cell reached by the keyboard is brought into view
    // whichever way focus came.
    void focusedCellIsScrolledIntoView() {
        app_.window()->resize(app_.window()->minimumSizeHint());
        QTRY_COMPARE(app_.window()->size(), app_.window()->minimumSizeHint());
        auto* scroll = mainView()->findChild<QScrollArea*>(QStringLiteral("settingsScroll"));
        QVERIFY(scroll);
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        const auto inView = [this, scroll](int cell) {
            QWidget* w = palette()->itemAtIndex(cell);
            const QRect r(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
            return scroll->viewport()->rect().contains(r);
        };
        QVERIFY(inView(0) && !inView(17));
        preview()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(preview(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), palette()->itemAtIndex(17)->button());
        QVERIFY(inView(17));
        palette()->itemAtIndex(0)->button()->setFocus(Qt::OtherFocusReason);
        QVERIFY(inView(0));
    }
};

QTEST_MAIN(TstAccessibility)
#include "tst_accessibility.moc"
