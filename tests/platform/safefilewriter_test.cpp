/*
 * Checks that writing to a path replaces a regular file in one step but respects whatever else may
 * stand there: links, pipes, devices, folders, sockets and files with several names. Each test
 * sets up such an entry in a temporary folder, writes through SafeFileWriter with ready bytes or
 * with a producer, and then looks at the contents, the kind of entry and what else lies in the
 * folder. The helpers at the top read and make files and tell an entry's kind without following
 * links. The writer also keeps a note about its last write, which is gone once taken.
 */
#include "platform/output/safefilewriter.h"

#include <cstring>
#include <thread>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/output/imagefilewriter.h"

using namespace mirevo;

namespace {
// On a pipe, opening waits for a writer and readAll goes on until that writer closes, which is why
// the pipe test calls this on a thread of its own.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// A failed ASSERT here returns from this helper alone; the test that called it goes on, already
// marked as failed.
void putFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
// lstat looks at the link itself, so a link replaced by a plain file is noticed. A missing entry
// gives 0, which matches no kind.
mode_t typeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}
// A character device of our own, never the system's: needs the right to make device nodes.
bool makeCharDevice(const QString& path, unsigned major, unsigned minor) {
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(major, minor)) == 0;
}
}  // namespace

TEST(SafeFileWriter, ARegularFileIsReplacedWholeAndALinkKeepsPointingAtIt) {
    QTemporaryDir dir;
    const QString file = dir.filePath("a.raw");
    const QString link = dir.filePath("link.raw");
    // The old text is longer than the new, so a file overwritten without being shortened would
    // show its old tail.
    putFile(file, "old contents, longer than the new");
    ASSERT_TRUE(QFile::link(file, link));
    EXPECT_TRUE(SafeFileWriter::writeFile(file, "first"));
    EXPECT_EQ(fileBytes(file), QByteArray("first"));
    EXPECT_TRUE(SafeFileWriter::writeFile(link, "second"));
    EXPECT_EQ(typeOf(link), mode_t(S_IFLNK));
    EXPECT_EQ(fileBytes(file), QByteArray("second"));
    // A link to nothing yet: the file appears where it points.
    const QString dangling = dir.filePath("dangling.raw");
    // QFile::link takes the target first. The target does not exist yet, so the link has to be
    // resolved by its text, not by opening it.
    ASSERT_TRUE(QFile::link(dir.filePath("target.raw"), dangling));
    EXPECT_TRUE(SafeFileWriter::writeFile(dangling, "third"));
    EXPECT_EQ(typeOf(dangling), mode_t(S_IFLNK));
    EXPECT_EQ(fileBytes(dir.filePath("target.raw")), QByteArray("third"));
    // No temporary file is left beside them.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 4);
}

TEST(SafeFileWriter, APipeIsWrittenToAndStaysAPipe) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("f.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray received;
    // The reader starts first because opening a pipe for writing needs someone at the other end.
    std::thread reader([&] { received = fileBytes(fifo); });
    // Linux pipes hold 65536 bytes by default, so 200000 arrive in several partial writes and the
    // writer must carry on after each.
    const QByteArray bytes(200000, 'p');  // more than a pipe holds at once
    EXPECT_TRUE(SafeFileWriter::writeFile(fifo, bytes));
    // `received` belongs to the other thread until the join, so it is not looked at earlier.
    reader.join();
    EXPECT_EQ(received, bytes);
    EXPECT_EQ(typeOf(fifo), mode_t(S_IFIFO));
}

TEST(SafeFileWriter, ADeviceIsWrittenToNeverReplacedAndItsFailureReported) {
    QTemporaryDir dir;
    const QString null = dir.filePath("null");
    const QString full = dir.filePath("full");
    // On Linux 1,3 is the null device and 1,7 the full one. Making nodes takes a privilege that
    // ordinary users and many containers lack, hence the skip.
    if (!makeCharDevice(null, 1, 3) || !makeCharDevice(full, 1, 7))
        GTEST_SKIP() << "cannot make device nodes here";
    const QString link = dir.filePath("to-full.jpg");
    ASSERT_TRUE(QFile::link(full, link));
    EXPECT_TRUE(SafeFileWriter::writeFile(null, "bytes"));
    // The full device opens normally and then fails each write with "no space left", so the
    // failure shows just when the results of writing are checked.
    EXPECT_FALSE(SafeFileWriter::writeFile(full, "bytes"));  // no space left
    EXPECT_FALSE(SafeFileWriter::writeFile(link, "bytes"));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    EXPECT_TRUE(ImageFileWriter::saveImage(picture, null));
    // Through the link the picture writer must report the same failure, and the link and the
    // device must both still be there below.
    EXPECT_FALSE(ImageFileWriter::saveImage(picture, link));
    EXPECT_EQ(typeOf(null), mode_t(S_IFCHR));
    EXPECT_EQ(typeOf(full), mode_t(S_IFCHR));
    EXPECT_EQ(typeOf(link), mode_t(S_IFLNK));
}

