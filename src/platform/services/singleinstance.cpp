#include "platform/services/singleinstance.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

namespace mirevo {

namespace {
constexpr char kAck = '1';
// A message is one QStringList; anything larger is not ours.
constexpr qint64 kMaxMessageBytes = 64 * 1024;
}  // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent) : QObject(parent) {
    const QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QFileInfo info(dir);
    if (dir.isEmpty() || !info.isDir() || !info.isWritable()) return;
    socketPath_ = QDir(dir).filePath(name + QStringLiteral(".socket"));
    lockPath_ = QDir(dir).filePath(name + QStringLiteral(".lock"));
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Role SingleInstance::claim(const QStringList& arguments) {
    if (socketPath_.isEmpty()) return Role::Alone;
    lock_ = std::make_unique<QLockFile>(lockPath_);
    // Only a lock whose process has died is stale, however long the application runs.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) return listen() ? Role::Primary : Role::Alone;
    if (lock_->error() != QLockFile::LockFailedError) return Role::Alone;
    return handOver(arguments) ? Role::HandedOver : Role::Alone;
}

bool SingleInstance::listen() {
    // A socket file left by a crashed run: the lock says nobody listens on it.
    QLocalServer::removeServer(socketPath_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    return server_->listen(socketPath_);
}

bool SingleInstance::handOver(const QStringList& arguments) {
    QByteArray message;
    {
        QDataStream out(&message, QIODevice::WriteOnly);
        out << arguments;
    }
    QLocalSocket socket;
    // The running one may hold the lock but not listen yet.
    const QDeadlineTimer deadline(kConnectMs);
    for (;;) {
        socket.connectToServer(socketPath_);
        if (socket.waitForConnected(static_cast<int>(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        if (deadline.hasExpired()) return false;
        QThread::msleep(50);
    }
    socket.write(message);
    if (!socket.waitForBytesWritten(kConnectMs)) return false;
    while (socket.bytesAvailable() == 0)
        if (!socket.waitForReadyRead(kConnectMs)) return false;
    return socket.read(1) == QByteArray(1, kAck);
}

void SingleInstance::acceptConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() > kMaxMessageBytes) {
                socket->abort();
                return;
            }
            QDataStream in(socket);
            in.startTransaction();
            QStringList arguments;
            in >> arguments;
            if (!in.commitTransaction()) return;  // the rest is still on its way
            socket->write(QByteArray(1, kAck));
            socket->flush();
            socket->disconnectFromServer();
            emit argumentsReceived(arguments);
        });
    }
}

}  // namespace mirevo
