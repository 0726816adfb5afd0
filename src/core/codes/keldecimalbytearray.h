/*
 * Holds an optional byte vector with an error flag and offers it as code text, hexadecimal text or
 * decoded text. The shorter overloads and named variants forward to the forms with more arguments,
 * so a change of behaviour belongs in those. The static functions work straight from text or to
 * text, without the caller keeping an object.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A byte string and its code texts: two letters per byte, high half first.
class KelDecimalByteArray {
public:
    enum class TextEncoding { UTF8, ASCII, Latin1 };

    KelDecimalByteArray() : KelDecimalByteArray(std::nullopt) {}
    explicit KelDecimalByteArray(const std::optional<std::vector<uint8_t>>& data);  // initWithNSData
    static KelDecimalByteArray initWithNSData(const std::optional<std::vector<uint8_t>>& data) {
        return KelDecimalByteArray(data);
    }
    static KelDecimalByteArray initWithKelDecimalString(const std::optional<std::string>& text);

    // Returns a copy. Missing data and present but empty data both give an empty vector, and
    // length() is 0 for both, so hasData() is needed to tell them apart.
    std::vector<uint8_t> asNSData() const { return data_.value_or(std::vector<uint8_t>{}); }
    bool hasData() const { return data_.has_value(); }
    uint64_t length() const { return data_ ? data_->size() : 0; }
    bool isInError() const { return error_; }
    // The bytes as text; none when they are not valid in that encoding.
    std::optional<std::string> asNSStringWithEncoding(TextEncoding encoding) const;
    std::optional<std::string> asNSStringWithUTF8Encoding() const {
        return asNSStringWithEncoding(TextEncoding::UTF8);
    }
    std::string asKelDecimalString() const { return asKelDecimalStringWithUpperCase(false); }
    std::string asKelDecimalStringWithUpperCase(bool upperCase) const {
        return asKelDecimalStringWithUpperCase(upperCase, 0);
    }
    std::string asKelDecimalStringWithUpperCase(bool upperCase, uint64_t delimiterPos) const;
    std::string asHexaDecimalString() const { return asHexaDecimalStringWithUpperCase(false); }
    std::string asHexaDecimalStringWithUpperCase(bool upperCase) const;

    static std::vector<uint8_t> decryptDataFromKelDecimalString(const std::optional<std::string>& text);
    static std::string encryptKelDecimalStringFromString(const std::string& text, bool withUpperCase);
    static std::optional<std::string> decryptStringFromKelDecimalString(
        const std::optional<std::string>& text);

private:
    // Has no value when there are no bytes at all, which is a different state from an empty
    // vector.
    std::optional<std::vector<uint8_t>> data_;
    // Starts set, so an object counts as being in error until something clears the flag.
    bool error_ = true;
};
