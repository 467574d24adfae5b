/*
 * Switches the program between keeping its data in its own folder and in the user's data folder.
 * command asks or informs through MessageService, records the choice with writeFlag, and only then
 * changes the shared portableMode flag. When the flag changed, moveDataPaths repoints the folder
 * settings, the catalogue and contacts paths, and the open catalogue's name at the data folder for
 * the new mode. PortableMode owns nothing: it works on the AppObjects and MessageService it was
 * given.
 */
#include "core/app/portablemode.h"

#include <filesystem>
#include <string>

#include "core/app/appobjects.h"
#include "core/app/documentfiles.h"
#include "core/app/installfiles.h"
#include "core/app/messageservice.h"
#include "core/app/settingkeys.h"
#include "core/base/atomicfile.h"

namespace velmora {
namespace {

constexpr std::string_view kDoneTitle = "Hotovo";
constexpr std::string_view kRestartAdvice =
    "\nDoporučujeme ukončit a znovu spustit aplikaci Velmora.";

}  // namespace

PortableMode::PortableMode(AppObjects& objects, MessageService& messages)
    : objects_(objects), messages_(messages) {}

bool PortableMode::writeFlag(bool on, bool reportErrors) {
  const std::filesystem::path folder = objects_.folders.programFolder();
  // The flag file holds exactly one byte, 1 or 0, as readPortableFlag expects.
  const char byte = on ? 1 : 0;
  // A setting of the installation, not of one person: every user of it reads it.
  if (writeFileAtomically(folder / installfiles::kPortableFlagFile, &byte, 1, nullptr, 0644)) {
    return true;
  }
  // Without reportErrors a failure is only returned, so a caller can try quietly.
  if (reportErrors) {
    messages_.error("Chyba",
                    "Do soubor \"flashdisk.dat\" se nepodařilo zapsat informaci o nastavení!\nBuď "
                    "není tato instalace programu umístěna na flash disku nebo nemáte právo "
                    "zapisovat instalační složky " +
                        folder.string() + " nebo je disk plný.");
  }
  return false;
}

bool PortableMode::command() {
  bool& portable = objects_.program.portableMode;
  // Kept so the end can tell whether anything changed; a refused question or a failed write leaves
  // it equal.
  const bool was = portable;
  if (was) {
    // Off only when the file says so too: otherwise the next start would be portable again with
    // this run's data saved elsewhere.
    if (writeFlag(false, true)) {
      portable = false;
      messages_.show(kDoneTitle,
                     "Podpora flash disku byla vypnuta a veškerá data aplikace se nyní budou "
                     "ukládat do lokálních složek v tomto počítači." +
                         std::string(kRestartAdvice),
                     MessageIcon::Warning, MessageButtons::Ok);
    }
  } else {
    const std::string question =
        "Po zaškrtnutí této volby budou veškerá data, které aplikace používá, ukládána do "
        "instalační složky aplikace, která je: " +
        objects_.folders.programFolder().string() +
        "\nDo této složky tedy musíte mít právo zápisu a kapacita složky (flash disku) musí být "
        "dostatečná.\nFlash disk je pak možno přenášet mezi různými počítači bez nutnosti "
        "importu dat.\n\nPo úspěšném nastavení budete vyzváni k uložení datových souborů do nové "
        "složky.\n\nOpravdu si přejete nyní aktivovat podporu flash disku?";
    // The && means the file is written only after a Yes; a No or a closed box writes nothing.
    if (messages_.show("Podpora přenosných flash disků", question, MessageIcon::Question,
                       MessageButtons::YesNo) == MessageAnswer::Yes &&
        writeFlag(true, true)) {
      portable = true;
      messages_.show(
          kDoneTitle,
          "Nastavení podpory přenosných disků bylo úspěšně změněno." + std::string(kRestartAdvice),
          MessageIcon::Warning, MessageButtons::Ok);
    }
  }
  // Runs whether or not the mode changed, so even a cancelled command saves the users file.
  if (saveUsersFile) {
    saveUsersFile();
  }
  // Marking both documents modified makes the close offer to save them, even when the mode did not
  // change.
  objects_.contacts.modified = true;
  objects_.catalogue.mark(false, true);
  // Paths move only on a real change, so a failed or refused switch leaves every setting as it
  // was.
  if (portable != was) {
    moveDataPaths();
  }
  return portable;
}

void PortableMode::moveDataPaths() {
  auto& setup = objects_.setup;
  // Read after command has set the new mode, so this is the folder for the mode now in force.
  const std::filesystem::path folder =
      objects_.folders.userDataFolder(objects_.program.portableMode);
  setup.setText(keys::OpenDir, folder.string(), TNSetup::Text);
  setup.setText(keys::SaveDir, folder.string(), TNSetup::Text);
  // A document without a file keeps none: the folder alone names no file to write.
  const auto moved = [&folder](std::string_view path) {
    const std::string name = fileNamePart(path);
    // Only the file name survives: if fileNamePart yields "velmora.dtb", the result is that name
    // inside the new folder.
    return name.empty() ? std::string() : (folder / name).string();
  };
  setup.setText(keys::SouborKontakty, moved(setup.getText(keys::SouborKontakty).view()),
                TNSetup::Text);
  // Kept in a variable only for clarity; catalogue.fileName is moved on its own below.
  const std::string catalogueFile = moved(setup.getText(keys::SouborMediaList).view());
  setup.setText(keys::SouborMediaList, catalogueFile, TNSetup::Text);
  // Uložit writes to the catalogue's own name, which must follow the setting.
  auto& catalogue = objects_.catalogue;
  // An unnamed catalogue stays unnamed instead of getting a bare folder as its name.
  if (!catalogue.fileName.empty()) {
    catalogue.fileName = TNString(moved(catalogue.fileName.view()));
  }
}

}  // namespace velmora
