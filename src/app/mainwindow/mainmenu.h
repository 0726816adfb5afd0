#pragma once
#include <functional>

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPointer>

class QMenuBar;
class QUndoStack;

namespace mirevo {

class PatternPrinter;

class MainView;
class MainWindow;

// The main window's menu bar in the order Linux desktops use: File, Edit, View, Pattern,
// Help. Its actions belong to the window; each menu is built in one place and
// reachable by its accessor, so commands are added there. The View menu shows the main view's
// own actions. Reviews, picture export and batch import are never offered.
class MainMenu : public QObject {
    Q_OBJECT
public:
    // `appName` fills the items that name the application.
    MainMenu(MainWindow* window, const QString& appName, QMenuBar* bar);

    QMenu* fileMenu() const { return fileMenu_; }
    QMenu* editMenu() const { return editMenu_; }
    QMenu* viewMenu() const { return viewMenu_; }
    QMenu* patternMenu() const { return patternMenu_; }
    QMenu* helpMenu() const { return helpMenu_; }
    QAction* animateAction() const { return animate_; }
    QAction* exportAnimationAction() const { return exportAnimation_; }
    QAction* aboutAction() const { return about_; }
    QAction* quitAction() const { return quit_; }
    QAction* pasteAction() const { return paste_; }
    QAction* printAction() const { return print_; }
    QAction* saveBookmarkAction() const { return saveBookmark_; }
    QAction* bookmarkLibraryAction() const { return bookmarkLibrary_; }
    QAction* userGuideAction() const { return userGuide_; }
    QAction* undoAction() const { return undo_; }
    QAction* redoAction() const { return redo_; }
    QAction* variationsAction() const { return variations_; }

private:
    // Undo and Redo at the top of the Edit menu, which is made if the bar has none yet.
    // Variations… at the end of the Pattern menu, which is made if the bar has none yet.
    void addVariationsAction(QMenuBar* bar, const std::function<MainView*()>& view, QObject* owner);
    void addHistoryActions(QMenuBar* bar, const std::function<MainView*()>& view,
                           const std::function<QUndoStack*()>& history, QObject* owner);

    QPointer<QMenu> fileMenu_;
    QPointer<QMenu> editMenu_;
    QPointer<QMenu> viewMenu_;
    QPointer<QMenu> patternMenu_;
    QPointer<QMenu> helpMenu_;
    QPointer<QAction> animate_;
    QPointer<QAction> exportAnimation_;
    QPointer<QAction> about_;
    QPointer<QAction> quit_;
    QPointer<QAction> paste_;
    QPointer<QAction> print_;
    QPointer<PatternPrinter> printer_;
    QPointer<QAction> saveBookmark_;
    QPointer<QAction> bookmarkLibrary_;
    QPointer<QAction> userGuide_;
    QPointer<QAction> undo_;
    QPointer<QAction> redo_;
    QPointer<QAction> variations_;
};

}  // namespace mirevo
