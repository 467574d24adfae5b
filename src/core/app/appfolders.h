#pragma once

#include <filesystem>
#include <string>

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
  // The folder of the signed-in user's files: settings, contacts, the default catalogue. It is
  // the account's folder in "Users" while an account is signed in, else the data folder.
  [[nodiscard]] std::filesystem::path userDataFolder(bool portable) const;
  // "Users" in the data folder: the users file and one folder per account.
  [[nodiscard]] std::filesystem::path usersFolder(bool portable) const;

  // The login of the signed-in account; empty when none is. Only a login that can name a
  // folder is taken (the caller has checked it).
  [[nodiscard]] const std::string& signedInLogin() const { return signedInLogin_; }
  void setSignedInLogin(std::string login) { signedInLogin_ = std::move(login); }
  // The key that protects stored passwords; only this user may read it.
  [[nodiscard]] std::filesystem::path secretKeyFile() const;

 private:
  AppPaths paths_;
  std::string productFolderName_;
  std::string signedInLogin_;
};

}  // namespace velmora
