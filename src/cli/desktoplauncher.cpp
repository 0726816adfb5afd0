/*
 * Tries each possible place of the desktop executable with execv, which does not return when it
 * succeeds.
 */
#include "cli/desktoplauncher.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "cli/helperlocation.h"

namespace mirevo {

namespace cli {

int startDesktop([[maybe_unused]] int argc, char** argv) {
#ifdef MIREVO_DESKTOP_EXE
    const std::vector<std::string> candidates = helperCandidates(MIREVO_DESKTOP_EXE);
    int error = ENOENT;
    for (const std::string& path : candidates) {
        ::execv(path.c_str(), argv);
        // "Not found" never replaces a more telling error: if the first place gives EACCES and the
        // second ENOENT, the message still reports the denied permission.
        if (errno != ENOENT) error = errno;
    }
    std::fprintf(stderr, "mirevo: cannot start the desktop application %s: %s\n",
                 candidates.back().c_str(), std::strerror(error));
    return 1;
#else
    (void)argv;
    std::fputs("mirevo: this build has no desktop application; see mirevo --help\n", stderr);
    return 2;
#endif
}

}  // namespace cli

}  // namespace mirevo
