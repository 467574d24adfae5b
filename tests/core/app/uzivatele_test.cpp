/*
 * Tests TNUzivatele, the account list, together with accountrules and the removal of an account's
 * folder. Users files are built by hand through FileContent and fileBytes, read into TNUzivatele
 * through readBytes with a SodiumSecretBox keyed under a temporary folder, then written back and
 * compared. The tests cover several behaviours: a byte-for-byte round trip, plain passwords
 * upgraded to a verifier and sealed form, foreign or damaged files leaving the list empty, logins
 * matched ignoring letter case, the current account kept across removals, and settleCurrent
 * choosing only logins fit for a folder. A last group checks that removeAccountFiles deletes
 * nothing outside the account's folder.
 */
#include "core/app/uzivatele.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "core/app/accountrules.h"
#include "core/app/secretbox.h"
#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/catalogue/passwordverifier.h"
#include "support/tempdir.h"

namespace velmora {
namespace {

// One account as the file holds it: the password text is written as given.
struct FileAccount {
  std::string login;
  std::string name;
  // Holds whatever form a test needs: empty, plain text, a verifier alone, or a verifier, one
  // space and a sealed form.
  std::string password;
  std::string hint;
  // Each flag is written as one byte after the four texts of the account.
  std::uint8_t remember = 0;
  std::uint8_t automatic = 0;
};

// Fields are in the order fileBytes writes them; the defaults give the magic and version 1 that
// the reader accepts, and the reserved fields must come back unchanged on writing.
struct FileContent {
  std::string magic = "Tavo_UsersFile";
  std::uint16_t version = 1;
  std::int32_t current = 0;
  std::vector<FileAccount> accounts;
  std::int32_t installationId = -1;
  std::uint8_t reserved1 = 0;
  std::string reservedText;
  std::int32_t reserved2 = -1;
  std::uint8_t reserved3 = 0;
  std::int32_t reserved4 = 0;
};

// Little-endian encoder separate from MemoryWriter, so the tests check the file layout rather than
// the writer against itself.
class Bytes {
 public:
  void u8(std::uint8_t v) { bytes_.push_back(v); }
  // Low byte first: 0x0102 becomes 02 01.
  void u16(std::uint16_t v) {
    u8(static_cast<std::uint8_t>(v));
    u8(static_cast<std::uint8_t>(v >> 8));
  }
  void i32(std::int32_t v) {
    // Shifting the unsigned copy keeps the shifts of negative values defined: -1 becomes FF FF FF
    // FF and 4711 becomes 67 12 00 00.
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8) {
      u8(static_cast<std::uint8_t>(u >> shift));
    }
  }
  // One length byte, then each character complemented: "ab" becomes 02 9E 9D. The length byte
  // limits a text to 255 bytes.
  void text(const std::string& t) {
    u8(static_cast<std::uint8_t>(t.size()));
    for (const char c : t) {
      u8(static_cast<std::uint8_t>(~static_cast<std::uint8_t>(c)));
    }
  }
  [[nodiscard]] std::vector<std::uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Layout: u16 magic length, the magic, u16 version, i32 current, i32 account count, the accounts,
// then the trailer. With the default 14-byte magic the count sits at offsets 22 to 25.
std::vector<std::uint8_t> fileBytes(const FileContent& content) {
  Bytes out;
  out.u16(static_cast<std::uint16_t>(content.magic.size()));
  // Unlike the account texts, the magic is written without complementing.
  for (const char c : content.magic) {
    out.u8(static_cast<std::uint8_t>(c));
  }
  out.u16(content.version);
  out.i32(content.current);
  out.i32(static_cast<std::int32_t>(content.accounts.size()));
  for (const auto& account : content.accounts) {
    out.text(account.login);
    out.text(account.name);
    out.text(account.password);
    out.text(account.hint);
    out.u8(account.remember);
    out.u8(account.automatic);
  }
  out.i32(content.installationId);
  out.u8(content.reserved1);
  out.text(content.reservedText);
  out.i32(content.reserved2);
  out.u8(content.reserved3);
  out.i32(content.reserved4);
  return out.bytes();
}

// Gives the form a plain text takes inside a text field, so a test can search the raw bytes for
// it.
std::string complemented(std::string_view text) {
  std::string out(text);
  for (auto& c : out) {
    c = static_cast<char>(~c);
  }
  return out;
}

// Each test gets a fresh temporary folder and a secret box whose key file lies under it.
class UsersFileTest : public testing::Test {
 protected:
  ReadStatus readBytes(TNUzivatele& users, const std::vector<std::uint8_t>& bytes) {
    MemoryReader in(bytes);
    return users.read(in, &secrets);
  }
  std::vector<std::uint8_t> writeBytes(TNUzivatele& users) {
    MemoryWriter out;
    // EXPECT rather than ASSERT, since an ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(users.write(out, &secrets));
    return out.bytes();
  }
  // The password text of the only account in a file written with one account.
  static std::string storedPassword(const std::vector<std::uint8_t>& bytes, std::size_t account) {
    MemoryReader in(bytes);
    // Skips 26 bytes: the magic length, the 14-byte default magic, the version, current and the
    // count. Any other magic would put the offsets wrong.
    in.skip(2 + 14 + 2 + 4 + 4);
    TNString text;
    // Reads accounts 0 through the one asked for, skipping the two flag bytes after each, and
    // keeps the last password text read.
    for (std::size_t i = 0; i <= account; ++i) {
      TNString login, name, password, hint;
      EXPECT_TRUE(login.readText(in, 8) && name.readText(in, 8) && password.readText(in, 8) &&
                  hint.readText(in, 8));
      in.skip(2);
      text = password;
    }
    return text.str();
  }

