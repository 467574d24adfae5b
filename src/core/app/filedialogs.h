#pragma once

#include <optional>
#include <string>

namespace velmora {

// Folder chooses an existing folder: no filter, name or extension.
enum class FileDialogMode { Open, Save, Folder };

// What a file-open or file-save dialog is asked to show. Texts are the program's own (UTF-8);
// paths are the file system's bytes.
struct FileDialogRequest {
  FileDialogMode mode = FileDialogMode::Open;
  std::string title;
  // Pairs of a caption and a pattern, all separated by '|': "Velmora|*.dtb|Všechny soubory|*.*".
  std::string filter;
  std::string initialName;       // a file name without its folder; may be empty
  std::string initialFolder;     // empty: the dialog's own choice
  std::string defaultExtension;  // without the dot; added to a chosen name that has none
};

// What the user chose.
struct FileDialogChoice {
  std::string path;
  int filterIndex = 1;  // of the filter pair in effect, counted from 1
};

// The file-open and file-save dialogs of the desktop.
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // Shows the dialog modally; nothing when the user cancelled it.
  virtual std::optional<FileDialogChoice> ask(const FileDialogRequest& request) = 0;
};

}  // namespace velmora
