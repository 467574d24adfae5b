#pragma once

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
// becomes that setting, and the chosen path and filter are left in TNGlobal.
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

 private:
  [[nodiscard]] bool run(bool save, std::string_view title, std::string_view filter,
                         FileDialogKind kind, std::string_view initialName,
                         std::string_view defaultExtension);

  FileDialogs& dialogs_;
  TNSetup& setup_;
  TNGlobal& global_;
};

}  // namespace velmora
