// What a screen reader and a keyboard user get from the main window: the 18 setting buttons are
// buttons named after their setting and described by its value (kept up to date while the
// popover changes it), the preview is a named picture described by the pattern, every action
// and popover control has a name, and Tab walks palette, preview, actions in that order. The
// popovers are windows a screen reader lists, closed by Escape or a click elsewhere, and Tab
// goes round their controls.
#include <functional>
#include <memory>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

#include "app/app/applicationcontroller.h"
#include "app/app/mirevoapp.h"
#include "app/bookmarks/bookmarkcommands.h"
#include "app/bookmarks/bookmarkpopover.h"
#include "app/common/settinglocks.h"
#include "app/companions/companioncommands.h"
#include "app/common/localizedstrings.h"
#include "app/mainwindow/mainview.h"
#include "app/mainwindow/mainwindow.h"
#include "app/mainwindow/patterneditor.h"
#include "app/palette/palettecell.h"
#include "app/palette/palettewidget.h"
#include "app/popovers/patterninfopopover.h"
#include "app/popovers/settingpopover.h"
#include "app/preferences/preferencesdialog.h"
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

// The windows the application lists to a screen reader (Qt leaves its popups out).
QList<QObject*> listedWindows() {
    QList<QObject*> out;
    QAccessibleInterface* app = accessible(qApp);
    for (int i = 0; i < app->childCount(); ++i)
        if (QAccessibleInterface* child = app->child(i)) out << child->object();
    return out;
}

// What a user works: a screen reader must name each of these.
bool isControl(QAccessible::Role role) {
    static const QSet<QAccessible::Role> roles = {
        QAccessible::Button,      QAccessible::CheckBox,     QAccessible::RadioButton,
        QAccessible::Slider,      QAccessible::EditableText, QAccessible::ComboBox,
        QAccessible::SpinBox,     QAccessible::List,         QAccessible::PageTab,
        QAccessible::PageTabList, QAccessible::ScrollBar,    QAccessible::Graphic};
    return roles.contains(role);
}

// Every shown control in the window, by the accessibility tree, with an empty name.
QStringList unnamedControls(QWidget* window) {
    QStringList out;
    std::function<void(QAccessibleInterface*, const QString&)> walk =
        [&](QAccessibleInterface* iface, const QString& path) {
            if (!iface || iface->state().invisible) return;
            const QString here = path + QLatin1Char('/') +
                                 (iface->object() ? iface->object()->objectName() : QString()) +
                                 QLatin1Char(':') + QString::number(iface->role());
            if (isControl(iface->role()) && iface->text(QAccessible::Name).trimmed().isEmpty())
                out << here;
            for (int i = 0; i < iface->childCount(); ++i) walk(iface->child(i), here);
        };
    walk(accessible(window), QString());
    return out;
}
}  // namespace

class TstAccessibility : public QObject {
    Q_OBJECT
    AppTestFixture app_;

    MainView* mainView() const { return app_.view(); }
    PaletteWidget* palette() const { return app_.part<PaletteWidget>(); }
    PreviewWidget* preview() const { return app_.preview()->previewWidget(); }
    PatternSettings& settings() const { return app_.settings(); }

    // The popover `which` names ("setting", "bookmarks", "info"), open and shown.
    Popover* openPopover(const QString& which) {
        Popover* popover = nullptr;
        if (which == QLatin1String("setting")) {
            PaletteCell* cell = palette()->itemAtIndex(indexOf(SettingIndex::Zoom));
            cell->showSettingPopover();
            popover = cell->currentPopover();
        } else if (which == QLatin1String("bookmarks")) {
            mainView()->bookmarks()->showBookmarks();
            popover = mainView()->bookmarks()->bookmarkPrompt();
        } else {
            mainView()->editor()->showPatternInfo();
            popover = mainView()->editor()->patternInfoPopover();
        }
        // Not qWaitForWindowActive: a window counts as active there while its owner is.
        if (popover && !QTest::qWaitFor([popover] { return popover->isActiveWindow(); }))
            return nullptr;
        return popover;
    }
    // Its controls in the order Tab reaches them, as they stand when it opens.
    static QList<QWidget*> tabOrderOf(Popover* popover) {
        if (auto* p = qobject_cast<SettingPopover*>(popover))
            return {p->lockButton(), p->settingResetButton(), p->dnButton(), p->slider(),
                    p->upButton()};
        if (auto* p = qobject_cast<PatternInfoPopover*>(popover))
            return {p->patternInfoDescText(), p->magicCodeText(), p->copyCodeButton()};
        auto* p = qobject_cast<BookmarkPopover*>(popover);
        QList<QWidget*> order;
        for (QWidget* w : std::initializer_list<QWidget*>{
                 p->magicCodeTextField(), p->bookmarksCollectionView(), p->clearSelectedButton(),
                 p->clearAllButton(), p->cancelButton(), p->saveButton(), p->loadButton()})
            if (w->isEnabled()) order << w;
        return order;
    }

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

        // The lock's key reaches it wherever the focus is.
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

    void popovers_data() {
        QTest::addColumn<QString>("which");
        QTest::newRow("setting") << QStringLiteral("setting");
        QTest::newRow("bookmarks") << QStringLiteral("bookmarks");
        QTest::newRow("pattern information") << QStringLiteral("info");
    }

