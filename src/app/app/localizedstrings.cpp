#include "app/app/localizedstrings.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

namespace mirevo {

int LocalizedStrings::installTranslations() {
    int installed = 0;
    const QDir dir(QStringLiteral(":/i18n"));
    for (const QString& name : dir.entryList({QStringLiteral("*.qm")}, QDir::Files, QDir::Name)) {
        auto* translator = new QTranslator(QCoreApplication::instance());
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
    QString s = text(key);
    for (const QString& a : args) s = s.arg(a);
    return s;
}

}  // namespace mirevo
