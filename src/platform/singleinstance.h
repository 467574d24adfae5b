#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace velmora::platform {

// Lets one instance of the program run per user. The first instance holds a lock file and
// listens on a local socket beside it; a later start asks it to come to the front, or to open a
// file, and ends.
//
// The requests are single lines: "activate", or "open " and the path's bytes in base64 (a path is
// any bytes but NUL, a line end included). A line longer than kMaxRequest ends its connection.
// The running instance answers an "open" it took with the line "ok".
class SingleInstance final : public QObject {
  Q_OBJECT

 public:
  // The longest path handed over, in bytes (the system's PATH_MAX without its terminator).
  static constexpr int kMaxPath = 4095;
  // The longest request line with its line end: an "open" of the longest path.
  static constexpr int kMaxRequest = 5 + (kMaxPath + 2) / 3 * 4 + 1;

  explicit SingleInstance(const QString& folder, QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when this process is now the only instance.
  [[nodiscard]] bool acquire();
  // Asks the running instance to bring its window to the front; false when none answered.
  bool activateRunning() const;
  // Hands an absolute path to the running instance, which opens the file; false when the path
  // cannot be handed over (relative, too long, holds NUL) or the running instance did not say
  // it took it. Events are processed meanwhile.
  bool handOver(const QByteArray& path) const;

 signals:
  void activationRequested();
  // A second start named this file (absolute, the file system's own bytes).
  void openRequested(const QByteArray& path);

 private:
  void onConnection();
  void readRequests(QLocalSocket* socket);
  void serve(const QByteArray& request, QLocalSocket* socket);
  bool send(const QByteArray& request, bool awaitTaken) const;

  QString lockPath_;
  QString socketPath_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer* server_ = nullptr;
};

}  // namespace velmora::platform
