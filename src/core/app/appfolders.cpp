#include "core/app/appfolders.h"

#include <system_error>

#include "core/app/productinfo.h"
#include "core/app/uzivatele.h"

namespace velmora {

AppFolders::AppFolders(AppPaths paths, std::string productFolderName)
    : paths_(std::move(paths)), productFolderName_(std::move(productFolderName)) {}

std::filesystem::path AppFolders::dataFolder(bool portable) const {
  std::filesystem::path folder;
  if (portable || paths_.systemDataFolder.empty()) {
    folder = paths_.programFolder;
  } else {
    folder = paths_.systemDataFolder / product::kOrganisation / productFolderName_;
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return folder;
}

std::filesystem::path AppFolders::usersFolder(bool portable) const {
  auto folder = dataFolder(portable) / "Users";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return folder;
}

std::filesystem::path AppFolders::userDataFolder(bool portable) const {
  if (signedInLogin_.empty()) {
    return dataFolder(portable);
  }
  auto folder = TNUzivatele::accountFolder(usersFolder(portable), signedInLogin_);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return folder;
}

std::filesystem::path AppFolders::secretKeyFile() const {
  return paths_.configFolder / (productFolderName_ + ".key");
}

}  // namespace velmora
