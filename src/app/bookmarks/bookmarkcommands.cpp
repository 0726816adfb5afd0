/*
 * Runs the bookmark actions of the main window against the shared PatternWorkspace. The prompt
 * stores nothing through this code itself: it emits requests, which arrive here as saveBookmark
 * and clearBookmarkList. Saving checks for a known pattern and for a full library before it
 * renders a thumbnail, and clearing asks first when more than one bookmark would go.
 */
#include "app/bookmarks/bookmarkcommands.h"

#include <QAction>
#include <QPointer>
#include <QWidget>

#include "app/bookmarks/bookmarkdelegate.h"
#include "app/bookmarks/bookmarklibrarywindow.h"
#include "app/bookmarks/bookmarkpopover.h"
#include "app/common/alertprompt.h"
#include "app/common/localizedstrings.h"
#include "app/common/patternworkspace.h"
#include "app/companions/companioncommands.h"
#include "core/codes/patterncodes.h"
#include "platform/output/exportpicture.h"
#include "platform/output/imagethumbnail.h"

namespace mirevo {

BookmarkCommands::BookmarkCommands(PatternWorkspace& workspace, QWidget* anchor, QWidget* view)
    : QObject(view), workspace_(workspace), anchor_(anchor), view_(view) {}

void BookmarkCommands::showBookmarks() {
    // No prompt means nothing to show, and bookmarkPrompt_ keeps its earlier value.
    BookmarkPopover* prompt = BookmarkPopover::makeBookmarkPopover(view_, &workspace_);
    if (!prompt) return;
    prompt->setPopoverID(Popover::kBookmarksId);
    connect(prompt, &BookmarkPopover::saveBookmarkRequested, this, &BookmarkCommands::saveBookmark);
    connect(prompt, &BookmarkPopover::clearAllRequested, this,
            &BookmarkCommands::clearBookmarkList);
    bookmarkPrompt_ = prompt;
    // anchor_ reads null once its widget is destroyed; the prompt then opens at the view.
    QWidget* anchor = anchor_ ? anchor_.data() : view_;
    Popover::showPopover(prompt, anchor->rect(), anchor, Qt::TopEdge);
}

BookmarkPopover* BookmarkCommands::bookmarkPrompt() const { return bookmarkPrompt_; }

void BookmarkCommands::showLibrary() {
    // The pointer clears itself when the window is destroyed, so a later call makes a new one.
    if (!library_) library_ = new BookmarkLibraryWindow(workspace_, view_->window());
    CompanionCommands::showCompanion(library_);
}

BookmarkLibraryWindow* BookmarkCommands::library() const { return library_; }

void BookmarkCommands::saveBookmark() {
    // Known already: no thumbnail to render, nothing to store.
    if (workspace_.isBookmarked()) return;
    // A full library says so; it never makes room by dropping a bookmark.
    if (workspace_.bookmarks().isFull()) {
        BookmarkLibraryWindow::alertLibraryFull(view_);
        return;
    }
    const int side = BookmarkDelegate::kThumbnailSide;
    // Averaged from a larger render, so the little picture looks like the pattern.
    const QImage thumbnail =
        ExportPicture::makeThumbnailAtSize(workspace_.settings(), QSize(side, side));
    // The pattern's summary goes where an import puts the bookmark's name.
    workspace_.addBookmark(Bookmark(workspace_.magicCode().toStdString(), 0, 1, 0,
                                    ImageThumbnail::make(thumbnail),
                                    PatternCodes::summary(workspace_.settings())));
}

void BookmarkCommands::clearBookmarkList() {
    const uint64_t n = workspace_.bookmarks().count();
    // One bookmark (n = 1) is cleared without a question; n = 2 is the first count that asks.
    if (n < 2) {
        workspace_.clearBookmarks();
        return;
    }
    // Undo brings them back, but several at once are asked for first.
    QPointer<QObject> self(this);
    AlertPrompt::postWarningAlert(
        view_, AlertPrompt::Kind::Destructive,
        LocalizedStrings::format("kDeleteAllBookmarksTitle", {QString::number(n)}),
        LocalizedStrings::text("kDeleteAllBookmarksDesc"),
        LocalizedStrings::text("kDeleteAllBookmarksButton"), LocalizedStrings::text("kAlertReset_Btn_Cancel"),
        [this, self] {
            // The answer may come after this object is gone, so nothing of it is touched before
            // self is checked.
            if (self) workspace_.clearBookmarks();
        },
        {});
}

bool BookmarkCommands::isCurrentItemOnBookmarkList() const { return workspace_.isBookmarked(); }

bool BookmarkCommands::isActionEnabled(const QAction* item) const {
    // A null item, or one with another name, counts as enabled.
    if (item && item->objectName() == QLatin1String(kSaveToBookmarkMenuItemName))
        return !isCurrentItemOnBookmarkList();
    return true;
}

}  // namespace mirevo
