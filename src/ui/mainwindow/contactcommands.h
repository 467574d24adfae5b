#pragma once

#include <QObject>
#include <array>
#include <cstdint>
#include <optional>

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
  // The same once a day: at start-up whether or not the maker's service answers, at the first
  // call on a new day; further calls on the same day add nothing.
  void remindBirthdaysOncePerDay(InformationBar& bar);
  // Another account's address book was opened: its birthdays are still to be reminded today.
  void forgetBirthdayReminders() { remindedOn_.reset(); }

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
  std::optional<std::array<int, 3>> remindedOn_;  // year, month, day of the last reminder
};

}  // namespace velmora::ui
