/*
 * Keeps the bookmark library as one text file in the folder of the preferences ini. peek tells
 * what is at the path without changing it; read builds on it and renames an unreadable file out of
 * the way. writeMerged reads the file again under a lock file, merges the caller's text with what
 * it finds and writes the result through SafeFileWriter.
 */
#include "platform/store/bookmarklibraryfile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include "platform/output/safefilewriter.h"
#include "platform/store/inipreferencebackend.h"
#include "platform/store/storedlistmerge.h"

namespace mirevo {

std::string BookmarkLibraryFile::defaultFilePath() {
    const QFileInfo ini(QString::fromStdString(IniPreferenceBackend::defaultFilePath()));
    return (ini.absolutePath() + QStringLiteral("/bookmarks.txt")).toStdString();
}

namespace {
// Takes the first free name, so files set aside earlier are kept: bookmarks.txt.unread, then
// bookmarks.txt.unread2, then bookmarks.txt.unread3.
void moveAside(QFile& file) {
    file.close();
    const QString base = file.fileName() + QStringLiteral(".unread");
    QString aside = base;
    for (int n = 2; QFileInfo::exists(aside); ++n) aside = base + QString::number(n);
    file.rename(aside);
}
}  // namespace

std::optional<std::string> BookmarkLibraryFile::read(const std::string& path) {
    Reading reading = peek(path);
    if (reading.state == Reading::State::Unreadable) {
        QFile file(QString::fromStdString(path));
        moveAside(file);
    }
    // A missing file and an unreadable one both give nullopt; only peek tells them apart.
    if (reading.state != Reading::State::Read) return std::nullopt;
    return std::move(reading.text);
}

BookmarkLibraryFile::Reading BookmarkLibraryFile::peek(const std::string& path) {
    using State = Reading::State;
    const QFileInfo info(QString::fromStdString(path));
    if (!info.exists()) return {};
    // A pipe in its place would hold the reader until something writes to it.
    if (info.isDir()) return {State::Unreadable, {}, "it is a folder"};
    if (!info.isFile()) return {State::Unreadable, {}, "it is not a regular file"};
    if (info.size() > kMaxFileBytes)
        return {State::Unreadable, {}, "it is larger than a bookmark library can be"};
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {State::Unreadable, {}, file.errorString().toStdString()};
    // Asks for one byte over the limit, so a file that grew after the size check is refused below
    // instead of being silently cut short.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return {State::Unreadable, {}, file.errorString().toStdString()};
    if (bytes.size() > kMaxFileBytes)
        return {State::Unreadable, {}, "it is larger than a bookmark library can be"};
    return {State::Read, bytes.toStdString(), {}};
}

BookmarkList BookmarkLibraryFile::listFromText(std::string_view text, uint64_t maxItems) {
    return BookmarkList::fromText(text, maxItems, kNameLength, kFormatId, kFormatRevision,
                                  kFormatChecksum);
}

bool BookmarkLibraryFile::takeInOlder(BookmarkList& library, const BookmarkList& older) {
    bool grew = false;
    // Runs from last to first because each item goes in at index 0: A, B, C are inserted as C, B,
    // A and so keep their order ahead of the library's own. |= still calls insertAt after grew has
    // become true.
    for (uint64_t i = older.count(); i-- > 0;) grew |= library.insertAt(0, *older.at(i));
    return grew;
}

bool BookmarkLibraryFile::write(const std::string& text, const std::string& path) {
    const QString target = QString::fromStdString(path);
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) return false;
    return SafeFileWriter::writeFile(target, QByteArray::fromStdString(text));
}

std::optional<std::string> BookmarkLibraryFile::writeMerged(const std::string& base,
                                                            const std::string& mine,
                                                            const std::string& path) {
    const QString target = QString::fromStdString(path);
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) return std::nullopt;
    // A copy stuck for longer still gets a merge, only without the lock.
    QLockFile lock(target + QStringLiteral(".lock"));
    lock.tryLock(5000);
    // Read after the wait for the lock, so that a save another copy finished meanwhile is merged
    // and not overwritten. With nullopt there is nothing to merge, and mine is written as it is.
    const std::optional<std::string> theirs = read(path);
    const std::string merged = theirs ? StoredListMerge::merged(base, mine, *theirs) : mine;
    if (!SafeFileWriter::writeFile(target, QByteArray::fromStdString(merged))) return std::nullopt;
    return merged;
}

}  // namespace mirevo
