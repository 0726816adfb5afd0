// An exception that escapes an event handler is logged and ends the event loop the ordinary way.
#include <cstdio>
#include <stdexcept>

#include <QEventLoop>
#include <QtTest>
#include <unistd.h>

#include "app/app/mirevoapplication.h"

using namespace mirevo;

namespace {
// Throws for QEvent::User only; other events keep their normal QObject handling, so nothing is
// raised before the test posts its own event.
class Thrower : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("pattern engine on fire");
        return QObject::event(e);
    }
};

// Standard error of the block, as text.
template <typename F>
QByteArray capturedStderr(F&& f) {
    // Text still buffered belongs to the real standard error; without this flush it would end up
    // in the captured block.
    std::fflush(stderr);
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    const int saved = ::dup(2);
    ::dup2(pipeFds[1], 2);
    // The pipe is read only after f has returned, so f must write no more than the pipe can
    // buffer, or its write would block.
    f();
    // Flushed while descriptor 2 still leads into the pipe, so that the last buffered text is
    // captured too.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(pipeFds[1]);
    // Descriptor 2 is restored and the pipe's write end closed by now, so read returns 0 once the
    // pipe is drained and the loop ends.
    QByteArray out;
    char buf[512];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buf, sizeof buf)) > 0) out.append(buf, n);
    ::close(pipeFds[0]);
    return out;
}
}  // namespace

class TestMirevoApplication : public QObject {
    Q_OBJECT
private slots:
    void anEscapingExceptionIsLoggedAndEndsTheLoop() {
        Thrower thrower;
        int status = 0;
        const QByteArray log = capturedStderr([&] {
            // Nothing here calls quit, so exec can return only because the application reacted to
            // the exception; the status it passes on is expected to be 1.
            QEventLoop loop;
            QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
            status = loop.exec();
        });
        QCOMPARE(status, 1);
        QVERIFY2(log.contains("!! EXCEPTION: pattern engine on fire"), log.constData());
    }
};

// Written out instead of using QTEST_MAIN, which would create a plain QApplication and not the
// class under test. The platform must be chosen before the application is constructed, and a
// choice already in the environment is kept.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    MirevoApplication app(argc, argv);
    TestMirevoApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mirevoapplication.moc"
