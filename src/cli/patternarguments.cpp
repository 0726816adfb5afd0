/*
 * Builds a pattern from the command line or from one batch line. Both apply and applyLine fill a
 * reset copy of the caller's settings and assign it back only when all steps have succeeded, so a
 * failed call leaves the caller's pattern alone. In apply one source fills the copy first and
 * applyRandomize works on that result, so --lock keeps values of the pattern just chosen. Helpers
 * return none on success, a message for bad input, or a Failure where the exit status can differ.
 * The picture source and the seed of Random are shared between calls.
 */
#include "cli/patternarguments.h"

#include <cstdint>
#include <iostream>

#include "cli/inputquote.h"
#include "cli/linereader.h"
#include "cli/optionparser.h"
#include "cli/storedbookmarks.h"
#include "core/codes/patterncodes.h"
#include "core/model/patternsettings.h"
#include "core/model/random.h"
#include "core/prefs/preferencestore.h"

namespace mirevo {

namespace patternarguments {
namespace {
// A name added here needs its own branch in apply, whose last branch treats whatever is left as
// "random".
const char* const kPatternOptions[] = {"code", "bytes", "random", "from-image", "bookmark"};

// Unsigned decimal number without sign, spaces or anything after it; none when out of range.
std::optional<uint64_t> parseUnsigned(const std::string& s, uint64_t max) {
    // The largest uint64_t has 20 digits. Leading zeros count towards the limit.
    if (s.empty() || s.size() > 20) return std::nullopt;
    uint64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        const uint64_t d = static_cast<uint64_t>(c - '0');
        // Tests v * 10 + d <= max without computing it, so nothing can overflow. With max 255 and
        // v 25, a 5 passes (250 / 10 = 25) but a 6 does not (249 / 10 = 24). max must be at least
        // 9, or max - d could wrap around.
        if (v > (max - d) / 10) return std::nullopt;
        v = v * 10 + d;
    }
    return v;
}

// Text of nothing but blanks gives an empty string. The carriage return is in the set for lines
// that end in CR LF.
std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// label names the input in messages: the option, or a batch line's "byte list".
std::optional<std::string> parseBytes(const std::string& text, std::vector<uint8_t>& bytes,
                                      const std::string& label) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Empty items are kept, so a stray comma shows up in the count: "1,,2" gives three parts, "1,"
    // gives two and an empty text gives one.
    while (true) {
        const size_t comma = text.find(',', start);
        parts.push_back(trimmed(
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // The count is checked before any value, so a list of the wrong length is reported as such and
    // not by its first bad item.
    if (parts.size() != PatternSettings::kNumSettings) {
        std::string message = label + " needs " + std::to_string(PatternSettings::kNumSettings) +
                              " comma-separated numbers 0..255, got " +
                              std::to_string(parts.size()) + " items";
        // The record of code --json leads with its version byte; its bytes key is the list.
        if (parts.size() == PatternSettings::kNumSettings + 1u)
            message += " (a record starts with its version byte: use the bytes of code --json)";
        return message;
    }
    bytes.clear();
    // A bad item ends the loop with bytes partly filled, so the list is to be used only when none
    // is returned. Items are numbered from 0 in the message, like the settings they stand for.
    for (size_t i = 0; i < parts.size(); ++i) {
        const auto v = parseUnsigned(parts[i], 255);
        if (!v)
            return label + " item " + std::to_string(i) + " ('" + parts[i] +
                   "') is not a number 0..255";
        bytes.push_back(static_cast<uint8_t>(*v));
    }
    return std::nullopt;
}

// Here label is a complete prefix with its own colon and space, or empty, unlike the plain noun
// that parseBytes takes.
std::optional<std::string> applyCode(const std::string& code, PatternSettings& result,
                                     const std::string& label) {
    if (!PatternCodes::applyCode(result, code))
        return label + "'" + cli::quotedInput(code) + "' is not a magic code (" +
               std::to_string(PatternCodes::codeLength(result)) + " characters, version " +
               std::to_string(PatternCodes::recordVersion()) + ")";
    return std::nullopt;
}

std::optional<std::string> applyBytes(const std::string& list, PatternSettings& result,
                                      const std::string& label) {
    std::vector<uint8_t> bytes;
    // The whole list is parsed before the first setting is touched, so a bad item never leaves
    // result half changed. Item i goes to setting i.
    if (auto error = parseBytes(list, bytes, label)) return error;
    for (int32_t i = 0; i < PatternSettings::kNumSettings; ++i)
        result.setting(i)->setByteValue(bytes[static_cast<size_t>(i)]);
    return std::nullopt;
}

// Set through setPictureCodeSource. While it is null, applyPicture makes up an Unreadable result
// instead of calling it.
PictureCodeSource pictureCodeSource = nullptr;

// path as given: its bytes may not be UTF-8, so it stays a QString until a file is opened.
std::optional<cli::Failure> applyPicture(const QString& qtPath, PatternSettings& result) {
    using Outcome = PictureCodeReader::Outcome;
    // For messages only; the source gets qtPath itself.
    const std::string path = qtPath.toStdString();
    const PictureCode source = pictureCodeSource
                                   ? pictureCodeSource(qtPath)
                                   : PictureCodeReader::Result{Outcome::Unreadable, {}, {}};
    // There are two levels of failure: the source could not be had at all, which is passed on as
    // it is, or it ran and its Result says what became of this picture.
    if (const auto* failure = std::get_if<cli::Failure>(&source)) return *failure;
    const auto& found = std::get<PictureCodeReader::Result>(source);
    if (found.outcome != Outcome::Found) {
        // A file that cannot be read is an I/O failure; one that says the wrong thing is bad
        // input.
        const bool unreadable = found.outcome == Outcome::Unreadable ||
                                found.outcome == Outcome::NotAFile ||
                                found.outcome == Outcome::Cancelled;
        return cli::Failure{
            unreadable ? cli::kInputOutputStatus : cli::kUsageStatus,
            "--from-image: '" + path + "' " + PictureCodeReader::describe(found).toStdString()};
    }
    // A code found in a picture is checked like a typed one, with the path in the prefix so that
    // the message tells which file held it.
    if (auto error = applyCode(found.code.toStdString(), result, "--from-image: '" + path + "': "))
        return cli::usageFailure(*error);
    return std::nullopt;
}

// The one line --code - reads, bounded: a pipe that never ends a line is refused.
std::optional<cli::Failure> applyCodeFromInput(PatternSettings& result) {
    std::string line;
    // Just one line is asked for. Input that ends without a line is a usage failure, while a read
    // that fails is an input/output failure.
    switch (cli::LineReader(std::cin).next(line)) {
        case cli::LineReader::Result::Line:
            break;
        case cli::LineReader::Result::TooLong:
            return cli::usageFailure(
                "--code -: the line on standard input is longer than " +
                std::to_string(cli::LineReader::kMaxLineBytes) + " bytes; a magic code is " +
                std::to_string(PatternCodes::codeLength(result)) + " characters");
        case cli::LineReader::Result::Failed:
            return cli::inputOutputFailure("--code -: cannot read standard input");
        case cli::LineReader::Result::End:
            return cli::usageFailure("--code -: no magic code on standard input");
    }
    // The line is trimmed because it may carry blanks or a carriage return; a code given directly
    // as the option's value is not.
    if (auto error = applyCode(trimmed(line), result, "--code: ")) return cli::usageFailure(*error);
    return std::nullopt;
}

// The library's bookmark of that name (or one unique in any case): read, never changed.
std::optional<cli::Failure> applyBookmark(const QString& name, PatternSettings& result) {
    // Adds the option's name to a message from StoredBookmarks and keeps its status, so the exit
    // code still tells a library that cannot be read from other errors.
    const auto prefixed = [](const cli::Failure& failure) {
        return cli::Failure{failure.status, "--bookmark: " + failure.message};
    };
    // Both steps return a variant: read gives a failure or the library, and named gives a failure
    // or the entry.
    const auto stored = cli::StoredBookmarks::read();
    if (const auto* failure = std::get_if<cli::Failure>(&stored)) return prefixed(*failure);
    const auto found = std::get<cli::StoredBookmarks>(stored).named(name);
    if (const auto* failure = std::get_if<cli::Failure>(&found)) return prefixed(*failure);
    const auto& bookmark = std::get<cli::StoredBookmarks::Entry>(found);
    // Calls PatternCodes directly and not the helper above, so that the message can name both the
    // bookmark and the code it holds.
    if (!PatternCodes::applyCode(result, bookmark.code))
        return cli::usageFailure("--bookmark: '" + cli::quotedInput(bookmark.name) + "' holds '" +
                                 cli::quotedInput(bookmark.code) + "', which is not a magic code");
    return std::nullopt;
}

// Changes A to Z only, whatever the locale; the bytes of a multibyte UTF-8 character pass through
// unchanged.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// NAME[,NAME...]: setting names as the descriptions show them (any case) or indices.
std::optional<std::string> parseLocks(const std::string& list, const PatternSettings& settings,
                                      PatternSettings::LockMask& mask) {
    size_t start = 0;
    while (true) {
        const size_t comma = list.find(',', start);
        const std::string item = trimmed(
            list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        int32_t found = -1;
        // An index is tried before a name. "18" is out of range here, so it is then looked up as a
        // name and, if no setting is called that, refused with the list of names.
        if (const auto n = parseUnsigned(item, PatternSettings::kNumSettings - 1)) {
            found = static_cast<int32_t>(*n);
        } else {
            // Both sides are lowered, so "NAME" and "name" match the same setting. The loop runs
            // to the end, so the last match would count.
            for (int32_t i = 0; i < PatternSettings::kNumSettings; ++i)
                if (lower(settings.setting(i)->displayName()) == lower(item)) found = i;
        }
        if (found < 0) {
            // The names come from the settings themselves, so the message lists exactly what the
            // lookup above accepts.
            std::string names;
            for (int32_t i = 0; i < PatternSettings::kNumSettings; ++i)
                names += (i == 0 ? "" : ", ") + settings.setting(i)->displayName();
            return "--lock: '" + cli::quotedInput(item) +
                   "' is not a setting; use an index 0..17 or one of: " + names;
        }
        // One bit per setting: "0,3" gives 1 | 8 = 9. Naming a setting twice sets the same bit
        // again and changes nothing. The 1 is a LockMask so that the shift is done in the mask's
        // own type.
        mask |= PatternSettings::LockMask{1} << found;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return std::nullopt;
}

// --randomize STATE after the pattern, keeping the --lock settings.
std::optional<std::string> applyRandomize(const OptionParser& parser, PatternSettings& result) {
    const bool randomize = parser.isSet(QStringLiteral("randomize"));
    const bool lock = parser.isSet(QStringLiteral("lock"));
    // A --lock alone would have no effect, so it is refused and not silently ignored.
    if (!randomize) {
        if (lock) return std::string("--lock keeps settings through --randomize STATE; give it");
        return std::nullopt;
    }
    const std::string value = parser.value(QStringLiteral("randomize")).toStdString();
    const auto state = parseUnsigned(value, UINT32_MAX);
    if (!state)
        return "--randomize: '" + cli::quotedInput(value) + "' is not a random state 0..4294967295";
    // Stays 0 without --lock, so no setting is kept. The names are read before the seed is set,
    // and a bad list leaves the generator as it was.
    PatternSettings::LockMask mask = 0;
    if (lock) {
        if (auto error =
                parseLocks(parser.value(QStringLiteral("lock")).toStdString(), result, mask))
            return error;
    }
    // Seeding must come directly before randomize: the generator is shared, and any draw in
    // between would make the same STATE give another pattern.
    Random::setSeed(static_cast<uint32_t>(*state));
    result.randomize(mask);
    return std::nullopt;
}
}  // namespace

void setPictureCodeSource(PictureCodeSource source) { pictureCodeSource = source; }

// Expects the bare name, without dashes and in the exact case.
bool isPatternOption(const std::string& name) {
    for (const char* o : kPatternOptions)
        if (name == o) return true;
    return false;
}

std::optional<cli::Failure> apply(const OptionParser& parser, PatternSettings& settings) {
    // Repeats are collected too, because the option table lets these options be given more than
    // once: --code A --code B makes two entries and is refused below.
    QStringList chosen;
    for (const QString& n : parser.givenNames())
        if (isPatternOption(n.toStdString())) chosen << n;
    if (chosen.size() > 1)
        return cli::usageFailure("give only one PATTERN option (--" + chosen[0].toStdString() +
                                 " and --" + chosen[1].toStdString() + " given)");

    PatternSettings result = settings;
    // Clears the caller's values, so that a source which leaves a setting alone leaves its default
    // there.
    result.resetAll();
    const std::string name = chosen.isEmpty() ? std::string() : chosen[0].toStdString();
    const std::string value =
        chosen.isEmpty() ? std::string() : parser.value(chosen[0]).toStdString();
    // A failure brings its own status, while an error is only text and becomes a usage failure at
    // the end.
    std::optional<cli::Failure> failure;
    std::optional<std::string> error;
    if (name.empty()) {
        // Read-only on purpose: unlike the application's loadSettings, a command never drops a
        // stored record it cannot apply; the defaults are used then.
        const std::optional<std::string> stored =
            PreferenceStore::stringForKey(PatternCodes::kStoreKey);
        if (stored && !stored->empty()) PatternCodes::applyCode(result, *stored);
    } else if (name == "code" && value == "-") {
        // The dash has to be tested before the general code branch, which would take it for a
        // code.
        failure = applyCodeFromInput(result);
    } else if (name == "code") {
        error = applyCode(value, result, "--code: ");
    } else if (name == "from-image") {
        failure = applyPicture(parser.value(chosen[0]), result);
    } else if (name == "bookmark") {
        failure = applyBookmark(parser.value(chosen[0]), result);
    } else if (name == "bytes") {
        error = applyBytes(value, result, "--bytes");
    } else {
        // Only "random" is left here. The state is a full 32-bit number, and the same state gives
        // the same pattern.
        const auto state = parseUnsigned(value, UINT32_MAX);
        if (!state)
            return cli::usageFailure("--random: '" + cli::quotedInput(value) +
                                     "' is not a random state 0..4294967295");
        Random::setSeed(static_cast<uint32_t>(*state));
        result.randomize();
    }
    // Runs without a PATTERN option too, and then randomizes the stored pattern or the defaults.
    // It is skipped after a problem, so at most one of error and failure is set and the order of
    // the next two checks does not matter.
    if (!failure && !error) error = applyRandomize(parser, result);
    if (error) return cli::usageFailure(*error);
    if (failure) return failure;
    settings = result;
    return std::nullopt;
}

std::optional<std::string> applyLine(const std::string& lineIn, PatternSettings& settings) {
    const std::string line = trimmed(lineIn);
    // Starting from the defaults keeps one batch line from inheriting anything from the line
    // before, though the caller passes the same settings each time.
    PatternSettings result = settings;
    result.resetAll();
    // Blank lines and comments are for the caller to skip. The code's label is empty because the
    // caller puts the line number in front of the message.
    auto error = line.find(',') != std::string::npos ? applyBytes(line, result, "the byte list")
                                                     : applyCode(line, result, {});
    if (error) return error;
    settings = result;
    return std::nullopt;
}

std::vector<std::string> rangeNotes(const PatternSettings& settings) {
    std::vector<std::string> notes;
    for (int32_t i = 0; i < PatternSettings::kNumSettings; ++i) {
        const Setting* s = settings.setting(i);
        if (!s->isDiscrete()) continue;
        // A list of value names, where there is one, decides the count; otherwise the step count
        // does.
        const uint64_t steps = s->valueNames() ? s->valueNames()->size() : s->stepCount();
        const uint8_t b = s->byteValue();
        // With 4 steps, byte 3 is the last in range and byte 4 gets a note with the range 0..3. A
        // count of 0 is skipped first, since steps - 1 would wrap around in the message.
        if (steps == 0 || b < steps) continue;
        notes.push_back("setting " + std::to_string(i) + " (" + s->displayName() + ") is " +
                        std::to_string(b) + ", beyond its range 0.." + std::to_string(steps - 1));
    }
    return notes;
}

}  // namespace patternarguments

}  // namespace mirevo
