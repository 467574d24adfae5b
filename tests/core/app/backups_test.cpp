#include "core/app/backups.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/app/appobjects.h"
#include "core/app/cataloguebackups.h"
#include "core/app/cataloguedocument.h"
#include "core/app/contactsbackups.h"
#include "core/app/contactsdocument.h"
#include "core/app/settingkeys.h"
#include "core/catalogue/mediapujcky.h"
#include "support/fixedclock.h"
#include "support/savedcatalogue.h"
#include "support/scriptedfiledialogs.h"
#include "support/scriptedmessages.h"
#include "support/tempdir.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::slurp;

// Writes the bytes exactly as given, replacing any earlier content.
void spit(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(BackupNamesTest, FollowTheClockAndGiveBackTheCatalogueName) {
  // The fields are year, month, day, hour, minute and second, then one more; automatic names drop
  // the seconds, so 14:05:59 gives 1405.
  const CivilDateTime christmas{2008, 12, 24, 14, 5, 59, 0};
  EXPECT_EQ(backups::automaticName(christmas, "vlmr1.velmora.dtb"),
            "20081224_1405_vlmr1.velmora.dtb");
  EXPECT_EQ(backups::automaticName({2008, 12, 24, 18, 30, 0, 0}, "vlmr1.kontakty.dat"),
            "20081224_1830_vlmr1.kontakty.dat");
  EXPECT_EQ(backups::automaticName({2010, 1, 2, 3, 4, 0, 0}, "a.dtb"), "20100102_0304_a.dtb");
  // A one-off name puts the date without the time before the file name.
  EXPECT_EQ(backups::oneOffName(christmas, "vlmr1.velmora.dtb"),
            "Záloha 2008-12-24 vlmr1.velmora.dtb");
  EXPECT_EQ(backups::oneOffName({2010, 1, 2, 0, 0, 0, 0}, "filmy č.1.dtb"),
            "Záloha 2010-01-02 filmy č.1.dtb");

  struct Case {
    const char* backup;
    std::optional<std::string> original;
  };
  for (const Case& c : {
           Case{"20081224_1405_vlmr1.velmora.dtb", "vlmr1.velmora.dtb"},
           Case{"Záloha 2008-12-24 filmy č.1.dtb", "filmy č.1.dtb"},
           Case{"20081224_1405_", std::nullopt},
           Case{"2008122X_1405_a.dtb", std::nullopt},
           Case{"Záloha 2008-12-24", std::nullopt},
           Case{"vlmr1.velmora.dtb", std::nullopt},
       }) {
    // originalName strips either prefix; it gives nullopt for a prefix with no name after it, a
    // non-digit in the date, a prefix alone, or no prefix.
    EXPECT_EQ(backups::originalName(c.backup), c.original) << c.backup;
  }
}

class BackupsTest : public testing::Test {
 protected:
  // Members are built in declaration order, so objects exists before the documents and backups
  // that receive it; the program folder is the test executable's folder.
  BackupsTest()
      : objects(AppPaths{test::executableFolder(), dir / "data", dir / "config"}),
        document(objects, messages, clock, dialogs),
        contactsDocument(objects, messages),
        catalogueBackups(objects, document, messages, clock, dialogs),
        contactsBackups(objects, contactsDocument, messages, clock, dialogs) {
    fs::create_directories(dir / "files");
    fs::create_directories(dir / "zalohy");
    // reset with the clock starts an empty catalogue for each test.
    EXPECT_TRUE(objects.catalogue.reset(clock));
    objects.setup.setNumber(keys::PocetSpusteni, 4, TNSetup::Integer);
    // Hooks each backup object into its document's saves; without this, a save would write no
    // automatic copy.
    document.setSaveHooks(&catalogueBackups);
    contactsDocument.setSaveHooks(&contactsBackups);
    // Counts each time either automatic backup turns itself off.
    catalogueBackups.onAutomaticSwitchedOff = [this] { ++switchedOff; };
    contactsBackups.onAutomaticSwitchedOff = [this] { ++switchedOff; };
  }

  TNSetup& setup() { return objects.setup; }
  TNMediaList& catalogue() { return objects.catalogue; }
  [[nodiscard]] fs::path file(const char* name) const { return dir / "files" / name; }
  [[nodiscard]] std::string setting(std::string_view key) const {
    return objects.setup.getText(key).str();
  }

  // Automatic backup needs both the YesNo flag and the folder.
  void enableCatalogueBackup(const fs::path& folder) {
    setup().setNumber(keys::PovolitZalohovaniMediaListu, 1, TNSetup::YesNo);
    setup().setText(keys::SlozkaZalohovaniMediaListu, folder.string(), TNSetup::Text);
  }
  void enableContactsBackup(const fs::path& folder) {
    setup().setNumber(keys::PovolitZalohovaniKontaktu, 1, TNSetup::YesNo);
    setup().setText(keys::SlozkaZalohovaniKontaktu, folder.string(), TNSetup::Text);
  }

  // A record for each cover file name.
  void addCovers(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      // addRecord returns the new record's index, negative on failure.
      const std::int32_t at = catalogue().addRecord(TNMediaItem::kAudio);
      ASSERT_GE(at, 0);
      auto& covers = catalogue().record(at).Obaly;
      // add returns the new cover slot's index, and that slot gets the file name.
      covers[covers.add()].Soubor = TNString(name);
    }
  }

  void addContact(const char* name) {
    ASSERT_GE(objects.contacts.addContact(name), 0);
    // The contacts are flagged as changed so that a restore asks about saving them.
    objects.contacts.modified = true;
  }

  test::TempDir dir;
  test::ScriptedMessages messages;
  // The fixed time gives automatic names the prefix 20081224_1405_.
  test::FixedClock clock{CivilDateTime{2008, 12, 24, 14, 5, 0, 0}};
  test::ScriptedFileDialogs dialogs;
  AppObjects objects;
  CatalogueDocument document;
  ContactsDocument contactsDocument;
  CatalogueBackups catalogueBackups;
  ContactsBackups contactsBackups;
  int switchedOff = 0;
};

