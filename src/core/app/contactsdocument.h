#pragma once

#include <string>
#include <string_view>

#include "core/app/contactssavehooks.h"

namespace velmora {

struct AppObjects;
class MessageService;

// The contacts file as the user's document: under which path the address book
// (AppObjects::contacts) is opened and saved, the settings SouborKontakty and
// PrvniSouborKontaktyUspesneOtevren, what the user is told when a file cannot be read, and the
// automatic backup's hook after a save. Everything runs on the user-interface thread; the wait
// cursor is the caller's.
//
// The remember flag is set for the current contacts file and clear for copies: a backup written
// or a backup restored. In portable mode a remembered file is always the file of that name in
// the user's data folder, wherever the given path points.
//
// A file that is not a contacts file of this version, or that is damaged, is never written over
// without the user's say. open() tells the user so, reads nothing from it, keeps the contacts in
// memory exactly as they were (modified flag included) and, when SouborKontakty names that file,
// empties the setting. An empty SouborKontakty is what the callers must then respect:
// - "Uložit" runs "Uložit jako..." when needsFileName(): the user picks a file, and the save-file
//   dialog asks before it replaces one;
// - the save at exit and when saving everything writes nothing under an empty path: when the
//   contacts are modified and needsFileName(), ask the user whether to save them and run
//   "Uložit jako..." rather than drop them (the default contacts file only when the user picks
//   it);
// - the dialog host's save after a confirmed contact page or group editor fails quietly under the
//   empty path; the contacts stay modified, so the question at exit covers them.
class ContactsDocument {
 public:
  ContactsDocument(AppObjects& objects, MessageService& messages);
  ContactsDocument(const ContactsDocument&) = delete;
  ContactsDocument& operator=(const ContactsDocument&) = delete;

  // The automatic backup after a save; nullptr: none.
  void setSaveHooks(ContactsSaveHooks* hooks);

  // The path a file is opened or saved under.
  [[nodiscard]] std::string resolvePath(std::string_view path, bool remember) const;

  // Opens a contacts file and tells whether it was read.
  // - Read: the address book is the file's, sorted by full name. With remember it counts as
  //   saved and SouborKontakty names the file; without it (a restore) it counts as modified and
  //   SouborKontakty is emptied, so the restore file is not written over.
  // - Missing or unreadable, or a path of 3 characters or fewer: a new address book that counts
  //   as modified; once some contacts file was opened before, the user is told.
  // - Not a contacts file of this version, or damaged: see above.
  // Whenever the groups were replaced the address book's group selection is rebuilt when next
  // shown.
  bool open(std::string_view path, bool remember);
  // Opens a backup as open(path, false) does, once the file is found readable: a backup that
  // cannot be read is reported and the address book and SouborKontakty stay as they were.
  bool openCopy(std::string_view path);
  // The start-up step: the file named by SouborKontakty, remembered.
  bool openAtStartUp();

  // Writes the address book. With remember it counts as saved and SouborKontakty names the
  // file. After every successful save, with automatic backup on, the hook makes the backup. A
  // path of 3 characters or fewer (no file named) writes nothing, and a file that cannot be
  // written returns false; neither shows a message, and the previous file stays as it was. A text
  // too long for the file refuses the save with a message.
  bool save(std::string_view path, bool remember);

  // "Nový..." after the caller's question about modified contacts: no file, a new address book.
  void startNew();

  // The path in SouborKontakty.
  [[nodiscard]] std::string currentFile() const;
  // SouborKontakty names no file: a save needs the user to choose one.
  [[nodiscard]] bool needsFileName() const;

 private:
  void replaced();

  AppObjects& objects_;
  MessageService& messages_;
  ContactsSaveHooks noHooks_;
  ContactsSaveHooks* hooks_ = &noHooks_;
};

}  // namespace velmora
