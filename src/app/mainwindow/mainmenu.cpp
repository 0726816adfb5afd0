#include "app/mainwindow/mainmenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "app/app/applicationcontroller.h"
#include "app/app/localizedstrings.h"
#include "app/bookmarks/bookmarkcommands.h"
#include "app/companions/companioncommands.h"
#include "app/mainwindow/mainview.h"
#include "app/mainwindow/mainwindow.h"
#include "app/mainwindow/patterneditor.h"
#include "app/mainwindow/picturecommands.h"

namespace mirevo {

MainMenu::MainMenu(ApplicationController* app, QMenuBar* bar, QObject* parent) : QObject(parent) {
    QPointer<ApplicationController> appRef(app);
    auto view = [appRef] { return appRef ? appRef->mainView() : nullptr; };
    const QString name = app->appNameString();
    auto named = [&name](const char* key) { return LocalizedStrings::text(key).arg(name); };
    // The actions belong to the window, the menus only show them.
    QObject* owner = parent != nullptr ? parent : this;
    auto add = [owner](QMenu* menu, const QString& text, auto slot) {
        auto* action = new QAction(text, owner);
        connect(action, &QAction::triggered, action, slot);
        menu->addAction(action);
        return action;
    };

    appMenu_ = bar->addMenu(name);
    about_ = add(appMenu_, named("kMenuAbout_FMT"), [] { CompanionCommands::showAboutWindow(); });
    appMenu_->addSeparator();
    QAction* prefs = add(appMenu_, LocalizedStrings::text("kMenuPreferences"),
                         [] { CompanionCommands::showAppPrefsWindow(); });
    prefs->setShortcut(QKeySequence::Preferences);
    prefs->setMenuRole(QAction::PreferencesRole);
    appMenu_->addSeparator();
    add(appMenu_, named("kMenuHide_FMT"), [appRef] {
        if (appRef && appRef->mainWindow()) appRef->mainWindow()->showMinimized();
    });
    quit_ = add(appMenu_, named("kMenuQuit_FMT"), [] { QCoreApplication::quit(); });
    quit_->setShortcut(QKeySequence::Quit);
    quit_->setMenuRole(QAction::QuitRole);

    fileMenu_ = bar->addMenu(LocalizedStrings::text("kMenuFile"));
    QAction* save = add(fileMenu_, LocalizedStrings::text("kMenuSaveImage"), [view] {
        if (auto* v = view()) v->pictures()->saveImage();
    });
    save->setShortcut(QKeySequence::Save);
    QAction* openPicture = add(fileMenu_, QStringLiteral("Open Picture\u2026"), [view] {
        if (auto* v = view()) v->pictures()->openPicture();
    });
    openPicture->setShortcut(QKeySequence::Open);
    openPicture->setObjectName(QStringLiteral("openPicture"));
    saveBookmark_ = add(fileMenu_, LocalizedStrings::text("kMenuSaveBookmark"), [view] {
        if (auto* v = view()) v->bookmarks()->saveBookmark();
    });
    saveBookmark_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    saveBookmark_->setObjectName(QLatin1String(BookmarkCommands::kSaveToBookmarkMenuItemName));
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

    QMenu* edit = bar->addMenu(LocalizedStrings::text("kMenuEdit"));
    QAction* copy = add(edit, LocalizedStrings::text("kMenuCopyImage"), [view] {
        if (auto* v = view()) v->pictures()->copyImage();
    });
    copy->setShortcut(QKeySequence::Copy);
    add(edit, LocalizedStrings::text("kMenuCopyInfoText"), [view] {
        if (auto* v = view()) v->pictures()->copyInfoText();
    });

    QMenu* pattern = bar->addMenu(LocalizedStrings::text("kMenuPattern"));
    QAction* randomize = add(pattern, LocalizedStrings::text("kMenuRandomize"), [view] {
        if (auto* v = view()) v->editor()->randomize();
    });
    randomize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    add(pattern, LocalizedStrings::text("kMenuReset"), [view] {
        if (auto* v = view()) v->editor()->confirmReset();
    });
    QAction* info = add(pattern, LocalizedStrings::text("kMenuPatternInfo"), [view] {
        if (auto* v = view()) v->editor()->showPatternInfo();
    });
    info->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));

    QMenu* windowMenu = bar->addMenu(LocalizedStrings::text("kMenuWindow"));
    add(windowMenu, LocalizedStrings::text("kMenuMainWindow"), [appRef] {
        if (appRef) appRef->openMainWindow();
    });

    QMenu* help = bar->addMenu(LocalizedStrings::text("kMenuHelp"));
    userGuide_ =
        add(help, named("kMenuUserGuide_FMT"), [] { CompanionCommands::showUserGuideWindow(); });
    userGuide_->setShortcut(QKeySequence::HelpContents);
    add(help, named("kMenuIntro_FMT"), [] { CompanionCommands::showIntroWindow(); });
    add(help, LocalizedStrings::text("kMenuBetaNotes"),
        [] { CompanionCommands::showBetaNotesWindow(); });
    help->addSeparator();
    add(help, named("kMenuWebPage_FMT"), [] { CompanionCommands::openProductWebPage(); });
}

}  // namespace mirevo
