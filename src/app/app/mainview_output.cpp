// The main window's bookmark commands.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>
#include <QDesktopServices>

#include "app/app/applicationcontroller.h"
#include "app/app/bookmarkpopover.h"
#include "app/app/mainview.h"
#include "app/app/picturecommands.h"
#include "app/app/alertprompt.h"
#include "app/app/localizedstrings.h"
#include "core/codes/bookmarklist.h"
#include "core/codes/patterncodes.h"
#include "core/model/patterndocument.h"
#include "platform/output/exportpicture.h"
#include "platform/output/imagefilewriter.h"
#include "platform/output/imagethumbnail.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"

namespace mirevo {

// ---- bookmarks -------------------------------------------------------------------------------

void MainView::showBookmarks() {
    BookmarkPopover* prompt = BookmarkPopover::makeBookmarkPopover(
        this, document_.get(), bookmarkList_.get());
    if (!prompt) return;
    prompt->setPopoverID(Popover::kBookmarksId);
    connect(prompt, &BookmarkPopover::saveBookmarkRequested, this, &MainView::saveBookmark);
    connect(prompt, &BookmarkPopover::clearAllRequested, this, &MainView::clearBookmarkList);
    QPointer<MainView> self(this);
    // Confirming the popover re-renders first and fades in from the render's completion, so the
    // fade shows the finished picture. Both callbacks hold a QPointer because the view may be
    // destroyed before either runs.
    prompt->setOkCompletionBlock([self] {
        if (!self) return;
        self->rerender([self] {
            if (self) self->fadePreviewIn();
        });
    });
    bookmarkPromptRef_ = prompt;
    // Without a bookmarks button the popover is anchored to the view itself, so showPopover gets a
    // real widget and rectangle either way.
    QWidget* anchor = bookmarksButton_ ? static_cast<QWidget*>(bookmarksButton_) : this;
    Popover::showPopover(prompt, anchor->rect(), anchor, Qt::TopEdge);
}

BookmarkPopover* MainView::bookmarkPrompt() const { return bookmarkPromptRef_; }

void MainView::saveToBookmarkMenuHit() { saveBookmark(); }

// The encoded settings string is a bookmark's identity: saving the same pattern twice adds
// nothing, and isCurrentItemOnBookmarkList compares the same string, so the menu item and this
// method agree on what counts as known.
void MainView::saveBookmark() {
    if (!document_ || !bookmarkList_) return;
    const PatternSettings& settings = document_->settings();
    const std::string magicCode = PatternCodes::encodedStringFromSettings(settings);
    // Known already: no thumbnail to render, nothing to store.
    if (bookmarkList_->hasBookmarkItemWithMagicCode(magicCode)) return;
    Bookmark item(magicCode, 0, 1, 0, ImageThumbnail::make(pictures_->makeThumbnailImage()),
                      PatternCodes::descriptionStringSummarizedFromSettings(settings));
    bookmarkList_->insertBookmarkItem(item);
    // The whole list is handed to the preferences after each change here; without this write the
    // new entry would exist only in memory.
    Preferences::setBookmarkList(*bookmarkList_);
}

void MainView::clearBookmarkList() {
    if (!bookmarkList_) return;
    bookmarkList_->clear();
    Preferences::setBookmarkList(*bookmarkList_);
}

bool MainView::isCurrentItemOnBookmarkList() const {
    if (!document_ || !bookmarkList_) return false;
    return bookmarkList_->hasBookmarkItemWithMagicCode(
        PatternCodes::encodedStringFromSettings(document_->settings()));
}

// Only the action with the save-to-bookmark object name can be disabled, and it is while the
// current pattern is already listed. Other actions, and a null pointer, give true.
bool MainView::validateUserInterfaceItem(const QAction* item) const {
    if (item && item->objectName() == QLatin1String(kSaveToBookmarkMenuItemName))
        return !isCurrentItemOnBookmarkList();
    return true;
}



}  // namespace mirevo
