// The users file: dump, check and resave. No password is ever printed.

#include "core/app/appfolders.h"
#include "core/app/productinfo.h"
#include "core/app/secretbox.h"
#include "core/app/userfolders.h"
#include "core/app/uzivatele.h"
#include "core/base/binaryreader.h"
#include "filekind.h"
#include "jsonwriter.h"

namespace velmora::tool {
namespace {

class UsersFileKind final : public FileKind {
 public:
  [[nodiscard]] std::string_view magic() const override { return TNUzivatele::kMagic; }

  ExitCode dump(BinaryReader& in, JsonWriter& json, const Options&) override {
    TNUzivatele users;
    // Dump and check read without a secret box, so neither needs the key file.
    const ReadStatus status = users.read(in, nullptr);
    if (status != ReadStatus::Ok) {
      return exitCodeOf(status);
    }
    // The version shown is the constant TNUzivatele::kVersion, not a number taken from the file.
    json.beginObject().key("file").value("users").key("version").value(TNUzivatele::kVersion);
    json.key("current").value(users.current());
    json.key("installationId").value(users.installationId());
    const auto& reserved = users.reserved();
    json.key("reserved").beginArray();
    // The reserved fields form one array in the order first, text, second, third, fourth, with the
    // text converted from code page 1250.
    json.value(unsigned{reserved.first}).text1250(reserved.text.view()).value(reserved.second);
    json.value(unsigned{reserved.third}).value(reserved.fourth);
    json.endArray();
    json.key("accounts").beginArray();
    for (int i = 0; i < users.count(); ++i) {
      const TNUzivatel& account = users.account(i);
      json.beginObject();
      json.key("login").text1250(account.login.view());
      json.key("name").text1250(account.name.view());
      // An older file's plain password is shown no more than a verifier.
      json.key("password").value(account.passwordCheck.empty() ? "" : "(protected)");
      json.key("hint").text1250(account.hint.view());
      // The flags print as 1 or 0.
      json.key("remember").value(account.remember ? 1 : 0);
      json.key("automatic").value(account.automatic ? 1 : 0);
      json.endObject();
    }
    json.endArray().endObject();
    return kOk;
  }

  ExitCode check(BinaryReader& in, const Options&) override {
    TNUzivatele users;
    return exitCodeOf(users.read(in, nullptr));
  }

  // Plain passwords are written protected; remembered ones are sealed with the program's key of
  // this OS user, as the program does.
  ExitCode resave(BinaryReader& in, const std::filesystem::path& target, const Options&) override {
    // One secret box over this OS user's key file serves both the read and the save.
    SodiumSecretBox secrets(
        AppFolders(AppPaths{{}, {}, userConfigFolder()}, product::folderName()).secretKeyFile());
    TNUzivatele users;
    const ReadStatus status = users.read(in, &secrets);
    if (status != ReadStatus::Ok) {
      return exitCodeOf(status);
    }
    std::string error;
    // On failure writeResult prints the save error and returns 1; on success it returns 0.
    const bool written = users.save(target, &secrets, &error);
    return writeResult(written, error);
  }
};

}  // namespace

std::unique_ptr<FileKind> makeUsersFileKind() {
  return std::make_unique<UsersFileKind>();
}

}  // namespace velmora::tool
