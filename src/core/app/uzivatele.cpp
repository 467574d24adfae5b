/*
 * Manages the list of local accounts and the binary users file behind it. read parses into local
 * variables and adopts them only after the whole stream, trailing reserved fields included, has
 * been consumed; any failure leaves the list as clear() made it. Each password is stored as one
 * text: a verifier, optionally followed by a blank and the password sealed with SecretBox.
 * takeStoredPassword splits that text on reading, and storedPassword rebuilds it on writing.
 * settleCurrent makes sure a usable current account exists, adding the default account when
 * needed.
 */
#include "core/app/uzivatele.h"

#include <new>
#include <optional>
#include <system_error>

#include "core/app/accountrules.h"
#include "core/app/productinfo.h"
#include "core/app/secretbox.h"
#include "core/base/atomicfile.h"
#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/base/fileheader.h"
#include "core/catalogue/passwordverifier.h"

namespace velmora {
namespace {

// Every text in the users file carries an 8-bit length.
constexpr int kTextBits = 8;
// Four empty texts and the two flags: the least an account takes in the file.
constexpr std::uint64_t kLeastAccountBytes = 6;
// Between the verifier and the sealed password; neither form holds a blank.
constexpr char kSealedSeparator = ' ';

// Splits a stored password text into the account's forms and opens a sealed password.
void takeStoredPassword(TNUzivatel& account, std::string_view stored, SecretBox* secrets) {
  // An empty text means no password, and the account keeps its empty fields.
  if (stored.empty()) {
    return;
  }
  // A text that is not a verifier is an older plain password. It becomes passwordCheck as it is,
  // and while remember is on it is also the password to fill; storedPassword turns it into a
  // verifier at the next write.
  if (!passwordverifier::isVerifier(stored)) {
    account.passwordCheck = std::string(stored);
    if (account.remember) {
      account.rememberedPassword = account.passwordCheck;
    }
    return;
  }
  // The text is split at the first blank; with no blank there is only a verifier.
  const auto blank = stored.find(kSealedSeparator);
  account.passwordCheck = std::string(stored.substr(0, blank));
  if (blank == std::string_view::npos) {
    return;
  }
  account.passwordSealed = std::string(stored.substr(blank + 1));
  // The sealed part is opened only while remember is on. An unopened or unopenable value stays in
  // passwordSealed, and storedPassword writes it back as it was.
  if (account.remember && secrets != nullptr) {
    if (auto opened = secrets->unprotect(account.passwordSealed)) {
      account.rememberedPassword = std::move(*opened);
    }
  }
}

// The password text to write; nothing when a plain password cannot be turned into a verifier.
std::optional<std::string> storedPassword(TNUzivatel& account, SecretBox* secrets) {
  if (account.passwordCheck.empty()) {
    return std::string();
  }
  // The account itself is changed, so the upgrade to a verifier sticks in memory even if the save
  // then fails.
  if (!passwordverifier::isVerifier(account.passwordCheck)) {
    auto verifier = passwordverifier::make(account.passwordCheck);
    if (!verifier) {
      return std::nullopt;
    }
    account.passwordCheck = std::move(*verifier);
  }
  std::string stored = account.passwordCheck;
  // Without remember only the verifier is written, so a sealed part read earlier does not reach
  // the file.
  if (!account.remember) {
    return stored;
  }
  // Seals only when there is no sealed form yet. setPassword and setRemembered clear
  // passwordSealed when the password changes, which forces a new seal here. If protect fails, only
  // the verifier is written.
  if (account.passwordSealed.empty() && !account.rememberedPassword.empty() && secrets) {
    account.passwordSealed = secrets->protect(account.rememberedPassword).value_or(std::string());
  }
  // The combined text must fit an 8-bit length. When verifier, blank and sealed part would not
  // fit, the sealed part is left out, and after the next load the account has no password to fill.
  if (!account.passwordSealed.empty() &&
      stored.size() + 1 + account.passwordSealed.size() <= TNString::maxLengthFor(kTextBits)) {
    stored += kSealedSeparator;
    stored += account.passwordSealed;
  }
  return stored;
}

std::unique_ptr<TNUzivatel> newAccount(std::string_view login, std::string_view name,
                                       std::string_view hint, bool remember, bool automatic) {
  auto account = std::make_unique<TNUzivatel>();
  // Logins are stored folded, and find folds its argument the same way, so any form of a login
  // typed matches the stored one.
  account->login = TNString(accountrules::foldLogin(login));
  account->name = TNString(name);
  account->hint = TNString(hint);
  account->remember = remember;
  account->automatic = automatic;
  return account;
}

}  // namespace

void TNUzivatele::clear() {
  accounts_.clear();
  current_ = -1;
  loaded_ = false;
  installationId_ = -1;
  reserved_ = Reserved{};
}

int TNUzivatele::find(std::string_view login) const {
  const std::string folded = accountrules::foldLogin(login);
  for (int i = 0; i < count(); ++i) {
    if (account(i).login.view() == folded) {
      return i;
    }
  }
  return -1;
}

int TNUzivatele::add(std::string_view login, std::string_view name, std::string_view password,
                     std::string_view hint, bool remember, bool automatic) {
  // Uniqueness is checked on the folded login.
  if (find(login) >= 0) {
    return kNameTaken;
  }
  try {
    auto account = newAccount(login, name, hint, remember, automatic);
    // When the verifier cannot be made, the new account is dropped and the list is unchanged.
    if (!account->setPassword(password)) {
      return kNoStorage;
    }
    accounts_.push_back(std::move(account));
  } catch (const std::bad_alloc&) {
    return kNoStorage;
  }
  return count() - 1;
}

bool TNUzivatele::remove(int index) {
  if (!contains(index)) {
    return false;
  }
  accounts_.erase(accounts_.begin() + index);
  // Keeps current_ on the same account when an earlier one is removed: with current 3, removing
  // index 1 makes current 2. Removing the current account makes the first account current, or -1
  // when none remain.
  if (index < current_) {
    --current_;
  } else if (index == current_) {
    current_ = accounts_.empty() ? -1 : 0;
  }
  return true;
}

void TNUzivatele::addDefaultAccountIfEmpty() {
  if (!accounts_.empty()) {
    return;
  }
  // The default account has no password and has both remember and automatic on.
  accounts_.push_back(newAccount(kDefaultLogin, kDefaultName, {}, true, true));
  current_ = 0;
  loaded_ = true;
}

int TNUzivatele::settleCurrent() {
  addDefaultAccountIfEmpty();
  // current_ as read from the file is not range-checked, and contains() catches an out-of-range
  // value here. The fallbacks, in order, are the first account usable as a folder, the existing
  // default login, and then a newly appended default account.
  if (contains(current_) && accountrules::usableAsFolder(account(current_).login.view())) {
    return current_;
  }
  for (int i = 0; i < count(); ++i) {
    if (accountrules::usableAsFolder(account(i).login.view())) {
      current_ = i;
      return i;
    }
  }
  // Only accounts whose names cannot name a folder: they stay in the file, unused.
  const int admin = find(kDefaultLogin);
  if (admin >= 0) {
    current_ = admin;
    return admin;
  }
  accounts_.push_back(newAccount(kDefaultLogin, kDefaultName, {}, true, true));
  current_ = count() - 1;
  return current_;
}

ReadStatus TNUzivatele::read(BinaryReader& in, SecretBox* secrets) {
  clear();
  if (readFileHeader(in, kMagic) != kVersion) {
    return ReadStatus::WrongFormat;
  }
  // Kept as read, even when out of range; settleCurrent deals with it.
  const std::int32_t current = in.i32();
  const std::int32_t accountCount = in.i32();
  // Each account takes at least 6 bytes, so 1000 accounts need 6000 bytes left. A damaged count is
  // rejected here before reserve tries to allocate for it.
  if (!in.ok() || accountCount < 0 ||
      !in.canHold(static_cast<std::uint64_t>(accountCount), kLeastAccountBytes)) {
    return ReadStatus::Damaged;
  }
  std::vector<std::unique_ptr<TNUzivatel>> accounts;
  Reserved reserved;
  std::int32_t installationId = -1;
  try {
    accounts.reserve(static_cast<std::size_t>(accountCount));
    for (std::int32_t i = 0; i < accountCount; ++i) {
      auto account = std::make_unique<TNUzivatel>();
      TNString password;
      if (!account->login.readText(in, kTextBits) || !account->name.readText(in, kTextBits) ||
          !password.readText(in, kTextBits) || !account->hint.readText(in, kTextBits)) {
        return ReadStatus::Damaged;
      }
      account->remember = in.flag();
      account->automatic = in.flag();
      if (!in.ok()) {
        return ReadStatus::Damaged;
      }
      // Password handling waits until both flags are read, because remember decides whether the
      // sealed part is opened.
      takeStoredPassword(*account, password.view(), secrets);
      accounts.push_back(std::move(account));
    }
    installationId = in.i32();
    reserved.first = in.u8();
    if (!reserved.text.readText(in, kTextBits)) {
      return ReadStatus::Damaged;
    }
    reserved.second = in.i32();
    reserved.third = in.u8();
    reserved.fourth = in.i32();
  } catch (const std::bad_alloc&) {
    return ReadStatus::Damaged;
  }
  // Trailing bytes count as damage too: the stream must end exactly after the last reserved field.
  if (!in.ok() || in.remaining() != 0) {
    return ReadStatus::Damaged;
  }
  // Only here does the object take the parsed values; every earlier return leaves it cleared.
  accounts_ = std::move(accounts);
  current_ = current;
  installationId_ = installationId;
  reserved_ = std::move(reserved);
  loaded_ = true;
  return ReadStatus::Ok;
}

bool TNUzivatele::write(BinaryWriter& out, SecretBox* secrets) {
  writeFileHeader(out, kMagic, kVersion);
  out.i32(current_);
  out.i32(count());
  for (auto& account : accounts_) {
    // storedPassword may change the account (a verifier upgrade or a new seal), which is why write
    // is not const.
    const auto password = storedPassword(*account, secrets);
    if (!password) {
      // The writer is marked failed and writing stops; save then reports the password message.
      out.fail();
      return false;
    }
    // Texts too long for their length are refused by the writer rather than cut.
    (void)account->login.writeText(out, kTextBits);
    (void)account->name.writeText(out, kTextBits);
    (void)TNString(*password).writeText(out, kTextBits);
    (void)account->hint.writeText(out, kTextBits);
    out.flag(account->remember);
    out.flag(account->automatic);
  }
  // The installation id and the reserved fields are written back exactly as read, so values this
  // code does not use survive a save.
  out.i32(installationId_);
  out.u8(reserved_.first);
  (void)reserved_.text.writeText(out, kTextBits);
  out.i32(reserved_.second);
  out.u8(reserved_.third);
  out.i32(reserved_.fourth);
  return out.ok();
}

ReadStatus TNUzivatele::load(const std::filesystem::path& file, SecretBox* secrets) {
  auto in = FileReader::open(file);
  if (!in) {
    clear();
    return ReadStatus::CannotOpen;
  }
  return read(*in, secrets);
}

bool TNUzivatele::save(const std::filesystem::path& file, SecretBox* secrets, std::string* error) {
  AtomicFileWriter out(file);
  const bool complete = write(out, secrets);
  // With an incomplete write the short-circuit skips commit entirely.
  if (!complete || !out.commit()) {
    if (error != nullptr) {
      *error = complete ? out.error() : "a password could not be protected";
    }
    return false;
  }
  return true;
}

std::filesystem::path TNUzivatele::accountFolder(const std::filesystem::path& usersFolder,
                                                 std::string_view login) {
  // For a prefix P and the login abc, this gives usersFolder/P_abc.
  return usersFolder / (std::string(product::kFilePrefix) + "_" + std::string(login));
}

bool TNUzivatele::removeAccountFiles(const std::filesystem::path& usersFolder,
                                     std::string_view login) {
  // A login that cannot name a folder never had one, so there is nothing to remove and the call
  // reports success.
  if (!accountrules::usableAsFolder(login)) {
    return true;
  }
  const auto folder = accountFolder(usersFolder, login);
  std::error_code error;
  // remove_all takes a link for what it is (the link goes, not what it points to), at the
  // folder's own place as well as inside it.
  std::filesystem::remove_all(folder, error);
  // Success means nothing at all remains at the folder's path. symlink_status makes a dangling
  // link still count as present, and an error from remove_all shows only through this check.
  return !std::filesystem::exists(std::filesystem::symlink_status(folder, error));
}

}  // namespace velmora
