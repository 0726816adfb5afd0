#include "app/bookmarks/bookmarkfilenames.h"

#include <QDir>
#include <QFileInfo>

namespace mirevo {

QString BookmarkFileNames::safeStem(const QString& name, const QString& fallback) {
    static const QString kRefused = QStringLiteral("/\\:*?\"<>|");
    QString stem;
    for (const QChar c : name)
        stem += (c.category() == QChar::Other_Control || kRefused.contains(c)) ? QChar(u' ') : c;
    stem = stem.simplified();
    while (stem.startsWith(u'.')) stem.remove(0, 1);
    // Whole characters only: a surrogate pair is cut as one.
    while (stem.toUtf8().size() > kMaxStemBytes)
        stem.chop(stem.size() >= 2 && stem.at(stem.size() - 1).isLowSurrogate() ? 2 : 1);
    while (stem.endsWith(u'.') || stem.endsWith(u' ')) stem.chop(1);
    return stem.isEmpty() ? fallback : stem;
}

QString BookmarkFileNames::freePath(const QString& folder, const QString& stem,
                                    QSet<QString>& taken) {
    const QDir dir(folder);
    for (int n = 1;; ++n) {
        const QString name =
            (n == 1 ? stem : stem + QLatin1Char(' ') + QString::number(n)) + QStringLiteral(".png");
        const QString path = dir.filePath(name);
        // A dangling link counts as taken too: writing through it would put a file elsewhere.
        if (taken.contains(name.toCaseFolded()) || QFileInfo(path).exists() ||
            QFileInfo(path).isSymLink())
            continue;
        taken.insert(name.toCaseFolded());
        return path;
    }
}

}  // namespace mirevo
