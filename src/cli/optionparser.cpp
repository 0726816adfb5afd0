/*
 * Checks a subcommand's options and words every refusal itself. parse first walks the arguments
 * for missing or unwanted values, then lets QCommandLineParser read them, and finally looks for
 * repeated options and stray arguments. Its result is the message of the first problem, or none
 * when the arguments are acceptable. suggestion serves the unknown-option message and works on any
 * list of words.
 */
#include "cli/optionparser.h"

#include <algorithm>

#include <QRegularExpression>

#include "cli/inputquote.h"
#include "core/codes/patterncodes.h"
#include "core/document/patterndocument.h"

namespace mirevo {

namespace {
// Counts the single-character insertions, deletions and replacements that turn a into b, keeping
// one row of the usual table. "rendr" and "render" are 1 apart.
int editDistance(const QString& a, const QString& b) {
    std::vector<int> row(static_cast<size_t>(b.size()) + 1);
    for (size_t j = 0; j < row.size(); ++j) row[j] = static_cast<int>(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            // Before it is overwritten, row[j] still belongs to the previous line of the table; it
            // is saved because the next column needs it as its diagonal.
            const int above = row[static_cast<size_t>(j)];
            row[static_cast<size_t>(j)] = std::min({above + 1, row[static_cast<size_t>(j - 1)] + 1,
                                                    diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

// Dashes may stand anywhere in a magic code, so a code can look like an option.
bool isMagicCode(const QString& text) {
    // Built once on first use; its untouched settings serve only as the context for the validity
    // check.
    static const PatternDocument probe;
    return PatternCodes::isValidCode(text.toStdString(), probe.settings());
}
}  // namespace

OptionParser::OptionParser(QString command, std::vector<Option> options)
    : command_(std::move(command)), options_(std::move(options)) {
    // "-abc" is read as the short options a, b and c, not as one option named abc.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    parser_.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    for (const Option& o : options_)
        parser_.addOption(QCommandLineOption(o.names, QString(), o.valueName));
}

const OptionParser::Option* OptionParser::optionNamed(const QString& name) const {
    for (const Option& o : options_)
        if (o.names.contains(name)) return &o;
    return nullptr;
}

std::optional<QString> OptionParser::parse(const QStringList& args) {
    // QCommandLineParser takes whatever follows as the value; "--size -o out.png" is a
    // forgotten size, not the size "-o".
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // What follows a bare "--" is positional, so these checks do not apply to it.
        if (a == QLatin1String("--")) break;
        QString name;
        if (a.startsWith(QLatin1String("--")) && !a.contains(QLatin1Char('=')))
            name = a.mid(2);
        else if (a.size() == 2 && a[0] == QLatin1Char('-'))
            name = a.mid(1);
        // The form with "=" carries its value along, so only an option that takes none can be
        // wrong here. name stays empty for it, and the check for a missing value is skipped.
        if (a.startsWith(QLatin1String("--")) && a.contains(QLatin1Char('='))) {
            const QString given = a.mid(2, a.indexOf(QLatin1Char('=')) - 2);
            const Option* option = optionNamed(given);
            if (option && option->valueName.isEmpty())
                return spelled(given) + QStringLiteral(" takes no value");
        }
        const Option* option = name.isEmpty() ? nullptr : optionNamed(name);
        if (!option || option->valueName.isEmpty()) continue;
        // A following word with a leading dash counts as the next option, with two exceptions: "-"
        // alone, and a valid magic code after the option named code.
        const bool missing =
            i + 1 >= args.size() ||
            (args[i + 1].startsWith(QLatin1Char('-')) && args[i + 1] != QLatin1String("-") &&
             !(name == QLatin1String("code") && isMagicCode(args[i + 1])));
        if (missing) return spelled(name) + QStringLiteral(" needs a value");
        // Steps over the value so that it is not examined as an option itself, which matters for a
        // code that begins with dashes.
        ++i;
    }

    // QCommandLineParser takes the first entry as the program name, so the command stands there
    // and no real argument is lost.
    if (!parser_.parse(QStringList{command_} + args)) {
        const QStringList unknown = parser_.unknownOptionNames();
        // Qt's own wording is not ours; what it finds that the checks above do not is rare.
        if (unknown.isEmpty())
            return QStringLiteral("cannot read the options; see mirevo help ") + command_;
        QStringList known;
        for (const Option& o : options_)
            for (const QString& n : o.names) known << spelled(n);
        const QString word = spelled(unknown.first());
        QString message = QStringLiteral("unknown option '%1'").arg(cli::quotedInput(word));
        if (const auto near = suggestion(word, known))
            message += QStringLiteral(" (did you mean %1?)").arg(*near);
        return message;
    }
    const QStringList given = parser_.optionNames();
    for (const Option& o : options_) {
        if (o.mayRepeat) continue;
        // optionNames lists an option once per appearance, under the name used each time. Counting
        // through o.names therefore also catches a short and a long spelling of the same option.
        const auto times = std::count_if(given.begin(), given.end(),
                                         [&](const QString& n) { return o.names.contains(n); });
        if (times > 1) return spelled(o.names.last()) + QStringLiteral(" given twice");
    }
    if (!parser_.positionalArguments().isEmpty())
        return QStringLiteral("unexpected argument '%1'")
            .arg(cli::quotedInput(parser_.positionalArguments().first()));
    return std::nullopt;
}

std::optional<QString> OptionParser::suggestion(const QString& word,
                                                const QStringList& candidates) {
    std::optional<QString> best;
    int bestDistance = 0;
    for (const QString& c : candidates) {
        const int d = editDistance(word, c);
        // The comparison is strict, so among equally close candidates the first in the list wins.
        if (!best || d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    // Within a third of the word: "rendr" is render, "xyz" is nothing in particular.
    if (best && bestDistance > 0 && bestDistance <= std::max<qsizetype>(1, word.size() / 3))
        return best;
    // A word cut short ("--out") names the one candidate it begins.
    const QString bare = QString(word).remove(QRegularExpression(QStringLiteral("^-+")));
    // The dashes do not count towards the three letters needed, so "--ou" gets no suggestion by
    // its beginning.
    if (bare.size() < 3) return std::nullopt;
    std::optional<QString> begun;
    for (const QString& c : candidates) {
        if (!c.startsWith(word) || c == word) continue;
        // A second match makes the beginning ambiguous: "--out" finds "--output" alone, but
        // nothing if "--outline" is a candidate too.
        if (begun) return std::nullopt;
        begun = c;
    }
    return begun;
}

}  // namespace mirevo
