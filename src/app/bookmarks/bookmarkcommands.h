#pragma once
#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

namespace mirevo {

class BookmarkLibraryWindow;
class BookmarkPopover;
class PatternWorkspace;

// The main window's bookmark commands: the bookmark prompt, and bookmarking the current pattern
// or emptying the workspace's list, which stores it.
class BookmarkCommands : public QObject {
    Q_OBJECT
public:
    // The menu item of this name is enabled only while the current pattern is not bookmarked.
    static constexpr const char* kSaveToBookmarkMenuItemName = "menuItem_SaveBookmark";

    // `view` parents the commands and the prompt, which opens at `anchor`.
    BookmarkCommands(PatternWorkspace& workspace, QWidget* anchor, QWidget* view);

    void showBookmarks();
    // The bookmark library window, made on first use and kept while the window lives.
    void showLibrary();
    BookmarkLibraryWindow* library() const;
    void saveBookmark();
    void clearBookmarkList();
    bool isCurrentItemOnBookmarkList() const;
    bool isActionEnabled(const QAction* item) const;
    BookmarkPopover* bookmarkPrompt() const;

private:
    PatternWorkspace& workspace_;
    QPointer<QWidget> anchor_;
    QWidget* view_;
    QPointer<BookmarkPopover> bookmarkPrompt_;
    QPointer<BookmarkLibraryWindow> library_;
};

}  // namespace mirevo