  // Declared before secrets so it is built first; members initialise in declaration order, and the
  // key path depends on it.
  test::TempDir dir;
  SodiumSecretBox secrets{dir / "config" / "key"};
};

TEST_F(UsersFileTest, AFileOfThisProgramReadsAndWritesBackByteForByte) {
  const std::string verifier = passwordverifier::make("heslo1").value();
  const std::string sealed = secrets.protect("heslo1").value();
  // Sealed under another OS user's key: kept as read, and no password is filled in.
  SodiumSecretBox foreign(dir / "other" / "key");
  const std::string foreignSealed = foreign.protect("cizi42").value();
  const std::string foreignVerifier = passwordverifier::make("cizi42").value();
  FileContent content;
  content.current = 1;
  // Four password forms: empty, a verifier with a sealed copy, a verifier with a copy sealed under
  // the other key, and a verifier alone with remember off.
  content.accounts = {{"admin", "Admin", "", "", 1, 1},
                      {"jana", "Jana N\xE1kladov\xE1", verifier + " " + sealed, "kočka", 1, 0},
                      {"host", "Host", foreignVerifier + " " + foreignSealed, "", 1, 1},
                      {"petr", "Petr", verifier, "pes", 0, 1}};
  content.installationId = 4711;
  content.reserved1 = 7;
  content.reservedText = "rezerva";
  content.reserved2 = 42;
  content.reserved3 = 3;
  content.reserved4 = -5;
  const auto bytes = fileBytes(content);

  TNUzivatele users;
  ASSERT_EQ(readBytes(users, bytes), ReadStatus::Ok);
  EXPECT_TRUE(users.loaded());
  ASSERT_EQ(users.count(), 4);
  EXPECT_EQ(users.current(), 1);
  EXPECT_EQ(users.installationId(), 4711);
  EXPECT_EQ(users.account(1).name.view(), "Jana N\xE1kladov\xE1");
  EXPECT_TRUE(users.account(1).passwordMatches("heslo1"));
  EXPECT_FALSE(users.account(1).passwordMatches("Heslo1")) << "letter case matters";
  EXPECT_EQ(users.account(1).passwordToFill(), "heslo1");
  // The foreign sealed copy cannot be opened, so nothing is filled, yet its verifier still checks
  // the password.
  EXPECT_TRUE(users.account(2).passwordToFill().empty());
  EXPECT_TRUE(users.account(2).passwordMatches("cizi42"));
  EXPECT_TRUE(users.account(3).passwordToFill().empty()) << "not remembered";
  // An empty stored password matches only an empty entry.
  EXPECT_TRUE(users.account(0).passwordMatches(""));
  EXPECT_FALSE(users.account(0).passwordMatches("x"));

  // Identical bytes prove that the foreign sealed text and every reserved field are kept exactly
  // as read.
  EXPECT_EQ(writeBytes(users), bytes);
}

TEST_F(UsersFileTest, PlainPasswordsOfAnOlderFileAreWrittenProtected) {
  FileContent content;
  // Long enough that the base64 of the protected forms cannot hold them by chance.
  content.accounts = {{"eva", "Eva", "Tajne42", "", 1, 1}, {"ota", "Ota", "Ota2024x", "", 0, 1}};
  TNUzivatele users;
  ASSERT_EQ(readBytes(users, fileBytes(content)), ReadStatus::Ok);
  EXPECT_TRUE(users.account(0).passwordMatches("Tajne42")) << "compared as plain text";
  EXPECT_EQ(users.account(0).passwordToFill(), "Tajne42");

  const auto written = writeBytes(users);
  // Searching for the plain text alone would pass trivially, because text fields are stored
  // complemented; the complemented search is the one that matters.
  const std::string text(written.begin(), written.end());
  for (const char* password : {"Tajne42", "Ota2024x"}) {
    EXPECT_EQ(text.find(password), std::string::npos) << password;
    EXPECT_EQ(text.find(complemented(password)), std::string::npos) << password;
  }
  // storedPassword undoes the complement, so the verifier form is seen as it is.
  EXPECT_TRUE(storedPassword(written, 0).starts_with("$argon2id$"));
  EXPECT_NE(storedPassword(written, 0).find(" $vbox1$"), std::string::npos)
      << "remembered: sealed after the verifier";
  // No blank means only the verifier was stored, with no sealed copy.
  EXPECT_EQ(storedPassword(written, 1).find(' '), std::string::npos) << "not remembered";

  TNUzivatele back;
  // Reading the written file back must still match case-sensitively and recover the remembered
  // password.
  ASSERT_EQ(readBytes(back, written), ReadStatus::Ok);
  EXPECT_TRUE(back.account(0).passwordMatches("Tajne42"));
  EXPECT_FALSE(back.account(0).passwordMatches("tajne42"));
  EXPECT_EQ(back.account(0).passwordToFill(), "Tajne42");
  EXPECT_TRUE(back.account(1).passwordMatches("Ota2024x"));
  EXPECT_FALSE(back.account(1).passwordMatches("Ota2024"));
}

TEST_F(UsersFileTest, TheLongestRememberedPasswordFitsItsText) {
  const std::string longest(accountrules::kMaxPasswordLength, 'Z');
  TNUzivatele users;
  // add returns the new account's index.
  ASSERT_EQ(users.add("jana", "Jana", longest, "", true, true), 0);
  const auto written = writeBytes(users);
  const std::string stored = storedPassword(written, 0);
  const auto blank = stored.find(' ');
  ASSERT_NE(blank, std::string::npos);
  // 97 plus the blank plus 107 is 205, within the 255 that one length byte allows.
  EXPECT_EQ(blank, 97u) << "the verifier";
  EXPECT_EQ(stored.size() - blank - 1, 107u) << "the sealed password";
  EXPECT_LE(stored.size(), 255u);
  TNUzivatele back;
  ASSERT_EQ(readBytes(back, written), ReadStatus::Ok);
  EXPECT_EQ(back.account(0).passwordToFill(), longest);
}

TEST_F(UsersFileTest, ForeignOrDamagedFilesLeaveTheListEmpty) {
  FileContent good;
  good.accounts = {{"jana", "Jana", "", "", 1, 1}};
  const auto whole = fileBytes(good);
  FileContent foreign = good;
  foreign.magic = "Tavo_SetupFile";
  FileContent later = good;
  later.version = 2;
  FileContent negative = good;
  negative.accounts.clear();
  auto negativeBytes = fileBytes(negative);
  // Offsets 22 to 25 hold the count, as laid out by fileBytes with the default magic.
  negativeBytes[22] = 0xFF;  // the count, -1
  negativeBytes[23] = 0xFF;
  negativeBytes[24] = 0xFF;
  negativeBytes[25] = 0xFF;
  auto huge = whole;
  // The count bytes 01 00 00 00 become 01 00 00 7F, which reads as 0x7F000001 accounts.
  huge[25] = 0x7F;  // far more accounts than the file holds
  auto extra = whole;
  // One byte past the trailer is enough for Damaged, so the reader requires the data to end
  // exactly there.
  extra.push_back(0);

  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    ReadStatus expected;
  } cases[] = {
      {"another magic", fileBytes(foreign), ReadStatus::WrongFormat},
      {"another version", fileBytes(later), ReadStatus::WrongFormat},
      {"a negative count", negativeBytes, ReadStatus::Damaged},
      {"a count the file cannot hold", huge, ReadStatus::Damaged},
      {"bytes after the end", extra, ReadStatus::Damaged},
  };
  // Every rejected file must leave the list empty and not marked loaded.
  for (const auto& c : cases) {
    TNUzivatele users;
    EXPECT_EQ(readBytes(users, c.bytes), c.expected) << c.what;
    EXPECT_EQ(users.count(), 0) << c.what;
    EXPECT_FALSE(users.loaded()) << c.what;
  }
  // Every strict prefix of a valid file, from empty upward, must fail and add no accounts.
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    TNUzivatele users;
    const std::vector<std::uint8_t> part(whole.begin(), whole.begin() + static_cast<long>(cut));
    EXPECT_NE(readBytes(users, part), ReadStatus::Ok) << cut;
    EXPECT_EQ(users.count(), 0) << cut;
  }
}

