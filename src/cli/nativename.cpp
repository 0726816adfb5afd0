#include "cli/nativename.h"

#include <atomic>
#include <cerrno>

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mirevo {

namespace cli {

namespace {
constexpr char16_t kEscapeBase = 0xDC00;

// The length of the well-formed UTF-8 sequence at s[i], or 0.
int sequenceLength(const unsigned char* s, size_t size, size_t i) {
    const unsigned char c = s[i];
    if (c < 0x80) return 1;
    int n;
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c == 0xE0) n = 3, low = 0xA0;
    else if (c == 0xED) n = 3, high = 0x9F;  // no surrogates
    else if (c >= 0xE1 && c <= 0xEF) n = 3;
    else if (c == 0xF0) n = 4, low = 0x90;
    else if (c >= 0xF1 && c <= 0xF3) n = 4;
    else if (c == 0xF4) n = 4, high = 0x8F;
    else return 0;
    if (i + size_t(n) > size) return 0;
    for (int k = 1; k < n; ++k) {
        const unsigned char b = s[i + size_t(k)];
        if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF)) return 0;
    }
    return n;
}

std::atomic<unsigned> aliasCount{0};
}  // namespace

QString argumentText(const char* bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes);
    const size_t size = std::char_traits<char>::length(bytes);
    QString text;
    size_t run = 0;  // start of the well-formed run not yet added
    for (size_t i = 0; i < size;) {
        const int n = sequenceLength(s, size, i);
        if (n > 0) {
            i += size_t(n);
            continue;
        }
        text += QString::fromUtf8(bytes + run, qsizetype(i - run));
        text += QChar(char16_t(kEscapeBase + s[i]));
        run = ++i;
    }
    return text + QString::fromUtf8(bytes + run, qsizetype(size - run));
}

QByteArray nativeName(const QString& text) {
    QByteArray bytes;
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < kEscapeBase + 0x80 || c > kEscapeBase + 0xFF) continue;
        // Only a lone low surrogate is an escaped byte; a pair is a character.
        if (i > 0 && text[i - 1].isHighSurrogate()) continue;
        bytes += text.mid(run, i - run).toUtf8();
        bytes += char(c - kEscapeBase);
        run = i + 1;
    }
    return bytes + text.mid(run).toUtf8();
}

bool isQtReachable(const QString& text) { return nativeName(text) == QFile::encodeName(text); }

bool writeUnderQtName(const QString& path, const std::function<bool(const QString&)>& write) {
    if (isQtReachable(path)) return write(path);
    const QByteArray target = nativeName(path);
    struct stat existing {};
    if (::lstat(target.constData(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        errno = EINVAL;
        return false;
    }
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : target.left(slash == 0 ? 1 : slash);
    const int folderFd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return false;
    const QString dot = path.contains(QLatin1Char('.'))
                            ? path.mid(path.lastIndexOf(QLatin1Char('.')))
                            : QString();
    const QString alias = QStringLiteral(".mirevo-%1-%2%3")
                              .arg(::getpid())
                              .arg(aliasCount.fetch_add(1))
                              .arg(isQtReachable(dot) ? dot : QString());
    // The folder by a name Qt can use, whatever bytes its own name has.
    const QString decoded = QFile::decodeName(folder);
    const QString qtFolder = QFile::encodeName(decoded) == folder
                                 ? decoded
                                 : QStringLiteral("/proc/self/fd/%1").arg(folderFd);
    bool ok = write(qtFolder + QLatin1Char('/') + alias);
    const QByteArray aliasBytes = QFile::encodeName(alias);
    const QByteArray base = target.mid(slash + 1);
    if (ok) ok = ::renameat(folderFd, aliasBytes.constData(), folderFd, base.constData()) == 0;
    if (!ok) ::unlinkat(folderFd, aliasBytes.constData(), 0);
    ::close(folderFd);
    return ok;
}

ReadableName::ReadableName(const QString& path) {
    if (isQtReachable(path)) {
        name_ = path;
        return;
    }
    fd_ = ::open(nativeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ >= 0) name_ = QStringLiteral("/proc/self/fd/%1").arg(fd_);
}

ReadableName::~ReadableName() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace cli

}  // namespace mirevo
