/*
 * Hands the process over to the desktop executable by trying execv on each candidate path in turn.
 * A successful execv does not return, so whatever follows the loop is failure handling.
 */
#include "cli/desktoplauncher.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "platform/services/modulelibrary.h"

namespace mirevo {

namespace cli {

int startDesktop([[maybe_unused]] int argc, char** argv) {
#ifdef MIREVO_DESKTOP_EXE
    // Beside this executable (the build tree), then in the installation's libexec folder.
    const std::vector<std::string> candidates =
        ModuleLibrary::candidates(MIREVO_DESKTOP_EXE, {".", MIREVO_HELPER_RELATIVE_DIR});
    if (candidates.empty()) {
        std::fputs(
            "mirevo: cannot start the desktop application: the folder Mirevo runs from "
            "cannot be found\n",
            stderr);
        return 1;
    }
    int error = ENOENT;
    for (const std::string& path : candidates) {
        ::execv(path.c_str(), argv);
        // A candidate that is merely absent must not hide a more telling error: with EACCES from
        // the first path and ENOENT from the second, EACCES is reported. ENOENT remains when no
        // path exists.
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
