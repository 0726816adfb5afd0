#include <cstdio>

#include "clicommands.h"

int runRenderCommand(const std::vector<std::string>&) {
    std::fputs("mirevo render: not available yet\n", stderr);
    return 1;
}
