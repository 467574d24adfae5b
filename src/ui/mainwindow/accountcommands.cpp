/*
 * Handles logging out and back in from the main window through the F9 action. It first saves
 * contacts, catalogue and settings, then opens the Login page. If the login count changed,
 * everything is reloaded for the new account; otherwise the window is closed. The shell's login
 * count, read before and after the page, is the only sign that a login took place.
 */
#include "ui/mainwindow/accountcommands.h"

#include <QAction>
#include <QMainWindow>

#include "core/app/appobjects.h"
#include "core/app/appshell.h"
#include "core/app/cataloguedocument.h"
#include "core/app/contactsdocument.h"
#include "core/app/messageservice.h"
#include "ui/dialogs/dialogmanager.h"
#include "ui/mainwindow/cataloguefilecommands.h"
#include "ui/mainwindow/contactcommands.h"

namespace velmora::ui {

AccountCommands::AccountCommands(Services services, DialogManager& dialogs,
                                 CatalogueFileCommands& catalogue, ContactCommands& contacts,
                                 QMainWindow& window, std::function<void()> applySettings)
    : QObject(&window),
      services_(services),
      dialogs_(dialogs),
      catalogue_(catalogue),
      contacts_(contacts),
      window_(window),
      applySettings_(std::move(applySettings)),
      loginAction_(new QAction(QStringLiteral("Odhlásit / Přihlásit uživatele..."), this)) {
  loginAction_->setObjectName(QStringLiteral("mnuLogin"));
  loginAction_->setShortcut(QKeySequence(Qt::Key_F9));
  connect(loginAction_, &QAction::triggered, this, &AccountCommands::logInOrOut);
}

bool AccountCommands::saveEverything() {
  auto& objects = services_.objects;
  if (objects.contacts.modified) {
    auto& document = services_.contactsDocument;
    // A contacts document that still needs a file name cannot be saved without asking for one, so
    // it is treated like a failed save.
    if (document.needsFileName() || !document.save(document.currentFile(), true)) {
      services_.messages.error(
          "Chyba",
          "Kontakty se nepodařilo uložit.\nUložte je v menu Kontakty - Soubor kontaktů příkazem "
          "Uložit jako... a přihlaste se znovu.");
      return false;
    }
  }
  // Reports its own errors; an unnamed catalogue asks for a file.
  if (objects.catalogue.modified && !services_.document.saveCommand()) {
    return false;
  }
  (void)dialogs_.saveSettings();
  return true;
}

void AccountCommands::logInOrOut() {
  if (!saveEverything()) {
    return;
  }
  // The count is read before the page opens; a different value afterwards means the page logged
  // someone in.
  const int logins = services_.shell.loginCount();
  dialogs_.open("Login", -1, 0);
  if (services_.shell.loginCount() != logins) {
    reloadEverything();
    return;
  }
  if (services_.shell.accountClosed()) {
    // The signed-in account is gone: nothing of it is saved on the way out.
    services_.objects.contacts.modified = false;
    services_.objects.catalogue.clearModified();
  }
  // Every path that does not reload ends by closing the main window.
  window_.close();
}

void AccountCommands::reloadEverything() {
  // The shell reloads for the account first, then contacts and catalogue are reopened, and the
  // window's settings are applied last.
  services_.shell.reloadForAccount();
  contacts_.openAtStartUp();
  catalogue_.openAtStartUp();
  applySettings_();
}

}  // namespace velmora::ui
