// The command line's option table and the readers of its values, without running a command.
#include "cli/optiontable.h"

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "cli/inputquote.h"
#include "cli/linereader.h"
#include "cli/nativename.h"
#include "cli/optionparser.h"
#include "cli/optionvalues.h"

namespace {
using mirevo::OptionParser;
using mirevo::cli::OptionTable;
namespace optionvalues = mirevo::cli::optionvalues;

// Writes an option as its last name, then "=" and the value's name if it takes one: "quality=N",
// but "quiet". A renamed value therefore fails the tests as a renamed option does.
std::set<std::string> namesOf(OptionTable::Command command) {
    std::set<std::string> names;
    for (const OptionParser::Option& o : OptionTable::forCommand(command))
        names.insert(o.names.last().toStdString() + (o.valueName.isEmpty() ? "" : "=") +
                     o.valueName.toStdString());
    return names;
}

TEST(OptionTable, EachCommandTakesItsOwnAndTheSharedOnesAlike) {
    const std::set<std::string> render = namesOf(OptionTable::Render),
                                animate = namesOf(OptionTable::Animate),
                                code = namesOf(OptionTable::Code);
    // What render and animate share they take the same way, value name included.
    for (const char* shared :
         {"code=MAGIC", "bytes=B0,...,B17", "random=STATE", "from-image=FILE", "bookmark=NAME",
          "randomize=STATE", "lock=NAME,...", "output=FILE", "size=WxH", "format=FORMAT",
          "quality=N", "grayscale", "threads=N", "quiet", "help"}) {
        EXPECT_TRUE(render.count(shared)) << shared;
        EXPECT_TRUE(animate.count(shared)) << shared;
    }
    for (const char* own : {"raw", "dpi=N", "batch=FILE", "region=X,Y,W,H", "animation-step=K",
                            "animation-steps=S"}) {
        EXPECT_TRUE(render.count(own)) << own;
        EXPECT_FALSE(animate.count(own)) << own;
        EXPECT_FALSE(code.count(own)) << own;
    }
    for (const char* own : {"frames=N", "fps=F", "steps=S"}) {
        EXPECT_TRUE(animate.count(own)) << own;
        EXPECT_FALSE(render.count(own)) << own;
    }
    // Compared as a whole set, so an option added to this command or lost from it fails here.
    EXPECT_EQ(code, (std::set<std::string>{"code=MAGIC", "bytes=B0,...,B17", "random=STATE",
                                           "from-image=FILE", "bookmark=NAME", "randomize=STATE",
                                           "lock=NAME,...", "json", "link", "quiet", "help"}));
    EXPECT_EQ(namesOf(OptionTable::Bookmarks), (std::set<std::string>{"json", "help"}));
    // The 15 shared options and 6 of its own make 21 for render; 15 and 3 make 18 for animate.
    // With the lists above, the totals leave no room for an unlisted option, so a new one has to
    // be named there and counted here.
    EXPECT_EQ(render.size(), 21u);
    EXPECT_EQ(animate.size(), 18u);
}

TEST(OptionTable, ParsedWithOurOwnWords) {
    struct Case {
        QStringList args;
        const char* message;  // nullptr: accepted
    };
    // A lone "-" counts as a value, but "--json" after "--lock" does not. The misspelt names mark
    // how near a hint must be: "--jsn" lacks one letter and "--rand" two of the name offered,
    // while "--ran" lacks three of "--random" and gets no hint.
    const Case cases[] = {
        {{"--json"}, nullptr},
        {{"--json=1"}, "--json takes no value"},
        {{"-q", "--code", "-"}, nullptr},
        {{"--code"}, "--code needs a value"},
        {{"--lock", "--json"}, "--lock needs a value"},
        {{"--jsn"}, "unknown option '--jsn' (did you mean --json?)"},
        {{"--ran", "3"}, "unknown option '--ran'"},  // begins --random and --randomize
        {{"--rand", "3"}, "unknown option '--rand' (did you mean --random?)"},
        {{"--json", "--json"}, "--json given twice"},
        {{"word"}, "unexpected argument 'word'"},
    };
    for (const Case& c : cases) {
        // A new parser for each case, so an option seen in one can't count as given twice in the
        // next.
        OptionParser parser(QStringLiteral("code"), OptionTable::forCommand(OptionTable::Code));
        const auto error = parser.parse(c.args);
        if (!c.message) {
            // The message is built only when the check fails, which is when there is an error to
            // read.
            EXPECT_FALSE(error) << c.args.join(' ').toStdString() << ": " << error->toStdString();
        } else {
            ASSERT_TRUE(error) << c.args.join(' ').toStdString();
            EXPECT_EQ(error->toStdString(), c.message);
        }
    }
}

// A bare number is in pixels and ignores the dpi; one with a unit is a length turned into pixels.
// A single size stands for both sides.
TEST(OptionValues, SizesInPixelsAndPrintLengths) {
    struct Case {
        const char* text;
        int dpi;
        // The longest side allowed, itself included: with 100, "100" passes and "101" is refused.
        uint64_t maxSide;
        uint64_t width, height;  // 0: refused
    };
    // Lengths go to the nearest pixel: 297 mm at 72 dpi is 297 / 25.4 * 72 = 841.89, so 842, and
    // 20 cm at 300 dpi is 2362.2, so 2362. In "2cmx30" each side keeps its own unit, giving 79 by
    // 30. A length that rounds to nothing is refused: 0.001 in at 100 dpi is 0.1 pixel. The row of
    // twenty nines is more than 64 bits hold, and must be refused, not wrapped round to a small
    // size.
    const Case cases[] = {
        {"8", 100, 100, 8, 8},
        {"8x3", 100, 100, 8, 3},
        {"8X3", 100, 100, 8, 3},
        {"100", 100, 100, 100, 100},
        {"101", 100, 100, 0, 0},
        {"0", 100, 100, 0, 0},
        {"20cm", 300, 20000, 2362, 2362},
        {"20cmx10cm", 300, 20000, 2362, 1181},
        {"8.5inx11in", 100, 20000, 850, 1100},
        {"210mmx297mm", 72, 20000, 595, 842},
        {"2cmx30", 100, 20000, 79, 30},
        {"0.001in", 100, 20000, 0, 0},
        {"1..5cm", 100, 20000, 0, 0},
        {".cm", 100, 20000, 0, 0},
        {"cm", 100, 20000, 0, 0},
        {"-2cm", 100, 20000, 0, 0},
        {"1e3cm", 100, 20000, 0, 0},
        {"12x", 100, 100, 0, 0},
        {"x12", 100, 100, 0, 0},
        {"99999999999999999999", 100, 100, 0, 0},
        {"", 100, 100, 0, 0},
    };
    for (const Case& c : cases) {
        const auto size = optionvalues::parseSize(c.text, c.dpi, c.maxSide);
        if (c.width == 0) {
            EXPECT_FALSE(size) << c.text;
            continue;
        }
        // Stops the test here, because the next lines read the size and there is none after a
        // refusal.
        ASSERT_TRUE(size) << c.text;
        EXPECT_EQ(size->width, c.width) << c.text;
        EXPECT_EQ(size->height, c.height) << c.text;
    }
}

TEST(OptionValues, CountsDecimalsAndThreads) {
    EXPECT_EQ(optionvalues::parseBounded("0", 0, 100), 0);
    EXPECT_EQ(optionvalues::parseBounded("100", 0, 100), 100);
    // Digits alone are taken: a sign, a space on either side or a hex prefix is refused even where
    // the number itself would be in range.
    for (const char* bad : {"101", "-1", "+1", " 1", "1 ", "", "0x10", "1234567890"})
        EXPECT_FALSE(optionvalues::parseBounded(bad, 0, 100)) << bad;
    EXPECT_EQ(optionvalues::parseDecimal("29.97"), 29.97);
    EXPECT_EQ(optionvalues::parseDecimal("20"), 20.0);
    // The C library's strtod would accept "1e2", "-1", "nan" and "inf"; these must not get
    // through.
    for (const char* bad : {".", "1.2.3", "1e2", "-1", "", "1234567890123", "nan", "inf"})
        EXPECT_FALSE(optionvalues::parseDecimal(bad)) << bad;

    // Folds both outcomes into one number: the thread count, or the failure's exit status made
    // negative, so -2 is a refusal with status 2. A null env means the variable is unset, which is
    // a different case from an empty one.
    const auto threadsFor = [](const QStringList& args, const char* env) {
        if (env)
            setenv("MIREVO_THREADS", env, 1);
        else
            unsetenv("MIREVO_THREADS");
        OptionParser parser(QStringLiteral("render"), OptionTable::forCommand(OptionTable::Render));
        EXPECT_FALSE(parser.parse(args));
        int threads = -1;
        const auto failure = optionvalues::threadCount(parser, threads);
        // The environment is shared by the whole process, so the variable is cleared before
        // another test can read it.
        unsetenv("MIREVO_THREADS");
        return failure ? -failure->status : threads;
    };
    // Zero means that no count was chosen, and comes only from an unset or empty variable; a
    // written "0" is refused in either place. The option wins over the variable, which isn't even
    // checked then: "many" does no harm beside "--threads 5".
    EXPECT_EQ(threadsFor({}, nullptr), 0);
    EXPECT_EQ(threadsFor({}, ""), 0);
    EXPECT_EQ(threadsFor({}, "3"), 3);
    EXPECT_EQ(threadsFor({"--threads", "5"}, "3"), 5);
    EXPECT_EQ(threadsFor({"--threads", "5"}, "many"), 5);
    EXPECT_EQ(threadsFor({"--threads=1024"}, nullptr), 1024);
    EXPECT_EQ(threadsFor({"--threads", "1025"}, nullptr), -2);
    EXPECT_EQ(threadsFor({"--threads", "0"}, nullptr), -2);
    EXPECT_EQ(threadsFor({}, "0"), -2);
}

TEST(LineReader, LinesAreBoundedAndTheLastNeedsNoEnd) {
    // Exactly as long as a line may be. It must pass whole here, and one byte more must fail
    // below.
    const std::string longest(mirevo::cli::LineReader::kMaxLineBytes, 'x');
    std::istringstream in("one\n\n" + longest + "\nlast");
    mirevo::cli::LineReader lines(in);
    std::string line;
    using Result = mirevo::cli::LineReader::Result;
    for (const std::string& expected :
         {std::string("one"), std::string(), longest, std::string("last")}) {
        ASSERT_EQ(lines.next(line), Result::Line);
        EXPECT_EQ(line, expected);
    }
    // Asked twice, because the end has to stay the end for a caller that reads on.
    EXPECT_EQ(lines.next(line), Result::End);
    EXPECT_EQ(lines.next(line), Result::End);

    std::istringstream tooLong(longest + "y\nnext\n");
    mirevo::cli::LineReader bounded(tooLong);
    EXPECT_EQ(bounded.next(line), Result::TooLong);
    // Even for a refused line the buffer stays within the limit, so input without line ends can't
    // fill the memory.
    EXPECT_LE(line.size(), mirevo::cli::LineReader::kMaxLineBytes);
}
}  // namespace

