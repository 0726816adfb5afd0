/*
 * Swaps in a message handler that stores Qt's messages, copied in full, and ends the process with
 * one line on a fatal one. The guard's destructor puts the earlier handler back and replays the
 * stored messages in order. Handler and store are file-level state, so only one guard may live at
 * a time: a second would save holdMessage itself as the handler to restore.
 */
#include "app/app/displaystartguard.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include <QByteArray>
#include <QString>

namespace mirevo {

namespace {
// QMessageLogContext cannot be copied, so its parts are.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

std::mutex heldMutex;
std::vector<HeldMessage> held;
QtMessageHandler previousHandler = nullptr;

// Names what was tried, so that a wrong variable shows.
QString noDisplayLine(const QByteArray& display, const QByteArray& waylandDisplay) {
    // With WAYLAND_DISPLAY=wayland-0 and DISPLAY=:0 the line names 'wayland-0' or ':0'; an empty
    // variable counts as unset.
    QString where;
    if (display.isEmpty() && waylandDisplay.isEmpty())
        where = QStringLiteral("a display (DISPLAY and WAYLAND_DISPLAY are not set)");
    else if (waylandDisplay.isEmpty())
        where = QStringLiteral("the display '%1'").arg(QString::fromLocal8Bit(display));
    else if (display.isEmpty())
        where = QStringLiteral("the display '%1'").arg(QString::fromLocal8Bit(waylandDisplay));
    else
        where = QStringLiteral("the display '%1' or '%2'")
                    .arg(QString::fromLocal8Bit(waylandDisplay), QString::fromLocal8Bit(display));
    return QStringLiteral("mirevo: cannot open %1; the commands need none (mirevo help)")
        .arg(where);
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Qt's only fatal message while the application object starts is the platform's.
        const QByteArray line =
            noDisplayLine(qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY")).toLocal8Bit();
        std::fprintf(stderr, "%s\n", line.constData());
        std::fflush(stderr);
        // Leaves without static destructors or exit handlers, hence the explicit flush before it.
        std::_Exit(1);
    }
    const std::lock_guard lock(heldMutex);
    held.push_back({type, context.file, context.line, context.function, context.category, text});
}
}  // namespace

DisplayStartGuard::DisplayStartGuard() { previousHandler = qInstallMessageHandler(holdMessage); }

DisplayStartGuard::~DisplayStartGuard() {
    // Comes first, or the replay below would land in holdMessage again.
    qInstallMessageHandler(previousHandler);
    std::vector<HeldMessage> messages;
    {
        // Another thread may still be inside holdMessage. Swapping keeps the lock short and leaves
        // it free while the earlier handler runs.
        const std::lock_guard lock(heldMutex);
        messages.swap(held);
    }
    for (const HeldMessage& m : messages) {
        // Null parts go back as null, not as empty strings, so the handler can still tell that
        // they were absent.
        const QMessageLogContext context(m.file.isNull() ? nullptr : m.file.constData(), m.line,
                                         m.function.isNull() ? nullptr : m.function.constData(),
                                         m.category.isNull() ? nullptr : m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
}

}  // namespace mirevo
