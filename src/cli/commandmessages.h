#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace mirevo {

namespace cli {

// One line on standard error, "mirevo COMMAND: message", and the exit status it stands for:
// 2 for bad usage, 1 for a failure to read or write.
int usageError(const char* command, const std::string& message);
int ioError(const char* command, const std::string& message);

// A whole number written in at most nine decimal digits and nothing else.
std::optional<uint64_t> parseWholeNumber(const std::string& text);

}  // namespace cli

}  // namespace mirevo
