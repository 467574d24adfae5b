/*
 * Carries out the contacts file commands on top of ContactsDocument, with AppFileDialogs for
 * choosing files and the shared askToSave questions. Every save goes through saveTo, which wraps
 * the write in the busy scope and records the path with the dialogs only on success. The exit runs
 * in three steps that share two flags: exitCommand may set declinedOnExit_, closeQuery consumes it
 * and sets leaveUnsaved_, and saveAtClose consumes that. One No from the user thus covers the
 * whole close, and exitCancelled clears the first flag when the window stays open.
 */
#include "core/app/contactsfilecommands.h"

#include <utility>

#include "core/app/appobjects.h"
#include "core/app/contactsdocument.h"
#include "core/app/documentfiles.h"
#include "core/app/messageservice.h"

namespace velmora {
namespace {

constexpr std::string_view kTitle = "Uložení kontaktů";
constexpr std::string_view kFilter = "Kontakty|*.dat";
constexpr std::string_view kOpenFilter = "Kontakty|*.dat|Všechny soubory|*.*";
constexpr std::string_view kExtension = "dat";
constexpr std::string_view kSaveAsTitle = "Uložit kontakty jako...";

}  // namespace

ContactsFileCommands::ContactsFileCommands(AppObjects& objects, ContactsDocument& document,
                                           MessageService& messages, FileDialogs& dialogs)
    : objects_(objects),
      document_(document),
      messages_(messages),
      fileDialogs_(dialogs, objects.setup, objects.global) {}

bool ContactsFileCommands::openAtStartUp() {
  const BusyScope busy(onBusy);
  return document_.openAtStartUp();
}

// Remember is true, so a successful write clears the modified flag and names the path in
// SouborKontakty.
bool ContactsFileCommands::saveTo(const std::string& path) {
  const BusyScope busy(onBusy);
  if (!document_.save(path, true)) {
    return false;
  }
  fileDialogs_.savedTo(path);
  return true;
}

bool ContactsFileCommands::askForFile() {
  // The current file's name is offered as the default; it is empty when SouborKontakty names no
  // file.
  return fileDialogs_.saveDialog(kSaveAsTitle, kFilter, FileDialogKind::Catalogue,
                                 fileNamePart(document_.currentFile()), kExtension);
}

bool ContactsFileCommands::saveChangesFirst() {
  // Unmodified contacts need no question, so New, Open and Konec go straight on.
  if (!objects_.contacts.modified) {
    return true;
  }
  return askToSaveFirst(messages_, kTitle, "Kontakty byly změněny.\nPřejete si soubor uložit?",
                        [this] { return saveCommand(); });
}

bool ContactsFileCommands::newCommand() {
  if (!saveChangesFirst()) {
    return false;
  }
  document_.startNew();
  return true;
}

bool ContactsFileCommands::openCommand() {
  if (!saveChangesFirst()) {
    return false;
  }
  if (!fileDialogs_.openDialog("Otevřít kontakty...", kOpenFilter, FileDialogKind::Catalogue,
                               fileNamePart(document_.currentFile()), kExtension)) {
    return false;
  }
  // The result of open is dropped: an unreadable file has already left a new address book and a
  // refused one kept the contacts, so the command counts as done either way.
  const BusyScope busy(onBusy);
  (void)document_.open(objects_.global.dialogFileName, true);
  return true;
}

bool ContactsFileCommands::saveCommand() {
  // A SouborKontakty of 3 characters or fewer, including one emptied after a refused file, goes to
  // Save as instead of a save that would write nothing.
  if (document_.needsFileName()) {
    return saveAsCommand();
  }
  return saveTo(document_.currentFile());
}

bool ContactsFileCommands::saveAsCommand() {
  if (!askForFile()) {
    return false;
  }
  return saveTo(objects_.global.dialogFileName);
}

void ContactsFileCommands::showCurrentFile() {
  messages_.show("Cesta souboru kontaktů", "Aktuální soubor kontaktů: \n" + document_.currentFile(),
                 MessageIcon::Information, MessageButtons::Ok);
}

// declinedOnExit_ can end up true only after No: after Yes a successful save cleared modified, and
// a failed one returns false before this point.
bool ContactsFileCommands::exitCommand() {
  if (!saveChangesFirst()) {
    return false;
  }
  // Still modified here only when the user answered No.
  declinedOnExit_ = objects_.contacts.modified;
  return true;
}

// Without this reset, a later close would take the old No as still given and skip both the
// question and the save.
void ContactsFileCommands::exitCancelled() {
  declinedOnExit_ = false;
}

bool ContactsFileCommands::closeQuery() {
  // Reset on every query, so a flag left by an earlier close does not skip this close's save.
  leaveUnsaved_ = false;
  if (!objects_.contacts.modified) {
    return true;
  }
  // Right after Konec was told not to save, neither the close query nor the close saves them.
  if (std::exchange(declinedOnExit_, false)) {
    leaveUnsaved_ = true;
    return true;
  }
  // With no file named the user is asked first: Don't save lets the close go on unsaved, while
  // Cancel or a dismissed dialog keeps the program running.
  std::string target = document_.currentFile();
  if (document_.needsFileName()) {
    switch (askToSave(messages_, kTitle, "Kontakty nejsou uloženy.\nPřejete si soubor uložit?")) {
      case SaveAnswer::DontSave:
        leaveUnsaved_ = true;
        return true;
      case SaveAnswer::Save:
        break;
      case SaveAnswer::Cancel:
        return false;
    }
    // Without a chosen file there is nowhere to save to: the program keeps running.
    if (!askForFile()) {
      return false;
    }
    target = objects_.global.dialogFileName;
  }
  if (saveTo(target)) {
    return true;
  }
  // After a failed save the user decides whether to quit; only Yes sets leaveUnsaved_, so
  // saveAtClose does not try the same write again.
  if (messages_.show("Ukončit program?",
                     "Při ukládání souboru kontaktů došlo k chybě a ukončením programu může dojít "
                     "ke ztrátě dat!\nOpravdu si přejete program ukončit bez uložení?\n"
                     "Doporučujeme zvolit NE a poté v menu Kontakty - Soubor kontaktů příkaz "
                     "Uložit jako...",
                     MessageIcon::Warning, MessageButtons::YesNo) != MessageAnswer::Yes) {
    return false;
  }
  leaveUnsaved_ = true;
  return true;
}

void ContactsFileCommands::saveAtClose() {
  // std::exchange clears leaveUnsaved_ as it reads it, so the skip holds for one close only.
  if (!objects_.contacts.modified || std::exchange(leaveUnsaved_, false)) {
    return;
  }
  // Under an empty SouborKontakty nothing is written; the close query has asked about them.
  (void)saveTo(document_.currentFile());
}

}  // namespace velmora
