// Starts the real desktop application offscreen: SIGTERM ends it the clean way and saves the
// current pattern; --continue restores a published hand-off activity. Where no display can be
// opened it says so in one line.
#include <chrono>
#include <cstring>
#include <functional>
#include <csignal>
#include <string>
#include <utility>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/unixsocketclient.h"

namespace {
// Runs the application as a child process and judges it by the files it leaves behind. startApp
// forks it with its config, state and runtime directories inside a temporary home. waitFor then
// polls the activity JSON in the state directory through publishedCode, and terminate sends
// SIGTERM and collects the exit status. storedPattern is read only after terminate, because the
// tests check what the ini file holds once the process has ended.
struct App {
    pid_t pid = -1;
};

// maxFiles, when given, is the app's limit on open descriptors.
App startApp(const QTemporaryDir& home, const std::vector<std::string>& args,
             rlim_t maxFiles = 0) {
    const std::string config = home.filePath("config").toStdString();
    const std::string state = home.filePath("state").toStdString();
    // Each test's app is the only one of its own "user", so parallel tests never meet.
    const std::string runtime = home.filePath("runtime").toStdString();
    ::mkdir(runtime.c_str(), 0700);
    const std::string errors = home.filePath("stderr.txt").toStdString();
    App app;
    app.pid = ::fork();
    if (app.pid == 0) {
        const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (err >= 0) ::dup2(err, STDERR_FILENO);
        if (maxFiles > 0) {
            const rlimit limit{maxFiles, maxFiles};
            ::setrlimit(RLIMIT_NOFILE, &limit);
        }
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
    return app;
}

// A file that is missing or does not parse gives an empty object, so a poll that comes too early
// just sees an empty code and tries again.
QJsonObject readJson(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

QString publishedCode(const QTemporaryDir& home) {
    return readJson(home.filePath("state/mirevo/current-activity.json"))
        .value("userInfo")
        .toObject()
        .value("Current Pattern")
        .toString();
}

QString storedPattern(const QTemporaryDir& home) {
    QFile f(home.filePath("config/mirevo/mirevo.ini"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    // The key and its equals sign take 14 characters, hence mid(14); trimmed drops a trailing
    // carriage return or spaces.
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("CSettingsBlob=")) return QString::fromUtf8(line.mid(14)).trimmed();
    return {};
}

bool waitFor(const std::function<bool()>& done, int seconds = 30) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One last check after the deadline catches a condition that came true during the final sleep.
    return done();
}

// The exit status, 128 + signal for a signal, -1 when still running after `seconds`.
int waitExit(const App& app, int seconds) {
    int status = 0;
    if (!waitFor([&] { return ::waitpid(app.pid, &status, WNOHANG) == app.pid; }, seconds))
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

QString handoffFile(const QTemporaryDir& home, const QString& code) {
    const QString file = home.filePath("handoff.json");
    QFile f(file);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(QJsonDocument(QJsonObject{{"type", "org.mirevo.Mirevo.CurrentPattern"},
                                      {"title", "Current Pattern"},
                                      {"userInfo", QJsonObject{{"Current Pattern", code}}}})
                .toJson());
    return file;
}

bool shows(const QTemporaryDir& home, const QString& code) {
    return waitFor([&] { return publishedCode(home).remove('-') == QString(code).remove('-'); });
}

int connectTo(const QString& path) { return mirevo::test::connectToUnixSocket(path); }

// Ends, at the end of a test, whatever of the given apps still runs (a second copy, after a
// failed hand-over, would otherwise run on).
struct Reaper {
    std::vector<const App*> apps;
    ~Reaper() {
        for (const App* app : apps) {
            if (app->pid > 0 && ::waitpid(app->pid, nullptr, WNOHANG) == 0) {
                ::kill(app->pid, SIGKILL);
                ::waitpid(app->pid, nullptr, 0);
            }
        }
    }
};

const QString kOtherCode = "caep-adaa-dddf-aaaa-jxae-xhas-aaaa-aaaa-aaaa-aa";

int terminate(App& app) {
    ::kill(app.pid, SIGTERM);
    int status = 0;
    if (::waitpid(app.pid, &status, 0) != app.pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
// Runs the app with no display to open: DISPLAY as given (null: unset), the platform as given
// (null: Qt's default); returns the exit status and what it wrote on standard error.
std::pair<int, QString> startWithoutDisplay(const QTemporaryDir& home, const char* display,
                                            const char* platform) {
    const std::string config = home.filePath("config").toStdString();
    const std::string errors = home.filePath("stderr").toStdString();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("XDG_SESSION_TYPE");
        display ? ::setenv("DISPLAY", display, 1) : ::unsetenv("DISPLAY");
        platform ? ::setenv("QT_QPA_PLATFORM", platform, 1) : ::unsetenv("QT_QPA_PLATFORM");
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ::dup2(fd, 2) < 0) ::_exit(126);
        ::execl(MIREVO_EXE, MIREVO_EXE, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return {-1, {}};
    QFile f(QString::fromStdString(errors));
    const QString text = f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : "";
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), text};
}
}  // namespace

TEST(AppLifecycle, WithNoDisplayItSaysSoInOneLineAndExitsOne) {
    struct Case {
        const char* display;
        const char* platform;
        const char* named;
    } cases[] = {
        {nullptr, "xcb", "DISPLAY and WAYLAND_DISPLAY are not set"},
        {nullptr, nullptr, "DISPLAY and WAYLAND_DISPLAY are not set"},
        // No X server has this number: the socket it names does not exist.
        {":65000", "xcb", "':65000'"},
    };
    for (const Case& c : cases) {
        QTemporaryDir home;
        const auto [status, errors] = startWithoutDisplay(home, c.display, c.platform);
        const std::string where = std::string("DISPLAY=") + (c.display ? c.display : "(unset)");
        EXPECT_EQ(status, 1) << where << ": " << errors.toStdString();
        EXPECT_EQ(errors.count('\n'), 1) << where << ": " << errors.toStdString();
        EXPECT_TRUE(errors.startsWith("mirevo: cannot open")) << errors.toStdString();
        EXPECT_TRUE(errors.contains(c.named)) << errors.toStdString();
        // Nothing is made in the user's folders by a start that cannot open a window.
        EXPECT_FALSE(QFileInfo::exists(home.filePath("config"))) << where;
    }
}

TEST(AppLifecycle, SigtermQuitsCleanlyAndSavesTheCurrentPattern) {
    QTemporaryDir home;
    App app = startApp(home, {});
    ASSERT_GT(app.pid, 0);
    ASSERT_TRUE(waitFor([&] { return !publishedCode(home).isEmpty(); }));
    const QString code = publishedCode(home);
    EXPECT_EQ(terminate(app), 0);
    EXPECT_EQ(storedPattern(home), code);
}

TEST(AppLifecycle, ContinueRestoresAPublishedActivity) {
    QTemporaryDir home;
    // A pattern other than the defaults: a code made by the command line.
    const QString code = "caep-adaa-dddf-aaaa-jxae-xhas-aaaa-aaaa-aaaa-aa";
    const QString file = home.filePath("handoff.json");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(QJsonObject{{"type", "org.mirevo.Mirevo.CurrentPattern"},
                                          {"title", "Current Pattern"},
                                          {"userInfo", QJsonObject{{"Current Pattern", code}}}})
                    .toJson());
    }
    App app = startApp(home, {"--continue", file.toStdString()});
    ASSERT_GT(app.pid, 0);
    // Dashes are removed on both sides, so only the letters of the code count and not their
    // grouping.
    const bool restored = waitFor([&] {
        const QString published = publishedCode(home).remove('-');
        return published == QString(code).remove('-');
    });
    // The application is stopped before the result is judged, so a failed restore does not leave
    // it running.
    EXPECT_EQ(terminate(app), 0);
    EXPECT_TRUE(restored) << publishedCode(home).toStdString();
    EXPECT_EQ(storedPattern(home).remove('-'), QString(code).remove('-'));
}

// An empty lock left in the runtime folder is taken over at start: the app listens, and a
// second start hands its file over instead of running as another copy.
TEST(AppLifecycle, AnEmptyLockLeftBehindIsTakenOver) {
    QTemporaryDir home;
    ASSERT_EQ(::mkdir(home.filePath("runtime").toLocal8Bit().constData(), 0700), 0);
    QFile(home.filePath("runtime/mirevo-desktop.lock")).open(QIODevice::WriteOnly);
    App first = startApp(home, {});
    App second;
    Reaper reaper{{&first, &second}};
    ASSERT_TRUE(waitFor([&] { return !publishedCode(home).isEmpty(); }));
    second = startApp(home, {"--continue", handoffFile(home, kOtherCode).toStdString()});
    EXPECT_EQ(waitExit(second, 10), 0);
    EXPECT_TRUE(shows(home, kOtherCode)) << publishedCode(home).toStdString();
    EXPECT_EQ(terminate(first), 0);
}

// Far more held connections than the app may open descriptors: it keeps its socket and its
// role, and a later start is still handed over to it.
TEST(AppLifecycle, HeldConnectionsDoNotEndTheSingleInstance) {
    QTemporaryDir home;
    App first = startApp(home, {}, 256);
    App second;
    Reaper reaper{{&first, &second}};
    ASSERT_TRUE(waitFor([&] { return !publishedCode(home).isEmpty(); }));
    const QString socket = home.filePath("runtime/mirevo-desktop.socket");
    std::vector<int> held;
    for (int i = 0; i < 1054; ++i)
        if (const int fd = connectTo(socket); fd >= 0) held.push_back(fd);
    EXPECT_EQ(held.size(), 1054u);
    second = startApp(home, {"--continue", handoffFile(home, kOtherCode).toStdString()});
    EXPECT_EQ(waitExit(second, 15), 0);
    EXPECT_TRUE(shows(home, kOtherCode)) << publishedCode(home).toStdString();
    EXPECT_TRUE(QFileInfo::exists(socket));
    for (int fd : held) ::close(fd);
    EXPECT_EQ(terminate(first), 0);
}

// A runtime folder anyone may write, with a lock and a listening socket planted in it: the app
// starts on its own, says so in one line, and hands the planted socket nothing.
TEST(AppLifecycle, APlantedSocketInAnOpenRuntimeFolderGetsNothing) {
    QTemporaryDir home;
    const QString runtime = home.filePath("runtime");
    ASSERT_EQ(::mkdir(runtime.toLocal8Bit().constData(), 0700), 0);
    {
        QFile lock(runtime + "/mirevo-desktop.lock");
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write("1\nmirevo-desktop\nelsewhere\n");
    }
    const int planted = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(runtime + "/mirevo-desktop.socket");
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    ASSERT_EQ(::bind(planted, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(planted, 8), 0);
    ASSERT_EQ(::chmod(runtime.toLocal8Bit().constData(), 0777), 0);
    ASSERT_EQ(::chmod(name.constData(), 0777), 0);

    App app = startApp(home, {"--continue", handoffFile(home, kOtherCode).toStdString()});
    Reaper reaper{{&app}};
    EXPECT_TRUE(shows(home, kOtherCode)) << publishedCode(home).toStdString();
    EXPECT_EQ(waitExit(app, 0), -1);  // it runs, with its window
    EXPECT_LT(::accept(planted, nullptr, nullptr), 0);
    ::close(planted);
    EXPECT_EQ(terminate(app), 0);
    QFile errors(home.filePath("stderr.txt"));
    ASSERT_TRUE(errors.open(QIODevice::ReadOnly));
    const QByteArray said = errors.readAll();
    EXPECT_TRUE(said.contains(runtime.toLocal8Bit())) << said.toStdString();
}
