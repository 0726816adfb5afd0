// Any text typed or pasted as a magic code: reading never crashes, and what it reads writes back
// to a code that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/codes/lettercodebytes.h"
#include "core/codes/lettercodeinteger.h"
#include "core/codes/patterncodes.h"
#include "core/model/patterncatalogue.h"
#include "core/model/patternsettings.h"

using namespace mirevo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto catalogue = std::make_shared<const PatternCatalogue>();
    const std::string text(reinterpret_cast<const char*>(data), size);

    const bool valid = LetterCodeInteger::isValidCode(text);
    const LetterCodeBytes bytes = LetterCodeBytes::fromLetterCode(text);
    if (bytes.isInError() == valid) std::abort();
    const std::string again = bytes.toLetterCode(size % 2 == 0, size % 7);
    if (LetterCodeBytes::decodeBytes(again) != bytes.toBytes()) std::abort();

    const LetterCodeInteger integer = LetterCodeInteger::fromText(text);
    // Up to 16 digits read back; more padding than that makes a code no reader takes.
    const std::string written = integer.toLetterCode(true, size % 17, size % 5);
    if (LetterCodeInteger::decode(written) != integer.asIntValue()) std::abort();
    (void)integer.toWords(size % 2 == 1);

    PatternSettings settings(catalogue);
    if (PatternCodes::applyCode(settings, text)) {
        if (!PatternCodes::isValidCode(text, settings)) std::abort();
        const std::string code = PatternCodes::encode(settings);
        PatternSettings other(catalogue);
        if (!PatternCodes::applyCode(other, code)) std::abort();
        for (int32_t i = 0; i < PatternSettings::kNumSettings; ++i)
            if (other.byteValue(i) != settings.byteValue(i)) std::abort();
        (void)PatternCodes::fileNameStem(settings);
        (void)PatternCodes::summary(settings);
    }
    return 0;
}
