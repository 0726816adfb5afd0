/*
 * Judges text while it is being typed as a letter code, by length and by valid characters, and
 * hands finished text on unchanged.
 */
#include "core/codes/lettercodevalidator.h"

#include "core/codes/lettercodeinteger.h"

namespace mirevo {

bool LetterCodeValidator::parse(std::string* objectValue,
                                const std::optional<std::string>& forString) const {
    if (!forString) return false;
    if (objectValue) *objectValue = *forString;
    return true;
}

uint64_t LetterCodeValidator::countCodeCharacters(const std::string& text) {
    uint64_t n = 0;
    for (unsigned char c : text)
        if (LetterCodeInteger::isValidCodeChar(c)) ++n;
    return n;
}

bool LetterCodeValidator::acceptsPartial(const std::string& proposedString) const {
    // With delimiters allowed only code letters use up the maximum: "ac-de" counts 4, otherwise 5.
    const uint64_t count = allowDelimiters_ ? countCodeCharacters(proposedString)
                                            : LetterCode::utf16Length(proposedString);
    const bool ok = count <= maxCodeCharacters_ && LetterCodeInteger::isValidCode(proposedString);
    // The callback, when set, hears of refused texts too.
    if (updated_) updated_(proposedString);
    return ok;
}

}  // namespace mirevo
