#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/app/appfiledialogs.h"
#include "core/app/cataloguesavehooks.h"

namespace velmora {

struct AppObjects;
class Clock;
class TNMediaList;
class FileDialogs;
class MessageService;

// The catalogue as the user's document: when and under which path its file is opened and saved,
// what the user is told and asked, and the commands of the File menu. The catalogue is never
// closed: New, Open and a failed open replace its content.
//
// Everything runs on the UI thread. What needs a window is left to the window through the
// callbacks below.
class CatalogueDocument {
 public:
  CatalogueDocument(AppObjects& objects, MessageService& messages, const Clock& clock,
                    FileDialogs& dialogs);
  CatalogueDocument(const CatalogueDocument&) = delete;
  CatalogueDocument& operator=(const CatalogueDocument&) = delete;

  // The covers and the automatic backup after a save; nullptr: none.
  void setSaveHooks(CatalogueSaveHooks* hooks);

  // Opens a catalogue file. With remember the file becomes the catalogue's own file and
  // SouborMediaList; without it (a backup copy) the catalogue has no file and counts as modified.
  // The file is read aside and replaces the catalogue only when it was read whole: a file that
  // cannot be read, is not a catalogue of this version or is damaged is reported, and the
  // catalogue, its file, SouborMediaList and its modified state stay exactly as they were. A
  // protected file whose password was not given counts as opened: the catalogue stays as it is,
  // passwordPending() is set and onPasswordRequired asks the window for the password prompt.
  bool open(std::string_view path, bool remember);
  // The start-up step, also after a login: the catalogue starts new and empty, then the file
  // given by setStartUpFile is opened as openNamedFile does, or else (and when that one cannot
  // be opened) the file named by SouborMediaList. A missing file is reported once some file was
  // opened before and leaves a modified new catalogue; a file that cannot be read leaves the new,
  // empty one.
  bool openAtStartUp();
  // A file named on the command line, for the start-up step to open.
  void setStartUpFile(std::string path) { startUpFile_ = std::move(path); }
  // Opens a file the user named outside the File menu (on the command line, by a second start)
  // as Open does once its dialog has given the file: a modified catalogue is offered for saving
  // first, and the file becomes the catalogue's own. A file that cannot be read is reported
  // before anything is asked, and the catalogue stays as it was. False when nothing was opened:
  // the file cannot be read, or the user stopped it.
  bool openNamedFile(std::string_view path);
  // Opens a backup copy as open(path, false) does: the catalogue takes no file of its own and
  // counts as modified, and the covers of the copy come along at its first save.
  bool openCopy(std::string_view path);

  // Writes the catalogue to path. With storePath the file becomes the catalogue's own file (in
  // portable mode under its name in the user's data folder) and the catalogue counts as saved;
  // without it the file is a copy and the catalogue stays as it was. A failed save changes nothing
  // in memory; with reportErrors the user is told.
  bool save(std::string_view path, bool reportErrors, bool storePath);

  // The password prompt. The open that asked for a password waits for it.
  [[nodiscard]] bool passwordPending() const { return pending_.has_value(); }
  // Before the prompt opens: no password is accepted yet and none was entered.
  void beginPasswordPrompt();
  // The prompt's confirm: stores the remember choice, then checks the typed password against the
  // waiting file's. On a match the password is kept for the open (and remembered when asked),
  // the accepted flag of the application state is set and the file is opened again. False on a
  // mismatch.
  bool enterPassword(std::string_view password, bool remember);
  // Whether leaving the prompt without the password leaves a new catalogue (New follows): only
  // for the start-up's open, which had no catalogue to keep. Otherwise the catalogue that was
  // open stays.
  [[nodiscard]] bool passwordCancelStartsNew() const {
    return pending_.has_value() && pending_->atStartUp;
  }
  // The prompt was left without the password: the waiting open is dropped. True when the New
  // command is to follow (passwordCancelStartsNew).
  bool cancelPasswordOpen();

  // The File menu. Each returns whether it did its work; false when the user stopped it.
  // New: the catalogue is replaced by a new empty one (the caller then opens its properties).
  bool newCatalogue();
  bool openCommand();
  bool saveCommand();
  bool saveAsCommand();
  void showCurrentFile();
  // Exit: asks to save a modified catalogue; true when the main window is to be closed. After No
  // the close query that follows leaves the catalogue unsaved as the user chose.
  bool exitCommand();
  // "Konec" did not close the window after all (a later question was cancelled): the close that
  // comes later asks again.
  void exitCancelled() { declinedOnExit_ = false; }

  // The catalogue's part of the close query: false keeps the program running.
  bool closeQuery();

  // The window's part. Each may be empty.
  std::function<void(bool)> onBusy;          // a file is being read or written
  std::function<void()> onReplaced;          // new content: the list views start over
  std::function<void()> onSaved;             // the catalogue was written
  std::function<void()> onPasswordRequired;  // start the password timer

 private:
  struct PendingOpen {
    std::string path;
    bool remember = true;
    bool atStartUp = false;
    // The file's header as read: the password is checked against it.
    std::shared_ptr<const TNMediaList> header;
  };

  [[nodiscard]] std::string resolveOpenPath(std::string_view path, bool remember) const;
  [[nodiscard]] std::string resolveSavePath(std::string_view path, bool storePath) const;
  // A new, empty catalogue and lending register.
  void startEmpty();
  // open() and the start-up's open; at start-up a file that cannot be read leaves the new,
  // empty catalogue the start began with, a missing one a modified new catalogue.
  bool openFile(std::string_view path, bool remember, bool atStartUp);
  bool openNamed(std::string_view path, bool atStartUp);
  // False; at start-up the new catalogue is marked as failed and shown.
  bool failedOpen(bool atStartUp);
  // The lists start over with the catalogue: the first start's samples, tab 0, onReplaced.
  void finishOpen();
  // Asks to save a modified catalogue. False when the user cancelled or the save did not happen.
  [[nodiscard]] bool saveChangesFirst();
  [[nodiscard]] std::string catalogueSetting() const;

  AppObjects& objects_;
  MessageService& messages_;
  const Clock& clock_;
  AppFileDialogs fileDialogs_;
  CatalogueSaveHooks noHooks_;
  CatalogueSaveHooks* hooks_ = &noHooks_;
  std::optional<PendingOpen> pending_;
  std::string startUpFile_;
  bool declinedOnExit_ = false;  // Exit was told not to save; the next close query keeps to it
};

}  // namespace velmora
