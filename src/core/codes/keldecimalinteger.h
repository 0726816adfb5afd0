#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Decimal codes: base-16 text, one letter per four bits, from a fixed alphabet of sixteen
// lower-case letters. Read in either case, with dashes anywhere and leading spaces.
//
// The alphabet leaves out letters that are easily mistaken for digits or for each other when
// read or written by hand (i, l, o, u, v, n, q, z, b, y).
namespace KelDecimal {
inline constexpr char kAlphabet[] = "acdefghjkmprstwx";
static_assert(sizeof(kAlphabet) == 17);
// Digit value of a letter (either case), or -1.
int digitValueOfChar(uint32_t c);
// The letter of a digit value 0..15, upper-cased when asked (bit 5 cleared).
char letterOfDigit(unsigned d, bool upperCase);
// Length of a UTF-8 text in 16-bit units, the way text fields count characters.
uint64_t utf16Length(const std::string& text);
}  // namespace KelDecimal

// An unsigned 64-bit value and its code texts.
class KelDecimalInteger {
public:
    KelDecimalInteger() : KelDecimalInteger(uint64_t{0}) {}
    explicit KelDecimalInteger(uint64_t value);  // initWithInt
    static KelDecimalInteger initWithInt(uint64_t value) { return KelDecimalInteger(value); }
    static KelDecimalInteger initWithString(const std::optional<std::string>& text);

    std::string asKelDecimalStringWithUpperCase(bool upperCase, uint64_t padDigits,
                                                uint64_t delimiterPos) const;
    std::string asRuneStringWithPadDigits(uint64_t padDigits) const;
    std::string asHexaDecimalStringWithUpperCase(bool upperCase, uint64_t padDigits) const;
    std::string asHumanTextStringWithRounding(bool rounding) const;
    uint64_t asIntValue() const { return value_; }
    bool isInError() const { return error_; }

    static bool isValidKelDecimalString(const std::optional<std::string>& text);
    static bool isValidKelDecimalChar(uint32_t c);  // a 16-bit character (or any code point)
    static std::string validKelDecimalCharset() { return KelDecimal::kAlphabet; }
    static std::string encryptKelDecimalStringFromInt(uint64_t value, bool withUpperCase,
                                                      uint64_t padDigits, uint64_t delimiterPos);
    static uint64_t decryptIntFromKelDecimalString(const std::optional<std::string>& text);

private:
    uint64_t value_ = 0;
    bool error_ = false;
};
