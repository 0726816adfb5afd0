#pragma once
#include <string>
#include <vector>

namespace mirevo {

namespace cli {
// Where a file that ships with the mirevo command may be, in the order to try: beside this
// executable (the build tree), then in the private libexec folder of an installation.
std::vector<std::string> helperCandidates(const char* name);
}  // namespace cli

}  // namespace mirevo
