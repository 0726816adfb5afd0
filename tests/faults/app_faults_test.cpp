// The real desktop application under faults: killed, fed a damaged or unwritable store, started
// twice, signalled inside a modal alert. Each test gives the app a home of its own.
#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Two patterns other than the defaults, as the command line writes them.
const QString kCodeA = "caep-adaa-dddf-aaaa-jxae-xhas-aaaa-aaaa-aaaa-aa";
const QString kCodeB = "caep-adaa-dddf-aaaa-jxae-xhat-aaaa-aaaa-aaaa-aa";

QString plain(QString code) { return code.remove('-'); }

class AppFaults : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        for (const char* dir : {"config/mirevo", "state", "runtime"})
            ASSERT_TRUE(QDir().mkpath(home_.filePath(dir)));
        ::chmod(home_.filePath("runtime").toLocal8Bit().constData(), 0700);
    }
    void TearDown() override {
        for (pid_t pid : started_) {
            if (::waitpid(pid, nullptr, WNOHANG) == 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        }
    }

    QString path(const char* name) const { return home_.filePath(name); }
    QString storePath() const { return path("config/mirevo/mirevo.ini"); }

    pid_t start(const std::vector<std::string>& args = {}) {
        const std::string config = path("config").toStdString();
        const std::string state = path("state").toStdString();
        const std::string runtime = path("runtime").toStdString();
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
            ::setenv("XDG_STATE_HOME", state.c_str(), 1);
            ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/mirevo-test-bus", 1);
            std::vector<char*> argv{const_cast<char*>(MIREVO_EXE)};
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(MIREVO_EXE, argv.data());
            ::_exit(127);
        }
        started_.push_back(pid);
        return pid;
    }
    // The exit status, 128 + signal for a signal, -1 when still running after `seconds`.
    static int waitExit(pid_t pid, int seconds) {
        int status = 0;
        if (!waitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, seconds)) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    static bool waitFor(const std::function<bool()>& done, int seconds = 30) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return done();
    }

    // The pattern the running app shows, as it publishes it.
    QString shownCode() const {
        QFile f(path("state/mirevo/current-activity.json"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QJsonDocument::fromJson(f.readAll())
            .object()
            .value("userInfo")
            .toObject()
            .value("Current Pattern")
            .toString();
    }
    bool waitShown(const QString& code, int seconds = 30) const {
        return waitFor([&] { return plain(shownCode()) == plain(code); }, seconds);
    }
    QString storedCode() const {
        QFile f(storePath());
        if (!f.open(QIODevice::ReadOnly)) return {};
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("CSettingsBlob=")) return QString::fromUtf8(line.mid(14)).trimmed();
        return {};
    }
    QString handoffFile(const QString& code) const {
        const QString file = path("handoff.json");
        QFile f(file);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(QJsonDocument(QJsonObject{{"type", "org.mirevo.Mirevo.CurrentPattern"},
                                          {"title", "Current Pattern"},
                                          {"userInfo", QJsonObject{{"Current Pattern", code}}}})
                    .toJson());
        return file;
    }
    void writeStore(const QByteArray& bytes) const {
        QFile f(storePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QStringList keptFiles() const {
        return QDir(path("config/mirevo")).entryList({"mirevo.ini.damaged-*"}, QDir::Files);
    }

    QTemporaryDir home_;
    std::vector<pid_t> started_;
};
}  // namespace

// A second start hands its file to the first and exits; the change is stored on its own, so a
// SIGKILL two seconds later loses nothing, and the next start shows it.
TEST_F(AppFaults, SecondStartHandsOverAndSigkillKeepsTheChange) {
    const pid_t first = start();
    ASSERT_TRUE(waitFor([&] { return !shownCode().isEmpty(); }));
    const pid_t second = start({"--continue", handoffFile(kCodeA).toStdString()});
    EXPECT_EQ(waitExit(second, 10), 0);
    ASSERT_TRUE(waitShown(kCodeA)) << shownCode().toStdString();
    EXPECT_EQ(waitExit(first, 0), -1);  // the first one goes on

    std::this_thread::sleep_for(std::chrono::seconds(2));
    ::kill(first, SIGKILL);
    EXPECT_EQ(waitExit(first, 10), 128 + SIGKILL);
    EXPECT_EQ(plain(storedCode()), plain(kCodeA));

    QFile::remove(path("state/mirevo/current-activity.json"));
    const pid_t next = start();
    EXPECT_TRUE(waitShown(kCodeA)) << shownCode().toStdString();
    ::kill(next, SIGTERM);
    EXPECT_EQ(waitExit(next, 10), 0);
}

// Whatever an editor or a fault left in the store, the app starts, and what was there is
// either taken over or kept byte for byte beside it.
TEST_F(AppFaults, ADamagedStoreLosesNothing) {
    const QByteArray settings = "StartupTileStyle=1\nCSettingsBlob=" + kCodeB.toLatin1() + "\n";
    const struct {
        const char* name;
        QByteArray bytes;
        bool patternKept;  // the stored pattern still reads
    } cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF[General]\n" + settings, true},
        {"CRLF", QByteArray("[General]\n" + settings).replace("\n", "\r\n"), true},
        {"comment", "# mine\n[General]\n" + settings, true},
        {"line without =", "[General]\n" + settings + "just words\n", true},
        {"unclosed [", "[General]\n" + settings + "[Broken\nx=1\n", true},
        {"garbage", QByteArray("\x00\xff\x01[=\n\x7f", 6) + "\n[General]\n" + settings, true},
        {"huge", "[General]\n" + settings + QByteArray(65 * 1024 * 1024, 'x'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name : keptFiles()) QFile::remove(path("config/mirevo") + "/" + name);
        QFile::remove(path("state/mirevo/current-activity.json"));
        writeStore(c.bytes);
        const pid_t app = start();
        ASSERT_TRUE(waitFor([&] { return !shownCode().isEmpty(); }));
        if (c.patternKept) {
            EXPECT_EQ(plain(shownCode()), plain(kCodeB));
        }
        ::kill(app, SIGTERM);
        EXPECT_EQ(waitExit(app, 10), 0);

        // The original bytes: still the store, or kept aside whole.
        bool found = false;
        const QStringList candidates = keptFiles() << QStringLiteral("mirevo.ini");
        for (const QString& name : candidates) {
            QFile f(path("config/mirevo") + "/" + name);
            if (f.open(QIODevice::ReadOnly) && f.readAll() == c.bytes) found = true;
        }
        EXPECT_TRUE(found || c.patternKept) << "the damaged file was not kept";
        if (!found) {
            EXPECT_EQ(plain(storedCode()), plain(kCodeB));
        }
    }
}

// A FIFO as the file to continue shows an alert instead of blocking; SIGTERM inside that modal
// alert still ends the app the clean way, with the pattern stored.
TEST_F(AppFaults, SigtermDuringAModalAlertQuitsCleanly) {
    const QString fifo = path("stream.json");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const pid_t app = start({"--continue", fifo.toStdString()});
    ASSERT_TRUE(waitFor([&] { return !shownCode().isEmpty(); }));
    std::this_thread::sleep_for(std::chrono::seconds(1));  // the alert is up
    const QString shown = shownCode();
    ::kill(app, SIGTERM);
    EXPECT_EQ(waitExit(app, 5), 0);
    EXPECT_EQ(plain(storedCode()), plain(shown));
}

// A store on a full disk: the app works in memory, quits cleanly and leaves the old file whole.
TEST_F(AppFaults, AFullDiskKeepsTheStoreAndTheAppWorking) {
    const QByteArray config = path("config").toLocal8Bit();
    if (::mount("tmpfs", config.constData(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root outside a locked container)";
    struct Unmount {
        QByteArray at;
        ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
    } unmount{config};
    ASSERT_TRUE(QDir().mkpath(path("config/mirevo")));
    const QByteArray before =
        "[General]\nStartupTileStyle=1\nCSettingsBlob=" + kCodeB.toLatin1() + "\n";
    writeStore(before);
    {
        QFile filler(path("config/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {}
    }
    const pid_t app = start();
    ASSERT_TRUE(waitShown(kCodeB)) << shownCode().toStdString();
    const pid_t second = start({"--continue", handoffFile(kCodeA).toStdString()});
    EXPECT_EQ(waitExit(second, 10), 0);
    EXPECT_TRUE(waitShown(kCodeA));  // the change works in memory
    ::kill(app, SIGTERM);
    EXPECT_EQ(waitExit(app, 10), 0);
    QFile f(storePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}
