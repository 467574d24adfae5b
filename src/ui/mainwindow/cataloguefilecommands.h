#pragma once

#include <QObject>
#include <string>

#include "ui/common/services.h"

class QMenu;
class QTimer;
class QWidget;

namespace velmora::ui {

class DialogManager;

// The catalogue's commands of the main window: the File menu items, the start-up open, the
// database password prompt and the catalogue's part of the close query. The list views follow
// the catalogue through the signals.
class CatalogueFileCommands final : public QObject {
  Q_OBJECT

 public:
  CatalogueFileCommands(Services services, DialogManager& dialogs, QObject* parent = nullptr);
  ~CatalogueFileCommands() override;

  // Adds "Nová databáze" to "Cesta aktuálního souboru databáze..." to the menu.
  void addActionsTo(QMenu* file);

  // The start-up step: opens the catalogue named by SouborMediaList.
  void openAtStartUp();
  // The catalogue's part of the close query: false keeps the program running.
  [[nodiscard]] bool closeQuery();
  // "Konec" before the window is closed: false when the user stopped it.
  [[nodiscard]] bool exitCommand();

  // A file handed over by a second start: opened as Open does, once no dialog or menu is open
  // (the catalogue is never replaced under a page that works on it). The latest file waits.
  void openHandedOver(std::string path);

  void newDatabase();
  void openDatabase();
  void saveDatabase();
  void saveDatabaseAs();
  void showCurrentFile();

  // Started when an opened file waits for its password; it opens the prompt once idle.
  [[nodiscard]] QTimer* passwordTimer() const { return passwordTimer_; }

 signals:
  // The catalogue's content was replaced: New, Open, a failed open, the file read after its
  // password. The list views start over.
  void catalogueReplaced();
  void catalogueSaved();
  // The properties changed (after New): the list views rebuild what the catalogue marks.
  void catalogueChanged();

 private:
  void askForPassword();
  void openWaitingFile();

  Services services_;
  DialogManager& dialogs_;
  QTimer* passwordTimer_;
  QTimer* handOverTimer_;
  std::string handedOver_;
};

}  // namespace velmora::ui
