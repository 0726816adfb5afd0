#pragma once
#include <memory>

#include <QObject>
#include <QStringList>

class QLocalServer;
class QLockFile;

namespace mirevo {

// One running application per user. The first start holds a lock in $XDG_RUNTIME_DIR and
// listens on a local socket beside it; a later start hands its arguments over that socket and
// learns it may exit. Without a usable runtime folder every start runs on its own.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role {
        Primary,     // this process runs the application and listens
        HandedOver,  // a running one took the arguments: exit
        Alone,       // no runtime folder, or the running one cannot be reached: run anyway
    };

    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Decides once; a second instance sends `arguments` before returning HandedOver.
    Role claim(const QStringList& arguments);
    QString socketPath() const { return socketPath_; }

    static constexpr int kConnectMs = 3000;

signals:
    void argumentsReceived(const QStringList& arguments);

private:
    bool listen();
    bool handOver(const QStringList& arguments);
    void acceptConnection();

    QString socketPath_;
    QString lockPath_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

}  // namespace mirevo