TEST_F(BackupsTest, ACatalogueSaveLeavesATimeStampedCopyOfTheCatalogueFileWithItsCovers) {
  enableCatalogueBackup(dir / "zalohy");
  addCovers({"img1.jpg"});
  const fs::path own = file("vlmr1.velmora.dtb");
  // The covers folder is obaly_ followed by the catalogue's file name, beside the file.
  fs::create_directories(dir / "files" / "obaly_vlmr1.velmora.dtb");
  spit(dir / "files" / "obaly_vlmr1.velmora.dtb" / "img1.jpg", "picture");

  ASSERT_TRUE(document.save(own.string(), true, true));
  const fs::path backup = dir / "zalohy" / "20081224_1405_vlmr1.velmora.dtb";
  EXPECT_TRUE(messages.shown().empty());
  ASSERT_TRUE(fs::exists(backup));
  EXPECT_EQ(slurp(backup), slurp(own));
  // The covers are copied into a folder of the same name beside the backup.
  EXPECT_EQ(slurp(dir / "zalohy" / "obaly_vlmr1.velmora.dtb" / "img1.jpg"), "picture");

  // A one-off copy written in the same minute: the automatic backup is still the catalogue's own
  // file as it stands on disk, not the copy with the changes since.
  const std::string before = slurp(own);
  ASSERT_GE(catalogue().addRecord(TNMediaItem::kVideo), 0);
  ASSERT_TRUE(document.save(file("kopie.dtb").string(), true, false));
  EXPECT_EQ(slurp(backup), before);
  EXPECT_NE(slurp(file("kopie.dtb")), before);
  EXPECT_EQ(switchedOff, 0);
}

TEST_F(BackupsTest, AContactsSaveLeavesATimeStampedCopyOfTheSavedFile) {
  enableContactsBackup(dir / "zalohy");
  clock.set({2008, 12, 24, 18, 30, 0, 0});
  addContact("Adam");
  const fs::path saved = file("vlmr1.kontakty.dat");

  ASSERT_TRUE(contactsDocument.save(saved.string(), true));
  const fs::path backup = dir / "zalohy" / "20081224_1830_vlmr1.kontakty.dat";
  ASSERT_TRUE(fs::exists(backup));
  EXPECT_EQ(slurp(backup), slurp(saved));
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_TRUE(setup().getYesNo(keys::PovolitZalohovaniKontaktu));
}