    // An open popover is a named dialog among the application's windows, every control in it
    // named; Escape closes it, and so does a click elsewhere, with the keyboard back in the
    // window it came from.
    void popoverIsAWindowAScreenReaderSees_data() { popovers_data(); }
    void popoverIsAWindowAScreenReaderSees() {
        QFETCH(QString, which);
        QPointer<Popover> popover = openPopover(which);
        QVERIFY(popover);
        QVERIFY(popover->windowHandle()->type() != Qt::Popup);
        QVERIFY(listedWindows().contains(popover.data()));
        QCOMPARE(accessible(popover)->role(), QAccessible::Dialog);
        QVERIFY(!nameOf(popover).isEmpty());
        const QStringList unnamed = unnamedControls(popover);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char(' '))));
        QTest::keyClick(popover->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!popover);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(app_.window()));

        popover = openPopover(which);
        QVERIFY(popover);
        QWidget* elsewhere = app_.part<QToolButton>("infoButton");
        QTest::mousePress(elsewhere, Qt::LeftButton);
        QTRY_VERIFY(!popover);
        QTest::mouseRelease(elsewhere, Qt::LeftButton);
    }

    // Tab from where the keyboard starts visits every control once in the order they are
    // shown, and comes round to the first; Shift+Tab walks the same way back.
    void tabGoesRoundThePopover_data() { popovers_data(); }
    void tabGoesRoundThePopover() {
        QFETCH(QString, which);
        QPointer<Popover> popover = openPopover(which);
        QVERIFY(popover);
        const QList<QWidget*> order = tabOrderOf(popover);
        const qsizetype start = order.indexOf(QApplication::focusWidget());
        QVERIFY2(start >= 0, qPrintable(QApplication::focusWidget()->objectName()));
        for (qsizetype step = 1; step <= order.size(); ++step) {
            QTest::keyClick(popover->windowHandle(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[(start + step) % order.size()]);
        }
        for (qsizetype step = 1; step <= order.size(); ++step) {
            QTest::keyClick(popover->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(),
                     order[(start - step % order.size() + order.size()) % order.size()]);
        }
        QVERIFY(popover->isVisible());
        popover->closePopover();
    }

    // The Lock button and the plain "l" key each lock and unlock the setting against Randomize,
    // from wherever in the popover the focus is; the button shows its mnemonic and its key.
    // (The offscreen platform takes no mnemonics, so Alt+L is left to a real display.)
    void lockButtonLocksTheSetting_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("click") << QStringLiteral("click");
        QTest::newRow("space on the focused button") << QStringLiteral("space");
        QTest::newRow("l on the slider") << QStringLiteral("l");
    }
    void lockButtonLocksTheSetting() {
        QFETCH(QString, how);
        auto* popover = qobject_cast<SettingPopover*>(openPopover(QStringLiteral("setting")));
        QVERIFY(popover);
        const int zoom = indexOf(SettingIndex::Zoom);
        Preferences& prefs = app_.controller()->preferences();
        QVERIFY(popover->lockButton()->text().contains(QLatin1Char('&')));
        QVERIFY(popover->lockButton()->toolTip().contains(QLatin1String("(L)")));
        const auto press = [&] {
            if (how == QLatin1String("click")) {
                QTest::mouseClick(popover->lockButton(), Qt::LeftButton);
            } else if (how == QLatin1String("space")) {
                popover->lockButton()->setFocus(Qt::TabFocusReason);
                QTest::keyClick(popover->windowHandle(), Qt::Key_Space);
            } else {
                popover->slider()->setFocus(Qt::TabFocusReason);
                QTest::keyClick(popover->windowHandle(), Qt::Key_L);
            }
        };
        const bool before = SettingLocks::isLocked(prefs, zoom);
        press();
        QCOMPARE(SettingLocks::isLocked(prefs, zoom), !before);
        QCOMPARE(popover->lockButton()->isChecked(), !before);
        press();
        QCOMPARE(SettingLocks::isLocked(prefs, zoom), before);
        popover->closePopover();
    }

    // The preferences window is a titled dialog to a screen reader, every control named.
    void preferencesWindowIsANamedDialog() {
        PreferencesDialog dialog(app_.controller()->preferences());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(accessible(&dialog)->role(), QAccessible::Dialog);
        QVERIFY(!nameOf(&dialog).isEmpty());
        for (int tab = 0; tab < dialog.tabWidget()->count(); ++tab) {
            dialog.tabWidget()->setCurrentIndex(tab);
            const QStringList unnamed = unnamedControls(&dialog);
            QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char(' '))));
        }
    }

    // The companion windows read as windows with their titles, not as unnamed fillers.
    void companionWindowsAreNamedWindows() {
        struct Companion {
            const char* type;
            void (*show)(QObject*);
            QAccessible::Role role;
        };
        const Companion companions[] = {
            {"mirevo::AboutDialog", CompanionCommands::showAboutWindow, QAccessible::Dialog},
            {"mirevo::GuideWindow", CompanionCommands::showUserGuideWindow, QAccessible::Window},
            {"mirevo::IntroductionWindow", CompanionCommands::showIntroWindow, QAccessible::Window},
        };
        for (const Companion& c : companions) {
            c.show(nullptr);
            QWidget* shown = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && QByteArray(w->metaObject()->className()) == c.type) shown = w;
            QVERIFY2(shown, c.type);
            QCOMPARE(accessible(shown)->role(), c.role);
            QVERIFY2(!nameOf(shown).isEmpty(), c.type);
            shown->close();
        }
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