namespace {
TEST(NativeName, ArgumentsKeepEveryByte) {
    // Plain names, well-formed UTF-8 and bytes that aren't UTF-8 at all, since a file name on
    // Linux needn't be text.
    const char* const names[] = {
        "plain.png",       "bad\xff.png",           "caf\xc3\xa9.png",      "\xf0\x9f\x8e\xa8.png",
        "over\xc0\xaf",    "surrogate\xed\xa0\x80", "cut\xe2\x82",          "\x80\x81\xfe",
        "d\xfd/x\xfc.tif", "max\xf4\x8f\xbf\xbf",   "past\xf4\x90\x80\x80", "",
    };
    for (const char* name : names) {
        const QString text = mirevo::cli::argumentText(name);
        EXPECT_EQ(mirevo::cli::nativeName(text), QByteArray(name)) << name;
        // Well-formed UTF-8 reads as Qt reads it, and Qt's own file functions reach it.
        const bool wellFormed = QString::fromUtf8(name).toUtf8() == QByteArray(name);
        // Qt decodes a malformed byte to a replacement character, which encodes to other bytes, so
        // the round trip differs for just the malformed names. Those are the ones Qt's file
        // functions would look for under a wrong name.
        EXPECT_EQ(mirevo::cli::isQtReachable(text), wellFormed) << name;
        if (wellFormed) {
            EXPECT_EQ(text, QString::fromUtf8(name)) << name;
        }
    }
}
}  // namespace

