#include "core/app/cataloguedocument.h"

#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "core/app/appobjects.h"
#include "core/app/documentfiles.h"
#include "core/app/messageservice.h"
#include "core/app/settingkeys.h"
#include "core/base/clock.h"

namespace velmora {
namespace {

constexpr std::string_view kFilter = "Velmora|*.dtb";
constexpr std::string_view kOpenFilter = "Velmora|*.dtb|Všechny soubory|*.*";
constexpr std::string_view kExtension = "dtb";
constexpr std::string_view kSaveAsTitle = "Uložit databázi jako...";
constexpr std::string_view kCannotOpenTitle = "Soubor nelze otevřít";

// A file name this short cannot name a catalogue file.
constexpr std::size_t kShortestPath = 3;

std::string concat(std::string_view a, std::string_view b, std::string_view c) {
  std::string text(a);
  text += b;
  text += c;
  return text;
}

std::string cannotOpenText(std::string_view path) {
  return concat("Soubor ", path,
                " se nepodařilo otevřít.\nOvěřte, že máte právo přístupu do složky.\nDatabázi "
                "můžete otevřít také přes menu Soubor.");
}

std::string wrongVersionText(std::string_view path) {
  return concat("Soubor ", path,
                " je chybné verze.\nSoubor nelze otevřít v této verzi programu.\n"
                "Soubor může být poškozen nebo používáte zastaralou verzi aplikace.");
}

std::string damagedText(std::string_view path) {
  return concat("Soubor ", path, " se nepodařilo otevřít.\nSoubor je pravděpodobně poškozen.");
}

}  // namespace

CatalogueDocument::CatalogueDocument(AppObjects& objects, MessageService& messages,
                                     const Clock& clock, FileDialogs& dialogs)
    : objects_(objects),
      messages_(messages),
      clock_(clock),
      fileDialogs_(dialogs, objects.setup, objects.global) {}

void CatalogueDocument::setSaveHooks(CatalogueSaveHooks* hooks) {
  hooks_ = hooks != nullptr ? hooks : &noHooks_;
}

std::string CatalogueDocument::catalogueSetting() const {
  return objects_.setup.getText(keys::SouborMediaList).str();
}

std::string CatalogueDocument::resolveOpenPath(std::string_view path, bool remember) const {
  // A portable installation keeps its catalogue in its own data folder, wherever the stored path
  // pointed when the disk sat in another computer.
  if (objects_.program.portableMode && remember) {
    return (objects_.folders.userDataFolder(true) / fileNamePart(path)).string();
  }
  return std::string(path);
}

std::string CatalogueDocument::resolveSavePath(std::string_view path, bool storePath) const {
  if (objects_.program.portableMode && storePath && path.size() > kShortestPath) {
    return (objects_.folders.userDataFolder(true) / fileNamePart(path)).string();
  }
  return std::string(path);
}

void CatalogueDocument::startEmpty() {
  const RecordGuard::StructureLock noSearch = objects_.recordGuard.lockStructure();
  (void)objects_.catalogue.reset(clock_);
  (void)objects_.loans.clear();
  pending_.reset();
}

bool CatalogueDocument::openAtStartUp() {
  // Nothing of an earlier account is kept: what cannot be opened leaves a new, empty catalogue.
  startEmpty();
  if (!startUpFile_.empty()) {
    const std::string path = std::exchange(startUpFile_, {});
    if (openNamed(path, true)) {
      return true;
    }
  }
  return openFile(catalogueSetting(), true, true);
}

bool CatalogueDocument::openNamedFile(std::string_view path) {
  return openNamed(path, false);
}

bool CatalogueDocument::openNamed(std::string_view givenPath, bool atStartUp) {
  // Checked first: the user is not asked to save for a file that cannot be opened anyway.
  const std::string path = resolveOpenPath(givenPath, true);
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    messages_.error(kCannotOpenTitle, concat("Soubor ", path, " neexistuje."));
    return false;
  }
  if (!readableFile(path)) {
    messages_.error(kCannotOpenTitle, cannotOpenText(path));
    return false;
  }
  if (!saveChangesFirst()) {
    return false;
  }
  return openFile(path, true, atStartUp);
}

