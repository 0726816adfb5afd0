#include "core/codes/bookmarklist.h"

#include <unordered_map>
#include <vector>

namespace mirevo {

BookmarkList::BookmarkList(uint64_t maxItems, uint64_t maxItemLength, uint8_t bdfIDExpected,
                           uint8_t bdfRevisionExpected, uint64_t bdfChecksumExpected)
    : bdfIDExpected_(bdfIDExpected),
      bdfRevisionExpected_(bdfRevisionExpected),
      maxBMListSize_(maxItems == 0 ? 1 : maxItems),
      maxItemLength_(maxItemLength),
      bdfChecksumExpected_(bdfChecksumExpected) {
    Bookmark::setBookmarkItemTextMaxLength(maxItemLength);
}

void BookmarkList::clear() {
    bookmarkItemArray_.clear();
    codes_.clear();
}

void BookmarkList::removeAt(uint64_t index) {
    if (index >= bookmarkItemArray_.size()) return;
    // The code has to go first, while the item that supplies it still exists. Otherwise the set
    // would go on refusing a bookmark that has left the list.
    codes_.erase(bookmarkItemArray_[index].magicCodeString());
    bookmarkItemArray_.erase(bookmarkItemArray_.begin() + static_cast<std::ptrdiff_t>(index));
}

void BookmarkList::prepend(const std::optional<Bookmark>& item) {
    if (!item || codes_.count(item->magicCodeString()) != 0) return;
    // The maximum is at least 1, so a full list has an item and count() - 1 cannot wrap below
    // zero. A known code returned above, so a duplicate never pushes anything out.
    if (count() >= maxBMListSize_) removeAt(count() - 1);
    bookmarkItemArray_.push_front(*item);
    codes_.insert(item->magicCodeString());
}

void BookmarkList::append(const std::optional<Bookmark>& item) {
    if (!item || codes_.count(item->magicCodeString()) != 0) return;
    if (count() >= maxBMListSize_) removeAt(0);
    bookmarkItemArray_.push_back(*item);
    codes_.insert(item->magicCodeString());
}

void BookmarkList::addToArchive(const std::optional<Bookmark>& item) {
    // The insert both tests and records the code. The archive has its own set, so one code may
    // stand in the list and in the archive at once.
    if (!item || !archiveCodes_.insert(item->magicCodeString()).second) return;
    archiveBookmarkItemArray_.push_back(*item);
}

bool BookmarkList::insertAt(uint64_t index, const Bookmark& item) {
    if (isFull() || codes_.count(item.magicCodeString()) != 0) return false;
    const uint64_t at = index < count() ? index : count();
    bookmarkItemArray_.insert(bookmarkItemArray_.begin() + static_cast<std::ptrdiff_t>(at), item);
    codes_.insert(item.magicCodeString());
    return true;
}

bool BookmarkList::rename(uint64_t index, const std::string& name) {
    if (index >= count()) return false;
    std::string text = Bookmark::shortenString(name, maxItemLength_, 3).value_or("");
    const auto first = text.find_first_not_of(" \t\r\f\v");
    if (first == std::string::npos) return false;
    text = text.substr(first, text.find_last_not_of(" \t\r\f\v") - first + 1);
    bookmarkItemArray_[index].setDisplayString(text);
    return true;
}

// The pointer leads into the deque. Adding at either end keeps it valid, while removing this item,
// erasing from the middle or clearing the list ends it.
const Bookmark* BookmarkList::at(uint64_t index) const {
    return index < bookmarkItemArray_.size() ? &bookmarkItemArray_[index] : nullptr;
}

std::string BookmarkList::displayText(uint64_t index) const {
    const Bookmark* item = at(index);
    return item ? item->displayString() : std::string();
}

bool BookmarkList::hasBookmarkItemWithMagicCode(const std::string& magicCode) const {
    return codes_.count(magicCode) != 0;
}
bool BookmarkList::hasBookmarkItem(const Bookmark& item) const {
    return hasBookmarkItemWithMagicCode(item.magicCodeString());
}
bool BookmarkList::hasMagicCodeString(const std::string& magicCode) const {
    return hasBookmarkItemWithMagicCode(magicCode);
}

bool BookmarkList::bookmarkItemArray(const std::deque<Bookmark>& array,
                                     const Bookmark& hasBookmarkItem) {
    return bookmarkItemArray(array, hasBookmarkItem.magicCodeString());
}
// Compares item by item through the array passed in, which need not belong to a list, so the code
// sets are of no use here.
bool BookmarkList::bookmarkItemArray(const std::deque<Bookmark>& array,
                                     const std::string& hasMagicCodeString) {
    for (const Bookmark& item : array)
        if (item.magicCodeString() == hasMagicCodeString) return true;
    return false;
}

const Bookmark* BookmarkList::archivedAt(uint64_t index) const {
    return index < archiveBookmarkItemArray_.size() ? &archiveBookmarkItemArray_[index] : nullptr;
}

std::string BookmarkList::archivedDisplayText(uint64_t index) const {
    const Bookmark* item = archivedAt(index);
    return item ? item->displayString() : std::string();
}

std::vector<std::string> BookmarkList::archivedDisplayTexts() const {
    std::vector<std::string> texts;
    texts.reserve(archiveBookmarkItemArray_.size());
    for (const Bookmark& item : archiveBookmarkItemArray_) texts.push_back(item.displayString());
    return texts;
}

// Writes only the list. Archived bookmarks are not part of the text and are gone after a round
// trip through fromText.
std::string BookmarkList::toText(const BookmarkList& list) {
    std::string out;
    bool first = true;
    for (const Bookmark& item : list.bookmarkItemArray_) {
        if (!first) out += kListSeparator;
        first = false;
        out += Bookmark::toText(item);
    }
    return out;
}

BookmarkList BookmarkList::fromText(std::string_view text, uint64_t withMaxItems,
                                    uint64_t maxItemLength, uint8_t bdfIDExpected,
                                    uint8_t bdfRevisionExpected, uint64_t bdfChecksumExpected) {
    BookmarkList list(withMaxItems, maxItemLength, bdfIDExpected, bdfRevisionExpected,
                      bdfChecksumExpected);
    // Thumbnails are the costly part: first run the list over the items without them, then
    // decode only the thumbnails of items that stay, so a long stored list costs no more to read
    // than a full one.
    const auto parts = Bookmark::componentsSeparatedByString(text, kListSeparator);
    std::vector<bool> kept(parts.size(), false);
    {
        BookmarkList dry(withMaxItems, maxItemLength, bdfIDExpected, bdfRevisionExpected,
                         bdfChecksumExpected);
        // Maps a code to the part that last entered the trial list with it. Entries of items
        // pushed out later stay behind, so only codes still in the trial list may be looked up.
        std::unordered_map<std::string, size_t> partOfCode;
        std::unordered_set<std::string> archived;
        for (size_t i = 0; i < parts.size(); ++i) {
            const auto fields =
                Bookmark::componentsSeparatedByString(parts[i], Bookmark::kItemSeparator, 8);
            if (fields.size() != 7) continue;
            std::string bare;
            for (size_t f = 0; f < fields.size(); ++f) {
                if (f != 0) bare += Bookmark::kItemSeparator;
                // Field 5, the thumbnail, is left empty but its separators stay, so the shortened
                // text still has seven fields in their places.
                if (f != 5) bare += fields[f];
            }
            const auto item = Bookmark::fromText(bare);
            if (!item) continue;
            if (bdfRevisionExpected == 0 || (item->bookmarkIndex() == bdfIDExpected &&
                                             item->bookmarkRevision() == bdfRevisionExpected &&
                                             item->bookmarkChecksum() == bdfChecksumExpected)) {
                // Must run before the append, which makes the code known. With a maximum of 2 and
                // codes A, B, C, A, the last A enters again after C pushed the first one out, so A
                // moves from part 0 to part 3 and parts 2 and 3 are kept.
                if (!dry.hasBookmarkItem(*item)) partOfCode[item->magicCodeString()] = i;
                dry.append(item);
            } else {
                // The first part with a given code wins, as in addToArchive. The archive has no
                // maximum, so nothing kept here is dropped later.
                kept[i] = archived.insert(item->magicCodeString()).second;
            }
        }
        for (const Bookmark& item : dry.bookmarkItemArray_)
            kept[partOfCode[item.magicCodeString()]] = true;
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!kept[i]) continue;
        const auto item = Bookmark::fromText(parts[i]);
        if (!item) continue;
        // This must remain the same test as in the first pass, because kept was worked out with
        // it. Parts are visited in their stored order, which gives the list the order of the trial
        // run.
        if (bdfRevisionExpected == 0 || (item->bookmarkIndex() == bdfIDExpected &&
                                         item->bookmarkRevision() == bdfRevisionExpected &&
                                         item->bookmarkChecksum() == bdfChecksumExpected))
            list.append(item);
        else
            list.addToArchive(item);
    }
    return list;
}

}  // namespace mirevo
