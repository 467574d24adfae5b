#include "core/app/contactsdocument.h"

#include <filesystem>
#include <system_error>

#include "core/app/appobjects.h"
#include "core/app/documentfiles.h"
#include "core/app/messageservice.h"
#include "core/app/settingkeys.h"

namespace velmora {
namespace {

constexpr std::string_view kCannotOpenTitle = "Kontakty nelze otevřít";
// A path this short cannot name a contacts file.
constexpr std::size_t kShortestPath = 3;

bool sameFile(const std::string& a, const std::string& b) {
  if (a == b) {
    return true;
  }
  std::error_code error;
  return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, error);
}

std::string quotedName(std::string_view path) {
  return "Soubor kontaktů \"" + std::string(path) + "\"";
}

}  // namespace

ContactsDocument::ContactsDocument(AppObjects& objects, MessageService& messages)
    : objects_(objects), messages_(messages) {}

void ContactsDocument::setSaveHooks(ContactsSaveHooks* hooks) {
  hooks_ = hooks != nullptr ? hooks : &noHooks_;
}

std::string ContactsDocument::currentFile() const {
  return objects_.setup.getText(keys::SouborKontakty).str();
}

bool ContactsDocument::needsFileName() const {
  return currentFile().size() <= kShortestPath;
}

std::string ContactsDocument::resolvePath(std::string_view path, bool remember) const {
  // A portable installation keeps its contacts in its own data folder, wherever the stored path
  // pointed when the disk sat in another computer.
  const std::filesystem::path name = std::filesystem::path(path).filename();
  if (objects_.program.portableMode && remember && !name.empty()) {
    return (objects_.folders.userDataFolder(true) / name).string();
  }
  return std::string(path);
}

void ContactsDocument::replaced() {
  objects_.contactGroupSelection.rebuildNeeded = true;
}

bool ContactsDocument::openAtStartUp() {
  return open(currentFile(), true);
}

bool ContactsDocument::open(std::string_view givenPath, bool remember) {
  auto& contacts = objects_.contacts;
  auto& setup = objects_.setup;
  const std::string path = resolvePath(givenPath, remember);

  if (path.size() <= kShortestPath || !readableFile(path)) {
    if (setup.getYesNo(keys::PrvniSouborKontaktyUspesneOtevren)) {
      messages_.error(kCannotOpenTitle,
                      quotedName(path) +
                          " se nepodařilo otevřít!\nPříkazem menu Kontakty - Otevřít soubor... "
                          "otevřete jiný soubor.\nNyní bude vytvořena nová databáze kontaktů.");
    }
    static_cast<void>(contacts.reset());
    contacts.modified = true;
    replaced();
    return false;
  }

  const ReadStatus status = contacts.load(path);
  switch (status) {
    case ReadStatus::CannotOpen:
      return false;
    case ReadStatus::WrongFormat:
    case ReadStatus::Damaged: {
      const bool damaged = status == ReadStatus::Damaged;
      messages_.error(
          kCannotOpenTitle,
          quotedName(path) +
              (damaged ? " je poškozen a nelze jej přečíst."
                       : " není soubor kontaktů, který umí přečíst tato verze programu.") +
              "\nKontakty v programu zůstávají beze změny a do tohoto souboru nebudou uloženy."
              "\nChcete-li je uložit, zvolte v menu Kontakty - Uložit jako... jiný soubor.");
      // Left named, the file would be written over at the next save or at exit.
      if (sameFile(resolvePath(currentFile(), true), path)) {
        setup.setText(keys::SouborKontakty, "", TNSetup::Text);
      }
      return false;
    }
    case ReadStatus::Ok:
      break;
  }

  setup.setNumber(keys::PrvniSouborKontaktyUspesneOtevren, 1, TNSetup::YesNo);
  contacts.changed = true;
  contacts.modified = !remember;
  // Without remember (a restore) the contacts must not go back over the file they came from.
  setup.setText(keys::SouborKontakty, remember ? std::string_view(path) : std::string_view(),
                TNSetup::Text);
  replaced();
  return true;
}

bool ContactsDocument::openCopy(std::string_view givenPath) {
  const std::string path(givenPath);
  // open() starts a new address book when the file cannot be read; a restore must not.
  if (path.size() <= kShortestPath || !readableFile(path)) {
    messages_.error(kCannotOpenTitle, quotedName(path) +
                                          " se nepodařilo otevřít!\nKontakty v programu "
                                          "zůstávají beze změny.");
    return false;
  }
  return open(path, false);
}

bool ContactsDocument::save(std::string_view givenPath, bool remember) {
  auto& contacts = objects_.contacts;
  auto& setup = objects_.setup;
  // No file is named (a new address book, or one whose file could not be read): nothing is
  // written, and the modified contacts stay for the caller to ask about.
  if (givenPath.size() <= kShortestPath) {
    return false;
  }
  const std::string path = resolvePath(givenPath, remember);
  if (const auto tooLong = contacts.findTooLongText()) {
    messages_.error("Kontakty nelze uložit", contacts.describe(*tooLong));
    return false;
  }
  if (!contacts.save(path)) {
    return false;
  }
  if (remember) {
    contacts.modified = false;
    setup.setText(keys::SouborKontakty, path, TNSetup::Text);
  }
  if (setup.getYesNo(keys::PovolitZalohovaniKontaktu)) {
    hooks_->automaticBackup(path);
  }
  return true;
}

void ContactsDocument::startNew() {
  objects_.setup.setText(keys::SouborKontakty, "", TNSetup::Text);
  static_cast<void>(objects_.contacts.reset());
  replaced();
}

}  // namespace velmora
