/*
 * Wraps the FileDialogs service so each open or save dialog starts in the folder remembered for
 * its mode and kind, and leaves the chosen path and filter index in TNGlobal. openDialog and
 * saveDialog both go through run, which picks one of four setting keys through folderKey. An open
 * choice updates the remembered folder at once. A save choice is only held in chosenForSaving_
 * until the caller reports, through savedTo with the same path, that the file was written.
 */
#include "core/app/appfiledialogs.h"

#include <filesystem>

#include "core/app/filedialogs.h"
#include "core/app/settingkeys.h"
#include "core/app/tnglobal.h"
#include "core/app/tnsetup.h"

namespace velmora {
namespace {

// Each pair of mode and kind gets its own key, so a backup dialog never moves the folder of a
// catalogue dialog.
std::string_view folderKey(bool save, FileDialogKind kind) {
  if (kind == FileDialogKind::Backup) {
    return save ? keys::SaveZalohyDir : keys::OpenZalohyDir;
  }
  return save ? keys::SaveDir : keys::OpenDir;
}

}  // namespace

AppFileDialogs::AppFileDialogs(FileDialogs& dialogs, TNSetup& setup, TNGlobal& global)
    : dialogs_(dialogs), setup_(setup), global_(global) {}

bool AppFileDialogs::openDialog(std::string_view title, std::string_view filter,
                                FileDialogKind kind, std::string_view initialName,
                                std::string_view defaultExtension) {
  return run(false, title, filter, kind, initialName, defaultExtension);
}

bool AppFileDialogs::saveDialog(std::string_view title, std::string_view filter,
                                FileDialogKind kind, std::string_view initialName,
                                std::string_view defaultExtension) {
  return run(true, title, filter, kind, initialName, defaultExtension);
}

bool AppFileDialogs::run(bool save, std::string_view title, std::string_view filter,
                         FileDialogKind kind, std::string_view initialName,
                         std::string_view defaultExtension) {
  const std::string_view key = folderKey(save, kind);
  // The earlier pending save is forgotten before the dialog opens, so a cancelled dialog also
  // drops it. A later savedTo for that older path then changes nothing.
  chosenForSaving_.reset();
  FileDialogRequest request;
  request.mode = save ? FileDialogMode::Save : FileDialogMode::Open;
  request.title = title;
  request.filter = filter;
  request.initialName = initialName;
  request.initialFolder = setup_.getText(key).str();
  request.defaultExtension = defaultExtension;
  const auto choice = dialogs_.ask(request);
  // A cancelled dialog and an empty path both count as no choice, and TNGlobal and the settings
  // stay as they were.
  if (!choice || choice->path.empty()) {
    return false;
  }
  global_.dialogFileName = choice->path;
  global_.dialogFilterIndex = choice->filterIndex;
  if (save) {
    chosenForSaving_ = ChosenForSaving{key, choice->path};
  } else {
    chosenForSaving_.reset();
    rememberFolderOf(key, choice->path);
  }
  return true;
}

void AppFileDialogs::savedTo(std::string_view path) {
  if (chosenForSaving_ && chosenForSaving_->path == path) {
    rememberFolderOf(chosenForSaving_->key, chosenForSaving_->path);
  }
  chosenForSaving_.reset();
}

void AppFileDialogs::rememberFolderOf(std::string_view key, const std::string& path) {
  // Only the parent folder is stored: for "/data/a.dtb" the setting becomes "/data".
  setup_.setText(key, std::filesystem::path(path).parent_path().string(), TNSetup::Text);
}

}  // namespace velmora
