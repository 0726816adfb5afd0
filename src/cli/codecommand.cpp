#include <cstdio>

#include "clicommands.h"

int runCodeCommand(const std::vector<std::string>&) {
    std::fputs("mirevo code: not available yet\n", stderr);
    return 1;
}
