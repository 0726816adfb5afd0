#include "app/common/localizedstrings.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace mirevo {

namespace {

const QString kCatalogueDir = QStringLiteral(":/i18n");
const QString kFallbackLanguage = QStringLiteral("en");

// Owned by the application, so they go with it; the list only tells which to replace.
std::vector<QPointer<QTranslator>>& installedTranslators() {
    static std::vector<QPointer<QTranslator>> translators;
    return translators;
}

bool install(std::unique_ptr<QTranslator> translator) {
    if (!QCoreApplication::installTranslator(translator.get())) return false;
    translator->setParent(QCoreApplication::instance());
    installedTranslators().emplace_back(translator.release());
    return true;
}

// Whether the C library writes numbers the C locale's way. Qt's system locale then takes its
// language from LANGUAGE, but its numbers stay C's ("5.08" for a German user).
bool numbersAreC() {
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const QByteArray value = qgetenv(name);
        if (value.isEmpty()) continue;
        return value == "C" || value == "POSIX" || value.startsWith("C.");
    }
    return true;
}

// The language part of a loaded catalogue's name: "mirevo_app_de_AT.qm" gives "de_AT".
QString languageOf(const QTranslator& translator, const QString& area) {
    return QFileInfo(translator.filePath()).completeBaseName().mid(area.size() + 1);
}

}  // namespace

int LocalizedStrings::installTranslations(const QLocale& locale) {
    for (const QPointer<QTranslator>& translator : installedTranslators()) {
        if (!translator) continue;
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    installedTranslators().clear();

    const QDir dir(kCatalogueDir);
    const QString fallbackEnding = QLatin1Char('_') + kFallbackLanguage + QStringLiteral(".qm");
    QStringList areas;
    for (const QString& name :
         dir.entryList({QLatin1Char('*') + fallbackEnding}, QDir::Files, QDir::Name))
        areas << name.chopped(fallbackEnding.size());

    // The translator installed last is asked first: English goes in first, so the locale's
    // entries win and an entry it lacks still reads in English.
    for (const QString& area : areas) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(dir.filePath(area + fallbackEnding))) install(std::move(translator));
    }
    QString language;
    for (const QString& area : areas) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(locale, area, QStringLiteral("_"), dir.path())) continue;
        const QString found = languageOf(*translator, area);
        // English first in the user's list: the tables are in already, and Qt stays English.
        if (found == kFallbackLanguage) continue;
        if (install(std::move(translator)) && language.isEmpty()) language = found;
    }
    // Numbers are written as the language the windows speak writes them ("20,0" in German),
    // also when only LANGUAGE names it; a locale of that language keeps its own region's ways.
    const QLocale system = QLocale::system();
    const QLocale spoken(language);
    const bool systemSpeaksIt = spoken.language() == system.language() && !numbersAreC();
    QLocale::setDefault(language.isEmpty() || systemSpeaksIt ? system : spoken);
    // Qt's dialogs speak the language the application speaks, not one of their own choosing.
    if (!language.isEmpty()) {
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            install(std::move(qt));
    }
    return static_cast<int>(installedTranslators().size());
}

QString LocalizedStrings::text(const char* key) { return qtTrId(key); }

QString LocalizedStrings::text(const QString& key) {
    const QByteArray id = key.toUtf8();
    return qtTrId(id.constData());
}

QString LocalizedStrings::format(const char* key, const QStringList& args) {
    return fill(text(key), args);
}

// One pass over the text: what is inserted is never read again, so a path holding "%2" stays
// as it is. As with QString::arg, the lowest-numbered marker takes the first argument.
QString LocalizedStrings::fill(const QString& text, const QStringList& args) {
    struct Marker {
        qsizetype at;
        qsizetype length;
        int number;
    };
    std::vector<Marker> markers;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('%') || !text[i + 1].isDigit()) continue;
        int number = text[i + 1].digitValue();
        qsizetype length = 2;
        if (i + 2 < text.size() && text[i + 2].isDigit()) {
            number = number * 10 + text[i + 2].digitValue();
            ++length;
        }
        if (number == 0) continue;
        markers.push_back({i, length, number});
        i += length - 1;
    }
    std::vector<int> numbers;
    for (const Marker& m : markers) numbers.push_back(m.number);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());

    QString out;
    qsizetype from = 0;
    for (const Marker& m : markers) {
        const auto rank =
            std::lower_bound(numbers.begin(), numbers.end(), m.number) - numbers.begin();
        if (rank >= args.size()) continue;
        out += QStringView(text).mid(from, m.at - from);
        out += args[rank];
        from = m.at + m.length;
    }
    out += QStringView(text).mid(from);
    return out;
}

}  // namespace mirevo
