/*
 * Tests AppShell against a temporary folder tree, an in-memory registry and a secret box keyed
 * from a file under the config folder. startUp signs in the default account, creates its folder
 * and fills the setup with file paths inside that folder, except where the registry names files
 * that exist. shutDown stores the window placement in the setup and writes the settings, the users
 * file and the registry values under the signed-in account's key. Further tests cover portable
 * mode, file modes, switching and removing accounts, and logins containing path parts, followed by
 * checks of the referrer-code reader and of TNGlobal's version texts and status slots.
 */
#include "core/app/appshell.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/app/appobjects.h"
#include "core/app/installfiles.h"
#include "core/app/registryvalues.h"
#include "core/app/secretbox.h"
#include "core/app/settingkeys.h"
#include "core/base/clock.h"
#include "support/memoryregistry.h"
#include "support/tempdir.h"

namespace velmora {
namespace {

// The default account is signed in at start-up.
constexpr const char* kKey = "Software\\Orvanta\\Velmora 1 [admin]";
// Registry key of the second account in the removal test; it must be gone once that account is
// removed.
constexpr const char* kJanaKey = "Software\\Orvanta\\Velmora 1 [jana]";

class AppShellTest : public testing::Test {
 protected:
  // The program, data and config folders all lie in the temporary directory, so each test starts
  // with no files.
  AppPaths paths() const { return AppPaths{dir / "program", dir / "data", dir / "config"}; }
  // The nested data folder the shell lays out; the users folder and the account folders lie below
  // it.
  std::filesystem::path dataFolder() const { return dir / "data" / "Orvanta" / "Velmora 1"; }
  std::filesystem::path usersFolder() const { return dataFolder() / "Users"; }
  // The signed-in account's folder.
  std::filesystem::path userFolder(const char* login = "admin") const {
    // An account folder is the login behind the vlmr1_ prefix: admin gives vlmr1_admin.
    return usersFolder() / (std::string("vlmr1_") + login);
  }

