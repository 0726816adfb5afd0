#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace mirevo {

// Decimal codes: base-16 text, one letter per four bits, from a fixed alphabet of sixteen
// lower-case letters. Read in either case, with dashes anywhere and leading spaces.
//
// The alphabet leaves out letters that are easily mistaken for digits or for each other when
// read or written by hand (i, l, o, u, v, n, q, z, b, y).
namespace LetterCode {
inline constexpr char kAlphabet[] = "acdefghjkmprstwx";
static_assert(sizeof(kAlphabet) == 17);
// Digit value of a letter (either case), or -1.
int digitValueOfChar(uint32_t c);
// The letter of a digit value 0..15, upper-cased when asked (bit 5 cleared).
char letterOfDigit(unsigned d, bool upperCase);
// Length of a UTF-8 text in 16-bit units, the way text fields count characters.
uint64_t utf16Length(const std::string& text);
}  // namespace LetterCode

// An unsigned 64-bit value and its code texts.
class LetterCodeInteger {
public:
    LetterCodeInteger() : LetterCodeInteger(uint64_t{0}) {}
    explicit LetterCodeInteger(uint64_t value);
    static LetterCodeInteger fromInt(uint64_t value) { return LetterCodeInteger(value); }
    static LetterCodeInteger fromText(const std::optional<std::string>& text);

    std::string toLetterCode(bool upperCase, uint64_t padDigits, uint64_t delimiterPos) const;
    std::string toRunes(uint64_t padDigits) const;
    std::string toHex(bool upperCase, uint64_t padDigits) const;
    std::string toWords(bool rounding) const;
    uint64_t asIntValue() const { return value_; }
    bool isInError() const { return error_; }

    static bool isValidCode(const std::optional<std::string>& text);
    static bool isValidCodeChar(uint32_t c);  // a 16-bit character (or any code point)
    static std::string codeAlphabet() { return LetterCode::kAlphabet; }
    static std::string encode(uint64_t value, bool withUpperCase, uint64_t padDigits,
                              uint64_t delimiterPos);
    static uint64_t decode(const std::optional<std::string>& text);

private:
    uint64_t value_ = 0;
    bool error_ = false;
};

}  // namespace mirevo
