#pragma once
#include <QLocale>
#include <QString>
#include <QStringList>

namespace mirevo {

// Localized texts looked up by key (id-based Qt translations). A key without a text reads as
// the key itself, so a missing entry shows up plainly instead of as an empty label.
class LocalizedStrings {
public:
    // Installs the English tables of every area, then the tables of the locale's first UI
    // language that has them, and Qt's own texts in that language. A later call replaces what
    // an earlier one installed. The default QLocale (numbers) follows the language found.
    // Returns how many catalogues are installed.
    static int installTranslations(const QLocale& locale = QLocale::system());

    static QString text(const char* key);
    static QString text(const QString& key);
    // The key's text with %1, %2, ... filled in order.
    static QString format(const char* key, const QStringList& args);
    // The same filling for any text: %1 ... %99, lowest number first, in a single pass.
    static QString fill(const QString& text, const QStringList& args);
};

}  // namespace mirevo
