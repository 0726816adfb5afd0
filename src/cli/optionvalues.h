#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <QString>

#include "cli/commandmessages.h"

namespace mirevo {

class OptionParser;

namespace cli {

// The values the options of render and animate take, read one way for both: sizes (pixels or
// print lengths), counts, decimals, the thread count and the output's place.
namespace optionvalues {

// Pictures of at least this many pixels in all show their progress on a terminal.
inline constexpr uint64_t kProgressPixels = 1000000;
inline constexpr int kMaxThreads = 1024;
// "-" in place of a file: standard input or output.
inline const QString kStdio = QStringLiteral("-");

// A whole number low..high and nothing else.
std::optional<int> parseBounded(const std::string& text, int low, int high);
// A plain decimal: "20", "29.97", "12.5".
std::optional<double> parseDecimal(const std::string& text);

struct Size {
    uint64_t width = 0, height = 0;
};
// "N" or "WxH", each side 1..maxSide pixels or a print length ("20cm", "8.5in", "210mm") at
// dotsPerInch; resolutionWords says in the message where that resolution comes from.
std::optional<Size> parseSize(const std::string& text, int dotsPerInch, uint64_t maxSide);
std::string sizeRule(const std::string& text, uint64_t maxSide, const char* resolutionWords);

// --threads N, else MIREVO_THREADS, else 0 (every core).
std::optional<Failure> threadCount(const OptionParser& parser, int& threads);

// Why a picture cannot be written at path before anything is rendered for it: a folder in its
// place, or no folder to hold it. "-" has neither.
std::optional<Failure> outputPlaceProblem(const QString& path);
// Pictures are bytes no terminal shows: standard output is refused when it is one.
std::optional<Failure> terminalProblem(const QString& path);

}  // namespace optionvalues

}  // namespace cli

}  // namespace mirevo
