// mirevo-render: the core alone, for machines where the rest of Mirevo is not built (the arm64
// check runs it under emulation). It writes what `mirevo render --raw` writes for the same
// pattern and size: the premultiplied R, G, B, A bytes, row after row.
//
//   mirevo-render (--bytes B0,...,B17 | --code C | --random S) [--size WxH | --size N]
//                 [--grayscale] --raw -o FILE|-
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "core/codes/patterncodes.h"
#include "core/document/patterndocument.h"
#include "core/model/patternsettings.h"
#include "core/model/random.h"
#include "core/render/bitmap.h"
#include "core/render/renderer.h"

using namespace mirevo;

namespace {

// Turns one command line into one raw picture. main has parse fill an Options from the arguments,
// applyPattern sets the document's settings from it, Renderer draws them into a Bitmap, and
// writeRaw sends the rows to a file, a device or standard output. parse and applyPattern return an
// error text, so an empty optional means success. Both run before the bitmap is allocated, so bad
// arguments leave the output untouched. The exit status is 2 for bad arguments, 1 when memory or
// writing fails, otherwise 0.
constexpr const char* kUsage =
    "usage: mirevo-render (--bytes B0,...,B17 | --code C | --random S) [--size WxH | --size N]\n"
    "                     [--grayscale] --raw -o FILE|-\n";

int usageError(const std::string& message) {
    std::fprintf(stderr, "mirevo-render: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// Takes the text whole or not at all: from_chars skips no leading space or plus sign, the end
// check refuses "12a", and a number too big for T comes back as an error. T is unsigned in every
// call here, so a minus sign fails too. max itself is allowed.
template <class T>
std::optional<T> wholeNumber(std::string_view text, T max) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > max)
        return std::nullopt;
    return value;
}

std::optional<std::vector<uint8_t>> byteList(std::string_view text) {
    std::vector<uint8_t> bytes;
    for (size_t start = 0;;) {
        const size_t comma = text.find(',', start);
        // At the last number comma is npos, and substr cuts the huge length to what is left:
        // "7,12" reads "7", then "12" from position 2. An empty item, as after a trailing comma,
        // fails the whole list.
        const auto b = wholeNumber<unsigned>(text.substr(start, comma - start), 255);
        if (!b) return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(*b));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (bytes.size() != static_cast<size_t>(PatternSettings::kNumSettings)) return std::nullopt;
    return bytes;
}

// An empty patternOption or output means "not given"; parse refuses both, so the later steps can
// count on them.
struct Options {
    std::string patternOption, patternValue;
    uint64_t width = 600, height = 600;
    bool grayscale = false, raw = false;
    std::string output;
};

std::optional<std::string> parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i], value;
        const size_t eq = name.find('=');
        // Only names with two dashes take "=value", split at the first "=" so the value may hold
        // more of them; "-o=x" stays whole and is unknown.
        const bool inlineValue = name.rfind("--", 0) == 0 && eq != std::string::npos;
        if (inlineValue) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        if (name == "--grayscale" || name == "--raw") {
            if (inlineValue) return name + " takes no value";
            (name == "--raw" ? o.raw : o.grayscale) = true;
            continue;
        }
        const bool known = name == "--bytes" || name == "--code" || name == "--random" ||
                           name == "--size" || name == "-o" || name == "--output";
        if (!known) return "unknown option '" + name + "'";
        if (!inlineValue) {
            if (i + 1 >= argc) return name + " needs a value";
            // Taken as it stands even when it starts with a dash, which lets "-o -" mean standard
            // output.
            value = argv[++i];
        }
        if (name == "--size") {
            const size_t x = value.find('x');
            // "800x600" gives 800 and 600; "512" has no x, so substr takes it all and the height
            // copies the width. "800x" fails on its empty height.
            const auto w = wholeNumber<uint64_t>(value.substr(0, x), Bitmap::kMaxSide);
            const auto h = x == std::string::npos
                               ? w
                               : wholeNumber<uint64_t>(value.substr(x + 1), Bitmap::kMaxSide);
            if (!w || !h || *w == 0 || *h == 0)
                return "--size must be N or WxH with whole numbers 1.." +
                       std::to_string(Bitmap::kMaxSide) + ", got '" + value + "'";
            o.width = *w;
            o.height = *h;
        } else if (name == "-o" || name == "--output") {
            o.output = value;
        } else {
            // Giving the same pattern option twice is refused too, while a repeated --size or -o
            // just takes the last value.
            if (!o.patternOption.empty()) return std::string("give only one PATTERN option");
            o.patternOption = name;
            o.patternValue = value;
        }
    }
    if (o.patternOption.empty())
        return std::string("no pattern given (--bytes, --code or --random)");
    if (!o.raw) return std::string("only raw bytes are written here: give --raw");
    if (o.output.empty()) return std::string("no output file given (-o FILE)");
    return std::nullopt;
}

