/*
 * Builds the main window's menus and wires each item to the object that does the work, mostly
 * reached through the main view: its editor, pictures, bookmarks or animation objects. The slots
 * hold no view; they ask for it each time they run and do nothing when there is none. State that
 * can change behind the menus, such as undo history, bookmark state and the animation switch, is
 * read again whenever the menu concerned opens. Building order matters: Undo and Redo go in above
 * the Edit items already present, and mnemonics are attached after all the other handlers.
 */
#include "app/mainwindow/mainmenu.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

#include "app/animationexport/animationexportcommand.h"
#include "app/bookmarks/bookmarkcommands.h"
#include "app/bookmarks/bookmarklibrarywindow.h"
#include "app/common/localizedstrings.h"
#include "app/common/patternworkspace.h"
#include "app/companions/companioncommands.h"
#include "app/mainwindow/mainview.h"
#include "app/mainwindow/patternprinter.h"
#include "app/mainwindow/mainwindow.h"
#include "app/mainwindow/menumnemonics.h"
#include "app/mainwindow/patterneditor.h"
#include "app/mainwindow/picturecommands.h"

namespace mirevo {

namespace {

// Matches on the exact localized title, so the history and variations helpers land in the menus
// the constructor has just added instead of making a second Edit or Pattern menu. Bar entries
// without a submenu are skipped.
QMenu* findOrAddMenu(QMenuBar* bar, const QString& title) {
    for (QAction* action : bar->actions()) {
        if (action->menu() != nullptr && action->menu()->title() == title) return action->menu();
    }
    return bar->addMenu(title);
}

}  // namespace

// Both getters are copied into the slots and called each time those run, so the view and the undo
// stack may be gone by then; a null result is simply ignored.
void MainMenu::addHistoryActions(QMenuBar* bar, const std::function<MainView*()>& view,
                                 const std::function<QUndoStack*()>& history, QObject* owner) {
    QMenu* edit = findOrAddMenu(bar, LocalizedStrings::text("kMenuEdit"));
    // Must be read before anything is inserted, because it marks the old top of the menu. In an
    // empty menu it is null, which makes insertAction() append and leaves out the separator.
    QAction* first = edit->actions().isEmpty() ? nullptr : edit->actions().first();
    undo_ = new QAction(LocalizedStrings::text("kMenuUndo"), owner);
    undo_->setObjectName(QStringLiteral("undoAction"));
    undo_->setShortcut(QKeySequence::Undo);
    connect(undo_, &QAction::triggered, undo_, [view] {
        if (auto* v = view()) v->editor()->undo();
    });
    redo_ = new QAction(LocalizedStrings::text("kMenuRedo"), owner);
    redo_->setObjectName(QStringLiteral("redoAction"));
    // The platform's own Redo keys stay in front, as the first shortcut is the primary one. A
    // fixed key is added only if absent: a theme that binds just Ctrl+Shift+Z ends up with
    // Ctrl+Shift+Z, Ctrl+Y.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& key :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}) {
        if (!redoKeys.contains(key)) redoKeys.append(key);
    }
    redo_->setShortcuts(redoKeys);
    connect(redo_, &QAction::triggered, redo_, [view] {
        if (auto* v = view()) v->editor()->redo();
    });
    // Both go in before the same item, so the order of calls is the order shown: Undo, Redo,
    // separator, then the former first item.
    edit->insertAction(first, undo_);
    edit->insertAction(first, redo_);
    if (first != nullptr) edit->insertSeparator(first);
    QPointer<QAction> undo = undo_, redo = redo_;
    // Enabled state and text are brought up to date only here, as the menu opens. Without a stack
    // the items stay as they were.
    connect(edit, &QMenu::aboutToShow, this, [history, undo, redo] {
        const QUndoStack* stack = history();
        if (!undo || !redo || stack == nullptr) return;
        undo->setEnabled(stack->canUndo());
        redo->setEnabled(stack->canRedo());
        undo->setText(stack->canUndo()
                          ? LocalizedStrings::format("kMenuUndo_FMT", {stack->undoText()})
                          : LocalizedStrings::text("kMenuUndo"));
        redo->setText(stack->canRedo()
                          ? LocalizedStrings::format("kMenuRedo_FMT", {stack->redoText()})
                          : LocalizedStrings::text("kMenuRedo"));
    });
    // Shortcuts must not keep a state the menu showed; an empty history ignores them.
    connect(edit, &QMenu::aboutToHide, this, [undo, redo] {
        if (undo) undo->setEnabled(true);
        if (redo) redo->setEnabled(true);
    });
}

void MainMenu::addVariationsAction(QMenuBar* bar, const std::function<MainView*()>& view,
                                   QObject* owner) {
    QMenu* pattern = findOrAddMenu(bar, LocalizedStrings::text("kMenuPattern"));
    variations_ = new QAction(LocalizedStrings::text("kMenuVariations"), owner);
    variations_->setObjectName(QStringLiteral("variationsAction"));
    variations_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    connect(variations_, &QAction::triggered, variations_, [view] {
        if (auto* v = view()) v->editor()->showVariations();
    });
    pattern->addAction(variations_);
}

