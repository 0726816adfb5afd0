/*
 * Builds the candidate paths from the folder of the running executable.
 */
#include "cli/helperlocation.h"

#include <climits>

#include <unistd.h>

namespace mirevo {

namespace cli {

std::vector<std::string> helperCandidates(const char* name) {
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string dir = ".";
    if (n > 0) {
        // readlink adds no terminating null, so its length is used: "/usr/bin/mirevo" becomes
        // "/usr/bin".
        dir.assign(self, static_cast<size_t>(n));
        dir.erase(dir.rfind('/'));
    }
    return {dir + "/" + name, dir + "/" MIREVO_HELPER_RELATIVE_DIR "/" + name};
}

}  // namespace cli

}  // namespace mirevo
