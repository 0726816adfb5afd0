#pragma once

namespace mirevo {

// What the bookmark prompt asks of the controller that opened it (the main window): saving the
// current pattern and emptying the list both go through the owner of the list, which stores it.
class BookmarkPopoverOwner {
public:
    virtual ~BookmarkPopoverOwner() = default;
    // Saves the current settings as a bookmark and stores the list; nothing when already there.
    virtual void saveBookmark() = 0;
    // Empties the list and stores it.
    virtual void clearBookmarkList() = 0;
};

}  // namespace mirevo
