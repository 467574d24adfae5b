#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/uzivatel.h"
#include "core/base/readstatus.h"
#include "core/base/tnstring.h"

namespace velmora {

class BinaryReader;
class BinaryWriter;
class SecretBox;

// The local accounts and the users file "vlmr1.users.dat".
//
// The password text of an account holds, before it is complemented like every text: nothing
// (no password); or the Argon2id verifier (97 bytes with the program's limits), and while
// "remember password" is on a blank and the password sealed with the SecretBox ("$vbox1$" and
// base64, 107 bytes for the longest password the pages accept), 205 bytes in all under the 255
// of the 1-byte length. A password from an older file is plain text (letters and digits, so it
// never starts with '$'); it still checks and is written as a verifier at the next save. A sealed
// value that would not fit (an older file's plain password longer than the pages allow) is left
// out: the password then has to be typed at the next login, and is never written in the clear.
class TNUzivatele {
 public:
  static constexpr std::string_view kMagic = "Tavo_UsersFile";
  static constexpr std::uint16_t kVersion = 1;
  static constexpr std::string_view kFileName = "vlmr1.users.dat";
  static constexpr std::string_view kDefaultLogin = "Admin";
  static constexpr std::string_view kDefaultName = "Admin";
  // add(): the name is taken; storage could not grow.
  static constexpr int kNameTaken = -2;
  static constexpr int kNoStorage = -1;

  // The values the file keeps after the accounts that nothing reads; written back as read.
  struct Reserved {
    std::uint8_t first = 0;
    TNString text;
    std::int32_t second = -1;
    std::uint8_t third = 0;
    std::int32_t fourth = 0;
  };

  TNUzivatele() = default;
  TNUzivatele(const TNUzivatele&) = delete;
  TNUzivatele& operator=(const TNUzivatele&) = delete;

  [[nodiscard]] int count() const { return static_cast<int>(accounts_.size()); }
  [[nodiscard]] TNUzivatel& account(int index) {
    return *accounts_[static_cast<std::size_t>(index)];
  }
  [[nodiscard]] const TNUzivatel& account(int index) const {
    return *accounts_[static_cast<std::size_t>(index)];
  }
  [[nodiscard]] bool contains(int index) const { return index >= 0 && index < count(); }

  // The current account's index as kept (it may lie outside the list in a file); -1: none.
  [[nodiscard]] std::int32_t current() const { return current_; }
  void setCurrent(std::int32_t index) { current_ = index; }
  [[nodiscard]] bool loaded() const { return loaded_; }

  [[nodiscard]] std::int32_t installationId() const { return installationId_; }
  void setInstallationId(std::int32_t id) { installationId_ = id; }
  [[nodiscard]] const Reserved& reserved() const { return reserved_; }

  // The index of the account whose login equals login folded to lower case; -1 when none.
  [[nodiscard]] int find(std::string_view login) const;
  // Adds an account at the end, its login folded to lower case and its password turned into a
  // verifier. kNameTaken, kNoStorage (the verifier could not be made either), or the new index.
  int add(std::string_view login, std::string_view name, std::string_view password,
          std::string_view hint, bool remember, bool automatic);
  // Takes the account out of the list; the others keep their order and the current index keeps
  // naming the same account. When the current account itself goes, the first one left becomes
  // current (-1 when none is left). False for an index outside the list.
  bool remove(int index);
  // The default account "admin", current, when there are no accounts; the list counts as loaded.
  void addDefaultAccountIfEmpty();
  // Makes the current index name an account whose login can name a folder: the one it names,
  // else the first such account; the default account is added when there is none. The index of
  // the account, always one that is usable.
  int settleCurrent();

  // Reads the users file. The list is replaced only by a complete file of this version, which
  // sets the loaded flag; otherwise the list is left empty and not loaded. A sealed password is
  // opened with secrets (nullptr: none is opened).
  ReadStatus read(BinaryReader& in, SecretBox* secrets);
  // Writes the users file. Plain passwords are written as verifiers (the accounts keep the
  // verifier) and remembered passwords sealed with secrets; without secrets none is sealed.
  // False when a verifier could not be made or the writer failed.
  bool write(BinaryWriter& out, SecretBox* secrets);

  ReadStatus load(const std::filesystem::path& file, SecretBox* secrets);
  bool save(const std::filesystem::path& file, SecretBox* secrets, std::string* error = nullptr);

  // The folder of an account: "vlmr1_" and the login, in the users folder.
  [[nodiscard]] static std::filesystem::path accountFolder(const std::filesystem::path& usersFolder,
                                                           std::string_view login);
  // Deletes the account's folder with everything in it (its settings, contacts, its catalogue
  // and covers when they were kept there): what the removal question promises. Links inside are
  // removed, never followed, so nothing outside the folder is touched; a login that cannot name
  // a folder touches nothing. False when something of the folder is left.
  static bool removeAccountFiles(const std::filesystem::path& usersFolder, std::string_view login);

 private:
  void clear();

  std::int32_t current_ = -1;
  bool loaded_ = false;
  std::vector<std::unique_ptr<TNUzivatel>> accounts_;
  std::int32_t installationId_ = -1;
  Reserved reserved_;
};

}  // namespace velmora
