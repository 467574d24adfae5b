#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

namespace velmora::platform {

// Lets one instance of the program run per user. The first instance holds a lock file and
// listens on a local socket beside it; a later start asks it to come to the front and ends.
class SingleInstance final : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(const QString& folder, QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when this process is now the only instance.
  [[nodiscard]] bool acquire();
  // Asks the running instance to bring its window to the front; false when none answered.
  bool activateRunning() const;

 signals:
  void activationRequested();

 private:
  void onConnection();

  QString lockPath_;
  QString socketPath_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer* server_ = nullptr;
};

}  // namespace velmora::platform
