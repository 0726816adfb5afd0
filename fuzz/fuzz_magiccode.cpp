// Any text typed or pasted as a magic code: reading never crashes, and what it reads writes back
// to a code that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "codes/keldecimalbytearray.h"
#include "codes/keldecimalinteger.h"
#include "codes/msettingsstringrep.h"
#include "model/msettings.h"
#include "render/mequations.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto equations = std::make_shared<const MEquations>();
    const std::string text(reinterpret_cast<const char*>(data), size);

    const bool valid = KelDecimalInteger::isValidKelDecimalString(text);
    const KelDecimalByteArray bytes = KelDecimalByteArray::initWithKelDecimalString(text);
    if (bytes.isInError() == valid) std::abort();
    const std::string again = bytes.asKelDecimalStringWithUpperCase(size % 2 == 0, size % 7);
    if (KelDecimalByteArray::decryptDataFromKelDecimalString(again) != bytes.asNSData()) std::abort();

    const KelDecimalInteger integer = KelDecimalInteger::initWithString(text);
    // Up to 16 digits read back; more padding than that makes a code no reader takes.
    const std::string written = integer.asKelDecimalStringWithUpperCase(true, size % 17, size % 5);
    if (KelDecimalInteger::decryptIntFromKelDecimalString(written) != integer.asIntValue()) std::abort();
    (void)integer.asHumanTextStringWithRounding(size % 2 == 1);

    MSettings settings(equations);
    if (MSettingsStringRep::updateSettings(settings, text)) {
        if (!MSettingsStringRep::validEncodedString(text, settings)) std::abort();
        const std::string code = MSettingsStringRep::encodedStringFromSettings(settings);
        MSettings other(equations);
        if (!MSettingsStringRep::updateSettings(other, code)) std::abort();
        for (int32_t i = 0; i < MSettings::kNumSettings; ++i)
            if (other.byteAtIndex(i) != settings.byteAtIndex(i)) std::abort();
        (void)MSettingsStringRep::compactFilenameStringFromSettings(settings);
        (void)MSettingsStringRep::descriptionStringSummarizedFromSettings(settings);
    }
    return 0;
}
