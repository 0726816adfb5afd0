// One running application per user: handing over, locks left behind, a socket that goes away,
// connections that only sit there, and folders or sockets that belong to someone else.
#include "platform/services/singleinstance.h"
#include "support/unixsocketclient.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QThread>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace mirevo;
using Role = SingleInstance::Role;

namespace {
const QString kName = QStringLiteral("mirevo-test");

void processUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}

std::string hostName() {
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

// A process id nobody has any more.
pid_t deadPid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A socket file nobody listens on, as a crashed run leaves it.
void leaveSocketFile(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::close(fd);
}

// Without waiting: a full backlog gives -1 and errno EAGAIN.
int connectTo(const QString& path) { return mirevo::test::connectToUnixSocket(path, true); }

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = qgetenv("XDG_RUNTIME_DIR");
        ASSERT_TRUE(runtime_.isValid());
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", saved_); }

    QString file(const char* suffix) const { return runtime_.filePath(kName + suffix); }

    // A later start, from another thread as another process would, while this one serves.
    Role secondStart(SingleInstance* primary, const QStringList& arguments,
                     QStringList* received = nullptr) {
        QStringList got;
        QMetaObject::Connection c;
        if (primary)
            c = QObject::connect(primary, &SingleInstance::argumentsReceived, primary,
                                 [&](const QStringList& a) { got = a; });
        std::atomic<int> role{-1};
        std::thread other([&] {
            SingleInstance instance(kName);
            role = static_cast<int>(instance.claim(arguments));
        });
        processUntil([&] {
            return role >= 0 && (!primary || role != int(Role::HandedOver) || !got.isEmpty());
        });
        other.join();
        QObject::disconnect(c);
        if (received) *received = got;
        return static_cast<Role>(role.load());
    }

    QTemporaryDir runtime_;
    QByteArray saved_;
};
}  // namespace

// The first claim listens; a later one hands its arguments over and is told to exit. Without
// a runtime folder everyone runs alone.
TEST_F(SingleInstanceTest, TheSecondHandsOverAndNoRuntimeFolderRunsAlone) {
    SingleInstance first(kName);
    ASSERT_EQ(first.claim({}), Role::Primary);
    QStringList received;
    EXPECT_EQ(secondStart(&first, {"--continue", "/a/b c%1.json"}, &received), Role::HandedOver);
    EXPECT_EQ(received, (QStringList{"--continue", "/a/b c%1.json"}));

    for (const QByteArray& dir : {QByteArray(), QByteArray("/nonexistent/mirevo-runtime")}) {
        qputenv("XDG_RUNTIME_DIR", dir);
        SingleInstance alone(kName);
        EXPECT_EQ(alone.claim({}), Role::Alone) << dir.toStdString();
    }
}

