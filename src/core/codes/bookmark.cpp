/*
 * Converts bookmarks to and from their stored one-line text and supplies the helpers this needs:
 * splitting at a separator, lenient number reading, shortening by characters and byte-string
 * codes. Writing joins the fields in a fixed order; reading splits them, checks version and count,
 * then builds the object through the normal constructor, so the data bytes are decoded again from
 * the magic code. The text length limit and the thumbnail codec are shared by the whole process,
 * the first as an atomic, the second behind a mutex. The codec must be installed before bookmarks
 * are read if their thumbnails are wanted.
 */
#include "core/codes/bookmark.h"

#include <atomic>
#include <limits>
#include <mutex>

#include "core/codes/lettercodebytes.h"

namespace mirevo {

namespace {
std::atomic<uint64_t> gTextMaxLength{180};

// Guards the pointer in codecSlot(), which must be touched only while this is held.
std::mutex gCodecMutex;
// The local static is created on first use, so the slot works even when called during the start-up
// of other static objects.
std::shared_ptr<const ThumbnailCodec>& codecSlot() {
    static std::shared_ptr<const ThumbnailCodec> codec;
    return codec;
}

// Independent of the locale, and well defined for negative char values, which std::isspace is not.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Reads [white space][sign]digits, saturating at the limits of T, without overflowing.
template <typename T>
T saturatingValueOfText(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    using U = std::make_unsigned_t<T>;
    // The largest magnitude allowed. The negative side reaches one further: 2147483648 against
    // 2147483647 for 32 bits.
    const U limit = negative ? static_cast<U>(std::numeric_limits<T>::max()) + 1u
                             : static_cast<U>(std::numeric_limits<T>::max());
    U value = 0;
    bool clipped = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const U digit = static_cast<U>(text[i] - '0');
        // Tests before multiplying, so value * 10 + digit cannot pass the limit. For int32_t and
        // value 214748364, digit 7 gives (2147483647 - 7) / 10 = 214748364 and is accepted; digit
        // 8 gives 214748363 and clips.
        if (clipped || value > (limit - digit) / 10u) {
            clipped = true;
            continue;  // keep reading the digits, the value stays at the limit
        }
        value = value * 10u + digit;
    }
    if (clipped) value = limit;
    if (!negative) return static_cast<T>(value);
    // The magnitude of the minimum does not fit in T, so it cannot be negated like the other
    // values.
    if (value == static_cast<U>(std::numeric_limits<T>::max()) + 1u)
        return std::numeric_limits<T>::min();
    return static_cast<T>(-static_cast<T>(value));
}

// Byte offsets where the UTF-8 code points of s start (a stray continuation byte counts as a
// character of its own only when no lead byte precedes it).
std::vector<size_t> characterStarts(const std::string& s) {
    std::vector<size_t> starts;
    starts.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // Continuation bytes have the form 10xxxxxx. The bytes 61 C3 A9 ("a" and a two-byte
        // letter) give the starts 0 and 1.
        if ((c & 0xC0) != 0x80 || starts.empty()) starts.push_back(i);
    }
    return starts;
}
}  // namespace

// Style 0 turns line breaks into spaces without cutting the display text; a missing text becomes
// an empty one.
Bookmark::Bookmark(const std::string& magicCodeString, uint64_t bdfChecksum, uint8_t bdfRevision,
                   uint8_t bdfID, std::shared_ptr<const ThumbnailImage> displayImage,
                   const std::optional<std::string>& displayString)
    : bookmarkIndex_(bdfID),
      bookmarkRevision_(bdfRevision),
      bookmarkData_(LetterCodeBytes::decodeBytes(magicCodeString)),
      bookmarkChecksum_(bdfChecksum),
      magicCodeString_(magicCodeString),
      displayImage_(std::move(displayImage)),
      displayString_(shortenString(displayString, bookmarkItemTextMaxLength(), 0).value_or("")) {}

std::string Bookmark::toText(const Bookmark& item) {
    std::string thumbnail;
    if (item.displayImage_) {
        // A failed encoding leaves the field empty, just like a missing image, so the field count
        // stays seven.
        if (const auto png = item.displayImage_->dataFromImage()) thumbnail = codeFromBytes(*png);
    }
    const std::string sep = kItemSeparator;
    std::string out;
    out.reserve(64 + item.magicCodeString_.size() + thumbnail.size() + item.displayString_.size());
    out += std::to_string(kBookmarkFormatVersion);
    out += sep;
    out += item.magicCodeString_;
    out += sep;
    out += std::to_string(item.bookmarkIndex_);
    out += sep;
    out += std::to_string(item.bookmarkRevision_);
    out += sep;
    // Written signed because fromText reads it signed: a checksum with all bits set is stored as
    // -1 and casts back unchanged. Unsigned digits above the signed maximum would be clipped on
    // reading.
    out += std::to_string(static_cast<int64_t>(item.bookmarkChecksum_));
    out += sep;
    out += thumbnail;
    out += sep;
    out += item.displayString_;
    return out;
}