bool CatalogueDocument::openCopy(std::string_view path) {
  return openFile(path, false, false);
}

bool CatalogueDocument::open(std::string_view path, bool remember) {
  return openFile(path, remember, false);
}

bool CatalogueDocument::openFile(std::string_view givenPath, bool remember, bool atStartUp) {
  auto& catalogue = objects_.catalogue;
  auto& setup = objects_.setup;
  pending_.reset();
  const std::string path = resolveOpenPath(givenPath, remember);

  if (path.size() <= kShortestPath || !readableFile(path)) {
    if (!atStartUp) {
      messages_.error(kCannotOpenTitle, cannotOpenText(path));
      return false;
    }
    if (setup.getYesNo(keys::PrvniSouborMediaListUspesneOtevren)) {
      messages_.error("Databázi nelze otevřít",
                      concat("Soubor ", path,
                             " se nepodařilo otevřít!\nPříkazem menu Soubor - Otevřít... "
                             "otevřete jiný soubor.\nNyní bude vytvořena nová databáze."));
    }
    startEmpty();
    catalogue.mark(true, true);
    catalogue.lastOpenFailed = true;
    finishOpen();
    return false;
  }

  // The file is read aside: the catalogue in memory is worth more than a file that turns out
  // foreign, damaged or locked, and only a complete read takes its place.
  const bool rememberedPassword = setup.getYesNo(keys::PamatovatHesloDB);
  const TNString password =
      setup.getText(rememberedPassword ? keys::ZapamatovaneHesloDB : keys::VlozeneHesloDB);
  auto trial = std::make_unique<TNMediaList>(objects_.common.collation());
  TNMediaPujcky trialLoans;
  TNMediaList::ReadResult result = TNMediaList::ReadResult::CannotOpen;
  {
    const BusyScope busy(onBusy);
    result = trial->load(path, password.view(), trialLoans);
  }
  if (result != TNMediaList::ReadResult::CannotOpen) {
    // An entered password serves one open.
    setup.setText(keys::VlozeneHesloDB, "", TNSetup::ShortText);
  }
  switch (result) {
    case TNMediaList::ReadResult::Ok:
      break;
    case TNMediaList::ReadResult::PasswordRequired:
      // The header read is kept for the prompt to check against; the catalogue stays as it is
      // until the password has been given.
      pending_ = PendingOpen{path, remember, atStartUp, std::move(trial)};
      if (atStartUp) {
        finishOpen();
      }
      if (onPasswordRequired) {
        onPasswordRequired();
      }
      return true;
    case TNMediaList::ReadResult::CannotOpen:
      messages_.error(kCannotOpenTitle, cannotOpenText(path));
      return failedOpen(atStartUp);
    case TNMediaList::ReadResult::WrongVersion:
      messages_.error(kCannotOpenTitle, wrongVersionText(path));
      return failedOpen(atStartUp);
    case TNMediaList::ReadResult::Damaged:
      messages_.error(kCannotOpenTitle, damagedText(path));
      return failedOpen(atStartUp);
  }

  {
    const RecordGuard::StructureLock noSearch = objects_.recordGuard.lockStructure();
    catalogue.swapContent(*trial);
    std::swap(objects_.loans, trialLoans);
  }
  // The former content goes with the trial, outside the lock.
  trial.reset();
  // The reader gave records without an identifier a new one, which the file does not hold.
  const bool identifiersGiven = catalogue.modified;
  catalogue.loaded = true;
  setup.setText(keys::SouborMediaList, remember ? std::string_view(path) : "", TNSetup::Text);
  if (remember) {
    catalogue.fileName = TNString(path);
    catalogue.mark(true, false);
    catalogue.clearModified();
  } else {
    catalogue.mark(true, true);
    if (catalogue.formatVersion == TNMediaList::kFormatVersion) {
      catalogue.restoredCopyPending = true;
      catalogue.restoredFrom = TNString(path);
    }
  }
  if (identifiersGiven) {
    catalogue.mark(false, true);
  }
  setup.setNumber(keys::PrvniSouborMediaListUspesneOtevren, 1, TNSetup::YesNo);
  finishOpen();
  return true;
}

