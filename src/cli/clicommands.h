#pragma once
#include <string>
#include <vector>

namespace mirevo {

// Each returns the process exit status: 0 success, 1 I/O failure, 2 usage error.
int runRenderCommand(const std::vector<std::string>& args);
int runCodeCommand(const std::vector<std::string>& args);

}  // namespace mirevo
