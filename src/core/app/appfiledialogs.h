#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class FileDialogs;
class TNGlobal;
class TNSetup;

// Whether a dialog works on the catalogue (or contacts) file or on a backup copy: each kind keeps
// its own last folders.
enum class FileDialogKind { Catalogue, Backup };

// The open and save dialogs of the application state: a dialog starts in the folder last used for
// its kind and mode (OpenDir, SaveDir, OpenZalohyDir, SaveZalohyDir), the folder of the chosen file
// becomes that setting, and the chosen path and filter are left in TNGlobal. The folder of a save
// dialog's file becomes the setting only once that file was written (savedTo): a folder where
// the save failed (one that takes no files, such as /proc) is not where the next dialog starts.
class AppFileDialogs {
 public:
  AppFileDialogs(FileDialogs& dialogs, TNSetup& setup, TNGlobal& global);

  // True when a file was chosen: its path is TNGlobal::dialogFileName.
  [[nodiscard]] bool openDialog(std::string_view title, std::string_view filter,
                                FileDialogKind kind, std::string_view initialName,
                                std::string_view defaultExtension);
  [[nodiscard]] bool saveDialog(std::string_view title, std::string_view filter,
                                FileDialogKind kind, std::string_view initialName,
                                std::string_view defaultExtension);
  // The caller wrote path: when the last save dialog chose it, its folder becomes that dialog's
  // folder. Any other path changes nothing.
  void savedTo(std::string_view path);

 private:
  [[nodiscard]] bool run(bool save, std::string_view title, std::string_view filter,
                         FileDialogKind kind, std::string_view initialName,
                         std::string_view defaultExtension);
  void rememberFolderOf(std::string_view key, const std::string& path);

  // The last save dialog's choice until its file is written.
  struct ChosenForSaving {
    std::string_view key;
    std::string path;
  };

  FileDialogs& dialogs_;
  TNSetup& setup_;
  TNGlobal& global_;
  std::optional<ChosenForSaving> chosenForSaving_;
};

}  // namespace velmora
