/*
 * Prints the subcommands' messages on standard error, apart from their real output, and hands back
 * the exit status so that a caller can return the call itself.
 */
#include "cli/commandmessages.h"

#include <cstdio>

namespace mirevo {

namespace cli {

int report(const char* command, const Failure& failure) {
    std::fprintf(stderr, "mirevo %s: %s\n", command, failure.message.c_str());
    return failure.status;
}

int usageError(const char* command, const std::string& message) {
    return report(command, usageFailure(message));
}

int ioError(const char* command, const std::string& message) {
    return report(command, inputOutputFailure(message));
}

void note(const char* command, const std::string& message) {
    std::fprintf(stderr, "mirevo %s: note: %s\n", command, message.c_str());
}

std::optional<uint64_t> parseWholeNumber(const std::string& text) {
    // The limit of nine digits keeps v at 999999999 or below, so the sum cannot overflow; empty
    // text, a sign or a space gives none.
    if (text.empty() || text.size() > 9) return std::nullopt;
    uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    return v;
}

}  // namespace cli

}  // namespace mirevo
