#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/codes/bookmark.h"

namespace mirevo {

// A bounded, ordered list of bookmarks (front first) without two equal magic codes, plus an
// unbounded archive of stored bookmarks that did not match the expected identifier, revision
// and checksum.
//
// Text form: the bookmark texts in order joined by "[BMLSEP]"; the empty list is the empty text.
class BookmarkList {
public:
    static constexpr const char* kListSeparator = "[BMLSEP]";

    // maxItems 0 means 1. Sets Bookmark's text maximum to maxItemLength.
    BookmarkList(uint64_t maxItems, uint64_t maxItemLength, uint8_t bdfIDExpected,
                 uint8_t bdfRevisionExpected, uint64_t bdfChecksumExpected);

    uint64_t count() const { return bookmarkItemArray_.size(); }
    void clear();  // the archive stays
    void removeAt(uint64_t index);
    // At the front; when full the last one goes. Nothing happens for none or a known code.
    void prepend(const std::optional<Bookmark>& item);
    // At the end; when full the first one goes. Nothing happens for none or a known code.
    void append(const std::optional<Bookmark>& item);
    void addToArchive(const std::optional<Bookmark>& item);
    // Before `index` (clamped to the end); unlike prepend nothing is pushed out: false, and
    // nothing changes, when the list is full or knows the code.
    bool insertAt(uint64_t index, const Bookmark& item);
    // Gives the bookmark at `index` a new display text (line breaks become spaces, cut at the
    // item length); false past the end or for a name that is empty once trimmed.
    bool rename(uint64_t index, const std::string& name);
    bool isFull() const { return count() >= maxBMListSize_; }

    const Bookmark* at(uint64_t index) const;  // none past the end
    std::string displayText(uint64_t index) const;
    bool hasBookmarkItemWithMagicCode(const std::string& magicCode) const;
    bool hasBookmarkItem(const Bookmark& item) const;
    bool hasMagicCodeString(const std::string& magicCode) const;
    static bool bookmarkItemArray(const std::deque<Bookmark>& array,
                                  const Bookmark& hasBookmarkItem);
    static bool bookmarkItemArray(const std::deque<Bookmark>& array,
                                  const std::string& hasMagicCodeString);

    uint64_t archivedCount() const { return archiveBookmarkItemArray_.size(); }
    const Bookmark* archivedAt(uint64_t index) const;
    std::string archivedDisplayText(uint64_t index) const;
    std::vector<std::string> archivedDisplayTexts() const;  // display texts in order

    const std::deque<Bookmark>& bookmarkItemArray() const { return bookmarkItemArray_; }
    const std::deque<Bookmark>& archivedItems() const { return archiveBookmarkItemArray_; }
    uint8_t bdfIDExpected() const { return bdfIDExpected_; }
    uint8_t bdfRevisionExpected() const { return bdfRevisionExpected_; }
    uint64_t bdfChecksumExpected() const { return bdfChecksumExpected_; }
    uint64_t maxBMListSize() const { return maxBMListSize_; }
    uint64_t maxItemLength() const { return maxItemLength_; }

    static std::string toText(const BookmarkList& list);
    // Entries that do not read are skipped. With revision 0 expected every entry joins the
    // list; otherwise only those matching all three expected values do, the rest go to the
    // archive. A text over the maximum keeps its last entries.
    static BookmarkList fromText(std::string_view text, uint64_t withMaxItems,
                                 uint64_t maxItemLength, uint8_t bdfIDExpected,
                                 uint8_t bdfRevisionExpected, uint64_t bdfChecksumExpected);

private:
    uint8_t bdfIDExpected_;
    uint8_t bdfRevisionExpected_;
    uint64_t maxBMListSize_;
    uint64_t maxItemLength_;
    uint64_t bdfChecksumExpected_;
    std::deque<Bookmark> bookmarkItemArray_;
    std::deque<Bookmark> archiveBookmarkItemArray_;
    // Magic codes of both lists, so duplicate checks stay cheap on long stored texts.
    std::unordered_set<std::string> codes_;
    std::unordered_set<std::string> archiveCodes_;
};

}  // namespace mirevo