TEST_F(BackupsTest, AnAutomaticBackupWithoutItsFolderSwitchesItselfOffAndTheSaveStands) {
  // The read-only case is skipped for root, which can write into the folder anyway.
  const bool root = geteuid() == 0;
  fs::create_directories(dir / "jen-cteni");
  // Read and enter only: the folder exists but nothing can be written into it.
  fs::permissions(dir / "jen-cteni", fs::perms::owner_read | fs::perms::owner_exec);
  struct Case {
    const char* what;
    fs::path folder;
    bool folderMissing;
  };
  for (const Case& c : {
           Case{"no folder set", fs::path(), true},
           Case{"a folder that does not exist", dir / "nikde", true},
           Case{"a folder no one may write to", dir / "jen-cteni", false},
       }) {
    if (!c.folderMissing && root) {
      continue;  // root may write anywhere
    }
    for (const bool contacts : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (contacts ? ", contacts" : ", catalogue"));
      // Reset in each round so every case expects exactly one message and one switch-off.
      messages.clear();
      switchedOff = 0;
      bool saved = false;
      std::string_view key;
      if (contacts) {
        enableContactsBackup(c.folder);
        addContact("Eva");
        saved = contactsDocument.save(file("vlmr1.kontakty.dat").string(), true);
        key = keys::PovolitZalohovaniKontaktu;
      } else {
        enableCatalogueBackup(c.folder);
        saved = document.save(file("vlmr1.velmora.dtb").string(), true, true);
        key = keys::PovolitZalohovaniMediaListu;
      }
      EXPECT_TRUE(saved);
      // The flag is switched off and keeps its YesNo kind.
      EXPECT_FALSE(setup().getYesNo(key));
      EXPECT_EQ(setup().find(key)->kind, TNSetup::YesNo);
      EXPECT_EQ(switchedOff, 1);
      ASSERT_EQ(messages.shown().size(), 1u);
      const auto& shown = messages.shown().front();
      EXPECT_EQ(shown.title, "Chyba");
      EXPECT_EQ(shown.icon, MessageIcon::Error);
      const std::string subject = contacts ? "kontaktů" : "databáze Velmora";
      EXPECT_EQ(shown.text,
                c.folderMissing
                    ? "Složka pro automatické zálohování " + subject +
                          " neexistuje!\nAutomatické zálohování bude nyní vypnuto."
                    : "Automatické zálohování " + subject +
                          " se nezdařilo!\nDisk může být plný nebo nemáte dostatečná přístupová "
                          "práva do složky pro zálohování.Automatické zálohování bude nyní "
                          "vypnuto.");
      // The save itself went through despite the failed backup.
      EXPECT_TRUE(fs::exists(file(contacts ? "vlmr1.kontakty.dat" : "vlmr1.velmora.dtb")));
    }
  }
  // Write permission is restored before checking that nothing was written into the folder.
  fs::permissions(dir / "jen-cteni", fs::perms::owner_all);
  EXPECT_TRUE(fs::is_empty(dir / "jen-cteni"));
}

