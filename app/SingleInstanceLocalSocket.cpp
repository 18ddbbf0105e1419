// The owner listens on a local socket; later starts connect and send one line, "show".

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <cerrno>

#include "SingleInstance.h"

namespace Pindeck {
namespace {

constexpr int kConnectMs = 5000;
constexpr qint64 kLongestRequest = 64;
const QByteArray kShowRequest = "show";

// True when an owner took the request.
bool AskOwnerToShow(const QString& name) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(kConnectMs)) {
        return false;
    }
    socket.write(kShowRequest + '\n');
    const bool sent = socket.waitForBytesWritten(kConnectMs);
    socket.disconnectFromServer();
    return sent;
}

// Held while a start looks for the owner and claims: an exclusive lock on a file beside the
// socket, which the system lets go of when the holder ends, however it ends. A start that cannot
// open the file claims without it.
class ClaimLock {
public:
    explicit ClaimLock(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW,
                     0600)) {
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~ClaimLock() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    ClaimLock(const ClaimLock&) = delete;
    ClaimLock& operator=(const ClaimLock&) = delete;

private:
    const int fd_;
};

// Each later start connects and sends its request line.
void ServeLaterStarts(QLocalServer* server, SingleInstance* owner) {
    QObject::connect(server, &QLocalServer::newConnection, owner, [server, owner] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, owner, [socket, owner] {
                while (socket->canReadLine()) {
                    if (socket->readLine(kLongestRequest).trimmed() == kShowRequest) {
                        emit owner->ShowRequested();
                    }
                }
                if (socket->bytesAvailable() > kLongestRequest) {
                    socket->abort();  // not a start of Pindeck
                }
            });
        }
    });
}

}  // namespace

struct SingleInstance::Guard {
    QLocalServer* server;  // a child of the instance
};

SingleInstance::SingleInstance() = default;
SingleInstance::~SingleInstance() = default;

QString SingleInstance::NameFor(const QString& dataFolder) {
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir()) {
        folder = QDir::tempPath();
    }
    return QDir(folder).filePath(
        QString("pindeck-%1-%2").arg(::getuid()).arg(FolderHash(dataFolder)));
}

void SingleInstance::ClaimName(const QString& name) {
    if (AskOwnerToShow(name)) {
        outcome_ = Outcome::HandedOver;
        return;
    }
    // Starts that get here at the same moment take turns, and each asks again once it has the
    // lock: the second finds the first. The lock is released when this returns.
    const ClaimLock lock(name + ".lock");
    if (AskOwnerToShow(name)) {
        outcome_ = Outcome::HandedOver;
        return;
    }
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // Nobody answered, so a socket file there is what an owner that was killed left behind.
    QLocalServer::removeServer(name);
    if (server->listen(name)) {
        outcome_ = Outcome::Owner;
        guard_ = std::make_unique<Guard>(Guard{server});
        ServeLaterStarts(server, this);
        return;
    }
    problem_ = server->errorString();
    delete server;
    // Another start claimed it in the meantime after all (without the lock).
    if (AskOwnerToShow(name)) {
        outcome_ = Outcome::HandedOver;
        problem_.clear();
    }
}

}  // namespace Pindeck
