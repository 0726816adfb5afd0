// mirevo code [PATTERN] [--json]: the magic code of a pattern, or all its text forms as JSON.
#include <cstdio>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "cli/clicommands.h"
#include "core/codes/patterncodes.h"
#include "core/document/patterndocument.h"
#include "core/prefs/preferences.h"
#include "cli/patternarguments.h"

namespace mirevo {

namespace {
int usageError(const std::string& message) {
    std::fprintf(stderr, "mirevo code: %s\n", message.c_str());
    return 2;
}

QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

int runCodeCommand(const std::vector<std::string>& argsIn) {
    std::vector<std::string> args = argsIn;
    PatternDocument model;
    PatternSettings& settings = model.settings();
    if (auto error = takePatternArguments(args, settings)) return usageError(*error);

    bool json = false;
    for (const std::string& a : args) {
        if (a == "--json" && !json)
            json = true;
        else if (a == "--json")
            return usageError("--json given twice");
        else if (a.rfind("-", 0) == 0)
            return usageError("unknown option '" + a + "'");
        else
            return usageError("unexpected argument '" + a + "'");
    }

    const std::string code = PatternCodes::encode(settings);
    if (!json) {
        std::printf("%s\n", code.c_str());
        return 0;
    }
    QJsonArray record;
    for (uint8_t b : PatternCodes::record(settings))
        record.append(static_cast<int>(b));
    QJsonArray description;
    for (const std::string& line : PatternCodes::descriptionLines(settings, Preferences::useGrayScale()))
        description.append(q(line));
    QJsonObject object;
    object.insert(QStringLiteral("code"), q(code));
    object.insert(QStringLiteral("record"), record);
    object.insert(QStringLiteral("summary"),
                  q(PatternCodes::summary(settings)));
    object.insert(QStringLiteral("stem"),
                  q(PatternCodes::fileNameStem(settings)));
    object.insert(QStringLiteral("description"), description);
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Compact);
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    std::fputc('\n', stdout);
    return 0;
}

}  // namespace mirevo