TEST_F(UsersFileTest, SaveAndLoadThroughTheFile) {
  TNUzivatele users;
  // Adds the admin account at index 0, so the next add returns 1.
  users.addDefaultAccountIfEmpty();
  ASSERT_EQ(users.add("Jana", "Jana", "abc", "", false, true), 1);
  const auto file = dir / "vlmr1.users.dat";
  ASSERT_TRUE(users.save(file, &secrets));
  TNUzivatele back;
  ASSERT_EQ(back.load(file, &secrets), ReadStatus::Ok);
  ASSERT_EQ(back.count(), 2);
  EXPECT_EQ(back.account(0).login.view(), "admin");
  EXPECT_EQ(back.account(0).name.view(), "Admin");
  EXPECT_TRUE(back.account(0).remember);
  EXPECT_TRUE(back.account(0).automatic);
  // The login given as "Jana" is stored lowercased.
  EXPECT_EQ(back.account(1).login.view(), "jana");
  EXPECT_TRUE(back.account(1).passwordMatches("abc"));
  TNUzivatele missing;
  EXPECT_EQ(missing.load(dir / "none.dat", &secrets), ReadStatus::CannotOpen);
  // save does not create missing folders.
  EXPECT_FALSE(users.save(dir / "no-folder" / "vlmr1.users.dat", &secrets));
}

