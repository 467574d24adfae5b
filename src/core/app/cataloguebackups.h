#pragma once

#include <functional>
#include <string>

#include "core/app/appfiledialogs.h"
#include "core/app/backups.h"
#include "core/app/cataloguesavehooks.h"

namespace velmora {

struct AppObjects;
class CatalogueDocument;
class Clock;
class FileDialogs;
class MessageService;

// The catalogue's backups: the automatic time-stamped copy after every save, the covers that
// travel with copies, and the commands of the menu Zálohování for the catalogue. The document
// calls the hooks; everything runs on the user-interface thread.
class CatalogueBackups final : public CatalogueSaveHooks {
 public:
  CatalogueBackups(AppObjects& objects, CatalogueDocument& document, MessageService& messages,
                   const Clock& clock, FileDialogs& dialogs);
  CatalogueBackups(const CatalogueBackups&) = delete;
  CatalogueBackups& operator=(const CatalogueBackups&) = delete;

  // Both tell the user which covers could not be copied (the files stay where they were).
  void copyCoversToCopy(const std::string& copy) override;
  void copyCoversToNewFile(const std::string& file) override;
  // Copies the catalogue's own file (SouborMediaList) into SlozkaZalohovaniMediaListu under a
  // time-stamped name, with its covers. A missing folder or a failed copy is reported and
  // switches the automatic backup off. A catalogue without a file of its own has nothing to
  // copy.
  void automaticBackup() override;

  // "Jednorázově zálohovat databázi Velmora...": writes the catalogue to a file the user picks,
  // leaving the catalogue on its own file. True when the copy was written.
  bool backupCommand();
  // "Obnovit databázi Velmora ze zálohy...": after the question about changes, opens a backup as
  // a catalogue without a file. A file that cannot be read changes nothing. True when a backup
  // was opened.
  bool restoreCommand();
  // Turns the automatic backup on or off; returns whether it is on now.
  bool toggleAutomatic();
  [[nodiscard]] bool automaticOn() const;

  std::function<void(bool)> onBusy;              // a file is being copied
  std::function<void()> onAutomaticSwitchedOff;  // the menu item's tick follows the setting

 private:
  void switchAutomaticOff(std::string_view message);
  void reportCovers(const backups::CoverCopy& copied);

  AppObjects& objects_;
  CatalogueDocument& document_;
  MessageService& messages_;
  const Clock& clock_;
  AppFileDialogs fileDialogs_;
};

}  // namespace velmora
