// mirevo code [PATTERN] [--json]: the magic code of a pattern, or all its text forms as JSON.
#include <cstdio>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "cli/clicommands.h"
#include "cli/commandmessages.h"
#include "cli/optionparser.h"
#include "cli/optiontable.h"
#include "cli/patternarguments.h"
#include "cli/usagetexts.h"
#include "core/codes/patterncodes.h"
#include "core/document/patterndocument.h"
#include "core/prefs/preferences.h"

namespace mirevo {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

// Goes through the settings by index, so position i here describes the same setting as position i
// of the "bytes" array.
QJsonArray settingsArray(const PatternSettings& settings) {
    QJsonArray array;
    for (int32_t i = 0; i < PatternSettings::kNumSettings; ++i) {
        const Setting* s = settings.setting(i);
        QJsonObject entry;
        entry.insert(QStringLiteral("name"), q(s->displayName()));
        // Cast to int so that the byte becomes a JSON number.
        entry.insert(QStringLiteral("byte"), static_cast<int>(s->byteValue()));
        entry.insert(QStringLiteral("value"), s->normedValue());
        entry.insert(QStringLiteral("text"), q(s->displayValue()));
        array.append(entry);
    }
    return array;
}
}  // namespace

// Prints one of three forms: the link, the bare code, or a JSON object with every text form. The
// pattern is read first, so a bad pattern is reported before a clash between --json and --link.
int runCodeCommand(const QStringList& args, const Preferences& preferences) {
    OptionParser parser(QStringLiteral("code"),
                        cli::OptionTable::forCommand(cli::OptionTable::Code));
    if (auto error = parser.parse(args)) return cli::usageError("code", error->toStdString());
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(*usagetexts::forCommand("code"), stdout);
        return 0;
    }
    PatternDocument model;
    PatternSettings& settings = model.settings();
    if (auto failure = patternarguments::apply(parser, settings))
        return cli::report("code", *failure);
    if (!parser.isSet(QStringLiteral("quiet")))
        for (const std::string& note : patternarguments::rangeNotes(settings))
            cli::note("code", note);

    const bool json = parser.isSet(QStringLiteral("json"));
    if (json && parser.isSet(QStringLiteral("link")))
        return cli::usageError("code", "give --json or --link, not both");
    if (parser.isSet(QStringLiteral("link"))) {
        // The link starts with the base from the preferences, so the same pattern can give
        // different links under different preferences.
        std::printf("%s\n", PatternCodes::link(settings, preferences.linkBaseOrDefault()).c_str());
        return 0;
    }
    // Needed by both remaining forms: printed alone without --json, or stored under "code" with
    // it.
    const std::string code = PatternCodes::encode(settings);
    if (!json) {
        std::printf("%s\n", code.c_str());
        return 0;
    }
    const std::vector<uint8_t> recordBytes = PatternCodes::record(settings);
    QJsonArray record, bytes;
    for (uint8_t b : recordBytes) record.append(static_cast<int>(b));
    // Read from the settings one by one, not cut out of the record, so this array has exactly
    // kNumSettings numbers whatever the record's layout.
    for (int32_t i = 0; i < PatternSettings::kNumSettings; ++i)
        bytes.append(static_cast<int>(settings.byteValue(i)));
    QJsonArray description;
    // The grey scale preference is passed along, so the description may depend on the preferences
    // as well as on the pattern.
    for (const std::string& line :
         PatternCodes::descriptionLines(settings, preferences.useGrayScale()))
        description.append(q(line));
    QJsonObject object;
    object.insert(QStringLiteral("code"), q(code));
    object.insert(QStringLiteral("record"), record);
    object.insert(QStringLiteral("bytes"), bytes);
    // The version is the record's first byte. The test for an empty record is required, because
    // front() on an empty vector is undefined; such a record reports version 0.
    object.insert(QStringLiteral("version"), recordBytes.empty() ? 0 : recordBytes.front());
    object.insert(QStringLiteral("settings"), settingsArray(settings));
    object.insert(QStringLiteral("summary"), q(PatternCodes::summary(settings)));
    object.insert(QStringLiteral("stem"), q(PatternCodes::fileNameStem(settings)));
    object.insert(QStringLiteral("description"), description);
    // QJsonObject keeps its keys sorted, so the order of the inserts above does not show: "bytes"
    // comes out before "code".
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Compact);
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    // Compact JSON has no line break of its own; this one ends the line for shells and line
    // readers.
    std::fputc('\n', stdout);
    return 0;
}

}  // namespace mirevo