std::optional<std::string> applyPattern(const Options& o, PatternSettings& settings) {
    settings.resetAll();
    if (o.patternOption == "--bytes") {
        const auto bytes = byteList(o.patternValue);
        if (!bytes)
            return "--bytes needs " + std::to_string(PatternSettings::kNumSettings) +
                   " whole numbers 0..255, got '" + o.patternValue + "'";
        for (int32_t i = 0; i < PatternSettings::kNumSettings; ++i)
            settings.setting(i)->setByteValue((*bytes)[static_cast<size_t>(i)]);
    } else if (o.patternOption == "--code") {
        if (!PatternCodes::applyCode(settings, o.patternValue))
            return "--code: '" + o.patternValue + "' is not a magic code";
    } else {
        // Parsed as 64 bits and capped at 32, so the cast below loses nothing: 4294967296 is
        // refused, not wrapped to 0.
        const auto state = wholeNumber<uint64_t>(o.patternValue, UINT32_MAX);
        if (!state) return "--random: '" + o.patternValue + "' is not a random state 0..4294967295";
        Random::setSeed(static_cast<uint32_t>(*state));
        settings.randomize();
    }
    return std::nullopt;
}

bool writeRows(const Bitmap& bitmap, std::FILE* out) {
    for (uint64_t y = 0; y < bitmap.height(); ++y)
        if (std::fwrite(bitmap.row(y), 4, bitmap.width(), out) != bitmap.width()) return false;
    return true;
}

// As the command line puts a file: a regular file (or a link to one) is replaced whole through
// a temporary file beside it, so a failure leaves it as it was; a device or a pipe is written to
// directly and never renamed over; a folder or a socket is refused.
bool writeRaw(const Bitmap& bitmap, const std::string& path) {
    // Buffered bytes may fail only when flushed, so the flush counts towards success.
    if (path == "-") return writeRows(bitmap, stdout) && std::fflush(stdout) == 0;
    std::string target = path;
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode) || S_ISSOCK(st.st_mode)) return false;
        if (!S_ISREG(st.st_mode)) {
            std::FILE* out = std::fopen(path.c_str(), "wb");
            if (!out) return false;
            const bool written = writeRows(bitmap, out);
            // fclose stands first so the file is closed even after a failed write.
            return std::fclose(out) == 0 && written;
        }
        // Renaming over a link would replace the link itself, so the file it leads to becomes the
        // target.
        if (char* resolved = realpath(path.c_str(), nullptr)) {
            target = resolved;
            std::free(resolved);
        }
    }
    // Beside the target, hence on the same file system, as rename requires; mkstemp fills in the
    // X's in place.
    std::string temporary = target + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    // The mask can be read only by setting it, so it is put back at once. mkstemp makes the file
    // private to its owner; with mask 022 the fchmod below gives the usual 0644.
    const mode_t mask = umask(0);
    umask(mask);
    std::FILE* out = fdopen(fd, "wb");
    // The order matters: fflush hands stdio's buffer to the system before fsync forces it to disk,
    // all ahead of the rename.
    bool written = out && fchmod(fd, 0666 & ~mask) == 0 && writeRows(bitmap, out) &&
                   std::fflush(out) == 0 && fsync(fd) == 0;
    // fclose also closes fd; only when fdopen failed must fd be closed directly.
    if (out ? std::fclose(out) != 0 : close(fd) != 0) written = false;
    if (written) written = std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!written) unlink(temporary.c_str());
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto error = parse(argc, argv, options)) return usageError(*error);
    PatternDocument document;
    PatternSettings& settings = document.settings();
    if (auto error = applyPattern(options, settings)) return usageError(*error);

    Bitmap bitmap(options.width, options.height, Bitmap::Content::Unset);
    if (!bitmap.data()) {
        std::fprintf(stderr, "mirevo-render: not enough memory for a %llux%llu picture\n",
                     static_cast<unsigned long long>(options.width),
                     static_cast<unsigned long long>(options.height));
        return 1;
    }
    Renderer renderer;
    renderer.loadSettings(settings, options.grayscale);
    renderer.render(bitmap);

    if (!writeRaw(bitmap, options.output)) {
        std::fprintf(stderr, "mirevo-render: cannot write '%s'\n", options.output.c_str());
        return 1;
    }
    return 0;
}