bool CatalogueDocument::failedOpen(bool atStartUp) {
  // At start-up the catalogue is the new, empty one the start began with; otherwise it stays
  // exactly as it was before the open.
  if (atStartUp) {
    objects_.catalogue.lastOpenFailed = true;
    finishOpen();
  }
  return false;
}

void CatalogueDocument::finishOpen() {
  auto& catalogue = objects_.catalogue;
  auto& setup = objects_.setup;
  // Not while a protected file waits for its password: the samples would be offered for saving
  // when the prompt is left.
  if (setup.getNumber(keys::PocetSpusteni) == 0 && catalogue.count() == 0 && !pending_) {
    // The very first start shows what a catalogue holds; the samples are not in any file yet.
    const bool added = [this, &catalogue] {
      const RecordGuard::StructureLock noSearch = objects_.recordGuard.lockStructure();
      return catalogue.addSampleRecords();
    }();
    if (added) {
      catalogue.mark(true, true);
    }
  }
  setup.setNumber(keys::ZalozkaMediaListu, 0, TNSetup::Byte);
  if (onReplaced) {
    onReplaced();
  }
}

bool CatalogueDocument::save(std::string_view path, bool reportErrors, bool storePath) {
  auto& catalogue = objects_.catalogue;
  auto& setup = objects_.setup;
  const std::string target = resolveSavePath(path, storePath);
  bool written = false;
  {
    const BusyScope busy(onBusy);
    written = catalogue.save(target, objects_.loans, clock_);
  }
  if (!written) {
    if (reportErrors) {
      messages_.error(
          "Soubor nelze uložit",
          concat("Soubor \"", target,
                 "\" nelze otevřít pro zápis!\nDisk může být plný, chráněn proti zápisu nebo "
                 "nemáte právo zápisu do dané složky.\n\nDoporučujeme uložit databázi do jiného "
                 "souboru položkou menu Soubor - Uložit jako..."));
    }
    return false;
  }
  fileDialogs_.savedTo(path);
  if (storePath) {
    // A new name means a new covers folder: the covers go there (those of a restored backup
    // too) before the catalogue names the file.
    if (catalogue.restoredCopyPending || catalogue.fileName.view() != target) {
      hooks_->copyCoversToNewFile(target);
      catalogue.restoredCopyPending = false;
    }
    catalogue.fileName = TNString(target);
    setup.setText(keys::SouborMediaList, target, TNSetup::Text);
    catalogue.clearModified();
  } else {
    hooks_->copyCoversToCopy(target);
  }
  if (setup.getYesNo(keys::PovolitZalohovaniMediaListu)) {
    hooks_->automaticBackup();
  }
  if (onSaved) {
    onSaved();
  }
  return true;
}

void CatalogueDocument::beginPasswordPrompt() {
  objects_.global.databasePasswordAccepted = false;
  objects_.setup.setText(keys::VlozeneHesloDB, "", TNSetup::ShortText);
}

bool CatalogueDocument::enterPassword(std::string_view password, bool remember) {
  auto& setup = objects_.setup;
  setup.setNumber(keys::PamatovatHesloDB, remember ? 1 : 0, TNSetup::YesNo);
  if (!pending_ || !pending_->header->checkPassword(password)) {
    return false;
  }
  setup.setText(keys::VlozeneHesloDB, password, TNSetup::ShortText);
  if (remember) {
    setup.setText(keys::ZapamatovaneHesloDB, password, TNSetup::ShortText);
  }
  objects_.global.databasePasswordAccepted = true;
  // The file that asked for the password, as it was asked for: a backup copy stays a copy.
  const PendingOpen again = std::exchange(pending_, std::nullopt).value();
  (void)openFile(again.path, again.remember, again.atStartUp);
  return true;
}