TEST(SafeFileWriter, AFolderOrASocketIsRefusedAndLeftAlone) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("folder.png");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString socketPath = dir.filePath("s.png");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(socketPath);
    // A socket's path has a small fixed space in its address. Strictly less leaves room for the
    // closing null, which the zeroed structure supplies.
    ASSERT_LT(size_t(encoded.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    // Binding is what creates the socket's entry in the folder; nobody has to listen on it.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    for (const QString& path : {folder, socketPath, QString()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(SafeFileWriter::writeFile(path, "bytes"));
    }
    EXPECT_EQ(typeOf(folder), mode_t(S_IFDIR));
    EXPECT_EQ(typeOf(socketPath), mode_t(S_IFSOCK));
    ::close(fd);
}

TEST(SafeFileWriter, ContentsMadeWhileWrittenReplaceTheFileOnlyWhenWhole) {
    QTemporaryDir dir;
    const QString file = dir.filePath("a.png");
    putFile(file, "old");
    // Listed anew at each call, hidden names included, since a temporary file may start with a
    // dot.
    const auto entries = [&] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); };

    // Until the last piece is in, the old file is there as it was.
    QByteArray seenMeanwhile;
    EXPECT_TRUE(SafeFileWriter::writeFile(file, [&](const SafeFileWriter::Writer& write) {
        // A false from the writer means that the piece was not taken, so the producer gives up and
        // passes the failure on.
        for (const char* piece : {"new ", "in ", "pieces"})
            if (!write(piece, std::strlen(piece))) return false;
        // Read from inside the producer, before it returns true: the swap can come just after
        // that.
        seenMeanwhile = fileBytes(file);
        return true;
    }));
    EXPECT_EQ(seenMeanwhile, QByteArray("old"));
    EXPECT_EQ(fileBytes(file), QByteArray("new in pieces"));

    // A producer that fails half-way leaves the old file and no temporary file.
    EXPECT_FALSE(SafeFileWriter::writeFile(file, [](const SafeFileWriter::Writer& write) {
        write("half", 4);
        return false;
    }));
    EXPECT_EQ(fileBytes(file), QByteArray("new in pieces"));
    EXPECT_EQ(entries(), QStringList{"a.png"});
    // Nor is a file made where there was none.
    EXPECT_FALSE(SafeFileWriter::writeFile(dir.filePath("b.png"),
                                           [](const SafeFileWriter::Writer&) { return false; }));
    EXPECT_EQ(entries(), QStringList{"a.png"});
}

// Replacing someone else's file (as root) leaves it theirs, with its mode; a file with other
// hard links is written in place, so every name shows the new contents, and a note says so.
TEST(SafeFileWriter, AReplacedFileKeepsItsOwnerAndItsHardLinks) {
    QTemporaryDir dir;
    const QString file = dir.filePath("shared.png");
    const QByteArray name = QFile::encodeName(file);
    putFile(file, "old contents, longer than the new ones");
    // 0640 is neither the 0600 usual for temporary files nor the usual 0644, so a mode that was
    // not carried over is noticed.
    ASSERT_EQ(::chmod(name.constData(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        // Giving a file away takes root; in an ordinary run just the mode and the hard links are
        // checked.
        ASSERT_EQ(::chown(name.constData(), 65534, 65534), 0);
    }
    EXPECT_TRUE(SafeFileWriter::writeFile(file, "new"));
    EXPECT_EQ(SafeFileWriter::takeNote(), QString());
    struct stat st {};
    ASSERT_EQ(::stat(name.constData(), &st), 0);
    // The mask drops the bits for the kind of file and keeps the permissions with the set-id and
    // sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
    }

    const QString other = dir.filePath("other-name.png");
    // From here the file has two names. Swapping in a new file would change one of them and leave
    // the other with the old contents.
    ASSERT_EQ(::link(name.constData(), QFile::encodeName(other).constData()), 0);
    const QByteArray big(3 << 20, 'x');  // over one copy buffer
    // First 3 MB, then a few bytes: writing in place must copy in several rounds and must also
    // shorten the file.
    for (const QByteArray& contents : {big, QByteArray("short again")}) {
        EXPECT_TRUE(SafeFileWriter::writeFile(file, contents));
        EXPECT_EQ(fileBytes(other), contents);
        EXPECT_TRUE(SafeFileWriter::takeNote().contains("hard links"));
        // Taking the note clears it, so it cannot be reported again for a later write.
        EXPECT_EQ(SafeFileWriter::takeNote(), QString());  // once
    }
    struct stat a {}, b {};
    ASSERT_EQ(::stat(name.constData(), &a), 0);
    ASSERT_EQ(::stat(QFile::encodeName(other).constData(), &b), 0);
    // The same inode with a link count of 2 proves that both names still lead to one file.
    EXPECT_EQ(a.st_ino, b.st_ino);
    EXPECT_EQ(a.st_nlink, 2u);
    if (root) {
        EXPECT_EQ(a.st_uid, 65534u);
    }
    // Nothing is left beside them.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}
