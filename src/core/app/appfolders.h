#pragma once

#include <filesystem>

namespace velmora {

// Where the system keeps things for this program; filled by the platform layer.
struct AppPaths {
  std::filesystem::path programFolder;     // the executable's folder
  std::filesystem::path systemDataFolder;  // the per-user application-data folder; may be empty
  std::filesystem::path configFolder;      // the per-user configuration folder of the program
};

// The folders the program's files live in. Every folder is created when it is asked for.
class AppFolders {
 public:
  AppFolders(AppPaths paths, std::string productFolderName);

  [[nodiscard]] const std::filesystem::path& programFolder() const { return paths_.programFolder; }
  [[nodiscard]] const std::filesystem::path& configFolder() const { return paths_.configFolder; }

  // The program's folder in portable mode; otherwise "Orvanta/<product folder>" in the system's
  // application-data folder, or the program's folder when the system names none.
  [[nodiscard]] std::filesystem::path dataFolder(bool portable) const;
  // The folder of the signed-in user's files: settings, contacts, the default catalogue.
  [[nodiscard]] std::filesystem::path userDataFolder(bool portable) const;
  // The key that protects stored passwords; only this user may read it.
  [[nodiscard]] std::filesystem::path secretKeyFile() const;

 private:
  AppPaths paths_;
  std::string productFolderName_;
};

}  // namespace velmora
