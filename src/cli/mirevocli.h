#pragma once

// The headless subcommands of the mirevo executable. No widgets and no display needed.
namespace MirevoCli {
bool isSubcommand(const char* arg);
int run(int argc, char** argv);
}  // namespace MirevoCli
