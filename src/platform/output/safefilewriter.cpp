#include "platform/output/safefilewriter.h"

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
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

bool replaceAtomically(const QString& path, const SafeFileWriter::Producer& produce) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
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
    return replaceAtomically(QFileInfo(path).canonicalFilePath(), bytes);
}

}  // namespace mirevo
