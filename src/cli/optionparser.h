#pragma once
#include <optional>
#include <vector>

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace mirevo {

// The one option parser behind every subcommand: a QCommandLineParser over a table of options,
// with Mirevo's own one-line messages. "--opt=value" and "--opt value" work for every option
// that takes a value; "-" is a value (standard input or output), any other word starting with
// a dash in a value's place means the value was left out.
class OptionParser {
public:
    struct Option {
        QStringList names;  // short name first when there is one: {"o", "output"}
        QString valueName;  // empty for a switch
        // Repeats are then the caller's to judge (the PATTERN options name the pair given).
        bool mayRepeat = false;
    };

    OptionParser(QString command, std::vector<Option> options);

    // A one-line message on bad arguments (unknown option with a suggestion, missing value,
    // an option given twice, a stray word); none when the arguments are sound.
    std::optional<QString> parse(const QStringList& args);

    bool isSet(const QString& name) const { return parser_.isSet(name); }
    QString value(const QString& name) const { return parser_.value(name); }
    // Option names in the order given on the command line, repeats included.
    QStringList givenNames() const { return parser_.optionNames(); }

    // The name in candidates nearest to word by edit distance, if it is near enough to be a
    // likely typing slip.
    static std::optional<QString> suggestion(const QString& word, const QStringList& candidates);
    static QString spelled(const QString& name) {
        return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    }

private:
    const Option* optionNamed(const QString& name) const;

    QString command_;
    std::vector<Option> options_;
    QCommandLineParser parser_;
};

}  // namespace mirevo
