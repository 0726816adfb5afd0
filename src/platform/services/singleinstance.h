#pragma once
#include <memory>

#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;
class QLockFile;
class QTimer;

namespace mirevo {

// One running application per user. The first start holds a lock in $XDG_RUNTIME_DIR and
// listens on a local socket beside it; a later start hands its arguments over that socket and
// learns it may exit. Without a runtime folder that is the user's own (mode 0700), every start
// runs on its own.
//
// A lock nobody holds (left empty, or by a process that died) is taken over at once. The socket
// is put back while the application runs if it disappears or the server stops, and only a few
// connections are kept open at a time, so held connections cannot use up the descriptors.
// Arguments go only to a socket, and are taken only from a peer, of the same user.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role {
        Primary,     // this process runs the application and listens
        HandedOver,  // a running one took the arguments: exit
        Alone,       // no usable runtime folder, or the running one cannot be reached: run anyway
    };

    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Decides once; a second instance sends `arguments` before returning HandedOver.
    Role claim(const QStringList& arguments);
    QString socketPath() const { return socketPath_; }
    // Connections open now (for tests).
    int openConnections() const { return int(connections_.size()); }

    // How long a start waits for a running one that holds the lock but does not answer yet.
    static constexpr int kConnectMs = 3000;
    // A connection that has not sent its arguments by then is closed.
    static constexpr int kMessageMs = 5000;
    static constexpr int kMaxConnections = 16;
    static constexpr int kWatchMs = 1000;

signals:
    void argumentsReceived(const QStringList& arguments);

private:
    bool listen();
    enum class HandOver { Done, NoServer, Refused };
    HandOver handOver(const QStringList& arguments);
    void acceptConnection();
    void readMessage(QLocalSocket* socket);
    void dropConnection(QLocalSocket* socket);
    void checkSocket();

    QString socketPath_;
    QString lockPath_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
    QTimer* watch_ = nullptr;
    QList<QLocalSocket*> connections_;  // oldest first
    quint64 socketInode_ = 0;
};

}  // namespace mirevo