TEST_F(BackupsTest, CoversGoToACopyOnlyWhereMissingAndOnlyUnderPlainNames) {
  // Two covers with files, one without, one with .. and one in a subfolder.
  addCovers({"img1.jpg", "img2.jpg", "chybi.jpg", "../venku.jpg", "a/b.jpg"});
  ASSERT_TRUE(document.save(file("filmy.dtb").string(), true, true));
  const fs::path covers = dir / "files" / "obaly_filmy.dtb";
  fs::create_directories(covers / "a");
  spit(covers / "img1.jpg", "new 1");
  spit(covers / "img2.jpg", "new 2");
  spit(covers / "a" / "b.jpg", "nested");
  spit(dir / "files" / "venku.jpg", "outside");
  // The copy's name gives back filmy.dtb through originalName, so its covers go to obaly_filmy.dtb
  // and not to a folder named after the copy.
  const fs::path shared = dir / "zalohy" / "obaly_filmy.dtb";
  fs::create_directories(shared);
  // A cover already in the copy's folder is kept, not overwritten.
  spit(shared / "img1.jpg", "kept");

  EXPECT_TRUE(backups::copyCoversToCopy(objects, dir / "zalohy" / "Záloha 2008-12-24 filmy.dtb")
                  .failed.empty());
  EXPECT_EQ(slurp(shared / "img1.jpg"), "kept");
  EXPECT_EQ(slurp(shared / "img2.jpg"), "new 2");
  EXPECT_FALSE(fs::exists(shared / "chybi.jpg"));
  EXPECT_FALSE(fs::exists(shared / "a"));
  EXPECT_FALSE(fs::exists(dir / "zalohy" / "venku.jpg"));
  // Only img1.jpg and img2.jpg: the missing file and the names with path parts are skipped.
  EXPECT_EQ(std::distance(fs::directory_iterator(shared), {}), 2);
}

TEST_F(BackupsTest, CoversOfARestoredBackupReplaceTheCatalogueOnesAtItsFirstSave) {
  // The backup was made of "filmy.dtb": its covers lie in obaly_filmy.dtb beside it.
  ASSERT_TRUE(test::saveCatalogue(file("zaloha-zdroj.dtb"), objects.common.collation(), clock, 0));
  struct Case {
    const char* backupName;
    const char* savedAs;
  };
  for (const Case& c : {
           Case{"Záloha 2008-12-24 filmy.dtb", "filmy.dtb"},
           Case{"Záloha 2008-12-24 filmy.dtb", "jine.dtb"},
           Case{"20081224_1405_filmy.dtb", "dalsi.dtb"},
       }) {
    SCOPED_TRACE(std::string(c.backupName) + " saved as " + c.savedAs);
    const fs::path backup = dir / "zalohy" / c.backupName;
    // Each round restores the same backup under the case's name.
    fs::copy_file(file("zaloha-zdroj.dtb"), backup, fs::copy_options::overwrite_existing);
    // For both name forms originalName gives filmy.dtb, so the backup's covers lie in
    // obaly_filmy.dtb.
    fs::create_directories(dir / "zalohy" / "obaly_filmy.dtb");
    spit(dir / "zalohy" / "obaly_filmy.dtb" / "img1.jpg", "from the backup");
    ASSERT_TRUE(document.openCopy(backup.string()));
    ASSERT_TRUE(catalogue().restoredCopyPending);
    // One cover present beside the backup, one with no file, and one with a path part.
    addCovers({"img1.jpg", "bez-souboru.jpg", "../img1.jpg"});
    const fs::path target = dir / "files" / (std::string("obaly_") + c.savedAs);
    fs::create_directories(target);
    // An older cover already in the target folder, which the first save must replace.
    spit(target / "img1.jpg", "older");

    ASSERT_TRUE(document.save(file(c.savedAs).string(), true, true));
    EXPECT_FALSE(catalogue().restoredCopyPending);
    // The backup's cover wins whatever name the catalogue is saved under.
    EXPECT_EQ(slurp(target / "img1.jpg"), "from the backup");
    EXPECT_FALSE(fs::exists(target / "bez-souboru.jpg"));
    // Removed so the next round starts without the target folder.
    fs::remove_all(target);
  }
}

