#pragma once
#include <QString>
#include <QStringList>

namespace mirevo {

// Localized texts looked up by key (id-based Qt translations). A key without a text reads as
// the key itself, so a missing entry shows up plainly instead of as an empty label.
class LocalizedStrings {
public:
    // Loads every translation built into the resources (one .qm per area); returns how many.
    static int installTranslations();

    static QString text(const char* key);
    static QString text(const QString& key);
    // The key's text with %1, %2, ... filled in order.
    static QString format(const char* key, const QStringList& args);
    // The same filling for any text: %1 ... %99, lowest number first, in a single pass.
    static QString fill(const QString& text, const QStringList& args);
};

}  // namespace mirevo