namespace {
// What a file holds, printed as a field of a line: nothing a terminal acts on goes out raw,
// nothing is cut, and the escapes can be undone (printf %b) because a backslash is doubled.
TEST(PrintableText, EscapesWhatATerminalWouldActOnAndKeepsTheRest) {
    struct Case {
        const char* text;
        const char* printed;
    };
    const Case cases[] = {
        {"", ""},
        {"Blue waves", "Blue waves"},
        {"a\\tb", "a\\\\tb"},
        {"tab\there\r\nnext", "tab\\there\\r\\nnext"},
        {"\x1b[31mred\x7f", "\\x1b[31mred\\x7f"},
        {"\xc2\x85nel", "\\x85nel"},
        {"left\xe2\x80\xaeright\xe2\x80\xa8", "left\\u202eright\\u2028"},
        {"tag\xf3\xa0\x80\x81", "tag\\U000e0001"},
        {"Zo\xc3\xab \xe6\xbc\xa2\xe5\xad\x97", "Zo\xc3\xab \xe6\xbc\xa2\xe5\xad\x97"},
        // Joiners build emoji and scripts: they stay.
        {"\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x8e\xa8",
         "\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x8e\xa8"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mirevo::cli::printableText(QString::fromUtf8(c.text)).toStdString(), c.printed)
            << c.text;
    const QString longName(200, QLatin1Char('x'));
    EXPECT_EQ(mirevo::cli::printableText(longName), longName);
}
}  // namespace
