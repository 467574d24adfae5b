/*
 * Connects the contacts document to backups. When automatic backup is on and this object is the
 * document's save hook, automaticBackup copies each saved file into the folder named by
 * SlozkaZalohovaniKontaktu. If that copy fails, it reports the failure, clears
 * PovolitZalohovaniKontaktu and calls onAutomaticSwitchedOff. The one-off backup writes with
 * remember false, so SouborKontakty and the modified flag stay as they were. The restore asks the
 * shared save question first, answering Save through its own ContactsFileCommands, then opens the
 * picked file as a copy.
 */
#include "core/app/contactsbackups.h"

#include <filesystem>
#include <system_error>

#include "core/app/appobjects.h"
#include "core/app/backups.h"
#include "core/app/contactsdocument.h"
#include "core/app/documentfiles.h"
#include "core/app/messageservice.h"
#include "core/app/settingkeys.h"
#include "core/base/atomicfile.h"
#include "core/base/clock.h"

namespace velmora {
namespace {

constexpr std::string_view kErrorTitle = "Chyba";
constexpr std::string_view kExtension = "dat";

}  // namespace

ContactsBackups::ContactsBackups(AppObjects& objects, ContactsDocument& document,
                                 MessageService& messages, const Clock& clock, FileDialogs& dialogs)
    : objects_(objects),
      document_(document),
      messages_(messages),
      clock_(clock),
      fileDialogs_(dialogs, objects.setup, objects.global),
      fileCommands_(objects, document, messages, dialogs) {
  // The lambda reads onBusy when it is called, so a callback assigned after construction still
  // reaches the inner commands' saves; while onBusy is empty nothing is called.
  fileCommands_.onBusy = [this](bool on) {
    if (onBusy) {
      onBusy(on);
    }
  };
}

bool ContactsBackups::automaticOn() const {
  return objects_.setup.getYesNo(keys::PovolitZalohovaniKontaktu);
}

bool ContactsBackups::toggleAutomatic() {
  const bool on = !automaticOn();
  // The opposite of the value just read is written back as 1 or 0 under the YesNo type, and that
  // new state is returned.
  objects_.setup.setNumber(keys::PovolitZalohovaniKontaktu, on ? 1 : 0, TNSetup::YesNo);
  return on;
}

void ContactsBackups::switchAutomaticOff(std::string_view message) {
  // The message comes first and the callback last, so the menu tick is updated after the setting
  // is already cleared.
  messages_.error(kErrorTitle, message);
  objects_.setup.setNumber(keys::PovolitZalohovaniKontaktu, 0, TNSetup::YesNo);
  if (onAutomaticSwitchedOff) {
    onAutomaticSwitchedOff();
  }
}

// The backup folder is read from the settings on every save, and onBusy is handed on so the copy
// can show the wait cursor.
void ContactsBackups::automaticBackup(const std::string& saved) {
  switch (backups::copyToBackupFolder(objects_.setup.getText(keys::SlozkaZalohovaniKontaktu).str(),
                                      saved, clock_.now(), onBusy)) {
    case backups::AutomaticCopy::FolderMissing:
      switchAutomaticOff(
          "Složka pro automatické zálohování kontaktů neexistuje!\nAutomatické zálohování bude "
          "nyní vypnuto.");
      break;
    case backups::AutomaticCopy::Failed:
      switchAutomaticOff(
          "Automatické zálohování kontaktů se nezdařilo!\nDisk může být plný nebo nemáte "
          "dostatečná přístupová práva do složky pro zálohování.Automatické zálohování bude nyní "
          "vypnuto.");
      break;
    case backups::AutomaticCopy::Copied:
      break;
  }
}

bool ContactsBackups::backupCommand() {
  // The suggested name is built from the current time and the file name of SouborKontakty; when no
  // file is named, oneOffName gets an empty part.
  const std::string name = backups::oneOffName(clock_.now(), fileNamePart(document_.currentFile()));
  if (!fileDialogs_.saveDialog("Zálohovat kontakty...", "Kontakty|*.dat", FileDialogKind::Backup,
                               name, kExtension)) {
    return false;
  }
  // The chosen path is read from global.dialogFileName, where the dialog leaves it after a true
  // return.
  const std::string target = objects_.global.dialogFileName;
  bool saved = false;
  {
    // The scope closes before any message below, so the wait cursor is gone while the user reads
    // it.
    const BusyScope busy(onBusy);
    // With remember false the contacts keep SouborKontakty and their modified flag, yet the
    // document still calls the automatic backup hook when that is on.
    saved = document_.save(target, false);
  }
  if (!saved) {
    // The document says nothing about a file it could not write.
    messages_.error(kErrorTitle, "Kontakty se nepodařilo zálohovat do souboru " + target +
                                     ".\nDisk může být plný, chráněn proti zápisu nebo nemáte "
                                     "právo zápisu do dané složky.");
    return false;
  }
  fileDialogs_.savedTo(target);
  messages_.show("Zálohováno",
                 "Databáze kontaktů byla úspěšně zálohována do souboru " + fileNamePart(target),
                 MessageIcon::Information, MessageButtons::Ok);
  return true;
}

bool ContactsBackups::restoreCommand() {
  // Modified contacts are asked about first; Yes runs the inner saveCommand, which falls back to
  // Save as when no file is named, and a save that did not happen stops the restore.
  if (objects_.contacts.modified &&
      !askToSaveFirst(messages_, "Uložení kontaktů",
                      "Kontakty byly změněny.\nPřejete si soubor uložit?",
                      [this] { return fileCommands_.saveCommand(); })) {
    return false;
  }
  if (!fileDialogs_.openDialog("Obnovit kontakty ze zálohy...",
                               "Kontakty|*.dat|Všechny soubory|*.*", FileDialogKind::Backup, "",
                               kExtension)) {
    return false;
  }
  // openCopy opens without remember, so the restored contacts count as modified and SouborKontakty
  // is emptied, keeping the backup from being written over.
  const BusyScope busy(onBusy);
  return document_.openCopy(objects_.global.dialogFileName);
}

}  // namespace velmora
