#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace mirevo {

namespace cli {

inline constexpr int kUsageStatus = 2;
inline constexpr int kInputOutputStatus = 1;

// What went wrong and the exit status it stands for: 2 for bad usage, 1 for a failure to read
// or write (an input file that cannot be read is that, whichever command reads it).
struct Failure {
    int status = kUsageStatus;
    std::string message;
};
inline Failure usageFailure(std::string message) { return {kUsageStatus, std::move(message)}; }
inline Failure inputOutputFailure(std::string message) {
    return {kInputOutputStatus, std::move(message)};
}

// One line on standard error, "mirevo COMMAND: message", and the exit status it stands for.
int usageError(const char* command, const std::string& message);
int ioError(const char* command, const std::string& message);
int report(const char* command, const Failure& failure);
// "mirevo COMMAND: note: message", for what is done anyway.
void note(const char* command, const std::string& message);

// A whole number written in at most nine decimal digits and nothing else.
std::optional<uint64_t> parseWholeNumber(const std::string& text);

}  // namespace cli

}  // namespace mirevo
