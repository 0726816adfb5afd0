#include "platform/output/boundedfile.h"

#include <cerrno>

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mirevo {

namespace {
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};
}  // namespace

BoundedFile::Result BoundedFile::read(const QString& path, qint64 maxBytes) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info{};
    // Checked before opening too: opening some devices already does something.
    if (::stat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return {Status::NotAFile, {}};
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for good.
    Descriptor file{::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) return {errno == ENXIO ? Status::NotAFile : Status::Unreadable, {}};
    if (::fstat(file.fd, &info) != 0) return {Status::Unreadable, {}};
    if (!S_ISREG(info.st_mode)) return {Status::NotAFile, {}};
    if (info.st_size > maxBytes) return {Status::TooLarge, {}};
    const qsizetype expected = qsizetype(info.st_size);
    QByteArray bytes(expected, Qt::Uninitialized);
    qsizetype done = 0;
    while (done < expected) {
        const ssize_t n = ::read(file.fd, bytes.data() + done, size_t(expected - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {Status::Unreadable, {}};
        if (n == 0) break;  // shrank while read: what is there is judged as it is
        done += n;
    }
    bytes.truncate(done);
    // Grown while read: never past what was allowed, so it is not read at all.
    char extra;
    ssize_t more;
    do more = ::read(file.fd, &extra, 1);
    while (more < 0 && errno == EINTR);
    if (more > 0) return {expected + more > maxBytes ? Status::TooLarge : Status::Unreadable, {}};
    return {Status::Read, bytes};
}

}  // namespace mirevo
