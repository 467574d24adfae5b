#include "platform/singleinstance.h"

#include <QDir>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>
#include <QTimer>

namespace velmora::platform {

Q_LOGGING_CATEGORY(lcInstance, "velmora.instance")

namespace {

constexpr char kActivate[] = "activate";
constexpr char kOpen[] = "open ";
constexpr char kTaken[] = "ok\n";
constexpr int kTimeoutMs = 2000;
// The running window may be busy for a moment (opening or saving a large catalogue).
constexpr int kTakenTimeoutMs = 10000;

bool canHandOver(const QByteArray& path) {
  return !path.isEmpty() && path.size() <= SingleInstance::kMaxPath && path.front() == '/' &&
         !path.contains('\0');
}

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
  return send(kActivate, false);
}

bool SingleInstance::handOver(const QByteArray& path) const {
  if (!canHandOver(path)) {
    return false;
  }
  return send(kOpen + path.toBase64(), true);
}

bool SingleInstance::send(const QByteArray& request, bool awaitTaken) const {
  QLocalSocket socket;
  socket.connectToServer(socketPath_);
  if (!socket.waitForConnected(kTimeoutMs)) {
    return false;
  }
  socket.write(request + '\n');
  if (!socket.waitForBytesWritten(kTimeoutMs)) {
    return false;
  }
  if (!awaitTaken) {
    socket.disconnectFromServer();
    return true;
  }
  // An event loop rather than waitForReadyRead: the running instance may be served by this very
  // thread (the tests), and the program's own events go on meanwhile.
  QEventLoop loop;
  QObject::connect(&socket, &QLocalSocket::readyRead, &loop, [&loop, &socket] {
    if (socket.canReadLine()) {
      loop.quit();
    }
  });
  QObject::connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
  QTimer::singleShot(kTakenTimeoutMs, &loop, &QEventLoop::quit);
  if (!socket.canReadLine() && socket.state() == QLocalSocket::ConnectedState) {
    loop.exec();
  }
  const bool taken = socket.canReadLine() && socket.readLine(sizeof kTaken) == kTaken;
  socket.disconnectFromServer();
  return taken;
}

void SingleInstance::onConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    socket->setReadBufferSize(kMaxRequest);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequests(socket); });
    // What came before the other side closed is still served.
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
      readRequests(socket);
      socket->deleteLater();
    });
    readRequests(socket);
  }
}

void SingleInstance::readRequests(QLocalSocket* socket) {
  // A full buffer without a line end, or a line that does not fit it, is no request.
  const auto dropOverlong = [socket] {
    qCWarning(lcInstance) << "a second start sent an overlong request; connection closed";
    socket->abort();
  };
  while (socket->canReadLine()) {
    // readLine keeps one byte of its size for a terminator.
    QByteArray line = socket->readLine(kMaxRequest + 1);
    if (!line.endsWith('\n')) {
      dropOverlong();
      return;
    }
    line.chop(1);
    serve(line, socket);
  }
  if (socket->bytesAvailable() >= kMaxRequest) {
    dropOverlong();
  }
}

void SingleInstance::serve(const QByteArray& request, QLocalSocket* socket) {
  if (request == kActivate) {
    qCInfo(lcInstance) << "activation requested by a second start";
    emit activationRequested();
    return;
  }
  if (request.startsWith(kOpen)) {
    const auto decoded =
        QByteArray::fromBase64Encoding(request.mid(static_cast<qsizetype>(sizeof kOpen) - 1),
                                       QByteArray::AbortOnBase64DecodingErrors);
    if (decoded && canHandOver(*decoded)) {
      qCInfo(lcInstance) << "a second start hands over" << QString::fromLocal8Bit(*decoded);
      emit openRequested(*decoded);
      if (socket->state() == QLocalSocket::ConnectedState) {
        socket->write(kTaken);
      }
      return;
    }
  }
  qCWarning(lcInstance) << "a second start sent a request that is not understood";
}

}  // namespace velmora::platform
