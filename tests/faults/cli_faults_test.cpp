// The command line short of memory: whatever gives out first (the bitmap, the worker threads,
// the encoder), the render ends with status 0 or with one line and status 1, never an abort.
// Short of disk while a PNG is written band by band: the old file stays, nothing is left.
#include <cstdlib>
#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>

TEST(CliFaults, ARenderShortOfMemoryFailsWithOneLine) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit under a memory limit";
#endif
    QTemporaryDir dir;
    const std::string home = dir.path().toStdString();
    for (const char* limitKb : {"300000", "700000", "1000000"}) {
        const std::string err = home + "/err.txt";
        const std::string cmd = "ulimit -v " + std::string(limitKb) + "; XDG_CONFIG_HOME='" + home +
                                "' '" MIREVO_EXE "' render --size 10000 -o '" + home +
                                "/out.png' 2>'" + err + "'";
        const int raw = std::system(("sh -c \"" + cmd + "\"").c_str());
        ASSERT_TRUE(WIFEXITED(raw));
        const int status = WEXITSTATUS(raw);
        QFile f(QString::fromStdString(err));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray message = f.readAll();
        SCOPED_TRACE(limitKb);
        EXPECT_TRUE(status == 0 || status == 1) << status << ": " << message.toStdString();
        if (status == 1) {
            EXPECT_EQ(message.count('\n'), 1) << message.toStdString();
            EXPECT_TRUE(message.startsWith("mirevo")) << message.toStdString();
        }
    }
}

TEST(CliFaults, ADiskFillingUpMidPictureKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString disk = dir.filePath("disk");
    ASSERT_TRUE(QDir().mkpath(disk));
    // Room for the old file and a few of the new one's bands, not for all of them.
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root outside a locked container)";
    struct Unmount {
        QByteArray at;
        ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
    } unmount{QFile::encodeName(disk)};
    const QString old = disk + "/p.png";
    const QByteArray before(100000, 'o');
    {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(before), before.size());
    }
    // A noise pattern at 3000x3000: about 2 MB of PNG, written over three bands.
    const std::string cmd = "XDG_CONFIG_HOME='" + dir.path().toStdString() +
                            "' '" MIREVO_EXE
                            "' render --bytes 49,5,80,0,0,2,40,180,0,40,230,0,0,0,0,0,0,0 "
                            "--size 3000 -q -o '" +
                            old.toStdString() + "' 2>'" + dir.filePath("err.txt").toStdString() +
                            "'";
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden), QStringList{"p.png"});
}
