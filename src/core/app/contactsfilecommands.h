#pragma once

#include <functional>
#include <string>

#include "core/app/appfiledialogs.h"

namespace velmora {

struct AppObjects;
class ContactsDocument;
class FileDialogs;
class MessageService;

// The contacts file as the user handles it: the commands of Kontakty - Soubor kontaktů, the
// question about modified contacts before New and Open, the contacts' part of "Konec", of the
// close query and of the close. Modified contacts are never dropped because no file is named:
// the user is asked and offered a file. Everything runs on the user-interface thread.
class ContactsFileCommands {
 public:
  ContactsFileCommands(AppObjects& objects, ContactsDocument& document, MessageService& messages,
                       FileDialogs& dialogs);
  ContactsFileCommands(const ContactsFileCommands&) = delete;
  ContactsFileCommands& operator=(const ContactsFileCommands&) = delete;

  // Each returns whether it did its work; false when the user stopped it or a save failed.
  bool newCommand();
  bool openCommand();
  bool saveCommand();
  bool saveAsCommand();
  void showCurrentFile();

  // The start-up step: the file named by SouborKontakty.
  bool openAtStartUp();

  // "Konec": asks about modified contacts. False when the user stopped it, or the save asked
  // for did not happen. After No neither the close query nor the close saves them.
  bool exitCommand();
  // "Konec" did not close the window after all: the close that comes later asks again.
  void exitCancelled();
  // The contacts' part of the close query: false keeps the program running.
  bool closeQuery();
  // The close: modified contacts go to SouborKontakty, unless the user chose not to save them.
  void saveAtClose();

  // A file is being read or written (the wait cursor); may be empty.
  std::function<void(bool)> onBusy;

 private:
  // Asks about modified contacts before they are replaced; false when the user cancelled or the
  // save asked for did not happen.
  [[nodiscard]] bool saveChangesFirst();
  [[nodiscard]] bool saveTo(const std::string& path);
  [[nodiscard]] bool askForFile();

  AppObjects& objects_;
  ContactsDocument& document_;
  MessageService& messages_;
  AppFileDialogs fileDialogs_;
  bool declinedOnExit_ = false;  // Konec was told not to save; the close query keeps to it
  bool leaveUnsaved_ = false;    // the close saves nothing
};

}  // namespace velmora