// Whatever a run that ended left behind, the next start takes the lock over and listens (it
// used to wait for a socket that nobody served and then run as a second copy for good).
TEST_F(SingleInstanceTest, ALockNobodyHoldsIsTakenOver) {
    const QByteArray deadLock =
        QByteArray::number(deadPid()) + "\nmirevo-desktop\n" + QByteArray(hostName().c_str()) + "\n";
    struct Case {
        const char* name;
        QByteArray lock;
        bool socketFile;
    };
    const Case cases[] = {
        {"empty lock", "", false},
        {"empty lock and a dead socket", "", true},
        {"a dead process's lock", deadLock, false},
        {"a dead process's lock and socket", deadLock, true},
        {"garbage", "\xff\xfe not a lock\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(file(".lock"), c.lock);
        if (c.socketFile) leaveSocketFile(file(".socket"));
        {
            SingleInstance first(kName);
            ASSERT_EQ(first.claim({}), Role::Primary);
            EXPECT_EQ(secondStart(&first, {"x"}), Role::HandedOver);
        }
        // Ours is gone again with us.
        EXPECT_FALSE(QFileInfo::exists(file(".lock")));
        QFile::remove(file(".socket"));
    }
}

// A lock that a live process holds is not taken away, even when nobody answers on its socket.
TEST_F(SingleInstanceTest, ALiveLockHolderKeepsItsLock) {
    const QByteArray lockName = QFile::encodeName(file(".lock"));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        // As QLockFile holds it: created, flocked, its owner written in.
        const int fd = ::open(lockName.constData(), O_RDWR | O_CREAT | O_EXCL, 0644);
        ::flock(fd, LOCK_EX | LOCK_NB);
        const std::string text = std::to_string(::getpid()) + "\nmirevo-desktop\n" + hostName();
        (void)!::write(fd, text.data(), text.size());
        (void)!::write(ready[1], "1", 1);
        for (;;) ::pause();
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    {
        SingleInstance second(kName);
        EXPECT_EQ(second.claim({}), Role::Alone);
    }
    EXPECT_TRUE(fileBytes(file(".lock")).startsWith(QByteArray::number(holder)));
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    SingleInstance next(kName);
    EXPECT_EQ(next.claim({}), Role::Primary);
}

// A socket deleted while the application runs is put back, so later starts still find it.
TEST_F(SingleInstanceTest, ADeletedSocketComesBack) {
    SingleInstance first(kName);
    ASSERT_EQ(first.claim({}), Role::Primary);
    ASSERT_TRUE(QFile::remove(first.socketPath()));
    processUntil([&] { return QFileInfo::exists(first.socketPath()); }, 5000);
    EXPECT_EQ(secondStart(&first, {"again"}), Role::HandedOver);
}

// Connections that never send anything hold no more than a few descriptors, and a start that
// comes after them is still heard.
TEST_F(SingleInstanceTest, HeldConnectionsDoNotCrowdOutALaterStart) {
    SingleInstance first(kName);
    ASSERT_EQ(first.claim({}), Role::Primary);
    std::vector<int> held;
    for (int tries = 0; held.size() < 200 && tries < 100000; ++tries) {
        const int fd = connectTo(first.socketPath());
        if (fd >= 0) held.push_back(fd);
        QCoreApplication::processEvents();
    }
    processUntil([&] { return first.openConnections() == SingleInstance::kMaxConnections; });
    EXPECT_EQ(held.size(), 200u);
    EXPECT_LE(first.openConnections(), SingleInstance::kMaxConnections);
    QStringList received;
    EXPECT_EQ(secondStart(&first, {"heard"}, &received), Role::HandedOver);
    EXPECT_EQ(received, QStringList{"heard"});
    for (int fd : held) ::close(fd);
}

// A runtime folder others may write is not trusted with the lock or the socket: whatever was
// planted there is neither taken over nor given anything, and one line says why.
TEST_F(SingleInstanceTest, AFolderThatIsNotPrivateIsNotUsed) {
    struct Case {
        const char* name;
        mode_t mode;
        bool otherOwner;
    };
    const Case cases[] = {
        {"world-writable", 0777, false},
        {"readable by others", 0755, false},
        {"group-writable", 0770, false},
        {"another user's", 0700, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.otherOwner && ::geteuid() != 0) continue;  // only root can give a folder away
        QTemporaryDir folder;
        const QByteArray name = QFile::encodeName(folder.path());
        qputenv("XDG_RUNTIME_DIR", folder.path().toUtf8());
        const QString lock = folder.filePath(kName + ".lock");
        writeFile(lock, "1\nmirevo-desktop\nsomewhere\n");
        QLocalServer planted;
        ASSERT_TRUE(planted.listen(folder.filePath(kName + ".socket")));
        ASSERT_EQ(::chmod(name.constData(), c.mode), 0);
        if (c.otherOwner) {
            ASSERT_EQ(::chown(name.constData(), 65534, 65534), 0);
        }

        testing::internal::CaptureStderr();
        Role role;
        {
            SingleInstance instance(kName);
            role = instance.claim({"--continue", "/secret"});
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(role, Role::Alone);
        QCoreApplication::processEvents();
        EXPECT_FALSE(planted.hasPendingConnections());
        EXPECT_EQ(fileBytes(lock), QByteArray("1\nmirevo-desktop\nsomewhere\n"));
        EXPECT_NE(said.find(folder.path().toStdString()), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        ::chown(name.constData(), ::geteuid(), ::getegid());
        ::chmod(name.constData(), 0700);
    }
}

// In the user's own folder a socket that another user made (only root can put one there) is
// given nothing either.
TEST_F(SingleInstanceTest, NothingGoesToAnotherUsersSocket) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a socket of another user";
    writeFile(file(".lock"), "1\nmirevo-desktop\nsomewhere\n");
    QLocalServer planted;
    ASSERT_TRUE(planted.listen(file(".socket")));
    ASSERT_EQ(::chown(QFile::encodeName(file(".socket")).constData(), 65534, 65534), 0);
    EXPECT_EQ(secondStart(nullptr, {"--continue", "/secret"}), Role::Alone);
    QCoreApplication::processEvents();
    EXPECT_FALSE(planted.hasPendingConnections());
}
