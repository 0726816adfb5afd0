#include "cli/desktoplauncher.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

namespace mirevo {

namespace cli {

int startDesktop([[maybe_unused]] int argc, char** argv) {
#ifdef MIREVO_DESKTOP_EXE
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string dir = ".";
    if (n > 0) {
        dir.assign(self, static_cast<size_t>(n));
        dir.erase(dir.rfind('/'));
    }
    // Beside this executable in the build tree, in the private libexec folder once installed.
    const std::string candidates[] = {dir + "/" MIREVO_DESKTOP_EXE,
                                      dir + "/" MIREVO_DESKTOP_RELATIVE_DIR "/" MIREVO_DESKTOP_EXE};
    int error = ENOENT;
    for (const std::string& path : candidates) {
        ::execv(path.c_str(), argv);
        if (errno != ENOENT) error = errno;
    }
    std::fprintf(stderr, "mirevo: cannot start the desktop application %s: %s\n",
                 candidates[1].c_str(), std::strerror(error));
    return 1;
#else
    (void)argv;
    std::fputs("mirevo: this build has no desktop application; see mirevo --help\n", stderr);
    return 2;
#endif
}

}  // namespace cli

}  // namespace mirevo
