#include "platform/singleinstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>

namespace velmora::platform {

Q_LOGGING_CATEGORY(lcInstance, "velmora.instance")

namespace {

constexpr char kActivate[] = "activate\n";
constexpr int kTimeoutMs = 2000;

}  // namespace

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent),
      lockPath_(QDir(folder).filePath(QStringLiteral("velmora-1.lock"))),
      socketPath_(QDir(folder).filePath(QStringLiteral("velmora-1.socket"))) {
  QDir().mkpath(folder);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire() {
  lock_ = std::make_unique<QLockFile>(lockPath_);
  // A lock left by a process that no longer runs is taken over; a live one never is.
  lock_->setStaleLockTime(0);
  if (!lock_->tryLock(0)) {
    lock_.reset();
    return false;
  }
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  QLocalServer::removeServer(socketPath_);
  if (!server_->listen(socketPath_)) {
    qCWarning(lcInstance) << "cannot listen for a second start:" << server_->errorString();
  }
  connect(server_, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
  return true;
}

bool SingleInstance::activateRunning() const {
  QLocalSocket socket;
  socket.connectToServer(socketPath_);
  if (!socket.waitForConnected(kTimeoutMs)) {
    return false;
  }
  socket.write(kActivate);
  const bool sent = socket.waitForBytesWritten(kTimeoutMs);
  socket.disconnectFromServer();
  return sent;
}

void SingleInstance::onConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      while (socket->canReadLine()) {
        if (socket->readLine(64) == kActivate) {
          qCInfo(lcInstance) << "activation requested by a second start";
          emit activationRequested();
        }
      }
    });
  }
}

}  // namespace velmora::platform
