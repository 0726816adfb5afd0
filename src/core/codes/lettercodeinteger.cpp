/*
 * Converts 64-bit values to and from letter codes and also writes them as hexadecimal or English
 * words. The LetterCode functions map single letters to digit values and back, and both parsing
 * and validity checks rest on them. Writers produce the lowest part first and then reverse or
 * prepend. Parsing reports trouble through the error flag, which decode does not pass on.
 */
#include "core/codes/lettercodeinteger.h"

#include <algorithm>

namespace mirevo {

namespace LetterCode {
int digitValueOfChar(uint32_t c) {
    if (c > 127) return -1;
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    for (int d = 0; d < 16; ++d)
        if (static_cast<uint32_t>(static_cast<unsigned char>(kAlphabet[d])) == c) return d;
    return -1;
}

char letterOfDigit(unsigned d, bool upperCase) {
    // The mask keeps the index inside the sixteen letters whatever value is passed.
    const char c = kAlphabet[d & 15u];
    return upperCase ? static_cast<char>(c & ~0x20) : c;
}

uint64_t utf16Length(const std::string& text) {
    uint64_t n = 0;
    for (unsigned char c : text) {
        // Counting lead bytes only gives one per character: a two-byte "é" adds 1, a four-byte
        // emoji adds 2.
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        n += (c >= 0xF0) ? 2 : 1;          // four-byte sequences are surrogate pairs
    }
    return n;
}
}  // namespace LetterCode

namespace {
const char* const kUnits[20] = {"zero",    "one",     "two",       "three",    "four",
                                "five",    "six",     "seven",     "eight",    "nine",
                                "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// The first two entries are never used, since remainders up to 19 are taken whole from kUnits.
const char* const kTens[10] = {"",      "",      "twenty",  "thirty", "forty",
                               "fifty", "sixty", "seventy", "eighty", "ninety"};
// Indexed by the group of three digits. A 64-bit value has at most seven groups, so the words used
// end at "quintillion".
const char* const kScales[15] = {"",
                                 "thousand",
                                 "million",
                                 "billion",
                                 "trillion",
                                 "quadrillion",
                                 "quintillion",
                                 "sextillion",
                                 "septillion",
                                 "octillion",
                                 "nonillion",
                                 "decillion",
                                 "undecillion",
                                 "duodecillion",
                                 "bazillion"};
}  // namespace

LetterCodeInteger::LetterCodeInteger(uint64_t value) : value_(value), error_(false) {}

// Missing or empty text gives 0 without an error, although isValidCode refuses both.
LetterCodeInteger LetterCodeInteger::fromText(const std::optional<std::string>& text) {
    LetterCodeInteger k(0);
    if (!text) return k;
    int digits = 0;
    bool leading = true;
    for (unsigned char c : *text) {
        if (c == '-') continue;
        if (c == ' ' && leading) continue;
        // Sixteen digits fill the 64 bits, so one more is an error instead of an overflow. Leading
        // zero letters count too, while dashes were skipped above and do not.
        if (digits >= 16) {
            k.error_ = true;
            break;
        }
        const int d = LetterCode::digitValueOfChar(c);
        // Reading stops at the first bad character, a space after a digit included, and the value
        // keeps what was read before it.
        if (d < 0) {
            k.error_ = true;
            break;
        }
        // For "cf" the digits 1 and 4 give 1 * 16 + 4 = 20.
        k.value_ = k.value_ * 16 + static_cast<uint64_t>(d);
        ++digits;
        leading = false;
    }
    return k;
}

std::string LetterCodeInteger::toLetterCode(bool upperCase, uint64_t padDigits,
                                            uint64_t delimiterPos) const {
    std::string out;
    uint64_t k = 0;
    uint64_t x = value_;
    auto dashRule = [&] {
        // Runs before each letter while the text is still reversed, so groups are counted from the
        // lowest digit: 0x12345 with delimiterPos 4 becomes "c-defg".
        if (delimiterPos != 0 && k != 0 && k % delimiterPos == 0) out += '-';
    };
    // The body runs at least once, so that 0 still gives one letter, "a".
    do {
        dashRule();
        out += LetterCode::letterOfDigit(static_cast<unsigned>(x % 16), upperCase);
        ++k;
        x /= 16;
    } while (x != 0);
    // Padding only lengthens: 20 padded to 4 gives "aacf", and a longer code is not cut.
    while (k < padDigits) {
        dashRule();
        out += LetterCode::letterOfDigit(0, upperCase);
        ++k;
    }
    std::reverse(out.begin(), out.end());
    return out;
}

std::string LetterCodeInteger::toRunes(uint64_t padDigits) const {
    return toLetterCode(padDigits != 0, 0, 0);
}

std::string LetterCodeInteger::toHex(bool, uint64_t padDigits) const {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    uint64_t x = value_;
    // Tests at the end so that 0 is written as "0" and not as an empty text.
    do {
        out += kHex[x % 16];
        x /= 16;
    } while (x != 0);
    while (out.size() < padDigits) out += '0';
    std::reverse(out.begin(), out.end());
    return out;
}

std::string LetterCodeInteger::toWords(bool rounding) const {
    if (value_ == 0) return "zero";
    // Groups of three decimal digits, least significant first.
    uint64_t groups[8] = {};
    int numGroups = 0;
    for (uint64_t x = value_; x != 0; x /= 1000) groups[numGroups++] = x % 1000;
    std::string result;
    bool first = true;
    for (int g = 0; g < numGroups; ++g) {
        // With rounding, all groups below the highest count as zero, so the value is cut down:
        // 1,999,999 reads "one million".
        const uint64_t group = (rounding && g != numGroups - 1) ? 0 : groups[g];
        // Empty groups are left out with their scale word, so 1,000,005 reads "one million five".
        if (group == 0) continue;
        const uint64_t h = group / 100;
        const uint64_t r = group % 100;
        std::string text;
        if (h >= 1) text = std::string(kUnits[h]) + " hundred";
        std::string rest;
        if (r > 19) {
            rest = kTens[r / 10];
            if (r % 10 != 0) rest += std::string(" ") + kUnits[r % 10];
        } else if (r >= 1) {
            rest = kUnits[r];
        }
        if (!text.empty() && !rest.empty()) text += ' ';
        text += rest;
        if (g >= 1) text += std::string(" ") + kScales[g];
        // Groups come lowest first, so each new one goes in front of the words so far.
        result = first ? text : text + " " + result;
        first = false;
    }
    return result;
}

// Spaces pass only before the first other character. Text made up of just dashes or spaces passes
// as well, since no letter is required.
bool LetterCodeInteger::isValidCode(const std::optional<std::string>& text) {
    if (!text || text->empty()) return false;
    bool leading = true;
    for (unsigned char c : *text) {
        if (c == ' ' && leading) continue;
        if (c == '-') {
            leading = false;
            continue;
        }
        leading = false;
        if (!isValidCodeChar(c)) return false;
    }
    return true;
}

bool LetterCodeInteger::isValidCodeChar(uint32_t c) {
    // The bound also turns away the bytes of multi-byte UTF-8 characters, which are all above 127.
    return c <= 127 && LetterCode::digitValueOfChar(c) >= 0;
}

std::string LetterCodeInteger::encode(uint64_t value, bool withUpperCase, uint64_t padDigits,
                                      uint64_t delimiterPos) {
    return LetterCodeInteger(value).toLetterCode(withUpperCase, padDigits, delimiterPos);
}

// A faulty text gives the digits before the fault: "cfz" decodes to 20, just like "cf".
uint64_t LetterCodeInteger::decode(const std::optional<std::string>& text) {
    return fromText(text).asIntValue();
}

}  // namespace mirevo
