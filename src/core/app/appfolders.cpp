/*
 * Resolves the program's data folder, users folder and per-account folders from the system paths,
 * passing each through makePrivateFolders whenever it is asked for. userDataFolder builds on
 * usersFolder, which builds on dataFolder, so asking for an account's folder also creates its
 * parents.
 */
#include "core/app/appfolders.h"

#include "core/app/productinfo.h"
#include "core/app/uzivatele.h"
#include "core/base/atomicfile.h"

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
  // The users' data, their password verifiers among them, is for this OS user alone.
  (void)makePrivateFolders(folder);
  return folder;
}

std::filesystem::path AppFolders::usersFolder(bool portable) const {
  auto folder = dataFolder(portable) / "Users";
  (void)makePrivateFolders(folder);
  return folder;
}

std::filesystem::path AppFolders::userDataFolder(bool portable) const {
  // With nobody signed in, the user's files lie directly in the data folder.
  if (signedInLogin_.empty()) {
    return dataFolder(portable);
  }
  auto folder = TNUzivatele::accountFolder(usersFolder(portable), signedInLogin_);
  (void)makePrivateFolders(folder);
  return folder;
}

std::filesystem::path AppFolders::secretKeyFile() const {
  // The key lies in the configuration folder and takes no portable flag, so portable mode does not
  // move it.
  return paths_.configFolder / (productFolderName_ + ".key");
}

}  // namespace velmora
