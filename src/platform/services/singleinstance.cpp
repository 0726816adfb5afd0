#include "platform/services/singleinstance.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QTimer>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mirevo {

namespace {
constexpr char kAck = '1';
// A message is one QStringList; anything larger is not ours.
constexpr qint64 kMaxMessageBytes = 64 * 1024;

bool statPath(const QString& path, struct stat& st, bool followLinks) {
    const QByteArray name = QFile::encodeName(path);
    return (followLinks ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) == 0;
}

// Anyone who may write the folder may plant a lock and a socket in it.
bool isPrivateFolder(const QString& dir) {
    struct stat st {};
    if (!statPath(dir, st, true)) return false;
    if (S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 0777) == 0700)
        return true;
    qWarning("mirevo: runtime folder %s is not private to this user (owner %u, mode %04o); "
             "this copy runs on its own",
             qPrintable(dir), unsigned(st.st_uid), unsigned(st.st_mode & 07777));
    return false;
}

bool peerIsThisUser(qintptr descriptor) {
    struct ucred peer {};
    socklen_t size = sizeof peer;
    return descriptor >= 0 &&
           ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           size == sizeof peer && peer.uid == ::geteuid();
}
}  // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent) : QObject(parent) {
    const QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    struct stat st {};
    if (dir.isEmpty() || !statPath(dir, st, true) || !S_ISDIR(st.st_mode)) return;
    if (!isPrivateFolder(dir) || ::access(QFile::encodeName(dir).constData(), W_OK | X_OK) != 0)
        return;
    socketPath_ = QDir(dir).filePath(name + QStringLiteral(".socket"));
    lockPath_ = QDir(dir).filePath(name + QStringLiteral(".lock"));
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Role SingleInstance::claim(const QStringList& arguments) {
    if (socketPath_.isEmpty()) return Role::Alone;
    lock_ = std::make_unique<QLockFile>(lockPath_);
    // Only a lock whose process has died is stale, however long the application runs.
    lock_->setStaleLockTime(0);
    // The running one may hold the lock but not listen yet.
    const QDeadlineTimer deadline(kConnectMs);
    for (;;) {
        if (lock_->tryLock(0)) {
            if (listen()) return Role::Primary;
            lock_->unlock();  // nobody could reach us: let the next start have it at once
            return Role::Alone;
        }
        if (lock_->error() != QLockFile::LockFailedError) return Role::Alone;
        switch (handOver(arguments)) {
            case HandOver::Done:
                return Role::HandedOver;
            case HandOver::Refused:
                return Role::Alone;
            case HandOver::NoServer:
                break;
        }
        // Nobody listens. A lock no process holds (left empty, or by one that died) is taken
        // over now; Qt sees that through the holder's flock, not the file's age.
        if (lock_->removeStaleLockFile()) continue;
        if (deadline.hasExpired()) return Role::Alone;
        QThread::msleep(50);
    }
}

bool SingleInstance::listen() {
    // A socket file left by a crashed run: the lock says nobody listens on it.
    QLocalServer::removeServer(socketPath_);
    if (!server_) {
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    }
    if (!server_->listen(socketPath_)) return false;
    struct stat st {};
    socketInode_ = statPath(socketPath_, st, false) ? quint64(st.st_ino) : 0;
    if (!watch_) {
        watch_ = new QTimer(this);
        watch_->setInterval(kWatchMs);
        watch_->setTimerType(Qt::VeryCoarseTimer);
        connect(watch_, &QTimer::timeout, this, &SingleInstance::checkSocket);
        watch_->start();
    }
    return true;
}

// QLocalServer stops and deletes its socket when an accept fails (descriptors used up), and a
// cleaner may delete it too: then later starts would run as second copies while we hold the
// lock. The lock is ours, so whatever is at the path now is put back as our socket.
void SingleInstance::checkSocket() {
    struct stat st {};
    if (server_->isListening() && statPath(socketPath_, st, false) && S_ISSOCK(st.st_mode) &&
        quint64(st.st_ino) == socketInode_)
        return;
    server_->close();
    listen();
}

SingleInstance::HandOver SingleInstance::handOver(const QStringList& arguments) {
    struct stat st {};
    if (!statPath(socketPath_, st, false)) return HandOver::NoServer;
    if (!S_ISSOCK(st.st_mode) || st.st_uid != ::geteuid()) return HandOver::Refused;
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(kConnectMs)) {
        const auto error = socket.error();
        return error == QLocalSocket::ServerNotFoundError ||
                       error == QLocalSocket::ConnectionRefusedError
                   ? HandOver::NoServer
                   : HandOver::Refused;
    }
    // The file may have been swapped since it was looked at: the peer itself must be ours.
    if (!peerIsThisUser(socket.socketDescriptor())) {
        socket.abort();
        return HandOver::Refused;
    }
    QByteArray message;
    {
        QDataStream out(&message, QIODevice::WriteOnly);
        out << arguments;
    }
    socket.write(message);
    if (!socket.waitForBytesWritten(kConnectMs)) return HandOver::Refused;
    while (socket.bytesAvailable() == 0)
        if (!socket.waitForReadyRead(kConnectMs)) return HandOver::Refused;
    return socket.read(1) == QByteArray(1, kAck) ? HandOver::Done : HandOver::Refused;
}

void SingleInstance::acceptConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        if (!peerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connections_.append(socket);
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            dropConnection(socket);
        });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
        QTimer::singleShot(kMessageMs, socket, [this, socket] { dropConnection(socket); });
        // A start sends at once; connections that only sit there make room for new ones.
        while (connections_.size() > kMaxConnections) dropConnection(connections_.front());
    }
}

void SingleInstance::readMessage(QLocalSocket* socket) {
    if (socket->bytesAvailable() > kMaxMessageBytes) {
        dropConnection(socket);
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
}

void SingleInstance::dropConnection(QLocalSocket* socket) {
    if (!connections_.removeOne(socket)) return;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

}  // namespace mirevo
