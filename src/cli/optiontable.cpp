/*
 * Picks a command's options out of one static table, by bit mask. The mask in a table row has a
 * bit for each command that takes the option, and forCommand turns the matching rows, in table
 * order, into the descriptions OptionParser is built from.
 */
#include "cli/optiontable.h"

namespace mirevo {

namespace cli {

namespace {
struct Row {
    QStringList names;
    const char* valueName;  // nullptr for a switch
    // An OR of OptionTable::Command values, which are distinct powers of two so that they can
    // share one number.
    unsigned commands;
    bool mayRepeat = false;
};

// 1 | 2 = 3; with Code added, kPatternCommands is 7.
constexpr unsigned kPictures = OptionTable::Render | OptionTable::Animate;
constexpr unsigned kPatternCommands = kPictures | OptionTable::Code;

// The PATTERN options repeat: which pair was given is the pattern arguments' to say.
const Row kRows[] = {
    {{"code"}, "MAGIC", kPatternCommands, true},
    {{"bytes"}, "B0,...,B17", kPatternCommands, true},
    {{"random"}, "STATE", kPatternCommands, true},
    {{"from-image"}, "FILE", kPatternCommands, true},
    {{"bookmark"}, "NAME", kPatternCommands, true},
    {{"randomize"}, "STATE", kPatternCommands},
    {{"lock"}, "NAME,...", kPatternCommands},
    {{"o", "output"}, "FILE", kPictures},
    {{"size"}, "WxH", kPictures},
    {{"format"}, "FORMAT", kPictures},
    {{"quality"}, "N", kPictures},
    {{"dpi"}, "N", OptionTable::Render},
    {{"grayscale"}, nullptr, kPictures},
    {{"raw"}, nullptr, OptionTable::Render},
    {{"batch"}, "FILE", OptionTable::Render},
    {{"region"}, "X,Y,W,H", OptionTable::Render},
    {{"threads"}, "N", kPictures},
    {{"animation-step"}, "K", OptionTable::Render},
    {{"animation-steps"}, "S", OptionTable::Render},
    {{"frames"}, "N", OptionTable::Animate},
    {{"fps"}, "F", OptionTable::Animate},
    {{"steps"}, "S", OptionTable::Animate},
    {{"json"}, nullptr, OptionTable::Code | OptionTable::Bookmarks},
    {{"link"}, nullptr, OptionTable::Code},
    {{"q", "quiet"}, nullptr, kPatternCommands},
    {{"h", "help"}, nullptr, kPatternCommands | OptionTable::Bookmarks},
};
}  // namespace

std::vector<OptionParser::Option> OptionTable::forCommand(Command command) {
    std::vector<OptionParser::Option> options;
    // For Animate (2), a kPictures row gives 3 & 2 = 2 and is kept, while a Render row gives 1 & 2
    // = 0 and is skipped. A null valueName becomes an empty string, the parser's mark of a switch.
    for (const Row& row : kRows)
        if (row.commands & command)
            options.push_back({row.names,
                               row.valueName ? QString::fromLatin1(row.valueName) : QString(),
                               row.mayRepeat});
    return options;
}

}  // namespace cli

}  // namespace mirevo
