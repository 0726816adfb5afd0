#include "cli/patternarguments.h"

#include <cstdint>

#include "core/codes/patterncodes.h"
#include "core/model/patternsettings.h"
#include "core/model/random.h"
#include "core/prefs/preferencestore.h"

namespace mirevo {

namespace {
// Unsigned decimal number without sign, spaces or anything after it; none when out of range.
std::optional<uint64_t> parseUnsigned(const std::string& s, uint64_t max) {
    if (s.empty() || s.size() > 20) return std::nullopt;
    uint64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        const uint64_t d = static_cast<uint64_t>(c - '0');
        if (v > (max - d) / 10) return std::nullopt;
        v = v * 10 + d;
    }
    return v;
}

std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

std::optional<std::string> parseBytes(const std::string& text, std::vector<uint8_t>& bytes) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        parts.push_back(trimmed(text.substr(start, comma == std::string::npos ? std::string::npos
                                                                              : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (parts.size() != PatternSettings::kNumSettings)
        return "--bytes needs " + std::to_string(PatternSettings::kNumSettings) +
               " comma-separated numbers 0..255, got " + std::to_string(parts.size()) + " items";
    bytes.clear();
    for (size_t i = 0; i < parts.size(); ++i) {
        const auto v = parseUnsigned(parts[i], 255);
        if (!v)
            return "--bytes item " + std::to_string(i) + " ('" + parts[i] +
                   "') is not a number 0..255";
        bytes.push_back(static_cast<uint8_t>(*v));
    }
    return std::nullopt;
}

struct PatternOption {
    std::string name;
    std::string value;
};
}  // namespace

std::optional<std::string> takePatternArguments(std::vector<std::string>& args, PatternSettings& settings) {
    std::optional<PatternOption> chosen;
    std::vector<std::string> rest;
    PatternSettings probe = settings;  // for telling a magic code from a following option
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string name = a;
        std::optional<std::string> value;
        const size_t eq = a.find('=');
        if (a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
        }
        if (name != "--code" && name != "--bytes" && name != "--random") {
            rest.push_back(a);
            continue;
        }
        if (!value) {
            // The next argument is the value, unless it is plainly another option. Dashes are
            // allowed anywhere in a magic code, so "--" only ends the value when what follows
            // is not a code.
            const bool haveNext = i + 1 < args.size();
            bool nextIsOption = haveNext && args[i + 1].rfind("--", 0) == 0;
            if (nextIsOption && name == "--code" &&
                PatternCodes::isValidCode(args[i + 1], probe))
                nextIsOption = false;
            if (!haveNext || nextIsOption) return name + " needs a value";
            value = args[++i];
        }
        if (chosen)
            return "give only one PATTERN option (" + chosen->name + " and " + name + " given)";
        chosen = PatternOption{name, *value};
    }

    PatternSettings result = settings;
    result.resetAll();
    if (!chosen) {
        // Read-only on purpose: unlike the application's loadSettings, a command never drops a
        // stored record it cannot apply; the defaults are used then.
        const std::optional<std::string> stored =
            PreferenceStore::stringForKey(PatternCodes::kStoreKey);
        if (stored && !stored->empty()) PatternCodes::applyCode(result, *stored);
    } else if (chosen->name == "--code") {
        if (!PatternCodes::applyCode(result, chosen->value))
            return "--code: '" + chosen->value + "' is not a magic code (" +
                   std::to_string(PatternCodes::codeLength(result)) +
                   " characters, version " +
                   std::to_string(PatternCodes::recordVersion()) + ")";
    } else if (chosen->name == "--bytes") {
        std::vector<uint8_t> bytes;
        if (auto error = parseBytes(chosen->value, bytes)) return error;
        for (int32_t i = 0; i < PatternSettings::kNumSettings; ++i)
            result.setting(i)->setByteValue(bytes[static_cast<size_t>(i)]);
    } else {
        const auto state = parseUnsigned(chosen->value, UINT32_MAX);
        if (!state)
            return "--random: '" + chosen->value + "' is not a random state 0..4294967295";
        Random::setSeed(static_cast<uint32_t>(*state));
        result.randomize();
    }
    settings = result;
    args = std::move(rest);
    return std::nullopt;
}

}  // namespace mirevo
