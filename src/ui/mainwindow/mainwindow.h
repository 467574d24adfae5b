#pragma once

#include <QMainWindow>
#include <memory>

#include "core/app/appshell.h"
#include "ui/common/services.h"

class QMenu;
class QStackedWidget;
class QTimer;
class QToolBar;

namespace velmora::ui {

class BackupCommands;
class CatalogueFileCommands;
class CataloguePage;
class ContactCommands;
class DialogManager;
class InformationBar;
class OnlinePageCommands;
class OnlineSession;
class SoundNotifications;
class StatusPanels;
class UpdateCommands;

// The main window: the catalogue section, the menus and the status bar. Creating it runs the
// program's start-up; closing it runs the shutdown.
class MainWindow final : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(Services services, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Shows the window as the settings left it: position, size, maximised.
  void showAsStored();
  // Brings the window to the front, restoring it when minimised (a second start asks for this).
  void bringToFront();

  [[nodiscard]] WindowPlacement currentPlacement() const;

  // Opens the dialog pages; the table of open dialogs lives here.
  [[nodiscard]] DialogManager& dialogs() const { return *dialogs_; }
  // The catalogue's File menu commands, its password prompt and close query.
  [[nodiscard]] CatalogueFileCommands& fileCommands() const { return *fileCommands_; }
  // The menu Kontakty, the contacts file and the birthday reminders.
  [[nodiscard]] ContactCommands& contactCommands() const { return *contactCommands_; }
  [[nodiscard]] StatusPanels& statusPanels() const { return *statusPanels_; }
  // The information bar at the top; producers queue their messages here.
  [[nodiscard]] InformationBar& informationBar() const { return *informationBar_; }
  // The notebook page "Velmora": the catalogue list, the side bar and their commands.
  [[nodiscard]] CataloguePage& cataloguePage() const { return *cataloguePage_; }
  // The online session with the maker's web service.
  [[nodiscard]] OnlineSession& onlineSession() const { return *online_; }
  // The information sound and its menu item.
  [[nodiscard]] SoundNotifications& sound() const { return *sound_; }
  // The automatic update: its menu item, the updater (startUpdate) and the install at close.
  [[nodiscard]] UpdateCommands& updateCommands() const { return *updateCommands_; }
  // The menu items and the link that open the pages Proxy and DoporucitProgram.
  [[nodiscard]] OnlinePageCommands& onlinePages() const { return *onlinePages_; }

 public slots:
  // After a catalogue was started or opened: every tab rebuilds and the list shows it.
  void refreshCatalogue();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void createMenus();
  void createHelpMenu();
  // Nastavení, just before Nápověda.
  void createSettingsMenu();
  // pFast: file, edit and new record commands at one click.
  QToolBar* createQuickButtons(QWidget* parent);
  // Domovská www stránka programu: the address in Homepage, with the referrer on the maker's
  // server.
  void openHomepage();
  // Asked before the window closes; false keeps the program running.
  bool closeQuery();
  void createStatusBar();
  void applyPlacement(const WindowPlacement& placement);
  void showStatusText(const std::string& text);
  void showCaption();

  Services services_;
  std::unique_ptr<DialogManager> dialogs_;
  CatalogueFileCommands* fileCommands_ = nullptr;
  ContactCommands* contactCommands_ = nullptr;
  BackupCommands* backupCommands_ = nullptr;
  QStackedWidget* notebook_ = nullptr;
  StatusPanels* statusPanels_ = nullptr;
  InformationBar* informationBar_ = nullptr;
  CataloguePage* cataloguePage_ = nullptr;
  SoundNotifications* sound_ = nullptr;
  UpdateCommands* updateCommands_ = nullptr;
  QMenu* settingsMenu_ = nullptr;
  OnlinePageCommands* onlinePages_ = nullptr;
  OnlineSession* online_ = nullptr;
  // timerStart starts the workers once the window appears; timerHodiny ticks every second.
  QTimer* startTimer_ = nullptr;
  QTimer* clockTimer_ = nullptr;
  bool closed_ = false;
  bool workersStarted_ = false;
};

}  // namespace velmora::ui