TEST(UsersListTest, FindAndAddIgnoreLetterCase) {
  TNUzivatele users;
  ASSERT_EQ(users.add("alfa", "Alfa", "", "", false, true), 0);
  // A login equal to an existing one apart from letter case is refused with kNameTaken.
  EXPECT_EQ(users.add("Alfa", "Jiná", "", "", false, true), TNUzivatele::kNameTaken);
  EXPECT_EQ(users.add("BETA", "Beta", "", "", false, true), 1);
  EXPECT_EQ(users.account(1).login.view(), "beta");
  EXPECT_EQ(users.find("ALFA"), 0);
  EXPECT_EQ(users.find("Beta"), 1);
  EXPECT_EQ(users.find("gama"), -1);
}

TEST(UsersListTest, RemovingKeepsTheCurrentAccount) {
  TNUzivatele users;
  for (const char* login : {"aaa", "bbb", "ccc", "ddd"}) {
    users.add(login, login, "", "", false, true);
  }
  // Index 2 is "ccc". Each removal below must shift or keep the index so that it still names that
  // account.
  users.setCurrent(2);
  ASSERT_TRUE(users.remove(0));
  EXPECT_EQ(users.account(users.current()).login.view(), "ccc") << "an account before it";
  ASSERT_TRUE(users.remove(2));
  EXPECT_EQ(users.account(users.current()).login.view(), "ccc") << "an account after it";
  ASSERT_TRUE(users.remove(1));
  // Removing the current account itself moves current to index 0.
  EXPECT_EQ(users.current(), 0) << "the current one itself: the first left";
  EXPECT_FALSE(users.remove(5));
  EXPECT_FALSE(users.remove(-1));
  ASSERT_TRUE(users.remove(0));
  // An empty list has no current account, and -1 marks that.
  EXPECT_EQ(users.current(), -1);
  users.addDefaultAccountIfEmpty();
  ASSERT_EQ(users.count(), 1);
  EXPECT_EQ(users.account(0).login.view(), "admin");
  EXPECT_EQ(users.current(), 0);
}