bool CatalogueDocument::cancelPasswordOpen() {
  const bool newCatalogue = passwordCancelStartsNew();
  pending_.reset();
  return newCatalogue;
}

bool CatalogueDocument::saveChangesFirst() {
  if (!objects_.catalogue.modified) {
    return true;
  }
  return askToSaveFirst(messages_, "Uložení databáze",
                        "Databáze byla změněna.\nPřejete si soubor uložit?",
                        [this] { return saveCommand(); });
}

bool CatalogueDocument::newCatalogue() {
  if (!saveChangesFirst()) {
    return false;
  }
  objects_.setup.setText(keys::SouborMediaList, "", TNSetup::Text);
  startEmpty();
  if (onReplaced) {
    onReplaced();
  }
  return true;
}

bool CatalogueDocument::openCommand() {
  if (!saveChangesFirst()) {
    return false;
  }
  if (!fileDialogs_.openDialog("Otevřít databázi...", kOpenFilter, FileDialogKind::Catalogue,
                               fileNamePart(catalogueSetting()), kExtension)) {
    return false;
  }
  (void)open(objects_.global.dialogFileName, true);
  return true;
}

bool CatalogueDocument::saveCommand() {
  const auto& fileName = objects_.catalogue.fileName;
  if (static_cast<std::size_t>(fileName.length()) <= kShortestPath) {
    return saveAsCommand();
  }
  return save(fileName.str(), true, true);
}

bool CatalogueDocument::saveAsCommand() {
  if (!fileDialogs_.saveDialog(kSaveAsTitle, kFilter, FileDialogKind::Catalogue,
                               fileNamePart(catalogueSetting()), kExtension)) {
    return false;
  }
  return save(objects_.global.dialogFileName, true, true);
}

void CatalogueDocument::showCurrentFile() {
  messages_.show("Cesta souboru databáze", "Aktuální soubor databáze: \n" + catalogueSetting(),
                 MessageIcon::Information, MessageButtons::Ok);
}

bool CatalogueDocument::exitCommand() {
  if (!saveChangesFirst()) {
    return false;
  }
  // Still modified here only when the user answered No.
  declinedOnExit_ = objects_.catalogue.modified;
  return true;
}

bool CatalogueDocument::closeQuery() {
  auto& catalogue = objects_.catalogue;
  // Right after Konec was told not to save, the close neither saves nor asks again.
  if (!catalogue.modified || std::exchange(declinedOnExit_, false)) {
    return true;
  }
  if (static_cast<std::size_t>(catalogue.fileName.length()) <= kShortestPath) {
    switch (askToSave(messages_, "Neuloženo",
                      "Databáze není uložena.\nPřejete si ji uložit do souboru?")) {
      case SaveAnswer::DontSave:
        return true;
      case SaveAnswer::Save:
        break;
      case SaveAnswer::Cancel:
        return false;
    }
    // Without a chosen file there is nowhere to save to: the program keeps running rather than
    // write over whatever file the setting still names.
    if (!fileDialogs_.saveDialog(kSaveAsTitle, kFilter, FileDialogKind::Catalogue,
                                 fileNamePart(catalogueSetting()), kExtension)) {
      return false;
    }
    objects_.setup.setText(keys::SouborMediaList, objects_.global.dialogFileName, TNSetup::Text);
  }
  if (save(catalogueSetting(), true, true)) {
    return true;
  }
  return messages_.show(
             "Ukončit program?",
             "Při ukládání datového souboru došlo k chybě a ukončením programu může dojít ke "
             "ztrátě dat!\nOpravdu si přejete program ukončit bez uložení?\nDoporučujeme zvolit "
             "NE a poté v menu Soubor příkaz Uložit jako...",
             MessageIcon::Warning, MessageButtons::YesNo) == MessageAnswer::Yes;
}

}  // namespace velmora
