#pragma once

#include <QObject>
#include <functional>

#include "ui/common/services.h"

class QAction;
class QMainWindow;

namespace velmora::ui {

class CatalogueFileCommands;
class ContactCommands;
class DialogManager;

// "Odhlásit / Přihlásit uživatele..." (F9): everything is saved, the Login page opens, and a
// login reloads everything for the account signed in. Leaving the page without a login ends the
// program.
class AccountCommands final : public QObject {
  Q_OBJECT

 public:
  // applySettings lets the window take the reloaded settings: placement, panels, list, caption.
  AccountCommands(Services services, DialogManager& dialogs, CatalogueFileCommands& catalogue,
                  ContactCommands& contacts, QMainWindow& window,
                  std::function<void()> applySettings);

  [[nodiscard]] QAction* loginAction() const { return loginAction_; }

 public slots:
  void logInOrOut();

 private:
  // Saves contacts, catalogue, registry values and settings. False when something modified could
  // not be saved (the user was told): the command stops, so nothing is lost.
  [[nodiscard]] bool saveEverything();
  void reloadEverything();

  Services services_;
  DialogManager& dialogs_;
  CatalogueFileCommands& catalogue_;
  ContactCommands& contacts_;
  QMainWindow& window_;
  std::function<void()> applySettings_;
  QAction* loginAction_;
};

}  // namespace velmora::ui
