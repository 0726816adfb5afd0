/*
 * Pairs an optional byte vector with an error flag and converts between bytes, letter codes,
 * hexadecimal and plain text. The factories build an object from bytes or from a code, and the
 * shorter overloads fill in lower case and no delimiter before reaching the full versions. The
 * static functions do a whole conversion in one call and do not report the error flag.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mirevo {

// A byte string and its code texts: two letters per byte, high half first.
class LetterCodeBytes {
public:
    enum class TextEncoding { UTF8, ASCII, Latin1 };

    // Without bytes the object is in error, which fromLetterCode uses as its result for text it
    // cannot read.
    LetterCodeBytes() : LetterCodeBytes(std::nullopt) {}
    explicit LetterCodeBytes(const std::optional<std::vector<uint8_t>>& data);
    static LetterCodeBytes fromBytes(const std::optional<std::vector<uint8_t>>& data) {
        return LetterCodeBytes(data);
    }
    static LetterCodeBytes fromLetterCode(const std::optional<std::string>& text);

    // Gives a copy, empty both for missing and for zero-length data; hasData() separates the two.
    std::vector<uint8_t> toBytes() const { return data_.value_or(std::vector<uint8_t>{}); }
    bool hasData() const { return data_.has_value(); }
    uint64_t length() const { return data_ ? data_->size() : 0; }
    bool isInError() const { return error_; }
    // The bytes as text; none when they are not valid in that encoding.
    std::optional<std::string> asText(TextEncoding encoding) const;
    std::optional<std::string> asUtf8Text() const { return asText(TextEncoding::UTF8); }
    std::string toLetterCode() const { return toLetterCode(false); }
    std::string toLetterCode(bool upperCase) const { return toLetterCode(upperCase, 0); }
    std::string toLetterCode(bool upperCase, uint64_t delimiterPos) const;
    std::string toHex() const { return toHex(false); }
    std::string toHex(bool upperCase) const;

    static std::vector<uint8_t> decodeBytes(const std::optional<std::string>& text);
    static std::string encodeText(const std::string& text, bool withUpperCase);
    static std::optional<std::string> decodeText(const std::optional<std::string>& text);

private:
    std::optional<std::vector<uint8_t>> data_;
    bool error_ = true;
};

}  // namespace mirevo
