/*
 * Fills the menu bar once, in the constructor, and gives each action a small handler that passes
 * the request on. Pattern, picture and bookmark actions go through the controller to the current
 * main view and its command objects, while companion windows open through static calls. Handlers
 * look their target up when triggered, so an action does nothing while the view or controller is
 * absent. The save-bookmark action is also switched on and off as the File menu opens and closes.
 */
#include "app/app/bookmarkcommands.h"
#include "app/app/mainmenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "app/app/applicationcontroller.h"
#include "app/app/localizedstrings.h"
#include "app/app/mainview.h"
#include "app/app/patterneditor.h"
#include "app/app/mainwindow.h"
#include "app/app/picturecommands.h"
#include "app/companions/companioncommands.h"

namespace mirevo {

MainMenu::MainMenu(ApplicationController* app, QMenuBar* bar, QObject* parent) : QObject(parent) {
    // The actions belong to the bar's menus and can outlast the controller, hence the guarded
    // pointer. The constructor itself reads the name through app directly, so app must not be null
    // here.
    QPointer<ApplicationController> appRef(app);
    // Asks for the view at each trigger rather than keeping a pointer, so a main view that is set
    // or replaced after the menu was built is still the one reached.
    auto view = [appRef] { return appRef ? appRef->mainView() : nullptr; };
    const QString name = app->appNameString();
    // Holds the local name by reference, so it may be used only while the constructor runs. Don't
    // capture it in an action's handler.
    auto named = [&name](const char* key) { return LocalizedStrings::text(key).arg(name); };

    appMenu_ = bar->addMenu(name);
    about_ = appMenu_->addAction(named("kMenuAbout_FMT"), [] { CompanionCommands::showAboutWindow(); });
    appMenu_->addSeparator();
    QAction* prefs = appMenu_->addAction(LocalizedStrings::text("kMenuPreferences"),
                                         [] { CompanionCommands::showAppPrefsWindow(); });
    prefs->setShortcut(QKeySequence::Preferences);
    // On macOS Qt uses the role, not the position in this menu, to place the item in the system's
    // application menu; the quit role below works the same way.
    prefs->setMenuRole(QAction::PreferencesRole);
    appMenu_->addSeparator();
    appMenu_->addAction(named("kMenuHide_FMT"), [appRef] {
        if (appRef && appRef->mainWindow()) appRef->mainWindow()->showMinimized();
    });
    quit_ = appMenu_->addAction(named("kMenuQuit_FMT"), [] { QCoreApplication::quit(); });
    quit_->setShortcut(QKeySequence::Quit);
    quit_->setMenuRole(QAction::QuitRole);

    fileMenu_ = bar->addMenu(LocalizedStrings::text("kMenuFile"));
    QAction* save = fileMenu_->addAction(LocalizedStrings::text("kMenuSaveImage"), [view] {
        if (auto* v = view()) v->pictures()->saveImage();
    });
    save->setShortcut(QKeySequence::Save);
    saveBookmark_ = fileMenu_->addAction(LocalizedStrings::text("kMenuSaveBookmark"), [view] {
        if (auto* v = view()) v->bookmarks()->saveBookmark();
    });
    saveBookmark_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    saveBookmark_->setObjectName(QLatin1String(BookmarkCommands::kSaveToBookmarkMenuItemName));
    // The handlers capture this guarded copy instead of the member, so they need no access to the
    // menu object and notice if the action is deleted.
    QPointer<QAction> bookmark = saveBookmark_;
    // The enabled state is worked out just before the menu appears. Without a view the action
    // keeps the state it had.
    connect(fileMenu_, &QMenu::aboutToShow, this, [view, bookmark] {
        if (auto* v = view(); v && bookmark)
            bookmark->setEnabled(v->bookmarks()->isActionEnabled(bookmark));
    });
    // The shortcut must not keep a state the menu showed earlier; saving a known pattern
    // changes nothing anyway.
    connect(fileMenu_, &QMenu::aboutToHide, this, [bookmark] {
        if (bookmark) bookmark->setEnabled(true);
    });

    QMenu* edit = bar->addMenu(LocalizedStrings::text("kMenuEdit"));
    QAction* copy = edit->addAction(LocalizedStrings::text("kMenuCopyImage"), [view] {
        if (auto* v = view()) v->pictures()->copyImage();
    });
    copy->setShortcut(QKeySequence::Copy);
    edit->addAction(LocalizedStrings::text("kMenuCopyInfoText"), [view] {
        if (auto* v = view()) v->pictures()->copyInfoText();
    });

    QMenu* pattern = bar->addMenu(LocalizedStrings::text("kMenuPattern"));
    QAction* randomize = pattern->addAction(LocalizedStrings::text("kMenuRandomize"), [view] {
        if (auto* v = view()) v->editor()->randomize();
    });
    randomize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    pattern->addAction(LocalizedStrings::text("kMenuReset"), [view] {
        if (auto* v = view()) v->editor()->confirmReset();
    });
    QAction* info = pattern->addAction(LocalizedStrings::text("kMenuPatternInfo"), [view] {
        if (auto* v = view()) v->editor()->showPatternInfo();
    });
    info->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));

    QMenu* windowMenu = bar->addMenu(LocalizedStrings::text("kMenuWindow"));
    windowMenu->addAction(LocalizedStrings::text("kMenuMainWindow"), [appRef] {
        // Goes to the controller and not through view(), so it also works when there is no main
        // view yet.
        if (appRef) appRef->openMainWindow();
    });

    QMenu* help = bar->addMenu(LocalizedStrings::text("kMenuHelp"));
    userGuide_ = help->addAction(named("kMenuUserGuide_FMT"),
                                 [] { CompanionCommands::showUserGuideWindow(); });
    userGuide_->setShortcut(QKeySequence::HelpContents);
    help->addAction(named("kMenuIntro_FMT"), [] { CompanionCommands::showIntroWindow(); });
    help->addAction(LocalizedStrings::text("kMenuBetaNotes"),
                    [] { CompanionCommands::showBetaNotesWindow(); });
    help->addSeparator();
    help->addAction(named("kMenuWebPage_FMT"), [] { CompanionCommands::openProductWebPage(); });
}

}  // namespace mirevo
