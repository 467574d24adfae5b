#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "core/online/updater.h"
#include "ui/common/services.h"

class QAction;
class QWidget;

namespace velmora::ui {

class InformationBar;
class StatusPanels;

// The automatic update in the main window: the menu item "Povolit automatickou aktualizaci"
// (mnuPovolitAutomatickouAktualizaci), the updater the online session starts when the login
// reports a newer version, what the updater shows (the marker in the status bar, the
// information bar's entries, its messages), and the install when the window closes.
class UpdateCommands final : public QObject {
  Q_OBJECT

 public:
  UpdateCommands(Services services, InformationBar& information, StatusPanels& status,
                 QWidget& window, QObject* parent = nullptr);
  // Ends the updater's thread first.
  ~UpdateCommands() override;

  [[nodiscard]] QAction* enableAction() const { return enable_; }
  // The updater of this run, once it was started.
  [[nodiscard]] online::Updater* updater() const { return updater_.get(); }

  // Start-up: the menu item follows PovolitAutomatickouAktualizaci.
  void applySettings();
  // Lets a test point the updater at its own folders, service and signing key.
  void setSettingsHook(std::function<void(online::Updater::Settings&)> hook) {
    settingsHook_ = std::move(hook);
  }

  // The main window's last step at closing, after the settings, accounts and contacts were
  // saved: a downloaded update is put in place under the caption "Dokončuji automatickou
  // aktualizaci..." and the wait cursor; update.dat goes in any case.
  bool installAtClose();

 public slots:
  // The login reports a newer version: with PovolitAutomatickouAktualizaci on, the updater
  // starts, once per run.
  void startUpdate(int newVersion);

 private:
  void toggleEnabled();
  void handle(const online::UpdateEvent& event);
  void setBusy(bool busy);

  Services services_;
  InformationBar& information_;
  StatusPanels& status_;
  QWidget& window_;
  QAction* enable_;
  std::function<void(online::Updater::Settings&)> settingsHook_;
  std::unique_ptr<online::Updater> updater_;
  QString savedCaption_;
};

}  // namespace velmora::ui
