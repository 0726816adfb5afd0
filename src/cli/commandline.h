#pragma once
#include <optional>

namespace mirevo {

// The front door of the mirevo executable. It decides from the arguments alone, before anything
// of Qt's GUI exists, so help, version and the headless subcommands need no display.
namespace cli {
// The exit status of a command, help or a refused command line; none when the arguments are
// the desktop application's (no command, --continue FILE, Qt's own GUI options).
std::optional<int> run(int argc, char** argv);
}  // namespace cli

}  // namespace mirevo
