// Chooses: a subcommand goes to the command line, anything else starts the desktop application.
#include <cstring>

#include "cli/commandline.h"
#ifdef MIREVO_WITH_GUI
#include "app/app/mirevoapp.h"
#endif

using namespace mirevo;

int main(int argc, char** argv) {
    if (argc > 1 && cli::isSubcommand(argv[1])) return cli::run(argc, argv);
#ifdef MIREVO_WITH_GUI
    return mirevoAppMain(argc, argv);
#else
    return cli::run(argc, argv);
#endif
}