// "Uložit jako" gives the new file its own covers folder with every cover the catalogue uses,
// so the covers survive the old file and its folder.
TEST_F(BackupsTest, SaveAsTakesTheCoversAlongToTheNewFile) {
  // img1.jpg is used twice and chybi.jpg has no file.
  addCovers({"img1.jpg", "img2.jpg", "chybi.jpg", "img1.jpg"});
  ASSERT_TRUE(document.save(file("filmy.dtb").string(), true, true));
  const fs::path old = dir / "files" / "obaly_filmy.dtb";
  fs::create_directories(old);
  spit(old / "img1.jpg", "picture 1");
  spit(old / "img2.jpg", "picture 2");
  // The catalogue is marked changed before the Save As.
  catalogue().mark(false, true);

  fs::create_directories(dir / "jinam");
  const fs::path renamed = dir / "jinam" / "novy.dtb";
  dialogs.choose(renamed.string());
  ASSERT_TRUE(document.saveAsCommand());
  EXPECT_TRUE(messages.shown().empty()) << "a cover whose file was missing before is no loss";
  const fs::path covers = dir / "jinam" / "obaly_novy.dtb";
  EXPECT_EQ(slurp(covers / "img1.jpg"), "picture 1");
  EXPECT_EQ(slurp(covers / "img2.jpg"), "picture 2");
  // Two files: the duplicate is copied once and the missing cover is skipped.
  EXPECT_EQ(std::distance(fs::directory_iterator(covers), {}), 2);
  EXPECT_EQ(fs::status(covers).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(covers / "img1.jpg").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(catalogue().fileName.view(), renamed.string());
  // The current covers folder follows the new file name.
  EXPECT_EQ(backups::currentCoversFolder(objects), covers);

  // The old file and its folder may go now.
  fs::remove_all(old);
  fs::remove(file("filmy.dtb"));
  TNMediaList back(objects.common.collation());
  TNMediaPujcky loans;
  ASSERT_EQ(back.load(renamed, "", loans), TNMediaList::ReadResult::Ok);
  // The cover of the reloaded file is found in the new folder alone.
  EXPECT_EQ(slurp(covers / back.record(0).Obaly[0].Soubor.str()), "picture 1");
}

TEST_F(BackupsTest, ACoverThatCannotBeCopiedIsReported) {
  addCovers({"img1.jpg", "img2.jpg"});
  ASSERT_TRUE(document.save(file("filmy.dtb").string(), true, true));
  const fs::path old = dir / "files" / "obaly_filmy.dtb";
  fs::create_directories(old);
  spit(old / "img1.jpg", "picture 1");
  spit(old / "img2.jpg", "picture 2");
  // A folder where the copy of img1.jpg must go: no file can take its place, not even root's.
  const fs::path covers = dir / "files" / "obaly_novy.dtb";
  // A folder named like the cover blocks its copy whatever the user's rights.
  fs::create_directories(covers / "img1.jpg" / "obsah");

  ASSERT_TRUE(document.save(file("novy.dtb").string(), true, true)) << "the catalogue is saved";
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Chyba");
  EXPECT_EQ(messages.shown()[0].icon, MessageIcon::Error);
  // The message names the target folder and then each cover that failed, one per line.
  EXPECT_EQ(messages.shown()[0].text,
            "Některé obaly se nepodařilo zkopírovat do složky\n" + covers.string() +
                "\n\nimg1.jpg\n\nDisk může být plný nebo nemáte právo zápisu do této složky. "
                "Obaly zůstávají na svém dosavadním místě.");
  // The other covers are still copied.
  EXPECT_EQ(slurp(covers / "img2.jpg"), "picture 2");
  EXPECT_EQ(slurp(old / "img1.jpg"), "picture 1") << "the cover stays where it was";

  // The same for a one-off copy whose covers folder cannot be made.
  messages.clear();
  const fs::path copies = dir / "zalohy" / "obaly_novy.dtb";
  // A plain file where the copy's covers folder has to go, so no cover can be copied.
  spit(copies, "a file, no folder");
  dialogs.choose((dir / "zalohy" / "kopie.dtb").string());
  // The one-off copy still succeeds: first the covers error, then the confirmation.
  EXPECT_TRUE(catalogueBackups.backupCommand());
  ASSERT_EQ(messages.shown().size(), 2u);
  EXPECT_EQ(messages.shown()[0].title, "Chyba");
  EXPECT_NE(messages.shown()[0].text.find(copies.string() + "\n\nimg2.jpg\n"), std::string::npos)
      << messages.shown()[0].text;
  EXPECT_EQ(messages.shown()[1].title, "Zálohováno");
}

// A restored backup that was never saved keeps its covers beside the backup: a one-off copy of it
// takes them along (into a folder named after the copy), and restoring that copy brings them back.
TEST_F(BackupsTest, AOneOffCopyOfARestoredCatalogueTakesItsCoversAlong) {
  const fs::path backup = dir / "zalohy" / "Záloha 2008-12-24 filmy.dtb";
  ASSERT_TRUE(test::saveCatalogue(backup, objects.common.collation(), clock, 0));
  fs::create_directories(dir / "zalohy" / "obaly_filmy.dtb");
  spit(dir / "zalohy" / "obaly_filmy.dtb" / "img1.jpg", "from the backup");
  ASSERT_TRUE(document.openCopy(backup.string()));
  // img1.jpg lies beside the backup; img9.jpg is added after the restore.
  addCovers({"img1.jpg", "img9.jpg"});
  // A cover added since the restore lies in the covers folder of a catalogue without a file.
  const fs::path unnamed = backups::currentCoversFolder(objects);
  fs::create_directories(unnamed);
  spit(unnamed / "img9.jpg", "added since");

  fs::create_directories(dir / "jinde");
  const fs::path copy = dir / "jinde" / "kopie.dtb";
  dialogs.choose(copy.string());
  // The one-off copy gathers covers from both places into obaly_kopie.dtb.
  ASSERT_TRUE(catalogueBackups.backupCommand());
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Zálohováno");
  const fs::path copied = dir / "jinde" / "obaly_kopie.dtb";
  EXPECT_EQ(slurp(copied / "img1.jpg"), "from the backup");
  EXPECT_EQ(slurp(copied / "img9.jpg"), "added since");
  EXPECT_TRUE(catalogue().restoredCopyPending) << "still not saved under a name of its own";

  // The copy restored and saved elsewhere: the covers follow again, and nothing was left behind.
  fs::remove_all(dir / "zalohy");
  fs::remove_all(unnamed);
  ASSERT_TRUE(document.openCopy(copy.string()));
  ASSERT_TRUE(document.save(file("obnovena.dtb").string(), true, true));
  EXPECT_EQ(slurp(dir / "files" / "obaly_obnovena.dtb" / "img1.jpg"), "from the backup");
  EXPECT_EQ(slurp(dir / "files" / "obaly_obnovena.dtb" / "img9.jpg"), "added since");
}

TEST_F(BackupsTest, ARestoreAsksAboutChangesAndAnUnreadableBackupChangesNothing) {
  const fs::path own = file("vlmr1.velmora.dtb");
  // Three records are saved; one more is added below, leaving four unsaved.
  ASSERT_TRUE(test::saveCatalogue(own, objects.common.collation(), clock, 3));
  ASSERT_TRUE(document.open(own.string(), true));
  ASSERT_GE(catalogue().addRecord(TNMediaItem::kVideo), 0);
  catalogue().mark(false, true);
  const std::string onDisk = slurp(own);

  // Cancel stops before the dialog.
  messages.answer(MessageAnswer::Cancel);
  EXPECT_FALSE(catalogueBackups.restoreCommand());
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Uložení databáze");
  EXPECT_EQ(messages.shown()[0].text,
            "Právě otevřená databáze byla změněna.\nPřejete si soubor uložit?");
  EXPECT_EQ(messages.shown()[0].buttons, MessageButtons::YesNoCancel);
  EXPECT_TRUE(dialogs.asked().empty());

  ASSERT_TRUE(test::saveCatalogue(file("cela.dtb"), objects.common.collation(), clock, 5));
  const std::string whole = slurp(file("cela.dtb"));
  spit(file("cizi.dtb"), "not a catalogue at all");
  // The catalogue with its last 7 bytes cut off.
  spit(file("useknuta.dtb"), whole.substr(0, whole.size() - 7));
  struct Case {
    const char* name;
    const char* message;
  };
  // A missing file, a foreign file and a truncated file, each with its own message.
  for (const Case& c : {
           Case{"chybi.dtb", " se nepodařilo otevřít.\nOvěřte, že máte právo přístupu"},
           Case{"cizi.dtb", " je chybné verze."},
           Case{"useknuta.dtb", " se nepodařilo otevřít.\nSoubor je pravděpodobně poškozen."},
       }) {
    SCOPED_TRACE(c.name);
    messages.clear();
    // No skips the save and goes on to the file dialog.
    messages.answer(MessageAnswer::No);
    dialogs.choose(file(c.name).string());
    EXPECT_FALSE(catalogueBackups.restoreCommand());
    // The question about saving, then the error.
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[1].title, "Soubor nelze otevřít");
    EXPECT_NE(messages.shown()[1].text.find(file(c.name).string() + c.message), std::string::npos)
        << messages.shown()[1].text;
    // The four records, the changed flag, the file name and the file on disk all stay as they
    // were.
    EXPECT_EQ(catalogue().count(), 4);
    EXPECT_TRUE(catalogue().modified);
    EXPECT_FALSE(catalogue().lastOpenFailed);
    EXPECT_EQ(catalogue().fileName.view(), own.string());
    EXPECT_EQ(setting(keys::SouborMediaList), own.string());
    EXPECT_EQ(slurp(own), onDisk);
  }
  const FileDialogRequest& asked = dialogs.asked().back();
  EXPECT_EQ(asked.mode, FileDialogMode::Open);
  EXPECT_EQ(asked.title, "Obnovit databázi Velmora...");
  EXPECT_EQ(asked.filter, "Velmora|*.dtb|Všechny soubory|*.*");
  EXPECT_EQ(asked.defaultExtension, "dtb");
  EXPECT_EQ(asked.initialName, "");
  // The folder of the chosen file is stored even though it could not be read.
  EXPECT_EQ(setting(keys::OpenZalohyDir), (dir / "files").string());

  // Yes saves the changes first; the backup then comes in without a file of its own.
  messages.clear();
  messages.answer(MessageAnswer::Yes);
  dialogs.choose(file("cela.dtb").string());
  EXPECT_TRUE(catalogueBackups.restoreCommand());
  // Only the question: no error follows.
  EXPECT_EQ(messages.shown().size(), 1u);
  EXPECT_NE(slurp(own), onDisk) << "the changes were saved";
  EXPECT_EQ(catalogue().count(), 5);
  // The restored catalogue has no file of its own, and SouborMediaList is cleared until it is
  // saved.
  EXPECT_TRUE(catalogue().fileName.empty());
  EXPECT_EQ(setting(keys::SouborMediaList), "");
  EXPECT_TRUE(catalogue().modified);
  EXPECT_EQ(catalogue().restoredFrom.view(), file("cela.dtb").string());
}

