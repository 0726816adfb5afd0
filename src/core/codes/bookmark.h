#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/codes/thumbnailcodec.h"
#include "core/codes/thumbnailimage.h"

namespace mirevo {

// One bookmarked pattern: its magic code (its identity), a display text and a thumbnail, plus
// the format identifier, revision and checksum it was made with.
//
// Text form: seven fields joined by "[BMISEP]": 3, the magic code, the identifier, the revision,
// the checksum as a signed 64-bit decimal, the thumbnail's PNG bytes as a lower-case byte-string
// code (empty without a thumbnail), the display text. Stored lists depend on this form.
class Bookmark {
public:
    static constexpr const char* kItemSeparator = "[BMISEP]";
    static constexpr uint64_t kBookmarkFormatVersion = 3;

    Bookmark(const std::string& magicCodeString, uint64_t bdfChecksum, uint8_t bdfRevision,
             uint8_t bdfID, std::shared_ptr<const ThumbnailImage> displayImage,
             const std::optional<std::string>& displayString);

    uint8_t bookmarkIndex() const { return bookmarkIndex_; }
    void setBookmarkIndex(uint8_t v) { bookmarkIndex_ = v; }
    uint8_t bookmarkRevision() const { return bookmarkRevision_; }
    void setBookmarkRevision(uint8_t v) { bookmarkRevision_ = v; }
    const std::vector<uint8_t>& bookmarkData() const { return bookmarkData_; }
    void setBookmarkData(std::vector<uint8_t> v) { bookmarkData_ = std::move(v); }
    uint64_t bookmarkChecksum() const { return bookmarkChecksum_; }
    void setBookmarkChecksum(uint64_t v) { bookmarkChecksum_ = v; }
    const std::string& magicCodeString() const { return magicCodeString_; }
    void setMagicCodeString(const std::string& v) { magicCodeString_ = v; }
    const std::shared_ptr<const ThumbnailImage>& displayImage() const { return displayImage_; }
    void setDisplayImage(std::shared_ptr<const ThumbnailImage> v) { displayImage_ = std::move(v); }
    const std::string& displayString() const { return displayString_; }
    void setDisplayString(const std::string& v) { displayString_ = v; }

    static std::string toText(const Bookmark& item);
    // None unless the text has exactly seven fields and the first reads as 3.
    static std::optional<Bookmark> fromText(std::string_view text);

    // Line breaks become spaces; then, over n characters: style 3 keeps the head and appends
    // "...", style 2 keeps head and tail around "...", style 1 keeps the tail after "...";
    // style 0 (and any other) cuts nothing. Characters are Unicode code points of UTF-8 text.
    static std::optional<std::string> shortenString(const std::optional<std::string>& text,
                                                    uint64_t toNCharsMax, int32_t truncateStyle);

    static std::vector<uint8_t> bytesFromCode(const std::string& text);
    static std::string codeFromBytes(const std::vector<uint8_t>& data);

    // Process-wide; every new BookmarkList sets it to its own item length.
    static uint64_t bookmarkItemTextMaxLength();
    static void setBookmarkItemTextMaxLength(uint64_t length);

    // The platform's thumbnail decoder, installed once at start. Without one, stored thumbnails
    // read as none.
    static void setThumbnailCodec(std::shared_ptr<const ThumbnailCodec> codec);
    static std::shared_ptr<const ThumbnailCodec> thumbnailCodec();

    // Integer readings of stored fields: optional leading white space, an optional sign, the
    // leading digits; 0 without digits; out-of-range values stop at the type's limits.
    static int32_t intValueOfText(std::string_view text);
    static int64_t longLongValueOfText(std::string_view text);

    // The parts of text between the separators, empty parts included (n separators give n + 1
    // parts); stops after maxParts parts, the last holding the rest.
    static std::vector<std::string_view> componentsSeparatedByString(std::string_view text,
                                                                     std::string_view separator,
                                                                     size_t maxParts = SIZE_MAX);

private:
    uint8_t bookmarkIndex_ = 0;
    uint8_t bookmarkRevision_ = 0;
    std::vector<uint8_t> bookmarkData_;
    uint64_t bookmarkChecksum_ = 0;
    std::string magicCodeString_;
    std::shared_ptr<const ThumbnailImage> displayImage_;
    std::string displayString_;
};

}  // namespace mirevo
