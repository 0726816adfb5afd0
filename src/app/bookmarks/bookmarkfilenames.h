#pragma once
#include <QSet>
#include <QString>

namespace mirevo {

// The files a bookmark export writes: one PNG a bookmark, named after it.
class BookmarkFileNames {
public:
    // Room for " 999.png" within a file system's 255 bytes.
    static constexpr qsizetype kMaxStemBytes = 200;

    // A name any file system takes: no folder separators, control characters or characters
    // Windows refuses, no leading dot or trailing dot or space, at most kMaxStemBytes of UTF-8
    // (never cutting a character); `fallback` when nothing is left.
    static QString safeStem(const QString& name, const QString& fallback);
    // "<stem>.png" in `folder`, or "<stem> 2.png", "<stem> 3.png", ... : the first that is
    // neither a file there nor in `taken`, which it joins.
    static QString freePath(const QString& folder, const QString& stem, QSet<QString>& taken);
};

}  // namespace mirevo
