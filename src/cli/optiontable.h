#pragma once
#include <vector>

#include "cli/optionparser.h"

namespace mirevo {

namespace cli {

// Every option of render, animate, code and bookmarks, described once: a command's parser takes the
// rows that name it, so an option the commands share cannot mean two things.
class OptionTable {
public:
    enum Command : unsigned { Render = 1, Animate = 2, Code = 4, Bookmarks = 8 };

    static std::vector<OptionParser::Option> forCommand(Command command);
};

}  // namespace cli

}  // namespace mirevo
