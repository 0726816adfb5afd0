// The command line short of memory: whatever gives out first (the bitmap, the worker threads,
// the encoder), the render ends with status 0 or with one line and status 1, never an abort.
#include <cstdlib>
#include <string>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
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
