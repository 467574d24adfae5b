#pragma once

#include <QObject>
#include <cstdint>

#include "core/app/contactsfilecommands.h"
#include "ui/common/services.h"

class QMenu;
class QMenuBar;
class QAction;

namespace velmora::ui {

class DialogManager;
class InformationBar;

// The main window's address book: the menu Kontakty with its file commands, the address book's
// buttons, the contacts' steps of start-up, "Konec", the close query and the close, and the
// birthday reminders of the information bar.
class ContactCommands final : public QObject {
  Q_OBJECT

 public:
  ContactCommands(Services services, DialogManager& dialogs, QObject* parent = nullptr);
  ~ContactCommands() override;

  // Kontakty goes in front of `before` (the menu after it).
  void addMenu(QMenuBar* bar, QAction* before);

  // Start-up: the contacts file named by SouborKontakty.
  void openAtStartUp();
  // Queues an information-bar item for each contact whose birthday is today.
  void remindBirthdays(InformationBar& bar);

  // "Konec": false when the user stopped it.
  [[nodiscard]] bool exitCommand();
  // "Konec" did not close the window after all.
  void exitCancelled();
  // The contacts' part of the close query: false keeps the program running.
  [[nodiscard]] bool closeQuery();
  // The close: modified contacts are saved unless the user chose otherwise.
  void saveAtClose();

 public slots:
  // "Adresář kontaktů...": page Adresar.
  void openAddressBook();
  // "Přidat nový kontakt...": page NovyKontakt for a new contact, when there is room.
  void addContact();
  // "Upravit skupiny kontaktů...".
  void editGroups();
  // A birthday item clicked: page Narozeniny for the contact at that position.
  void showBirthday(int contactPosition);

  void newFile();
  void openFile();
  void saveFile();
  void saveFileAs();
  void showCurrentFile();

 private:
  Services services_;
  DialogManager& dialogs_;
  ContactsFileCommands file_;
};

}  // namespace velmora::ui