TEST(UsersListTest, OnlyAccountsThatCanNameAFolderBecomeCurrent) {
  const struct {
    const char* what;
    std::vector<std::string> logins;
    std::int32_t current;
    std::string expected;
  } cases[] = {
      {"index past the list", {"jana", "petr"}, 7, "jana"},
      {"no current account", {"jana", "petr"}, -1, "jana"},
      {"a crafted current account", {"../x", "a/b", "petr"}, 1, "petr"},
      {"only crafted accounts", {"..", "../../etc", "x"}, 0, "admin"},
  };
  for (const auto& c : cases) {
    TNUzivatele users;
    for (const auto& login : c.logins) {
      // Each placeholder is renamed right away, which frees that login for the next add and lets
      // these logins skip add's checks.
      users.add("placeholder", "", "", "", false, false);
      users.account(users.count() - 1).login = TNString(login);
    }
    users.setCurrent(c.current);
    // Returns the chosen index and stores it as current. When no login qualifies, as in the last
    // case where even "x" is passed over, an admin account becomes current, so the list may grow
    // but never shrinks.
    const int current = users.settleCurrent();
    EXPECT_EQ(users.account(current).login.view(), c.expected) << c.what;
    EXPECT_EQ(users.current(), current) << c.what;
    EXPECT_GE(users.count(), static_cast<int>(c.logins.size())) << "nothing is dropped";
  }
}

TEST(AccountRulesTest, LoginNamesAndPasswords) {
  using accountrules::LoginCheck;
  using accountrules::PasswordCheck;
  // Logins accepted here run from 3 to 128 characters.
  EXPECT_EQ(accountrules::checkLogin("ab"), LoginCheck::TooShort);
  EXPECT_EQ(accountrules::checkLogin("abc"), LoginCheck::Ok);
  EXPECT_EQ(accountrules::checkLogin(std::string(128, 'a')), LoginCheck::Ok);
  EXPECT_EQ(accountrules::checkLogin(std::string(129, 'a')), LoginCheck::TooLong);
  EXPECT_EQ(accountrules::checkLogin("Jan_Novak-2.x"), LoginCheck::Ok);
  // Slash, backslash, space and a non-ASCII byte are each refused, both as a login and as a folder
  // name.
  for (const char* bad : {"../x", "a/b", "jan novak", "a\\b",
                          "\xE8"
                          "ert"}) {
    EXPECT_EQ(accountrules::checkLogin(bad), LoginCheck::ForbiddenCharacters) << bad;
    EXPECT_FALSE(accountrules::usableAsFolder(bad)) << bad;
  }
  // "." and ".." name the folder itself or its parent and are refused, while "..." is an ordinary
  // name.
  EXPECT_FALSE(accountrules::usableAsFolder(".."));
  EXPECT_FALSE(accountrules::usableAsFolder("."));
  EXPECT_TRUE(accountrules::usableAsFolder("..."));

  EXPECT_EQ(accountrules::checkPassword("ab"), PasswordCheck::TooShort);
  EXPECT_EQ(accountrules::checkPassword("abc"), PasswordCheck::Ok);
  // Passwords accepted here run from 3 to 35 characters; an underscore is refused.
  EXPECT_EQ(accountrules::checkPassword(std::string(35, 'a')), PasswordCheck::Ok);
  EXPECT_EQ(accountrules::checkPassword(std::string(36, 'a')), PasswordCheck::TooLong);
  EXPECT_EQ(accountrules::checkPassword("ab_c"), PasswordCheck::ForbiddenCharacters);
}

