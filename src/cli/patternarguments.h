#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <QString>

#include "cli/commandmessages.h"
#include "platform/output/picturecodereader.h"

namespace mirevo {

class OptionParser;
class PatternSettings;

// The PATTERN options of render and code: --code MAGIC (or - for a line of standard input),
// --bytes B0,...,B17, --random STATE, --from-image FILE (the code a picture carries),
// --bookmark NAME (a bookmark of the library); none: the stored current pattern
// ("CSettingsBlob"), else the defaults. Then --randomize STATE randomizes it once, keeping the
// settings --lock NAME[,NAME...] names.
namespace patternarguments {

// Where --from-image reads a picture's code: the picture libraries are loaded only for it. None
// set: every picture is Unreadable.
// A Failure when the source itself cannot be had (the picture library is missing).
using PictureCode = std::variant<PictureCodeReader::Result, cli::Failure>;
using PictureCodeSource = PictureCode (*)(const QString& path);
void setPictureCodeSource(PictureCodeSource source);

// The PATTERN option names, for the parsers' tables.
bool isPatternOption(const std::string& name);

// Applies the chosen PATTERN option of a parsed command line to settings. A one-line message
// and its status on bad input or an input that cannot be read (settings unchanged then).
std::optional<cli::Failure> apply(const OptionParser& parser, PatternSettings& settings);

// One line of a batch: a magic code, or a byte list (it has commas).
std::optional<std::string> applyLine(const std::string& line, PatternSettings& settings);

// A note per setting whose byte is beyond its steps: it still renders, as the renderer defines,
// but is probably not what was meant.
std::vector<std::string> rangeNotes(const PatternSettings& settings);

}  // namespace patternarguments

}  // namespace mirevo
