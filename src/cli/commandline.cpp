#include "cli/commandline.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/clicommands.h"
#include "core/prefs/preferences.h"
#include "platform/store/inipreferencebackend.h"

namespace mirevo {

namespace cli {
namespace {
void printUsage(std::FILE* to) {
    std::fputs(
        "usage: mirevo render [PATTERN] [--size WxH | --size N] [--grayscale] [--raw] -o FILE\n"
        "       mirevo code   [PATTERN] [--json]\n"
        "PATTERN: --code MAGIC | --bytes B0,...,B17 | --random STATE | (none: the stored pattern)\n",
        to);
}
}  // namespace

bool isSubcommand(const char* arg) {
    return std::strcmp(arg, "render") == 0 || std::strcmp(arg, "code") == 0 ||
           std::strcmp(arg, "help") == 0 || std::strcmp(arg, "--help") == 0;
}

int run(int argc, char** argv) {
    if (argc < 2) {
        printUsage(stderr);
        return 2;
    }
    const std::string command = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    // Every subcommand reads the application's own store, with its registered fallbacks.
    if (const auto notice = IniPreferenceBackend::installAsDefaultsStore()->takeNotice())
        std::fprintf(stderr, "mirevo: %s\n", notice->c_str());
    Preferences::saveInitialValues();
    if (command == "render") return runRenderCommand(args);
    if (command == "code") return runCodeCommand(args);
    if (command == "help" || command == "--help") {
        printUsage(stdout);
        return 0;
    }
    std::fprintf(stderr, "mirevo: unknown command '%s'\n", command.c_str());
    printUsage(stderr);
    return 2;
}
}  // namespace cli

}  // namespace mirevo
