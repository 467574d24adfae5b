/*
 * Carries out the catalogue's backup work: copying covers after a save, the automatic time-stamped
 * backup, and the one-off backup and restore commands. The save hooks run after the document has
 * written a file. automaticBackup copies the catalogue's file into the backup folder, then sends
 * the covers to that copy through copyCoversToCopy. The automatic switch is the
 * PovolitZalohovaniMediaListu setting, which save reads to decide whether to call automaticBackup.
 * backupCommand writes through document_.save without storing the path, and restoreCommand opens
 * the chosen file as a copy.
 */
#include "core/app/cataloguebackups.h"

#include <filesystem>
#include <system_error>

#include "core/app/appobjects.h"
#include "core/app/backups.h"
#include "core/app/cataloguedocument.h"
#include "core/app/documentfiles.h"
#include "core/app/messageservice.h"
#include "core/app/settingkeys.h"
#include "core/base/atomicfile.h"
#include "core/base/clock.h"

namespace velmora {
namespace {

// Title of every error shown here: both the cover report and the notice that automatic backup was
// switched off.
constexpr std::string_view kErrorTitle = "Chyba";
constexpr std::string_view kExtension = "dtb";

}  // namespace

// The dialogs get the setup and global objects; a confirmed dialog leaves its chosen path in
// objects_.global.dialogFileName, which the commands read.
CatalogueBackups::CatalogueBackups(AppObjects& objects, CatalogueDocument& document,
                                   MessageService& messages, const Clock& clock,
                                   FileDialogs& dialogs)
    : objects_(objects),
      document_(document),
      messages_(messages),
      clock_(clock),
      fileDialogs_(dialogs, objects.setup, objects.global) {}

void CatalogueBackups::copyCoversToCopy(const std::string& copy) {
  backups::CoverCopy copied;
  {
    // The busy scope closes before reportCovers, so any error box appears only after the copying
    // has finished.
    const BusyScope busy(onBusy);
    copied = backups::copyCoversToCopy(objects_, copy);
  }
  reportCovers(copied);
}

void CatalogueBackups::copyCoversToNewFile(const std::string& file) {
  backups::CoverCopy copied;
  {
    const BusyScope busy(onBusy);
    copied = backups::copyCoversToNewFile(objects_, file);
  }
  reportCovers(copied);
}

void CatalogueBackups::reportCovers(const backups::CoverCopy& copied) {
  // An empty message means there is nothing to report, and no box is shown.
  if (const std::string text = backups::coverCopyMessage(copied); !text.empty()) {
    messages_.error(kErrorTitle, text);
  }
}

// The same setting decides whether CatalogueDocument::save calls automaticBackup.
bool CatalogueBackups::automaticOn() const {
  return objects_.setup.getYesNo(keys::PovolitZalohovaniMediaListu);
}

bool CatalogueBackups::toggleAutomatic() {
  const bool on = !automaticOn();
  // Stored as 1 or 0 of kind YesNo, matching what getYesNo reads back.
  objects_.setup.setNumber(keys::PovolitZalohovaniMediaListu, on ? 1 : 0, TNSetup::YesNo);
  return on;
}

// The user is told first, then the setting is cleared, and only then is the window called, so the
// menu tick it reads is already off.
void CatalogueBackups::switchAutomaticOff(std::string_view message) {
  messages_.error(kErrorTitle, message);
  objects_.setup.setNumber(keys::PovolitZalohovaniMediaListu, 0, TNSetup::YesNo);
  if (onAutomaticSwitchedOff) {
    onAutomaticSwitchedOff();
  }
}

void CatalogueBackups::automaticBackup() {
  const std::string source = objects_.setup.getText(keys::SouborMediaList).str();
  // A restored catalogue written to a one-off copy has no file of its own yet.
  if (source.empty()) {
    return;
  }
  // Filled with the written copy's path, and read only in the Copied case.
  std::filesystem::path target;
  switch (
      backups::copyToBackupFolder(objects_.setup.getText(keys::SlozkaZalohovaniMediaListu).str(),
                                  source, clock_.now(), onBusy, &target)) {
    case backups::AutomaticCopy::FolderMissing:
      switchAutomaticOff(
          "Složka pro automatické zálohování databáze Velmora neexistuje!\nAutomatické "
          "zálohování bude nyní vypnuto.");
      return;
    case backups::AutomaticCopy::Failed:
      switchAutomaticOff(
          "Automatické zálohování databáze Velmora se nezdařilo!\nDisk může být plný nebo nemáte "
          "dostatečná přístupová práva do složky pro zálohování.Automatické zálohování bude nyní "
          "vypnuto.");
      return;
    case backups::AutomaticCopy::Copied:
      break;
  }
  // The covers go beside the time-stamped copy, and any that fail are reported without turning the
  // automatic backup off.
  copyCoversToCopy(target.string());
}

bool CatalogueBackups::backupCommand() {
  // The suggested name is built from the current time and the file-name part of the catalogue's
  // own file.
  const std::string name = backups::oneOffName(
      clock_.now(), fileNamePart(objects_.setup.getText(keys::SouborMediaList).view()));
  if (!fileDialogs_.saveDialog("Zálohovat databázi Velmora...", "Velmora|*.dtb",
                               FileDialogKind::Backup, name, kExtension)) {
    return false;
  }
  const std::string target = objects_.global.dialogFileName;
  // storePath false keeps the catalogue on its own file and modified state; reportErrors true
  // means save has already told the user of a failure.
  if (!document_.save(target, true, false)) {
    return false;
  }
  fileDialogs_.savedTo(target);
  messages_.show(
      "Zálohováno",
      "Databáze aplikace Velmora byla úspěšně zálohována do souboru " + fileNamePart(target),
      MessageIcon::Information, MessageButtons::Ok);
  return true;
}

bool CatalogueBackups::restoreCommand() {
  // Only a modified catalogue triggers the question; a cancel or a failed save stops the restore
  // before any dialog opens.
  if (objects_.catalogue.modified &&
      !askToSaveFirst(messages_, "Uložení databáze",
                      "Právě otevřená databáze byla změněna.\nPřejete si soubor uložit?",
                      [this] { return document_.saveCommand(); })) {
    return false;
  }
  if (!fileDialogs_.openDialog("Obnovit databázi Velmora...", "Velmora|*.dtb|Všechny soubory|*.*",
                               FileDialogKind::Backup, "", kExtension)) {
    return false;
  }
  // Opened with remember off, so the catalogue takes no file of its own and counts as modified.
  return document_.openCopy(objects_.global.dialogFileName);
}

}  // namespace velmora
