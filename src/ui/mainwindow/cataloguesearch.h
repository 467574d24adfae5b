#pragma once

#include <QObject>
#include <memory>

namespace velmora {
struct AppObjects;
class THledani;
}  // namespace velmora

namespace velmora::ui {

// The search worker of the catalogue list. The worker reports on its own thread; every report is
// posted to this object's (the user-interface) thread and arrives there as a signal.
class CatalogueSearch final : public QObject {
  Q_OBJECT

 public:
  explicit CatalogueSearch(AppObjects& objects, QObject* parent = nullptr);
  // Closes the worker first, so nothing is posted to a destroyed object.
  ~CatalogueSearch() override;

  // The start timer: starts the worker unless it runs.
  bool start();
  // The clock timer: starts one replacement after a worker ended in failure.
  bool restartIfNeeded();
  // The main window closes: the worker ends (a running walk stops at its next chunk).
  void close();
  [[nodiscard]] bool running() const;

 signals:
  void started(int recordCount);
  void progressed(int position);
  void completed();
  void failed();

 private:
  std::unique_ptr<THledani> worker_;
};

}  // namespace velmora::ui
