#pragma once
#include <optional>
#include <string>
#include <vector>

namespace mirevo {

class PatternSettings;

// Takes the PATTERN options (--code MAGIC, --bytes B0,...,B17, --random STATE) out of args and
// applies the pattern to settings; with none given, the stored current pattern ("CSettingsBlob"),
// else the defaults. Returns a one-line error message on bad input (settings unchanged then).
std::optional<std::string> takePatternArguments(std::vector<std::string>& args, PatternSettings& settings);

}  // namespace mirevo