std::optional<Bookmark> Bookmark::fromText(std::string_view text) {
    // Eight parts are enough to know there are too many.
    const auto parts = componentsSeparatedByString(text, kItemSeparator, 8);
    if (parts.empty() || intValueOfText(parts[0]) != static_cast<int32_t>(kBookmarkFormatVersion) ||
        parts.size() != 7)
        return std::nullopt;
    // Keeps the low eight bits, so 257 reads as 1 and -1 as 255.
    const auto bdfID = static_cast<uint8_t>(intValueOfText(parts[2]) & 0xFF);
    const auto bdfRevision = static_cast<uint8_t>(intValueOfText(parts[3]) & 0xFF);
    const auto checksum = static_cast<uint64_t>(longLongValueOfText(parts[4]));

    std::shared_ptr<const ThumbnailImage> thumbnail;
    if (!parts[5].empty()) {
        const auto bytes = bytesFromCode(std::string(parts[5]));
        const auto codec = thumbnailCodec();
        // Without bytes or a codec the bookmark still loads, with a null thumbnail.
        if (!bytes.empty() && codec) thumbnail = codec->imageFromData(bytes);
    }
    return Bookmark(std::string(parts[1]), checksum, bdfRevision, bdfID, std::move(thumbnail),
                    std::string(parts[6]));
}

// The dots come on top of the limit in styles 1 and 3. For "abcdef" and n = 4, style 3 gives
// "abcd...", style 1 "...cdef", and style 2 keeps (4 - 2) / 2 = 1 character per side: "a...f".
std::optional<std::string> Bookmark::shortenString(const std::optional<std::string>& text,
                                                   uint64_t toNCharsMax, int32_t truncateStyle) {
    if (!text) return std::nullopt;
    std::string s = *text;
    for (char& c : s)
        if (c == '\n') c = ' ';
    if (truncateStyle < 1 || truncateStyle > 3) return s;  // style 0 and unknown styles
    const std::vector<size_t> starts = characterStarts(s);
    const uint64_t length = starts.size();
    const uint64_t n = toNCharsMax;
    if (length <= n) return s;
    // Byte offset of the first k characters / of the last k characters.
    const auto headEnd = [&](uint64_t k) { return k >= length ? s.size() : starts[k]; };
    // Zero needs its own case, since starts[length] would lie past the end.
    const auto tailStart = [&](uint64_t k) {
        return k == 0 ? s.size() : k >= length ? size_t{0} : starts[length - k];
    };
    switch (truncateStyle) {
        case 3:
            return s.substr(0, headEnd(n)) + "...";
        case 2: {
            // Below two characters there is room for the dots only.
            const uint64_t half = n >= 2 ? (n - 2) / 2 : 0;
            return s.substr(0, headEnd(half)) + "..." + s.substr(tailStart(half));
        }
        default:  // 1
            return "..." + s.substr(tailStart(n));
    }
}

std::vector<uint8_t> Bookmark::bytesFromCode(const std::string& text) {
    return LetterCodeBytes::decodeBytes(text);
}

std::string Bookmark::codeFromBytes(const std::vector<uint8_t>& data) {
    return LetterCodeBytes(data).toLetterCode();
}

uint64_t Bookmark::bookmarkItemTextMaxLength() { return gTextMaxLength.load(); }
void Bookmark::setBookmarkItemTextMaxLength(uint64_t length) { gTextMaxLength.store(length); }

void Bookmark::setThumbnailCodec(std::shared_ptr<const ThumbnailCodec> codec) {
    std::lock_guard<std::mutex> lock(gCodecMutex);
    codecSlot() = std::move(codec);
}
// Returns a shared copy, so the codec stays alive for the caller even if another is installed
// meanwhile.
std::shared_ptr<const ThumbnailCodec> Bookmark::thumbnailCodec() {
    std::lock_guard<std::mutex> lock(gCodecMutex);
    return codecSlot();
}

int32_t Bookmark::intValueOfText(std::string_view text) {
    return saturatingValueOfText<int32_t>(text);
}
int64_t Bookmark::longLongValueOfText(std::string_view text) {
    return saturatingValueOfText<int64_t>(text);
}

// The parts are views into text, which must outlive them.
std::vector<std::string_view> Bookmark::componentsSeparatedByString(std::string_view text,
                                                                    std::string_view separator,
                                                                    size_t maxParts) {
    std::vector<std::string_view> parts;
    if (maxParts == 0) return parts;
    // An empty separator matches everywhere without advancing, so the text is returned whole.
    if (separator.empty()) {
        parts.push_back(text);
        return parts;
    }
    size_t start = 0;
    while (parts.size() + 1 < maxParts) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) break;
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    // Also runs when the text ends in a separator, adding the empty last part.
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace mirevo