  test::TempDir dir;
  test::MemoryRegistry registry;
  // Files are sealed with the key kept in config/key, and the tests read them back through this
  // same box.
  SodiumSecretBox secrets{dir / "config" / "key"};
};

TEST_F(AppShellTest, FirstStartWithoutKeyOrFilesDerivesDefaultPaths) {
  // Only the program folder exists, so startUp has to create the data folders itself.
  std::filesystem::create_directories(dir / "program");
  AppObjects objects(paths());
  AppShell shell(objects, registry, secrets);
  shell.startUp();

  EXPECT_TRUE(std::filesystem::is_directory(userFolder())) << "the account's folder is created";
  // With nothing in the registry, the catalogue, contacts and both dialog folders all point into
  // the account's folder.
  EXPECT_EQ(objects.setup.getText(keys::SouborMediaList).view(),
            (userFolder() / "vlmr1.velmora.dtb").string());
  EXPECT_EQ(objects.setup.getText(keys::SouborKontakty).view(),
            (userFolder() / "vlmr1.kontakty.dat").string());
  EXPECT_EQ(objects.setup.getText(keys::OpenDir).view(), userFolder().string());
  EXPECT_EQ(objects.setup.getText(keys::SaveDir).view(), userFolder().string());
  EXPECT_EQ(objects.setup.getText(keys::Homepage).view(), "http://www.orvanta.cz/velmora/");
  EXPECT_EQ(objects.global.statusTexts[0], "Připraven");
  ASSERT_EQ(objects.global.sections.size(), 1u);
  EXPECT_EQ(objects.global.sections[0].pageName, "Velmora");
  EXPECT_EQ(objects.global.sections[0].buttonName, "fastVelmora");
  EXPECT_FALSE(objects.program.portableMode);

  // countStart brings PocetSpusteni to 1 on a first start.
  shell.countStart();
  EXPECT_EQ(objects.setup.getNumber(keys::PocetSpusteni), 1);
}

TEST_F(AppShellTest, RegistryPathsOfExistingFilesAreKept) {
  std::filesystem::create_directories(dir / "files");
  const auto catalogue = dir / "files" / "filmy.dtb";
  // The catalogue file has to exist for its registry path to be kept.
  std::ofstream(catalogue) << "x";
  registry.writeString(kKey, "MediaListFile", catalogue.string());
  // This file is never created, so the default contacts path is used instead.
  registry.writeString(kKey, "ContactsFile", (dir / "files" / "gone.dat").string());
  registry.writeInteger(kKey, "SavingType", 1);
  AppObjects objects(paths());
  AppShell shell(objects, registry, secrets);
  shell.startUp();
  EXPECT_EQ(objects.setup.getText(keys::SouborMediaList).view(), catalogue.string());
  // OpenDir stays empty when the catalogue path comes from the registry, unlike a first start,
  // where it is the account folder.
  EXPECT_TRUE(objects.setup.getText(keys::OpenDir).empty());
  EXPECT_EQ(objects.setup.getText(keys::SouborKontakty).view(),
            (userFolder() / "vlmr1.kontakty.dat").string());
  // SavingType from the registry arrives as TypUkladani.
  EXPECT_EQ(objects.setup.getNumber(keys::TypUkladani), 1);
}

TEST_F(AppShellTest, ShutDownStoresTheWindowAndSavesSettingsAndRegistry) {
  AppObjects objects(paths());
  AppShell shell(objects, registry, secrets);
  shell.startUp();
  // Both password entries are filled so the saved file shows which of them the shut-down drops.
  objects.setup.setText(keys::VlozeneHesloDB, "zadane", TNSetup::ShortText);
  objects.setup.setText(keys::ZapamatovaneHesloDB, "pamatovane", TNSetup::ShortText);
  objects.contacts.sort(TNKontakty::kSortKeepOrder, true);
  // The fields are maximised, x, y, width and height; the last value comes back as VyskaNahledu.
  ASSERT_TRUE(shell.shutDown(WindowPlacement{true, 10, 20, 900, 700, 200}));

  // The full version text is stored along with its parts: 1.08 gives Version 1 and VersionRelease
  // 8.
  EXPECT_EQ(registry.readString(kKey, "AppFullName"), "Velmora 1.08");
  EXPECT_EQ(registry.readInteger(kKey, "Version"), 1);
  EXPECT_EQ(registry.readInteger(kKey, "VersionRelease"), 8);
  EXPECT_EQ(registry.readInteger(kKey, "SavingType"), 0);
  EXPECT_EQ(registry.readString(kKey, "MediaListFile"),
            (userFolder() / "vlmr1.velmora.dtb").string());
  EXPECT_EQ(registry.readString(kKey, "DataFolder"), (dir / "program" / "users").string());

  TNSetup saved;
  // The settings are read back from the account's own folder with the same key file.
  ASSERT_EQ(saved.load(userFolder() / "vlmr1.setup.dat", &secrets), ReadStatus::Ok);
  EXPECT_TRUE(saved.getYesNo(keys::Maximalizovano));
  EXPECT_EQ(saved.getNumber(keys::OknoX), 10);
  EXPECT_EQ(saved.getNumber(keys::OknoY), 20);
  EXPECT_EQ(saved.getNumber(keys::SirkaOkna), 900);
  EXPECT_EQ(saved.getNumber(keys::VyskaOkna), 700);
  EXPECT_EQ(saved.getNumber(keys::VyskaNahledu), 200);
  // The address book's sort as applied.
  EXPECT_EQ(saved.getNumber(keys::TrideniKontaktu), TNKontakty::kSortKeepOrder);
  EXPECT_EQ(saved.find(keys::TrideniKontaktu)->kind, TNSetup::Byte);
  EXPECT_TRUE(saved.getYesNo(keys::TriditKontaktySestupne));
  EXPECT_EQ(saved.find(keys::TriditKontaktySestupne)->kind, TNSetup::YesNo);
  EXPECT_TRUE(saved.getText(keys::VlozeneHesloDB).empty());
  EXPECT_TRUE(saved.getText(keys::ZapamatovaneHesloDB).empty())
      << "forgotten unless PamatovatHesloDB is on";

  // The next start reads the stored placement back.
  AppObjects next(paths());
  AppShell nextShell(next, registry, secrets);
  nextShell.startUp();
  const auto placement = nextShell.storedPlacement();
  EXPECT_TRUE(placement.maximised);
  EXPECT_EQ(placement.x, 10);
  EXPECT_EQ(placement.width, 900);
}

TEST_F(AppShellTest, RememberedPasswordSurvivesWhenAskedFor) {
  AppObjects objects(paths());
  AppShell shell(objects, registry, secrets);
  shell.startUp();
  // With PamatovatHesloDB on, ZapamatovaneHesloDB survives the save.
  objects.setup.setNumber(keys::PamatovatHesloDB, 1, TNSetup::YesNo);
  objects.setup.setText(keys::ZapamatovaneHesloDB, "pamatovane", TNSetup::ShortText);
  ASSERT_TRUE(shell.shutDown(WindowPlacement{}));
  TNSetup saved;
  ASSERT_EQ(saved.load(shell.settingsFile(), &secrets), ReadStatus::Ok);
  EXPECT_EQ(saved.getText(keys::ZapamatovaneHesloDB).view(), "pamatovane");
}

TEST_F(AppShellTest, PortableModeKeepsDataBesideTheProgram) {
  std::filesystem::create_directories(dir / "program");
  // A flashdisk.dat holding byte 1 beside the program turns portable mode on; InstallFilesTest
  // shows that byte 2 leaves it off.
  std::ofstream(dir / "program" / "flashdisk.dat", std::ios::binary) << '\x01';
  // The referrer code keeps the digits of this text: "ID: 12-34 5" gives 12345.
  std::ofstream(dir / "program" / "referent.dat", std::ios::binary) << "ID: 12-34 5";
  AppObjects objects(paths());
  AppShell shell(objects, registry, secrets);
  shell.startUp();
  EXPECT_TRUE(objects.program.portableMode);
  EXPECT_EQ(objects.program.referrerCode, "12345");
  // In portable mode the account folders lie under Users beside the program rather than in the
  // data folder.
  EXPECT_EQ(shell.settingsFile(), dir / "program" / "Users" / "vlmr1_admin" / "vlmr1.setup.dat");
  ASSERT_TRUE(shell.shutDown(WindowPlacement{}));
  // Portable mode is written to the registry as SavingType 1, against 0 in the shut-down test.
  EXPECT_EQ(registry.readInteger(kKey, "SavingType"), 1);
}

TEST_F(AppShellTest, StartUpSignsInTheDefaultAccountAndTheCloseSavesTheUsersFile) {
  AppObjects objects(paths());
  AppShell shell(objects, registry, secrets);
  // Before anyone signs in, the key has no account suffix; startUp then appends the login in
  // brackets.
  EXPECT_EQ(shell.registryKey(), "Software\\Orvanta\\Velmora 1") << "nobody signed in yet";
  shell.startUp();
  EXPECT_EQ(shell.registryKey(), kKey);
  EXPECT_EQ(shell.windowCaption(), "Velmora 1.08 [admin] - katalog vaší hudby, filmů a knih");
  EXPECT_EQ(shell.settingsFile(), userFolder() / "vlmr1.setup.dat");
  // The users file lies in the shared Users folder, not in any one account's folder.
  EXPECT_EQ(shell.usersFile(), usersFolder() / "vlmr1.users.dat");
  ASSERT_TRUE(shell.shutDown(WindowPlacement{}));
  TNUzivatele saved;
  ASSERT_EQ(saved.load(shell.usersFile(), &secrets), ReadStatus::Ok);
  ASSERT_EQ(saved.count(), 1);
  EXPECT_EQ(saved.account(0).login.view(), "admin");
  EXPECT_EQ(saved.current(), 0);
}

// The users file holds password verifiers, the settings sealed passwords, the catalogue and the
// contacts personal data: only their user may read them, or enter the folders they lie in.
TEST_F(AppShellTest, TheProgramsFilesAndFoldersAreItsUsersAlone) {
  AppObjects objects(paths());
  AppShell shell(objects, registry, secrets);
  shell.startUp();
  // The proxy password gives the settings file an entry to seal.
  objects.setup.setText(keys::Proxy_Pass, "tajne", TNSetup::Text);
  ASSERT_TRUE(shell.shutDown(WindowPlacement{}));
  // The catalogue and contacts files are written through their own save calls so that their modes
  // can be checked as well.
  ASSERT_TRUE(objects.catalogue.reset(SystemClock()));
  ASSERT_TRUE(
      objects.catalogue.save(userFolder() / "vlmr1.velmora.dtb", objects.loans, SystemClock()));
  ASSERT_TRUE(objects.contacts.save(userFolder() / "vlmr1.kontakty.dat"));
  // Masking with perms::all keeps just the nine rwx bits, so owner read and write compares as
  // 0600.
  const auto mode = [](const std::filesystem::path& path) {
    return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
  };
  using std::filesystem::perms;
  for (const auto& file :
       {shell.usersFile(), shell.settingsFile(), userFolder() / "vlmr1.velmora.dtb",
        userFolder() / "vlmr1.kontakty.dat", dir / "config" / "key"}) {
    EXPECT_EQ(mode(file), perms::owner_read | perms::owner_write) << file;
  }
  for (const auto& folder : {dataFolder(), usersFolder(), userFolder()}) {
    // Folders come out as 0700: only the owner may list them or enter them.
    EXPECT_EQ(mode(folder), perms::owner_all) << folder;
  }
}

TEST_F(AppShellTest, ALoginSwitchesFolderKeyAndSettings) {
  AppObjects objects(paths());
  AppShell shell(objects, registry, secrets);
  shell.startUp();
  // A count of 5 saved for the default account tells its settings apart from the new account's.
  objects.setup.setNumber(keys::PocetSpusteni, 5, TNSetup::Integer);
  ASSERT_TRUE(shell.saveSettings(WindowPlacement{}));
  // add returns the new account's index: 1, after the default account at 0.
  ASSERT_EQ(objects.users.add("Jana", "Jana", "abc", "", false, true), 1);

  // The right password with two flags that come back as remember on and automatic off.
  ASSERT_TRUE(shell.logIn(1, "abc", true, false));
  // The key and settings checks below follow reloadForAccount; the users file was written at
  // logIn, as the message at the load says.
  shell.reloadForAccount();
  EXPECT_EQ(shell.registryKey(), "Software\\Orvanta\\Velmora 1 [jana]");
  EXPECT_EQ(shell.settingsFile(), userFolder("jana") / "vlmr1.setup.dat");
  EXPECT_EQ(objects.setup.getNumber(keys::PocetSpusteni), 0) << "jana's own settings";
  EXPECT_EQ(objects.setup.getText(keys::SouborMediaList).view(),
            (userFolder("jana") / "vlmr1.velmora.dtb").string());
  TNUzivatele saved;
  ASSERT_EQ(saved.load(shell.usersFile(), &secrets), ReadStatus::Ok) << "saved at the login";
  EXPECT_EQ(saved.current(), 1);
  EXPECT_TRUE(saved.account(1).remember);
  EXPECT_FALSE(saved.account(1).automatic);
  // The remembered password is given back for filling in the login.
  EXPECT_EQ(saved.account(1).passwordToFill(), "abc");

  // Back to the default account: its count of 5 shows each account keeps its own settings file.
  ASSERT_TRUE(shell.logIn(0, "", true, true));
  shell.reloadForAccount();
  EXPECT_EQ(objects.setup.getNumber(keys::PocetSpusteni), 5);
}

TEST_F(AppShellTest, CraftedLoginNamesGetNoFolder) {
  std::filesystem::create_directories(usersFolder());
  // A second box over the same key file writes a users file the shell can read back.
  SodiumSecretBox none(dir / "config" / "key");
  TNUzivatele crafted;
  // The accounts are added under plain logins, and their logins are then overwritten with values
  // containing .. and /.
  for (const char* login : {"placeholder1", "placeholder2"}) {
    crafted.add(login, "X", "", "", true, true);
  }
  crafted.account(0).login = TNString("../x");
  crafted.account(1).login = TNString("a/../../b");
  // The account marked current is one whose login leads out of the users folder.
  crafted.setCurrent(1);
  ASSERT_TRUE(crafted.save(usersFolder() / "vlmr1.users.dat", &none));

  AppObjects objects(paths());
  AppShell shell(objects, registry, secrets);
  shell.startUp();
  // startUp passes over the saved current account and signs in the default account.
  EXPECT_EQ(objects.folders.signedInLogin(), "admin");
  EXPECT_FALSE(shell.logIn(0, "", true, true)) << "an account without a folder is never signed in";
  EXPECT_FALSE(shell.logIn(1, "", true, true));
  EXPECT_EQ(objects.folders.signedInLogin(), "admin");
  ASSERT_TRUE(shell.shutDown(WindowPlacement{}));
  // No folder was made for either login, neither inside the data folder nor one level above it.
  EXPECT_FALSE(std::filesystem::exists(dataFolder() / "x"));
  EXPECT_FALSE(std::filesystem::exists(dataFolder() / "b"));
  EXPECT_FALSE(std::filesystem::exists(dir / "data" / "Orvanta" / "b"));
  EXPECT_TRUE(std::filesystem::exists(userFolder() / "vlmr1.setup.dat"));
  TNUzivatele saved;
  ASSERT_EQ(saved.load(shell.usersFile(), &secrets), ReadStatus::Ok);
  // The two loaded accounts plus the default account, which sits at index 2 and is current.
  ASSERT_EQ(saved.count(), 3) << "the crafted accounts stay in the file";
  EXPECT_EQ(saved.account(0).login.view(), "../x");
  EXPECT_EQ(saved.current(), 2);
}

TEST_F(AppShellTest, RemovingTheSignedInAccountWritesNothingMoreForIt) {
  AppObjects objects(paths());
  AppShell shell(objects, registry, secrets);
  shell.startUp();
  ASSERT_EQ(objects.users.add("jana", "Jana", "", "", false, true), 1);
  ASSERT_TRUE(shell.logIn(1, "", false, true));
  shell.reloadForAccount();
  ASSERT_TRUE(shell.saveSettings(WindowPlacement{}));
  ASSERT_TRUE(std::filesystem::exists(userFolder("jana") / "vlmr1.setup.dat"));
  // The catalogue and contacts are left with unsaved changes, so the removal can be seen to drop
  // them.
  objects.catalogue.mark(false, true);
  objects.contacts.modified = true;

  ASSERT_TRUE(registry.keyExists(kJanaKey));
  // A value under the default account's key, which has to survive the removal.
  registry.writeString(kKey, "MediaListFile", "/admin.dtb");
  // A file in the second account's folder; the removal takes the whole folder.
  std::ofstream(userFolder("jana") / "vlmr1.velmora.dtb") << "jana's catalogue";

  ASSERT_TRUE(shell.removeAccount(1));
  EXPECT_TRUE(shell.accountClosed());
  EXPECT_FALSE(std::filesystem::exists(userFolder("jana"))) << "with everything in it";
  EXPECT_FALSE(registry.keyExists(kJanaKey));
  EXPECT_TRUE(registry.keyExists(kKey)) << "another account's key stays";
  EXPECT_FALSE(objects.catalogue.modified) << "jana's data is not saved again";
  EXPECT_FALSE(objects.contacts.modified);
  // After the signed-in account is removed, shutDown returns false and brings back no folder for
  // it.
  EXPECT_FALSE(shell.shutDown(WindowPlacement{}));
  EXPECT_FALSE(std::filesystem::exists(userFolder("jana")));
  TNUzivatele saved;
  ASSERT_EQ(saved.load(shell.usersFile(), &secrets), ReadStatus::Ok);
  ASSERT_EQ(saved.count(), 1);
  // The current index falls back to 0, the one account left.
  EXPECT_EQ(saved.current(), 0) << "the first account left";

  // Index 3 is past the single remaining account, so removal fails.
  EXPECT_FALSE(shell.removeAccount(3));
  // Removing the last account leaves the default account in its place.
  ASSERT_TRUE(shell.removeAccount(0));
  ASSERT_EQ(objects.users.count(), 1) << "the default account again";
  EXPECT_EQ(objects.users.account(0).login.view(), "admin");
}

TEST(InstallFilesTest, ReferrerCodeStopsAtFourteenBytesOrAnFFByte) {
  test::TempDir dir;
  const auto write = [&](std::string_view bytes) {
    std::ofstream(dir / "referent.dat", std::ios::binary) << bytes;
  };
  // No referrer file yields an empty code.
  EXPECT_EQ(installfiles::readReferrerCode(dir.path()), "");
  write("123456789012345678");
  // 18 digits are cut to the first 14.
  EXPECT_EQ(installfiles::readReferrerCode(dir.path()), "12345678901234");
  // The literal is split because a hex escape takes every hex digit that follows, and \xFF34 would
  // not be a single byte.
  write(
      "12\xFF"
      "34");
  EXPECT_EQ(installfiles::readReferrerCode(dir.path()), "12");
  write(std::string_view("\x02", 1));
  // A flag byte of 2 does not turn portable mode on.
  EXPECT_FALSE(installfiles::readPortableFlag(dir.path()));
}

TEST(TNGlobalTest, VersionTextsAndStatusSlots) {
  TNGlobal global;
  // The same version in three forms: dotted, without the dot, and as a number.
  EXPECT_EQ(global.versionText, "1.08");
  EXPECT_EQ(global.compactVersionText, "108");
  EXPECT_EQ(global.versionNumber, 108);
  EXPECT_EQ(global.fullVersionText(), "Velmora 1.08");
  global.versionSuffix = "Plus";
  // A suffix is appended after a space.
  EXPECT_EQ(global.fullVersionText(), "Velmora 1.08 Plus");
  global.versionSuffix.clear();

  std::vector<std::string> shown;
  // The callback fires only for slot 0; slot 3 is stored without it, and 16 and -1 fall outside
  // the slots and are dropped.
  global.onStatusText = [&](const std::string& text) { shown.push_back(text); };
  global.addSection("Velmora", "Velmora", "fastVelmora");
  global.setStatusText("jedna", 0);
  global.setStatusText("jinde", 3);
  global.setStatusText("mimo", 16);
  global.setStatusText("mimo", -1);
  EXPECT_EQ(shown, (std::vector<std::string>{"jedna"}));
  EXPECT_EQ(global.statusTexts[3], "jinde");

  TNSetup setup;
  // With one section and PosledniSekce 0, index -1 selects the stored section 0 and index 5 gives
  // -1; neither changes the status text.
  setup.setNumber(keys::PosledniSekce, 0, TNSetup::Byte);
  EXPECT_EQ(global.activateSection(-1, setup), 0);
  EXPECT_EQ(global.activateSection(5, setup), -1);
  EXPECT_EQ(shown.back(), "jedna");
}

}  // namespace
}  // namespace velmora
