// mirevo bookmarks [--json]: the bookmark library's names and codes, newest first.
#include <cstdio>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include "cli/clicommands.h"
#include "cli/commandmessages.h"
#include "cli/inputquote.h"
#include "cli/optionparser.h"
#include "cli/optiontable.h"
#include "cli/storedbookmarks.h"
#include "cli/usagetexts.h"
#include "core/codes/patterncodes.h"
#include "core/document/patterndocument.h"

namespace mirevo {

namespace {
using Entry = cli::StoredBookmarks::Entry;

// The summary code --json gives, or null for a code that does not read.
QJsonValue summaryOf(const std::string& code, PatternSettings& settings) {
    // The same settings serve one bookmark after another, so they start from the defaults each
    // time; otherwise values of the previous code could show up in this summary.
    settings.resetAll();
    if (!PatternCodes::applyCode(settings, code)) return QJsonValue::Null;
    return QString::fromStdString(PatternCodes::summary(settings));
}

// Prints the whole library as one JSON array on one line, in the order of the entries. An empty
// list prints [].
void printJson(const std::vector<Entry>& entries) {
    PatternDocument model;
    QJsonArray array;
    for (const Entry& e : entries) {
        QJsonObject object;
        object.insert(QStringLiteral("name"), QString::fromStdString(e.name));
        object.insert(QStringLiteral("code"), QString::fromStdString(e.code));
        // Overwrites the shared model's settings. A code that cannot be read gets a null summary,
        // but its entry stays in the list with name and code.
        object.insert(QStringLiteral("summary"), summaryOf(e.code, model.settings()));
        array.append(object);
    }
    const QByteArray text = QJsonDocument(array).toJson(QJsonDocument::Compact);
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    std::fputc('\n', stdout);
}

// One line each: the code, a tab, the name; both printable (a tab or line break in either would
// split a line).
void printLines(const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
        // Each field is made printable before the tab is added, so the separator is the only tab
        // in the line and a script can split there.
        const QByteArray line =
            (cli::printableText(QString::fromStdString(e.code)) + QLatin1Char('\t') +
             cli::printableText(QString::fromStdString(e.name)) + QLatin1Char('\n'))
                .toUtf8();
        // Written as UTF-8 bytes with an explicit length, so the output does not depend on the
        // locale.
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    }
}
}  // namespace

// The preferences are part of the signature all commands share; this one has no use for them.
int runBookmarksCommand(const QStringList& args, const Preferences&) {
    OptionParser parser(QStringLiteral("bookmarks"),
                        cli::OptionTable::forCommand(cli::OptionTable::Bookmarks));
    if (auto error = parser.parse(args)) return cli::usageError("bookmarks", error->toStdString());
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(*usagetexts::forCommand("bookmarks"), stdout);
        return 0;
    }
    // Holds either the library or the failure that kept it from being read. It stays a named local
    // because the entries used below may refer into it.
    const auto stored = cli::StoredBookmarks::read();
    if (const auto* failure = std::get_if<cli::Failure>(&stored))
        return cli::report("bookmarks", *failure);
    const auto& entries = std::get<cli::StoredBookmarks>(stored).entries();
    if (parser.isSet(QStringLiteral("json")))
        printJson(entries);
    else
        printLines(entries);
    // An empty list is a success too: the plain form then prints nothing.
    return 0;
}

}  // namespace mirevo
