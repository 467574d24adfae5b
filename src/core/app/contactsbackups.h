#pragma once

#include <functional>
#include <string>

#include "core/app/appfiledialogs.h"
#include "core/app/contactsfilecommands.h"
#include "core/app/contactssavehooks.h"

namespace velmora {

struct AppObjects;
class Clock;
class ContactsDocument;
class FileDialogs;
class MessageService;

// The contacts' backups: the automatic time-stamped copy after every save and the commands of
// the menu Zálohování for the contacts. The document calls the hook; everything runs on the
// user-interface thread.
class ContactsBackups final : public ContactsSaveHooks {
 public:
  ContactsBackups(AppObjects& objects, ContactsDocument& document, MessageService& messages,
                  const Clock& clock, FileDialogs& dialogs);
  ContactsBackups(const ContactsBackups&) = delete;
  ContactsBackups& operator=(const ContactsBackups&) = delete;

  // Copies the file just saved into SlozkaZalohovaniKontaktu under a time-stamped name. A missing
  // folder or a failed copy is reported and switches the automatic backup off.
  void automaticBackup(const std::string& saved) override;

  // "Jednorázově zálohovat kontakty...": writes the contacts to a file the user picks; the
  // contacts stay on their own file. True when the copy was written.
  bool backupCommand();
  // "Obnovit kontakty ze zálohy...": after the question about changes, opens a backup without
  // remembering it. A file that cannot be read changes nothing. True when a backup was read.
  bool restoreCommand();
  // Turns the automatic backup on or off; returns whether it is on now.
  bool toggleAutomatic();
  [[nodiscard]] bool automaticOn() const;

  std::function<void(bool)> onBusy;              // a file is being read, written or copied
  std::function<void()> onAutomaticSwitchedOff;  // the menu item's tick follows the setting

 private:
  void switchAutomaticOff(std::string_view message);

  AppObjects& objects_;
  ContactsDocument& document_;
  MessageService& messages_;
  const Clock& clock_;
  AppFileDialogs fileDialogs_;
  // "Uložit" for the question before a restore, with its Save as for contacts without a file.
  ContactsFileCommands fileCommands_;
};

}  // namespace velmora
