/*
 * Checks text while it is being typed into a field for codes, and passes finished text through
 * unchanged.
 */
#include "keldecimalformatter.h"

#include "keldecimalinteger.h"

// Fails only when there is no string. The output pointer may be null when just the result matters.
bool KelDecimalFormatter::getObjectValue(std::string* objectValue,
                                         const std::optional<std::string>& forString) const {
    if (!forString) return false;
    if (objectValue) *objectValue = *forString;
    return true;
}

uint64_t KelDecimalFormatter::countKelDecimalCharactersInString(const std::string& text) {
    uint64_t n = 0;
    for (unsigned char c : text)
        if (KelDecimalInteger::isValidKelDecimalChar(c)) ++n;
    return n;
}

bool KelDecimalFormatter::isPartialStringValid(const std::string& proposedString) const {
    const uint64_t count = allowDelimiters_ ? countKelDecimalCharactersInString(proposedString)
                                            : KelDecimal::utf16Length(proposedString);
    const bool ok = count <= maxKelDecimalCharacters_ &&
                    KelDecimalInteger::isValidKelDecimalString(proposedString);
    // The callback, if set, also runs for texts that are refused.
    if (updated_) updated_(proposedString);
    return ok;
}