class AccountFilesTest : public testing::Test {
 protected:
  test::TempDir dir;
  // The fixture only forms this path; the tests create the folders beneath it.
  std::filesystem::path users = dir / "Users";
};

// The removal question says all data in the account's folder will be lost: the folder goes with
// everything in it, and nothing outside it, not even what a link inside points to.
TEST_F(AccountFilesTest, RemovalDeletesTheAccountsFolderAndNothingElse) {
  // An account's folder is named vlmr1_ followed by the login.
  const auto folder = users / "vlmr1_jana";
  const auto other = users / "vlmr1_petr";
  std::filesystem::create_directories(folder / "obaly_vlmr1.velmora.dtb");
  std::filesystem::create_directories(other);
  for (const char* name : {"vlmr1.setup.dat", "vlmr1.kontakty.dat", "vlmr1.velmora.dtb",
                           "obaly_vlmr1.velmora.dtb/img1.jpg"}) {
    std::ofstream(folder / name) << "x";
  }
  std::ofstream(other / "vlmr1.setup.dat") << "petr";
  std::ofstream(dir / "venku.dtb") << "outside";
  // Links inside the folder point to a file and to a folder outside it; removal must take the
  // links and leave their targets.
  std::filesystem::create_symlink(dir / "venku.dtb", folder / "odkaz.dtb");
  std::filesystem::create_directory_symlink(other, folder / "odkaz-slozka");

  EXPECT_TRUE(TNUzivatele::removeAccountFiles(users, "jana"));
  // symlink_status is used so that a link left in the folder's place would still count as
  // existing.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder)));
  EXPECT_EQ(test::slurp(dir / "venku.dtb"), "outside");
  EXPECT_EQ(test::slurp(other / "vlmr1.setup.dat"), "petr");
  // With the folder already gone, removal still reports success.
  EXPECT_TRUE(TNUzivatele::removeAccountFiles(users, "jana")) << "nothing left to remove";

  // A link in the account folder's place goes, not the folder it points to.
  std::filesystem::create_directory_symlink(other, folder);
  // The folder's place now holds a link to the other account's folder.
  EXPECT_TRUE(TNUzivatele::removeAccountFiles(users, "jana"));
  EXPECT_EQ(test::slurp(other / "vlmr1.setup.dat"), "petr");
}

TEST_F(AccountFilesTest, ACraftedLoginTouchesNothingOutsideItsFolder) {
  // "vlmr1_x/../.." would lead from Users to the data folder itself.
  std::filesystem::create_directories(users / "vlmr1_x");
  std::ofstream(dir / "vlmr1.setup.dat") << "x";
  // Only the effects are checked: the data folder's file and the real vlmr1_x folder must both
  // survive.
  TNUzivatele::removeAccountFiles(users, "x/../..");
  EXPECT_TRUE(std::filesystem::exists(dir / "vlmr1.setup.dat"));
  EXPECT_TRUE(std::filesystem::exists(users / "vlmr1_x"));
}

}  // namespace
}  // namespace velmora