TEST_F(BackupsTest, AContactsRestoreAsksAboutChangesAndAnUnreadableBackupChangesNothing) {
  const fs::path own = file("vlmr1.kontakty.dat");
  addContact("Adam");
  ASSERT_TRUE(contactsDocument.save(own.string(), true));
  // The second contact is left unsaved, so the restore asks first.
  addContact("Bara");

  messages.answer(MessageAnswer::Cancel);
  EXPECT_FALSE(contactsBackups.restoreCommand());
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Uložení kontaktů");
  EXPECT_EQ(messages.shown()[0].text, "Kontakty byly změněny.\nPřejete si soubor uložit?");
  EXPECT_TRUE(dialogs.asked().empty());

  spit(file("cizi.dat"), "not contacts");
  // A missing file and a foreign file; either leaves both contacts and the stored file name
  // untouched.
  for (const char* name : {"chybi.dat", "cizi.dat"}) {
    SCOPED_TRACE(name);
    messages.clear();
    messages.answer(MessageAnswer::No);
    dialogs.choose(file(name).string());
    EXPECT_FALSE(contactsBackups.restoreCommand());
    EXPECT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(objects.contacts.count(), 2);
    EXPECT_TRUE(objects.contacts.modified);
    EXPECT_EQ(setting(keys::SouborKontakty), own.string());
  }
  const FileDialogRequest& asked = dialogs.asked().back();
  EXPECT_EQ(asked.title, "Obnovit kontakty ze zálohy...");
  EXPECT_EQ(asked.filter, "Kontakty|*.dat|Všechny soubory|*.*");
  EXPECT_EQ(asked.defaultExtension, "dat");
}

}  // namespace
}  // namespace velmora
