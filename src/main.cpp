// The mirevo command: help, version and the headless subcommands run here without any GUI
// library; anything else is handed to the desktop application.
#include "cli/commandline.h"
#include "cli/desktoplauncher.h"

using namespace mirevo;

int main(int argc, char** argv) {
    if (const std::optional<int> status = cli::run(argc, argv)) return *status;
    return cli::startDesktop(argc, argv);
}
