#include "platform/output/safefilewriter.h"

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mirevo {

namespace {

constexpr qint64 kWritebackBytes = qint64(4) << 20;

bool writeAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= n;
    }
    return true;
}

bool writeToStream(const QString& path, const SafeFileWriter::Producer& produce) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = produce(
        [fd](const char* data, size_t size) { return writeAll(fd, data, qsizetype(size)); });
    ok = (::close(fd) == 0) && ok;
    return ok;
}

// The rename is durable only once the folder's entry is on disk too.
void syncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

thread_local QString lastNote;

// The new file is ours; the old one's owner and group go on where we may give them.
void keepOwner(int fd, const struct stat* old) {
    if (!old || fd < 0) return;
    struct stat now {};
    if (::fstat(fd, &now) != 0 || (now.st_uid == old->st_uid && now.st_gid == old->st_gid)) return;
    if (::fchown(fd, old->st_uid, old->st_gid) != 0) (void)::fchown(fd, uid_t(-1), old->st_gid);
    // chown clears set-id bits; give back the rest of the old file's mode.
    ::fchmod(fd, old->st_mode & 07777);
}

bool copyInto(int from, int to, off_t size) {
    // Space for the whole first, so the copy cannot stop half-way for want of it.
    if (const int e = ::posix_fallocate(to, 0, size); e != 0 && e != EOPNOTSUPP && e != EINVAL)
        return false;
    off_t done = 0;
    char buffer[1 << 16];
    while (done < size) {
        const ssize_t n = ::pread(from, buffer, sizeof buffer, done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || !writeAll(to, buffer, n)) return false;
        done += n;
    }
    return ::ftruncate(to, size) == 0 && ::fsync(to) == 0;
}

// A file with other names: renaming a new one over it would part it from them.
bool writeInPlace(const QString& path, const SafeFileWriter::Producer& produce) {
    const QFileInfo info(path);
    QTemporaryFile made(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!made.open()) return false;
    const int fd = made.handle();
    if (!produce([fd](const char* data, size_t size) { return writeAll(fd, data, qsizetype(size)); }))
        return false;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    const int target = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (size < 0 || target < 0) return false;
    const bool ok = copyInto(fd, target, size);
    return (::close(target) == 0) && ok;
}

bool replaceAtomically(const QString& path, const SafeFileWriter::Producer& produce,
                       const struct stat* old = nullptr) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    keepOwner(file.handle(), old);
    // Each few megabytes start their way to disk as they arrive, so the flush before the rename
    // waits only for the last of them.
    qint64 handedOn = 0;
    const bool produced = produce([&file, &handedOn](const char* data, size_t size) {
        if (file.write(data, qint64(size)) != qint64(size)) return false;
        if (file.pos() - handedOn >= kWritebackBytes) {
            if (!file.flush()) return false;
            ::sync_file_range(file.handle(), handedOn, file.pos() - handedOn,
                              SYNC_FILE_RANGE_WRITE);
            handedOn = file.pos();
        }
        return true;
    });
    // The write only fills Qt's buffer; a full disk shows when it is flushed, and commit() would
    // rename the short file over the old one if that failure were not seen here.
    if (!produced || !file.flush()) {
        file.cancelWriting();
        file.commit();  // discards the temporary file
        return false;
    }
    if (!file.commit()) return false;  // flushes to disk before the rename
    syncFolder(QFileInfo(path).absolutePath());
    return true;
}

}  // namespace

bool SafeFileWriter::writeFile(const QString& path, const QByteArray& bytes) {
    return writeFile(path, [&bytes](const Writer& write) {
        return write(bytes.constData(), size_t(bytes.size()));
    });
}

bool SafeFileWriter::writeFile(const QString& path, const Producer& bytes) {
    lastNote.clear();
    if (path.isEmpty()) return false;
    struct stat target {};
    if (::stat(QFile::encodeName(path).constData(), &target) != 0) {
        if (errno != ENOENT) return false;
        // Nothing there yet, or a link to nothing: the new file goes where the link points.
        const QFileInfo info(path);
        return replaceAtomically(info.isSymLink() ? info.symLinkTarget() : path, bytes);
    }
    if (S_ISCHR(target.st_mode) || S_ISBLK(target.st_mode) || S_ISFIFO(target.st_mode))
        return writeToStream(path, bytes);
    if (!S_ISREG(target.st_mode)) return false;
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (target.st_nlink > 1) {
        if (!writeInPlace(canonical, bytes)) return false;
        lastNote = QStringLiteral("'%1' has other hard links; it was written in place").arg(path);
        return true;
    }
    return replaceAtomically(canonical, bytes, &target);
}

QString SafeFileWriter::takeNote() {
    QString note;
    note.swap(lastNote);
    return note;
}

}  // namespace mirevo
