#pragma once

namespace mirevo {

// The headless subcommands of the mirevo executable. No widgets and no display needed.
namespace cli {
bool isSubcommand(const char* arg);
int run(int argc, char** argv);
}  // namespace cli

}  // namespace mirevo
