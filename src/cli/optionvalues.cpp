/*
 * Turns the text of size, count, thread and output options into checked values. The parse
 * functions return none for bad text and leave the message to their caller, often with sizeRule or
 * threadsRule. In threadCount and the two output checks none means the opposite: there is nothing
 * to report. No state is kept between calls.
 */
#include "cli/optionvalues.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "cli/inputquote.h"
#include "cli/nativename.h"
#include "cli/optionparser.h"

namespace mirevo {

namespace cli {

namespace optionvalues {
namespace {
// A unit's suffix and the length of one such unit in inches.
struct PrintUnit {
    const char* suffix;
    double inches;
};
const PrintUnit kPrintUnits[] = {{"in", 1.0}, {"cm", 1.0 / 2.54}, {"mm", 1.0 / 25.4}};

// A side in pixels, or a print length at dotsPerInch.
std::optional<uint64_t> parseSide(const std::string& s, int dotsPerInch) {
    // A bare suffix such as "cm" has no number before it, so it is passed over and read as a pixel
    // count below.
    for (const PrintUnit& unit : kPrintUnits) {
        const size_t n = std::strlen(unit.suffix);
        if (s.size() <= n || s.compare(s.size() - n, n, unit.suffix) != 0) continue;
        const auto length = parseDecimal(s.substr(0, s.size() - n));
        if (!length) return std::nullopt;
        // "20cm" at 300 dots per inch: 20 / 2.54 * 300 = 2362.2, so 2362 pixels.
        const double pixels = std::round(*length * unit.inches * static_cast<double>(dotsPerInch));
        // Written as a negation so that NaN is refused too; the upper bound keeps the cast in
        // range.
        if (!(pixels >= 0.0) || pixels > 1e9) return std::nullopt;
        return static_cast<uint64_t>(pixels);
    }
    return parseWholeNumber(s);
}

std::optional<int> threadsFrom(const std::string& text) {
    return parseBounded(text, 1, kMaxThreads);
}

std::string threadsRule(const char* what, const std::string& text) {
    return std::string(what) + " must be a whole number 1.." + std::to_string(kMaxThreads) +
           ", got '" + quotedInput(text) + "'";
}
}  // namespace

// Neither low nor high may be negative: both are compared as uint64_t, where -1 would be a huge
// number.
std::optional<int> parseBounded(const std::string& text, int low, int high) {
    const auto n = parseWholeNumber(text);
    if (!n || *n < static_cast<uint64_t>(low) || *n > static_cast<uint64_t>(high))
        return std::nullopt;
    return static_cast<int>(*n);
}

// The character check comes before strtod, which would also take signs, exponents, "inf" and
// "nan". At most 12 characters are accepted.
std::optional<double> parseDecimal(const std::string& s) {
    if (s.empty() || s.size() > 12 || s.find_first_not_of("0123456789.") != std::string::npos ||
        std::count(s.begin(), s.end(), '.') > 1 || s == ".")
        return std::nullopt;
    return std::strtod(s.c_str(), nullptr);
}

std::optional<Size> parseSize(const std::string& text, int dotsPerInch, uint64_t maxSide) {
    // No print unit contains an x, so the first one is the separator: "20cmx10cm" splits into
    // "20cm" and "10cm".
    const size_t x = text.find_first_of("xX");
    const auto w = parseSide(text.substr(0, x), dotsPerInch);
    // Without an x the first substr took the whole text, and the picture is square.
    const auto h = x == std::string::npos ? w : parseSide(text.substr(x + 1), dotsPerInch);
    // A print length can round to 0 pixels, so the lower bound is needed for lengths as well.
    if (!w || !h || *w < 1 || *w > maxSide || *h < 1 || *h > maxSide) return std::nullopt;
    return Size{*w, *h};
}

std::string sizeRule(const std::string& text, uint64_t maxSide, const char* resolutionWords) {
    return "--size must be N or WxH with whole numbers 1.." + std::to_string(maxSide) +
           " or print lengths such as 20cmx20cm or 8inx8in (at " + resolutionWords + "), got '" +
           quotedInput(text) + "'";
}

// The option wins without the environment being looked at, and an empty MIREVO_THREADS counts as
// unset. On a failure threads keeps its old value.
std::optional<Failure> threadCount(const OptionParser& parser, int& threads) {
    if (parser.isSet(QStringLiteral("threads"))) {
        const std::string text = parser.value(QStringLiteral("threads")).toStdString();
        const auto n = threadsFrom(text);
        if (!n) return usageFailure(threadsRule("--threads", text));
        threads = *n;
    } else if (const char* env = std::getenv("MIREVO_THREADS"); env && *env) {
        const auto n = threadsFrom(env);
        if (!n) return usageFailure(threadsRule("MIREVO_THREADS", env));
        threads = *n;
    } else {
        threads = 0;
    }
    return std::nullopt;
}

std::optional<Failure> outputPlaceProblem(const QString& path) {
    if (path == kStdio) return std::nullopt;
    const std::string name = path.toStdString();
    // By the name's own bytes, which Qt's file functions may not reach.
    const QByteArray native = nativeName(path);
    // A stat that fails here is no problem: the file may simply not exist yet.
    struct stat info {};
    if (::stat(native.constData(), &info) == 0 && S_ISDIR(info.st_mode))
        return inputOutputFailure("'" + name + "' is a folder");
    // The folder is what stands before the last slash: "out/a.png" gives "out", "a.png" gives ".",
    // and "/a.png" keeps its one slash, since an empty name would not mean the root.
    const qsizetype slash = native.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : native.left(slash == 0 ? 1 : slash);
    if (::stat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return inputOutputFailure("cannot write '" + name + "': its folder does not exist");
    return std::nullopt;
}

std::optional<Failure> terminalProblem(const QString& path) {
    if (path != kStdio || !::isatty(STDOUT_FILENO)) return std::nullopt;
    return usageFailure(
        "will not write a picture to a terminal; send standard output to a file or a pipe "
        "(-o - >FILE, -o - | ...) or name a file with -o FILE");
}

}  // namespace optionvalues

}  // namespace cli

}  // namespace mirevo
