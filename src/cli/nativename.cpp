/*
 * Carries file names between raw bytes and QString, and gives Qt a usable path when it cannot
 * express the name itself. argumentText and nativeName are the two directions of the byte mapping,
 * and isQtReachable compares nativeName with Qt's encoding. writeUnderQtName and ReadableName use
 * the path directly when the two agree, and otherwise go through a temporary name or an open
 * descriptor.
 */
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
// Added to a byte of 0x80 or more, this gives U+DC80 to U+DCFF. ASCII bytes are well formed by
// themselves and never need it.
constexpr char16_t kEscapeBase = 0xDC00;

// Lead bytes of well-formed UTF-8 (RFC 3629): the sequence's length and the range of its
// second byte, which rules out overlong forms, surrogates and code points past U+10FFFF.
struct LeadByte {
    unsigned char first, last;
    int length;
    unsigned char secondLow, secondHigh;
};
constexpr LeadByte kLeadBytes[] = {
    {0x00, 0x7F, 1, 0, 0},       {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF},
    {0xE1, 0xEC, 3, 0x80, 0xBF}, {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF},
    {0xF0, 0xF0, 4, 0x90, 0xBF}, {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

// The length of the well-formed UTF-8 sequence at s[i], or 0.
int sequenceLength(const unsigned char* s, size_t size, size_t i) {
    for (const LeadByte& lead : kLeadBytes) {
        // Bytes 0x80 to 0xC1 and 0xF5 to 0xFF match no row, so they fall out of the loop and count
        // as malformed.
        if (s[i] < lead.first || s[i] > lead.last) continue;
        // A sequence cut off by the end of the text is malformed, and this test keeps the reads
        // below within size.
        if (i + size_t(lead.length) > size) return 0;
        for (int k = 1; k < lead.length; ++k) {
            const unsigned char b = s[i + size_t(k)];
            const bool second = k == 1;
            if (b < (second ? lead.secondLow : 0x80) || b > (second ? lead.secondHigh : 0xBF))
                return 0;
        }
        return lead.length;
    }
    return 0;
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
        // For "bad\xff.png" the run "bad" is added here, 0xFF becomes U+DCFF, and the next run
        // starts at the dot. Only the one bad byte is skipped, so decoding resumes right after it.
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
    // lstat does not follow links, so a symbolic link is refused here as well as a folder or a
    // device; the rename below would replace the link itself.
    if (::lstat(target.constData(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        errno = EINVAL;
        return false;
    }
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : target.left(slash == 0 ? 1 : slash);
    // The descriptor holds on to the folder, so the rename and the clean-up act in the same one
    // even if its path changes meanwhile.
    const int folderFd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return false;
    // The alias keeps the suffix because a writer may choose its format by it.
    const QString dot =
        path.contains(QLatin1Char('.')) ? path.mid(path.lastIndexOf(QLatin1Char('.'))) : QString();
    // The process id separates running processes and the atomic counter separates calls within
    // one, so aliases in use at the same time differ.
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
    // Source and target are in the same folder, so the rename replaces an existing file in one
    // step, and only after write has succeeded.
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
    // On failure fd_ stays -1 and the name empty, which is how a caller learns of it. Otherwise
    // the name works only while this object lives, as the destructor closes the descriptor.
    if (fd_ >= 0) name_ = QStringLiteral("/proc/self/fd/%1").arg(fd_);
}

ReadableName::~ReadableName() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace cli

}  // namespace mirevo
