#pragma once
#include <QObject>
#include <QPointer>

class QAction;

namespace mirevo {

class Preferences;

class BookmarkPopover;
class MainView;

// The main window's bookmark commands: the bookmark prompt and saving or clearing the list,
// which the window owns and which is stored on every change.
class BookmarkCommands : public QObject {
    Q_OBJECT
public:
    // The menu item of this name is enabled only while the current pattern is not bookmarked.
    static constexpr const char* kSaveToBookmarkMenuItemName = "menuItem_SaveBookmark";

    BookmarkCommands(MainView* view, Preferences& preferences);

    void showBookmarks();
    void saveBookmark();
    void clearBookmarkList();
    bool isCurrentItemOnBookmarkList() const;
    bool isActionEnabled(const QAction* item) const;
    BookmarkPopover* bookmarkPrompt() const;

private:
    MainView* view_;
    Preferences& preferences_;
    QPointer<BookmarkPopover> bookmarkPromptRef_;
};

}  // namespace mirevo