// The window's main view should exist already: the View menu takes its action from it right here,
// while the other slots look the view up only when triggered.
MainMenu::MainMenu(MainWindow* window, const QString& appName, QMenuBar* bar) : QObject(window) {
    QPointer<MainWindow> windowRef(window);
    auto view = [windowRef] { return windowRef ? windowRef->mainView() : nullptr; };
    // Holds appName by reference, so it may be used only while the constructor runs, never inside
    // a slot.
    auto named = [&appName](const char* key) { return LocalizedStrings::text(key).arg(appName); };
    // The actions belong to the window, the menus only show them.
    QObject* owner = window;
    // The action is also the connection's context, so the slot is disconnected when the action
    // dies. A slot may take the checked state or no argument at all, since Qt drops arguments a
    // slot does not accept.
    auto add = [owner](QMenu* menu, const QString& text, auto slot) {
        auto* action = new QAction(text, owner);
        connect(action, &QAction::triggered, action, slot);
        menu->addAction(action);
        return action;
    };

    fileMenu_ = bar->addMenu(LocalizedStrings::text("kMenuFile"));
    QAction* openPicture = add(fileMenu_, LocalizedStrings::text("kMenuOpenPicture"), [view] {
        if (auto* v = view()) v->pictures()->openPicture();
    });
    openPicture->setShortcut(QKeySequence::Open);
    openPicture->setObjectName(QStringLiteral("openPicture"));
    QAction* save = add(fileMenu_, LocalizedStrings::text("kMenuSaveImage"), [view] {
        if (auto* v = view()) v->pictures()->saveImage();
    });
    save->setShortcut(QKeySequence::Save);
    print_ = add(fileMenu_, LocalizedStrings::text("kMenuPrint"), [this, view] {
        MainView* v = view();
        if (!v) return;
        // One per window, so the size and tiling chosen stay for the next print.
        if (!printer_) printer_ = new PatternPrinter(v->workspace(), v);
        printer_->showPreview(v->window());
    });
    print_->setShortcut(QKeySequence::Print);
    print_->setObjectName(QStringLiteral("printAction"));
    exportAnimation_ = add(fileMenu_, LocalizedStrings::text("kMenuExportAnimation"), [view] {
        if (auto* v = view()) v->animationExport()->exportAnimation();
    });
    exportAnimation_->setObjectName(QStringLiteral("exportAnimationAction"));
    saveBookmark_ = add(fileMenu_, LocalizedStrings::text("kMenuSaveBookmark"), [view] {
        if (auto* v = view()) v->bookmarks()->saveBookmark();
    });
    saveBookmark_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    saveBookmark_->setObjectName(QLatin1String(BookmarkCommands::kSaveToBookmarkMenuItemName));
    // Captures this rather than the two actions: undo_ and redo_ are still null at this point and
    // are set further down by addHistoryActions().
    bookmarkLibrary_ = add(fileMenu_, LocalizedStrings::text("kMenuBookmarkLibrary"), [this, view] {
        MainView* v = view();
        if (!v) return;
        v->bookmarks()->showLibrary();
        // Edit → Undo's keys work there too: a delete there is taken back there.
        if (QWidget* library = v->bookmarks()->library(); library && undo_ && redo_)
            library->addActions({undo_, redo_});
    });
    bookmarkLibrary_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    bookmarkLibrary_->setObjectName(QStringLiteral("bookmarkLibraryAction"));
    fileMenu_->addSeparator();
    quit_ = add(fileMenu_, named("kMenuQuit_FMT"), [] { QCoreApplication::quit(); });
    // Some platform themes bind nothing to Quit.
    const QKeySequence quitKey(QKeySequence::Quit);
    quit_->setShortcut(quitKey.isEmpty() ? QKeySequence(Qt::CTRL | Qt::Key_Q) : quitKey);
    // An explicit role spares Qt from guessing by the item's text, which is translated; on macOS
    // it decides the move to the application menu.
    quit_->setMenuRole(QAction::QuitRole);
    QPointer<QAction> bookmark = saveBookmark_;
    connect(fileMenu_, &QMenu::aboutToShow, this, [view, bookmark] {
        if (auto* v = view(); v && bookmark)
            bookmark->setEnabled(v->bookmarks()->isActionEnabled(bookmark));
    });
    // The shortcut must not keep a state the menu showed earlier; saving a known pattern
    // changes nothing anyway.
    connect(fileMenu_, &QMenu::aboutToHide, this, [bookmark] {
        if (bookmark) bookmark->setEnabled(true);
    });

    editMenu_ = bar->addMenu(LocalizedStrings::text("kMenuEdit"));
    QMenu* edit = editMenu_;
    QAction* copy = add(edit, LocalizedStrings::text("kMenuCopyImage"), [view] {
        if (auto* v = view()) v->pictures()->copyImage();
    });
    copy->setShortcut(QKeySequence::Copy);
    add(edit, LocalizedStrings::text("kMenuCopyInfoText"), [view] {
        if (auto* v = view()) v->pictures()->copyInfoText();
    });
    paste_ = add(edit, LocalizedStrings::text("kMenuPaste"), [view] {
        if (auto* v = view()) v->pictures()->paste();
    });
    paste_->setShortcut(QKeySequence::Paste);
    paste_->setObjectName(QStringLiteral("pasteAction"));
    edit->addSeparator();
    QAction* prefs = add(edit, LocalizedStrings::text("kMenuPreferences"),
                         [] { CompanionCommands::showAppPrefsWindow(); });
    // Linux desktops have no standard key for preferences; Ctrl+, is the common choice.
    prefs->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    prefs->setMenuRole(QAction::PreferencesRole);

    // Called once the Edit items are in place, so that Copy Image is the first item and gets the
    // separator above it.
    addHistoryActions(
        bar, view,
        [windowRef]() -> QUndoStack* {
            return windowRef ? windowRef->workspace().undoStack() : nullptr;
        },
        owner);

    viewMenu_ = bar->addMenu(LocalizedStrings::text("kMenuView"));
    // The same action drives the main view's tiled preview button, so menu and button share one
    // checked state. Without a view the menu stays empty.
    if (MainView* v = view()) viewMenu_->addAction(v->tiledPreviewAction());

    patternMenu_ = bar->addMenu(LocalizedStrings::text("kMenuPattern"));
    QMenu* pattern = patternMenu_;
    QAction* randomize = add(pattern, LocalizedStrings::text("kMenuRandomize"), [view] {
        if (auto* v = view()) v->editor()->randomize();
    });
    randomize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    add(pattern, LocalizedStrings::text("kMenuReset"), [view] {
        if (auto* v = view()) v->editor()->confirmReset();
    });
    // Appends to the menu, so the place of this call puts Variations between Reset and Pattern
    // Info.
    addVariationsAction(bar, view, owner);
    QAction* info = add(pattern, LocalizedStrings::text("kMenuPatternInfo"), [view] {
        if (auto* v = view()) v->editor()->showPatternInfo();
    });
    info->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    add(pattern, LocalizedStrings::text("kMainBtnBookmarks"), [view] {
        if (auto* v = view()) v->bookmarks()->showBookmarks();
    });
    // Only flips the main view's switch, whose toggled signal then starts or stops the animation.
    animate_ = add(pattern, LocalizedStrings::text("kMainSwitchAnimate"), [view](bool on) {
        if (auto* v = view()) v->animationSwitch()->setChecked(on);
    });
    // Needed for the slot above: an action that is not checkable reports false each time, which
    // could only switch the animation off.
    animate_->setCheckable(true);
    QPointer<QAction> animate = animate_;
    connect(pattern, &QMenu::aboutToShow, this, [view, animate] {
        // Pulled on opening because the view unchecks its switch with signals blocked when the
        // animation stops by itself, so no toggled signal would tell the menu. setChecked() does
        // not emit triggered, so this cannot set off the slot above.
        if (auto* v = view(); v && animate) animate->setChecked(v->animationSwitch()->isChecked());
    });

    helpMenu_ = bar->addMenu(LocalizedStrings::text("kMenuHelp"));
    QMenu* help = helpMenu_;
    userGuide_ =
        add(help, named("kMenuUserGuide_FMT"), [] { CompanionCommands::showUserGuideWindow(); });
    // F1 on every platform theme, and the theme's own key beside it: some bind none, or another.
    QList<QKeySequence> helpKeys = QKeySequence::keyBindings(QKeySequence::HelpContents);
    // Removing F1 before prepending it puts it first and keeps it single: Ctrl+H, F1 becomes F1,
    // Ctrl+H, and an empty list becomes just F1.
    helpKeys.removeAll(QKeySequence(Qt::Key_F1));
    helpKeys.prepend(QKeySequence(Qt::Key_F1));
    userGuide_->setShortcuts(helpKeys);
    add(help, named("kMenuIntro_FMT"), [] { CompanionCommands::showIntroWindow(); });
    add(help, LocalizedStrings::text("kMenuBetaNotes"),
        [] { CompanionCommands::showBetaNotesWindow(); });
    help->addSeparator();
    add(help, named("kMenuWebPage_FMT"), [] { CompanionCommands::openProductWebPage(); });
    help->addSeparator();
    about_ = add(help, named("kMenuAbout_FMT"), [] { CompanionCommands::showAboutWindow(); });
    about_->setMenuRole(QAction::AboutRole);

    // After the menus' own aboutToShow handlers, which may still change texts.
    for (QAction* title : bar->actions()) {
        // Qt runs slots in the order they were connected, so the Undo and Redo texts are already
        // set when mnemonics are chosen. A menu added to the bar after this loop is not covered.
        if (QMenu* menu = title->menu()) MenuMnemonics::assignOnShow(menu);
    }
}

}  // namespace mirevo
