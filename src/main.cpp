// Chooses: a subcommand goes to the command line, anything else starts the desktop application.
#include <cstring>

#include "mirevocli.h"
#ifdef MIREVO_WITH_GUI
#include "app/mirevoapp.h"
#endif

int main(int argc, char** argv) {
    if (argc > 1 && MirevoCli::isSubcommand(argv[1])) return MirevoCli::run(argc, argv);
#ifdef MIREVO_WITH_GUI
    return mirevoAppMain(argc, argv);
#else
    return MirevoCli::run(argc, argv);
#endif
}
