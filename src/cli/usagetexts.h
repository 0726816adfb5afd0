#pragma once
#include <optional>
#include <string>

namespace mirevo {

// The help texts of the mirevo command, printed by --help, -h, help [COMMAND] and COMMAND --help.
namespace usagetexts {
const char* overview();
// None for a name that is not a command.
std::optional<const char*> forCommand(const std::string& command);
}  // namespace usagetexts

}  // namespace mirevo
