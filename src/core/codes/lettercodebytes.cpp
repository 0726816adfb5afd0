/*
 * Turns bytes into letter codes, hexadecimal or text, and letter codes back into bytes. Decoding
 * first has LetterCodeInteger check the whole text, then pairs up the digit values; the static
 * helpers chain these steps. An object without data carries the error flag, yet its conversions
 * treat it like an empty byte string.
 */
#include "core/codes/lettercodebytes.h"

#include "core/codes/lettercodeinteger.h"

namespace mirevo {

LetterCodeBytes::LetterCodeBytes(const std::optional<std::vector<uint8_t>>& data)
    : data_(data), error_(!data.has_value()) {}

LetterCodeBytes LetterCodeBytes::fromLetterCode(const std::optional<std::string>& text) {
    LetterCodeBytes a;  // error set, no data
    if (!text || text->empty()) return a;
    // After this check every character other than a dash or space has a digit value, so no -1 can
    // reach the byte arithmetic below.
    if (!LetterCodeInteger::isValidCode(text)) return a;
    std::vector<int> digits;
    digits.reserve(text->size());
    for (unsigned char c : *text) {
        if (c == '-' || c == ' ') continue;
        digits.push_back(LetterCode::digitValueOfChar(c));
    }
    // Two digits make a byte, so "fr" with digits 4 and 11 gives 4 * 16 + 11 = 75. The division
    // rounds down, and a last digit without a partner is not used.
    std::vector<uint8_t> bytes(digits.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(digits[2 * i] * 16 + digits[2 * i + 1]);
    a.data_ = std::move(bytes);
    a.error_ = false;
    return a;
}

namespace {
// Walks the sequences one by one: the lead byte sets how many continuation bytes must follow, and
// each adds six bits to the code point.
bool isValidUtf8(const std::vector<uint8_t>& b) {
    size_t i = 0;
    while (i < b.size()) {
        const uint8_t c = b[i];
        int n;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        for (int k = 1; k <= n; ++k) {
            // The length test comes first so that a sequence cut off at the end is rejected
            // without reading past the vector.
            if (i + k >= b.size() || (b[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b[i + k] & 0x3F);
        }
        const uint32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
        // Rejects code points written longer than needed, such as C0 80 for 0, as well as
        // surrogates and values beyond the Unicode range.
        if (cp < minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<size_t>(n) + 1;
    }
    return true;
}
}  // namespace

std::optional<std::string> LetterCodeBytes::asText(TextEncoding encoding) const {
    const std::vector<uint8_t> b = toBytes();
    switch (encoding) {
        case TextEncoding::UTF8:
            if (!isValidUtf8(b)) return std::nullopt;
            return std::string(b.begin(), b.end());
        case TextEncoding::ASCII:
            for (uint8_t c : b)
                if (c > 127) return std::nullopt;
            return std::string(b.begin(), b.end());
        case TextEncoding::Latin1: {
            std::string out;
            for (uint8_t c : b) {
                if (c < 0x80) {
                    out += static_cast<char>(c);
                } else {
                    // Latin-1 values equal their code points, so the upper half becomes two UTF-8
                    // bytes: E9 turns into C3 A9.
                    out += static_cast<char>(0xC0 | (c >> 6));
                    out += static_cast<char>(0x80 | (c & 0x3F));
                }
            }
            return out;
        }
    }
    return std::nullopt;
}

std::string LetterCodeBytes::toLetterCode(bool upperCase, uint64_t delimiterPos) const {
    if (!data_ || data_->empty()) return {};
    std::string out;
    uint64_t p = 0;
    auto put = [&](unsigned d) {
        // Dashes are counted from the left and set before a letter, so none ends the text. Bytes
        // 01 23 45 with delimiterPos 4 give "acde-fg".
        if (delimiterPos != 0 && p > 0 && p % delimiterPos == 0) out += '-';
        out += LetterCode::letterOfDigit(d, upperCase);
        ++p;
    };
    for (uint8_t b : *data_) {
        put(b / 16u);
        put(b % 16u);
    }
    return out;
}

std::string LetterCodeBytes::toHex(bool) const {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    if (!data_) return out;
    for (uint8_t b : *data_) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

// The error flag is lost here: unreadable text and text without bytes both give an empty vector.
std::vector<uint8_t> LetterCodeBytes::decodeBytes(const std::optional<std::string>& text) {
    return fromLetterCode(text).toBytes();
}

std::string LetterCodeBytes::encodeText(const std::string& text, bool withUpperCase) {
    return LetterCodeBytes(std::vector<uint8_t>(text.begin(), text.end()))
        .toLetterCode(withUpperCase);
}

// None means the decoded bytes are not valid UTF-8. Text that is not a code gives an empty string
// instead.
std::optional<std::string> LetterCodeBytes::decodeText(const std::optional<std::string>& text) {
    return fromLetterCode(text).asUtf8Text();
}

}  // namespace mirevo
