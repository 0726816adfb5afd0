/*
 * Installs the embedded translations and looks texts up by id, filling their numbered markers.
 * format() is text() followed by fill(), which finds the markers first and then builds the result
 * left to right. Translations have to be installed before the first lookup, or the key itself
 * comes back.
 */
#include "app/app/localizedstrings.h"

#include <algorithm>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

namespace mirevo {

int LocalizedStrings::installTranslations() {
    int installed = 0;
    const QDir dir(QStringLiteral(":/i18n"));
    for (const QString& name : dir.entryList({QStringLiteral("*.qm")}, QDir::Files, QDir::Name)) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        // Qt searches the newest translator first, so for an id found in two files the later file
        // name wins.
        if (translator->load(dir.filePath(name)) &&
            QCoreApplication::installTranslator(translator)) {
            ++installed;
        } else {
            delete translator;
        }
    }
    return installed;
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
        // At most two digits belong to a marker: "%123" is marker 12 followed by a plain 3.
        if (i + 2 < text.size() && text[i + 2].isDigit()) {
            number = number * 10 + text[i + 2].digitValue();
            ++length;
        }
        if (number == 0) continue;
        markers.push_back({i, length, number});
        i += length - 1;
    }
    // Sorted and without repeats, so a marker's rank is its argument's index. "%3 of %1" with {a,
    // b} gives "b of a", and a repeated marker gets the same argument again.
    std::vector<int> numbers;
    for (const Marker& m : markers) numbers.push_back(m.number);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());

    QString out;
    qsizetype from = 0;
    for (const Marker& m : markers) {
        const auto rank =
            std::lower_bound(numbers.begin(), numbers.end(), m.number) - numbers.begin();
        // Leaving from where it is copies the unfilled marker as plain text: "%1-%2" with {x}
        // gives "x-%2".
        if (rank >= args.size()) continue;
        out += QStringView(text).mid(from, m.at - from);
        out += args[rank];
        from = m.at + m.length;
    }
    out += QStringView(text).mid(from);
    return out;
}

}  // namespace mirevo
