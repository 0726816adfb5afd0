/*
 * Carries out the window's bookmark commands on the document and list that the view hands out.
 * showBookmarks opens the prompt and connects its save and clear requests to saveBookmark and
 * clearBookmarkList, which change the view's list and then write it to the preferences. When a
 * code is loaded, the prompt has already changed the settings, so the handler here only makes the
 * editor draw them again.
 */
#include "app/bookmarks/bookmarkcommands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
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

#include "app/app/alertprompt.h"
#include "app/app/applicationcontroller.h"
#include "app/app/localizedstrings.h"
#include "app/bookmarks/bookmarkpopover.h"
#include "app/mainwindow/mainview.h"
#include "app/mainwindow/patterneditor.h"
#include "app/mainwindow/picturecommands.h"
#include "core/codes/bookmarklist.h"
#include "core/codes/patterncodes.h"
#include "core/document/patterndocument.h"
#include "core/prefs/preferences.h"
#include "core/prefs/preferencestore.h"
#include "platform/output/exportpicture.h"
#include "platform/output/imagefilewriter.h"
#include "platform/output/imagethumbnail.h"

namespace mirevo {

BookmarkCommands::BookmarkCommands(MainView* view, Preferences& preferences)
    : QObject(view), view_(view), preferences_(preferences) {}

void BookmarkCommands::showBookmarks() {
    BookmarkPopover* prompt = BookmarkPopover::makeBookmarkPopover(
        view_, view_->document(), view_->bookmarkList(), preferences_);
    // The factory returns null when the view has no document or no bookmark list, and then no
    // prompt opens.
    if (!prompt) return;
    prompt->setPopoverID(Popover::kBookmarksId);
    connect(prompt, &BookmarkPopover::saveBookmarkRequested, this, &BookmarkCommands::saveBookmark);
    connect(prompt, &BookmarkPopover::clearAllRequested, this,
            &BookmarkCommands::clearBookmarkList);
    QPointer<MainView> self(view_);
    connect(prompt, &BookmarkPopover::codeLoaded, view_, [self] {
        if (!self) return;
        self->editor()->rerenderAndFadeIn(LocalizedStrings::text("kStepLoadBookmark"));
    });
    bookmarkPromptRef_ = prompt;
    // Without a bookmarks button the popover is anchored to the whole view.
    QWidget* anchor = view_->bookmarksButton() ? static_cast<QWidget*>(view_->bookmarksButton())
                                               : static_cast<QWidget*>(view_);
    Popover::showPopover(prompt, anchor->rect(), anchor, Qt::TopEdge);
}

// Null before the first prompt, and again once the prompt is destroyed, because the reference is a
// QPointer.
BookmarkPopover* BookmarkCommands::bookmarkPrompt() const { return bookmarkPromptRef_; }

void BookmarkCommands::saveBookmark() {
    if (!view_->document() || !view_->bookmarkList()) return;
    const PatternSettings& settings = view_->document()->settings();
    // The code is the bookmark's identity: settings that encode to a code already listed count as
    // bookmarked.
    const std::string magicCode = PatternCodes::encode(settings);
    // Known already: no thumbnail to render, nothing to store.
    if (view_->bookmarkList()->hasBookmarkItemWithMagicCode(magicCode)) return;
    Bookmark item(magicCode, 0, 1, 0, ImageThumbnail::make(view_->pictures()->makeThumbnailImage()),
                  PatternCodes::summary(settings));
    view_->bookmarkList()->prepend(item);
    preferences_.setBookmarkList(*view_->bookmarkList());
}

void BookmarkCommands::clearBookmarkList() {
    if (!view_->bookmarkList()) return;
    view_->bookmarkList()->clear();
    preferences_.setBookmarkList(*view_->bookmarkList());
}

bool BookmarkCommands::isCurrentItemOnBookmarkList() const {
    if (!view_->document() || !view_->bookmarkList()) return false;
    return view_->bookmarkList()->hasBookmarkItemWithMagicCode(
        PatternCodes::encode(view_->document()->settings()));
}

bool BookmarkCommands::isActionEnabled(const QAction* item) const {
    // Without a document or list the current pattern counts as not bookmarked, so the item stays
    // enabled and saveBookmark returns early.
    if (item && item->objectName() == QLatin1String(kSaveToBookmarkMenuItemName))
        return !isCurrentItemOnBookmarkList();
    return true;
}

}  // namespace mirevo
