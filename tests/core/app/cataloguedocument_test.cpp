#include "core/app/cataloguedocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/app/appobjects.h"
#include "core/app/settingkeys.h"
#include "core/catalogue/mediapujcky.h"
#include "support/fixedclock.h"
#include "support/savedcatalogue.h"
#include "support/scriptedfiledialogs.h"
#include "support/scriptedmessages.h"
#include "support/tempdir.h"
#include "support/versiononecatalogue.h"

namespace velmora {
namespace {

using Answer = MessageAnswer;

// Records what a save hands on to the backups.
struct RecordingHooks final : CatalogueSaveHooks {
  // Each hook stores a prefix and its argument, so a test can compare the whole sequence, e.g.
  // {"to " + copy, "backup"} after saving a copy with automatic backup on.
  void copyCoversToCopy(const std::string& copy) override { calls.push_back("to " + copy); }
  void copyCoversToNewFile(const std::string& file) override { calls.push_back("new " + file); }
  void automaticBackup() override { calls.push_back("backup"); }
  // Kept in call order and never cleared here; tests clear it themselves between saves they want
  // to look at separately.
  std::vector<std::string> calls;
};

using velmora::test::slurp;

// Writes the bytes in binary and truncates, so a planted file holds exactly what the test gives
// it. This is how damaged, cut and foreign files are made from a good one.
void spit(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Members are declared in the order they must be built: dir comes before objects, whose paths use
// it. messages, clock, dialogs and hooks come before document, which takes them in its
// constructor.
class CatalogueDocumentTest : public testing::Test {
 protected:
  // AppPaths uses the real executable folder for program files and folders under the temporary dir
  // for data and config, so settings and catalogues never touch a real installation.
  CatalogueDocumentTest()
      : objects(AppPaths{test::executableFolder(), dir / "data", dir / "config"}),
        document(objects, messages, clock, dialogs) {
    // Only "files" is created; tests that need a save to fail use the never-created "chybi" folder
    // beside it.
    std::filesystem::create_directories(dir / "files");
    // Starts every test from a freshly reset, empty catalogue stamped with the fixed clock.
    EXPECT_TRUE(objects.catalogue.reset(clock));
    // Not the first start unless a test says so.
    setup().setNumber(keys::PocetSpusteni, 4, TNSetup::Integer);
    // The document keeps this pointer, which stays valid because hooks is a member that lives as
    // long as document.
    document.setSaveHooks(&hooks);
    // Tests reset this counter before an open and expect 0 when the lists must keep showing the
    // old catalogue.
    document.onReplaced = [this] { ++replaced; };
    document.onSaved = [this] { ++saved; };
    document.onPasswordRequired = [this] { ++passwordPrompts; };
    // Each on adds one and each off takes one away. A negative value means an off without its on,
    // and tests that end at 0 show every busy phase was closed.
    document.onBusy = [this](bool on) {
      busy += on ? 1 : -1;
      EXPECT_GE(busy, 0);
    };
  }

  TNSetup& setup() { return objects.setup; }
  TNMediaList& catalogue() { return objects.catalogue; }
  // Only builds the path under the files folder; nothing is created, so a name never written
  // stands for a missing file.
  [[nodiscard]] std::string file(const char* name) const { return (dir / "files" / name).string(); }
  // Reads a text setting as a std::string, so it can be compared with paths and the empty string.
  [[nodiscard]] std::string setting(std::string_view key) const {
    return objects.setup.getText(key).str();
  }

  // A catalogue file with `count` audio records named "Album 1" … and, when given, a password.
  std::string writeCatalogue(const char* name, int count, const char* password = nullptr) {
    // The file is written by the test helper with the catalogue's own collation and the fixed
    // clock; a null password leaves the file unprotected.
    const std::string path = file(name);
    // EXPECT rather than ASSERT, because the helper returns a value; a failed write shows up and
    // the later checks then fail on their own.
    EXPECT_TRUE(test::saveCatalogue(path, objects.common.collation(), clock, count, password));
    return path;
  }

  // Something in memory that an open must replace.
  void fillMemory() {
    ASSERT_GE(catalogue().addRecord(TNMediaItem::kVideo), 0);
    ASSERT_GE(catalogue().addRecord(TNMediaItem::kVideo), 0);
    catalogue().mark(false, true);
    // The tab setting is set to 3 so a test can see an open or start-up reset it to 0.
    setup().setNumber(keys::ZalozkaMediaListu, 3, TNSetup::Byte);
  }

  [[nodiscard]] std::string lastText() const {
    return messages.shown().empty() ? std::string() : messages.shown().back().text;
  }

  test::TempDir dir;
  test::ScriptedMessages messages;
  // A fixed moment, so every reset and save in a test sees the same time.
  test::FixedClock clock{CivilDateTime{2009, 3, 14, 15, 9, 26, 0}};
  test::ScriptedFileDialogs dialogs;
  RecordingHooks hooks;
  AppObjects objects;
  CatalogueDocument document;
  // These four count the document's callbacks; tests reset them where only one step's calls should
  // count.
  int replaced = 0;
  int saved = 0;
  int passwordPrompts = 0;
  int busy = 0;
};

// fillMemory's two video records must be fully replaced by the file's two audio records ("Album
// 1", "Album 2").
TEST_F(CatalogueDocumentTest, OpeningARememberedFileMakesItTheCatalogueFile) {
  const std::string path = writeCatalogue("filmy.dtb", 2);
  fillMemory();
  ASSERT_TRUE(document.open(path, true));

  EXPECT_TRUE(messages.shown().empty());
  ASSERT_EQ(catalogue().count(), 2);
  EXPECT_EQ(catalogue().record(1).Nazev.view(), "Album 2");
  EXPECT_EQ(catalogue().fileName.view(), path);
  // Opening with remember true stores the path in the SouborMediaList setting as well as in the
  // catalogue.
  EXPECT_EQ(setting(keys::SouborMediaList), path);
  EXPECT_TRUE(catalogue().loaded);
  EXPECT_TRUE(catalogue().refreshNeeded);
  EXPECT_FALSE(catalogue().modified);
  EXPECT_FALSE(catalogue().lastOpenFailed);
  EXPECT_FALSE(catalogue().restoredCopyPending);
  EXPECT_TRUE(setup().getYesNo(keys::PrvniSouborMediaListUspesneOtevren));
  // The success flag must be stored with the YesNo kind, not just any nonzero value.
  EXPECT_EQ(setup().find(keys::PrvniSouborMediaListUspesneOtevren)->kind, TNSetup::YesNo);
  // The tab set to 3 by fillMemory goes back to 0 on a successful open.
  EXPECT_EQ(setup().getNumber(keys::ZalozkaMediaListu), 0);
  EXPECT_EQ(replaced, 1);
  EXPECT_EQ(passwordPrompts, 0);
  EXPECT_EQ(busy, 0);
}

// Only a complete read replaces the catalogue: whatever else the file turns out to be, the
// catalogue that was open stays as it was, with its file, password and changes.
TEST_F(CatalogueDocumentTest, AFileThatCannotBeOpenedLeavesTheCatalogueAsItWasAndSaysWhy) {
  // All the broken files below come from this one-record catalogue, so each differs from a good
  // file in one way only.
  const std::string good = writeCatalogue("good.dtb", 1);
  const std::string bytes = slurp(good);
  std::string version3 = bytes;
  // Changing this single byte makes the reader see an unsupported version; the case expects the
  // wrong-version text.
  version3[15] = 3;  // after the magic's length and the magic
  spit(file("v3.dtb"), version3);
  // Plain text with no catalogue header gets the same wrong-version text as v3.dtb, not the
  // damaged text.
  spit(file("foreign.dtb"), "Tohle neni katalog, jen text.");
  // One extra trailing byte counts as damage, as do the ten missing bytes of cut.dtb below.
  spit(file("damaged.dtb"), bytes + "x");
  spit(file("cut.dtb"), bytes.substr(0, bytes.size() - 10));
  // A folder with a catalogue's name gives the same unreadable text as a missing file.
  std::filesystem::create_directories(file("folder.dtb"));

  // Builds a state that every failed open must keep: a protected file, an added fourth record, a
  // new name, the modified mark, tab 2 and the next record id.
  const std::string own = writeCatalogue("own.dtb", 3, "Heslo1");
  // The entered password is put in the setting before the open, so the protected file loads
  // without a prompt.
  setup().setText(keys::VlozeneHesloDB, "Heslo1", TNSetup::ShortText);
  ASSERT_TRUE(document.open(own, true));
  ASSERT_EQ(catalogue().count(), 3);
  ASSERT_GE(catalogue().addRecord(TNMediaItem::kVideo), 0);
  catalogue().name = "Moje filmy";
  catalogue().mark(true, true);
  setup().setNumber(keys::ZalozkaMediaListu, 2, TNSetup::Byte);
  // Captured so the loop can prove a failed read left the id counter alone too.
  const std::int32_t nextId = catalogue().nextRecordId();

  const std::string cannot = "Soubor nelze otevřít";
  const std::string wrongVersion =
      " je chybné verze.\nSoubor nelze otevřít v této verzi programu.\nSoubor může být poškozen "
      "nebo používáte zastaralou verzi aplikace.";
  const std::string damaged = " se nepodařilo otevřít.\nSoubor je pravděpodobně poškozen.";
  const std::string unreadable =
      " se nepodařilo otevřít.\nOvěřte, že máte právo přístupu do složky.\nDatabázi můžete "
      "otevřít také přes menu Soubor.";
  // remember false opens the file as a backup; text is what follows "Soubor " and the path in the
  // message.
  struct Case {
    const char* name;
    bool remember;
    std::string text;  // follows "Soubor " and the path
  };
  for (const Case& c : {
           // gone.dtb is never written. Through open(), a missing file gets the unreadable text;
           // the "neexistuje" text shows up only for named and start-up files, tested further
           // down.
           Case{"gone.dtb", true, unreadable},
           Case{"folder.dtb", true, unreadable},
           Case{"v3.dtb", true, wrongVersion},
           Case{"foreign.dtb", true, wrongVersion},
           Case{"foreign.dtb", false, wrongVersion},
           Case{"damaged.dtb", true, damaged},
           Case{"cut.dtb", true, damaged},
           Case{"cut.dtb", false, damaged},
       }) {
    SCOPED_TRACE(std::string(c.name) + (c.remember ? "" : " as a backup"));
    // Cleared per case so each case checks only the message and replacements of its own open.
    messages.clear();
    replaced = 0;
    const std::string path = file(c.name);

    EXPECT_FALSE(document.open(path, c.remember));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, cannot);
    EXPECT_EQ(messages.shown()[0].text, "Soubor " + path + c.text);
    EXPECT_EQ(messages.shown()[0].icon, MessageIcon::Error);
    // Four records: the three from own.dtb plus the video added at index 3.
    ASSERT_EQ(catalogue().count(), 4);
    EXPECT_EQ(catalogue().record(3).Typ, TNMediaItem::kVideo);
    EXPECT_EQ(catalogue().name.view(), "Moje filmy");
    EXPECT_EQ(catalogue().nextRecordId(), nextId);
    // The old catalogue's password still checks, so a failed open never swaps in another file's
    // protection.
    EXPECT_TRUE(catalogue().checkPassword("Heslo1"));
    EXPECT_EQ(catalogue().fileName.view(), own);
    EXPECT_EQ(setting(keys::SouborMediaList), own);
    EXPECT_TRUE(catalogue().modified);
    EXPECT_TRUE(catalogue().loaded);
    EXPECT_FALSE(catalogue().lastOpenFailed);
    EXPECT_FALSE(catalogue().restoredCopyPending);
    EXPECT_EQ(setup().getNumber(keys::ZalozkaMediaListu), 2);
    EXPECT_EQ(replaced, 0) << "the lists keep what they show";
    EXPECT_FALSE(document.passwordPending());
  }
  EXPECT_EQ(passwordPrompts, 0);
  EXPECT_EQ(busy, 0);
}

// At start-up (and after a login) there is nothing to keep: a file that cannot be read leaves a
// new, empty catalogue, and a missing one a modified new catalogue.
TEST_F(CatalogueDocumentTest, AtStartUpAFileThatCannotBeReadLeavesANewEmptyCatalogue) {
  const std::string good = writeCatalogue("good.dtb", 1);
  spit(file("foreign.dtb"), "Tohle neni katalog, jen text.");
  spit(file("damaged.dtb"), slurp(good) + "x");
  const std::string missing =
      " se nepodařilo otevřít!\nPříkazem menu Soubor - Otevřít... otevřete jiný soubor.\nNyní "
      "bude vytvořena nová databáze.";
  struct Case {
    const char* name;
    // Stored with the YesNo kind below; with false a missing file gives no message at all.
    bool openedBefore;  // PrvniSouborMediaListUspesneOtevren
    std::string text;   // empty: no message
    bool modified;      // a missing file starts a modified catalogue
  };
  for (const Case& c : {
           Case{"gone.dtb", false, "", true},
           Case{"gone.dtb", true, missing, true},
           Case{"foreign.dtb", true, " je chybné verze.", false},
           Case{"damaged.dtb", false, " se nepodařilo otevřít.\nSoubor je pravděpodobně poškozen.",
                false},
       }) {
    SCOPED_TRACE(std::string(c.name) + (c.openedBefore ? " opened before" : ""));
    messages.clear();
    replaced = 0;
    // Refilled each case so the reset is visible: count goes from 2 to 0 and the tab from 3 to 0.
    fillMemory();
    const std::string path = file(c.name);
    // The remembered path itself is kept after the failure, checked at the end of the case, so the
    // next start tries the same file again.
    setup().setText(keys::SouborMediaList, path, TNSetup::Text);
    setup().setNumber(keys::PrvniSouborMediaListUspesneOtevren, c.openedBefore ? 1 : 0,
                      TNSetup::YesNo);

    EXPECT_FALSE(document.openAtStartUp());
    if (c.text.empty()) {
      EXPECT_TRUE(messages.shown().empty());
    } else {
      ASSERT_EQ(messages.shown().size(), 1u);
      // rfind with position 0 is a starts-with test; the start-up message may go on after the
      // checked part.
      EXPECT_EQ(messages.shown()[0].text.rfind("Soubor " + path + c.text, 0), 0u)
          << messages.shown()[0].text;
    }
    EXPECT_EQ(catalogue().count(), 0);
    EXPECT_TRUE(catalogue().fileName.empty());
    EXPECT_FALSE(catalogue().loaded);
    EXPECT_EQ(catalogue().modified, c.modified);
    EXPECT_TRUE(catalogue().lastOpenFailed);
    EXPECT_EQ(setting(keys::SouborMediaList), path);
    EXPECT_EQ(setup().getNumber(keys::ZalozkaMediaListu), 0);
    // At least one replacement, since a failed start-up must still show the empty catalogue in the
    // lists.
    EXPECT_GE(replaced, 1);
  }

  // The next good open clears it again.
  EXPECT_TRUE(document.open(good, true));
  EXPECT_FALSE(catalogue().lastOpenFailed);
}

TEST_F(CatalogueDocumentTest, OnlyTheFirstStartAddsTheSampleRecords) {
  // Never written, so the start-up open fails and only the first-start rule decides what the
  // catalogue holds.
  const std::string gone = file("vlmr1.velmora.dtb");
  setup().setText(keys::SouborMediaList, gone, TNSetup::Text);

  // PocetSpusteni 0 is the first start: three sample records are added, the first kAudio and the
  // third kKniha, and the catalogue counts as modified.
  setup().setNumber(keys::PocetSpusteni, 0, TNSetup::Integer);
  EXPECT_FALSE(document.openAtStartUp());
  EXPECT_TRUE(messages.shown().empty()) << "a first start is silent";
  EXPECT_EQ(catalogue().count(), 3);
  EXPECT_EQ(catalogue().record(0).Typ, TNMediaItem::kAudio);
  EXPECT_EQ(catalogue().record(2).Typ, TNMediaItem::kKniha);
  EXPECT_TRUE(catalogue().modified);

  // With 1 the same missing file gives an empty catalogue and, because no file has ever opened, no
  // message.
  setup().setNumber(keys::PocetSpusteni, 1, TNSetup::Integer);
  EXPECT_FALSE(document.openAtStartUp());
  EXPECT_EQ(catalogue().count(), 0);
  EXPECT_TRUE(messages.shown().empty()) << "no file was ever opened";

  // An empty file on a first start gets them too; they are not in that file.
  const std::string empty = writeCatalogue("prazdny.dtb", 0);
  setup().setNumber(keys::PocetSpusteni, 0, TNSetup::Integer);
  EXPECT_TRUE(document.open(empty, true));
  EXPECT_EQ(catalogue().count(), 3);
  EXPECT_TRUE(catalogue().modified);
}

// Builds the file directly with TNMediaList and an empty loan list, so a record can be saved with
// ID 0.
TEST_F(CatalogueDocumentTest, RecordsWithoutIdentifierGetOneAndTheCatalogueCountsAsModified) {
  TNMediaList list(objects.common.collation());
  TNMediaPujcky loans;
  ASSERT_TRUE(list.reset(clock));
  ASSERT_TRUE(loans.clear());
  ASSERT_EQ(list.addRecord(TNMediaItem::kKniha), 0);
  ASSERT_EQ(list.addRecord(TNMediaItem::kKniha), 1);
  // The second record's identifier is zeroed before saving.
  list.record(1).ID = 0;
  const std::string path = file("bez-id.dtb");
  ASSERT_TRUE(list.save(path, loans, clock));

  ASSERT_TRUE(document.open(path, true));
  EXPECT_EQ(catalogue().record(0).ID, 1);
  // The zeroed record gets 3, not the freed 2, and the catalogue is marked modified so the new
  // identifier reaches the file on the next save.
  EXPECT_EQ(catalogue().record(1).ID, 3);
  EXPECT_TRUE(catalogue().modified);
}

// Opening with remember false treats the file as a restored backup: it gets no file name, the
// remembered path is cleared and the catalogue is modified.
TEST_F(CatalogueDocumentTest, ABackupOpensAsAnUnnamedModifiedCopy) {
  const std::string backup = writeCatalogue("zaloha.dtb", 2);
  setup().setText(keys::SouborMediaList, "/home/filmy.dtb", TNSetup::Text);
  ASSERT_TRUE(document.open(backup, false));

  EXPECT_EQ(catalogue().count(), 2);
  EXPECT_TRUE(catalogue().fileName.empty());
  EXPECT_TRUE(setting(keys::SouborMediaList).empty());
  EXPECT_TRUE(catalogue().modified);
  EXPECT_TRUE(catalogue().refreshNeeded);
  // restoredCopyPending and restoredFrom keep track of where the covers are, until the copy gets a
  // name of its own.
  EXPECT_TRUE(catalogue().restoredCopyPending);
  EXPECT_EQ(catalogue().restoredFrom.view(), backup);

  // Save asks for a name; the backup's covers follow the catalogue to it.
  const std::string named = file("obnovena.dtb");
  // Scripts the answer of the next file dialog; saveCommand asks because the copy has no file
  // name.
  dialogs.choose(named);
  ASSERT_TRUE(document.saveCommand());
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].title, "Uložit databázi jako...");
  EXPECT_EQ(catalogue().fileName.view(), named);
  EXPECT_FALSE(catalogue().modified);
  EXPECT_FALSE(catalogue().restoredCopyPending);
  // Only "new": the covers go to the new file, and no "backup" because automatic backup was never
  // enabled here.
  EXPECT_EQ(hooks.calls, std::vector<std::string>{"new " + named});
}

TEST_F(CatalogueDocumentTest, AnOlderBackupHasNoCoversToBringAlong) {
  TNMediaPujcky loans;
  ASSERT_TRUE(loans.clear());
  // A version-one file made by the test helper with empty records and loans and the catalogue's
  // current lookup lists.
  const auto bytes = test::versionOneCatalogue({}, loans, catalogue().lookups.kategorie,
                                               catalogue().lookups.keyWords, 1);
  const std::string old = file("stara.dtb");
  spit(old, std::string(bytes.begin(), bytes.end()));
  ASSERT_TRUE(document.open(old, false));
  EXPECT_EQ(catalogue().name.view(), "Star\xE1 datab\xE1ze");
  // Still modified like any backup, but with nothing pending, since this format carries no covers
  // to copy.
  EXPECT_TRUE(catalogue().modified);
  EXPECT_FALSE(catalogue().restoredCopyPending);
}

// With remembering on, only the remembered password is tried, so a correct entered one does not
// help. With it off, only the entered one is tried, and letter case counts.
TEST_F(CatalogueDocumentTest, TheRememberedOrTheEnteredPasswordOpensAProtectedFile) {
  const std::string path = writeCatalogue("tajne.dtb", 2, "Heslo1");
  const std::string own = writeCatalogue("vlastni.dtb", 1);
  struct Case {
    bool remember;
    const char* remembered;
    const char* entered;
    bool loads;
  };
  for (const Case& c : {Case{true, "Heslo1", "", true}, Case{true, "spatne", "Heslo1", false},
                        Case{false, "Heslo1", "Heslo1", true}, Case{false, "Heslo1", "", false},
                        Case{false, "", "heslo1", false}}) {
    SCOPED_TRACE(std::string(c.remembered) + " / " + c.entered);
    passwordPrompts = 0;
    // Each case starts from own.dtb, one record, marked modified, so a failed password leaves
    // those changes in view.
    ASSERT_TRUE(document.open(own, true));
    catalogue().mark(false, true);
    setup().setNumber(keys::PamatovatHesloDB, c.remember ? 1 : 0, TNSetup::YesNo);
    setup().setText(keys::ZapamatovaneHesloDB, c.remembered, TNSetup::ShortText);
    setup().setText(keys::VlozeneHesloDB, c.entered, TNSetup::ShortText);

    EXPECT_TRUE(document.open(path, true)) << "waiting for the password counts as opened";
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(setting(keys::VlozeneHesloDB).empty()) << "used once";
    // Two records when the protected file loaded, otherwise own.dtb's one.
    EXPECT_EQ(catalogue().count(), c.loads ? 2 : 1);
    EXPECT_EQ(document.passwordPending(), !c.loads);
    EXPECT_EQ(passwordPrompts, c.loads ? 0 : 1);
    EXPECT_FALSE(catalogue().lastOpenFailed);
    // Until the password is given, the catalogue that was open stays, changes and all.
    EXPECT_EQ(catalogue().fileName.view(), c.loads ? path : own);
    EXPECT_EQ(setting(keys::SouborMediaList), c.loads ? path : own);
    // A loaded file is unmodified; while the password is awaited, own.dtb's modification stays.
    EXPECT_EQ(catalogue().modified, !c.loads);
    EXPECT_FALSE(document.passwordCancelStartsNew());
  }
}

// beginPasswordPrompt clears the accepted flag and the entered password. enterPassword(text,
// remember) first stores the remember choice, then reopens the pending file with the text.
TEST_F(CatalogueDocumentTest, TheEnteredPasswordReopensTheFile) {
  const std::string path = writeCatalogue("tajne.dtb", 2, "Heslo1");
  ASSERT_TRUE(document.open(path, true));
  ASSERT_TRUE(document.passwordPending());
  catalogue().mark(false, true);
  // Both values are set so the prompt start can be seen to clear them.
  objects.global.databasePasswordAccepted = true;
  setup().setText(keys::VlozeneHesloDB, "zbytek", TNSetup::ShortText);

  document.beginPasswordPrompt();
  EXPECT_TRUE(catalogue().modified) << "the catalogue in memory is not the file's";
  EXPECT_FALSE(objects.global.databasePasswordAccepted);
  EXPECT_TRUE(setting(keys::VlozeneHesloDB).empty());

  EXPECT_FALSE(document.enterPassword("heslo1", true)) << "letter case matters";
  EXPECT_TRUE(setup().getYesNo(keys::PamatovatHesloDB)) << "the choice is stored first";
  // Count 0: memory still holds the fixture's empty catalogue, since the first open of tajne.dtb
  // was left waiting.
  EXPECT_EQ(catalogue().count(), 0);
  EXPECT_FALSE(objects.global.databasePasswordAccepted);
  EXPECT_TRUE(setting(keys::ZapamatovaneHesloDB).empty());
  EXPECT_TRUE(document.passwordPending());

  EXPECT_TRUE(document.enterPassword("Heslo1", true));
  EXPECT_TRUE(objects.global.databasePasswordAccepted);
  // Remembering stores the accepted password for later opens.
  EXPECT_EQ(setting(keys::ZapamatovaneHesloDB), "Heslo1");
  EXPECT_EQ(catalogue().count(), 2);
  EXPECT_TRUE(catalogue().loaded);
  EXPECT_FALSE(catalogue().modified);
  EXPECT_FALSE(document.passwordPending());
  EXPECT_EQ(catalogue().fileName.view(), path);

  // Without remembering, the password is used for this open only.
  setup().setText(keys::ZapamatovaneHesloDB, "", TNSetup::ShortText);
  setup().setNumber(keys::PamatovatHesloDB, 0, TNSetup::YesNo);
  ASSERT_TRUE(document.open(path, true));
  ASSERT_TRUE(document.passwordPending());
  EXPECT_TRUE(document.enterPassword("Heslo1", false));
  EXPECT_EQ(catalogue().count(), 2);
  EXPECT_FALSE(setup().getYesNo(keys::PamatovatHesloDB));
  EXPECT_TRUE(setting(keys::ZapamatovaneHesloDB).empty());
  EXPECT_TRUE(setting(keys::VlozeneHesloDB).empty()) << "the reopen used it up";

  // Leaving the prompt drops the open: the catalogue stays, and no New follows.
  ASSERT_GE(catalogue().addRecord(TNMediaItem::kKniha), 0);
  catalogue().mark(true, true);
  ASSERT_TRUE(document.open(writeCatalogue("jine.dtb", 5, "Jine1"), true));
  ASSERT_TRUE(document.passwordPending());
  // false means no New follows, because a catalogue was open before this password open.
  EXPECT_FALSE(document.cancelPasswordOpen());
  EXPECT_FALSE(document.passwordPending());
  EXPECT_EQ(catalogue().count(), 3);
  EXPECT_EQ(catalogue().fileName.view(), path);
  EXPECT_TRUE(catalogue().modified);
  // After the cancel there is no pending open, so even the right password opens nothing.
  EXPECT_FALSE(document.enterPassword("Jine1", false)) << "nothing waits for it any more";
  EXPECT_EQ(catalogue().count(), 3);
}

// At start-up there is no earlier catalogue, so leaving the prompt asks for a New. PocetSpusteni 0
// would add samples, but not while the password is awaited.
TEST_F(CatalogueDocumentTest, AtStartUpLeavingThePasswordPromptStartsANewCatalogue) {
  const std::string path = writeCatalogue("tajne.dtb", 2, "Heslo1");
  setup().setText(keys::SouborMediaList, path, TNSetup::Text);
  setup().setNumber(keys::PocetSpusteni, 0, TNSetup::Integer);
  EXPECT_TRUE(document.openAtStartUp());
  ASSERT_TRUE(document.passwordPending());
  EXPECT_EQ(catalogue().count(), 0) << "no samples while the password is awaited";
  EXPECT_FALSE(catalogue().modified);
  EXPECT_TRUE(document.passwordCancelStartsNew());
  EXPECT_TRUE(document.cancelPasswordOpen()) << "New follows";
  EXPECT_FALSE(document.passwordPending());
}

// The remembered path stays until the password is given; only then does the catalogue become an
// unnamed copy and clear it.
TEST_F(CatalogueDocumentTest, AProtectedBackupStaysACopyAfterItsPassword) {
  const std::string backup = writeCatalogue("zaloha.dtb", 1, "Heslo1");
  setup().setText(keys::SouborMediaList, file("filmy.dtb"), TNSetup::Text);
  ASSERT_TRUE(document.open(backup, false));
  ASSERT_TRUE(document.passwordPending());
  EXPECT_EQ(setting(keys::SouborMediaList), file("filmy.dtb"));

  ASSERT_TRUE(document.enterPassword("Heslo1", false));
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(catalogue().count(), 1);
  EXPECT_TRUE(catalogue().fileName.empty());
  EXPECT_TRUE(setting(keys::SouborMediaList).empty());
  EXPECT_TRUE(catalogue().modified);
  EXPECT_TRUE(catalogue().restoredCopyPending);
  EXPECT_EQ(catalogue().restoredFrom.view(), backup);
}

// A portable AppObjects built on its own program folder, with the document's other collaborators
// shared with the fixture.
TEST_F(CatalogueDocumentTest, PortableModeKeepsTheCatalogueInTheDataFolder) {
  // A portable installation keeps its data in its own folder.
  const auto program = dir / "flash";
  std::filesystem::create_directories(program);
  // The program folder gets this file from the real executable folder before the portable objects
  // are built on it.
  std::filesystem::copy_file(test::executableFolder() / "znaky.dat", program / "znaky.dat");
  AppObjects portable(AppPaths{program, dir / "data", dir / "config"});
  portable.program.portableMode = true;
  CatalogueDocument onFlash(portable, messages, clock, dialogs);
  auto& list = portable.catalogue;
  const auto stored = [&portable](std::string_view key) {
    return portable.setup.getText(key).str();
  };

  // In portable mode the user data folder is the program folder itself, as the assert shows.
  const auto dataFolder = portable.folders.userDataFolder(true);
  ASSERT_EQ(dataFolder, program);
  const std::string inData = (dataFolder / "filmy.dtb").string();
  // The catalogue is moved into the data folder and deleted from files, so only a lookup by file
  // name can find it.
  std::filesystem::copy_file(writeCatalogue("filmy.dtb", 2), inData);
  std::filesystem::remove(file("filmy.dtb"));

  // The stored path may name a folder of another computer: only the name counts.
  ASSERT_TRUE(onFlash.open("/media/jiny-pocitac/filmy.dtb", true));
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(list.fileName.view(), inData);
  EXPECT_EQ(stored(keys::SouborMediaList), inData);

  list.mark(false, true);
  // A save with its last argument true becomes the catalogue's own file, so it is redirected to
  // the data folder too.
  ASSERT_TRUE(onFlash.save("/media/jiny-pocitac/novy.dtb", true, true));
  EXPECT_TRUE(std::filesystem::exists(dataFolder / "novy.dtb"));
  EXPECT_EQ(list.fileName.view(), (dataFolder / "novy.dtb").string());

  // Copies and backups go where they are asked to.
  const std::string copy = file("kopie.dtb");
  // Last argument false saves a copy; copies keep the exact path given, outside the data folder.
  ASSERT_TRUE(onFlash.save(copy, true, false));
  EXPECT_TRUE(std::filesystem::exists(copy));
  ASSERT_TRUE(onFlash.open(copy, false));
  EXPECT_EQ(list.count(), 2);
}

// save(path, showErrors, asOwnFile): the second argument decides whether a failure is shown, and
// the third whether the file becomes the catalogue's own.
TEST_F(CatalogueDocumentTest, SaveStoresThePathAndHandsOnToTheBackups) {
  fillMemory();
  const std::string path = file("nova.dtb");
  ASSERT_TRUE(document.save(path, true, true));
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(catalogue().fileName.view(), path);
  EXPECT_EQ(setting(keys::SouborMediaList), path);
  // The path is stored with the Text kind.
  EXPECT_EQ(setup().find(keys::SouborMediaList)->kind, TNSetup::Text);
  EXPECT_FALSE(catalogue().modified);
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(busy, 0);
  EXPECT_EQ(hooks.calls, std::vector<std::string>{"new " + path})
      << "a new name: the covers go along; automatic backup is off";

  // Saved again under its own name: nothing to carry.
  hooks.calls.clear();
  catalogue().mark(false, true);
  // Saving again under the same name carries no covers and makes no backup.
  ASSERT_TRUE(document.save(path, true, true));
  EXPECT_TRUE(hooks.calls.empty());

  TNMediaList back(objects.common.collation());
  TNMediaPujcky loans;
  // Reading the file back independently, with no password, confirms both records were written.
  ASSERT_EQ(back.load(path, "", loans), TNMediaList::ReadResult::Ok);
  EXPECT_EQ(back.count(), 2);

  // A copy leaves the catalogue on its own file, as modified as it was.
  setup().setNumber(keys::PovolitZalohovaniMediaListu, 1, TNSetup::YesNo);
  catalogue().mark(false, true);
  catalogue().restoredCopyPending = true;
  catalogue().restoredFrom = "/zalohy/stara.dtb";
  const std::string copy = file("kopie.dtb");
  ASSERT_TRUE(document.save(copy, true, false));
  EXPECT_EQ(catalogue().fileName.view(), path);
  EXPECT_EQ(setting(keys::SouborMediaList), path);
  EXPECT_TRUE(catalogue().modified);
  EXPECT_TRUE(catalogue().restoredCopyPending) << "a copy is not the catalogue's own name";
  // A copy gets the covers sent to it, then the automatic backup runs.
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"to " + copy, "backup"}));

  hooks.calls.clear();
  ASSERT_TRUE(document.save(path, true, true));
  // The first save under the catalogue's own name while a restored copy is pending sends the
  // covers to it and clears the pending flag.
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"new " + path, "backup"}))
      << "the restored backup's covers come along";
  EXPECT_FALSE(catalogue().restoredCopyPending);
}

TEST_F(CatalogueDocumentTest, AFailedSaveKeepsEverythingAndSaysSo) {
  const std::string path = writeCatalogue("filmy.dtb", 1);
  ASSERT_TRUE(document.open(path, true));
  const std::string before = slurp(path);
  ASSERT_GE(catalogue().addRecord(TNMediaItem::kKniha), 0);
  catalogue().mark(true, true);
  setup().setNumber(keys::PovolitZalohovaniMediaListu, 1, TNSetup::YesNo);

  // The folder chybi is never created, so opening this path for writing fails.
  const std::string nowhere = (dir / "chybi" / "filmy.dtb").string();
  EXPECT_FALSE(document.save(nowhere, true, true));
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Soubor nelze uložit");
  EXPECT_EQ(messages.shown()[0].text,
            "Soubor \"" + nowhere +
                "\" nelze otevřít pro zápis!\nDisk může být plný, chráněn proti zápisu nebo "
                "nemáte právo zápisu do dané složky.\n\nDoporučujeme uložit databázi do jiného "
                "souboru položkou menu Soubor - Uložit jako...");
  EXPECT_EQ(messages.shown()[0].icon, MessageIcon::Error);
  EXPECT_TRUE(catalogue().modified);
  EXPECT_EQ(catalogue().count(), 2);
  // The catalogue keeps its old file name, the old file keeps its bytes, and neither hooks nor
  // onSaved run, even with backup enabled.
  EXPECT_EQ(catalogue().fileName.view(), path) << "not moved to a file that holds nothing";
  EXPECT_EQ(setting(keys::SouborMediaList), path);
  EXPECT_EQ(slurp(path), before);
  EXPECT_TRUE(hooks.calls.empty());
  EXPECT_EQ(saved, 0);

  messages.clear();
  // With showErrors false the same failure is silent.
  EXPECT_FALSE(document.save(nowhere, false, true));
  EXPECT_TRUE(messages.shown().empty());
}

TEST_F(CatalogueDocumentTest, SaveWithoutAFileNameAsksForOne) {
  fillMemory();
  // An empty name and a three-character name both count as no name, so saveCommand opens the
  // Save-as dialog.
  for (const char* name : {"", "a.d"}) {
    catalogue().fileName = name;
    setup().setText(keys::SouborMediaList, "/doma/filmy.dtb", TNSetup::Text);
    setup().setText(keys::SaveDir, "/doma", TNSetup::Text);
    dialogs.cancel();
    EXPECT_FALSE(document.saveCommand());
    const FileDialogRequest& request = dialogs.asked().back();
    EXPECT_EQ(request.mode, FileDialogMode::Save);
    EXPECT_EQ(request.title, "Uložit databázi jako...");
    EXPECT_EQ(request.filter, "Velmora|*.dtb");
    EXPECT_EQ(request.defaultExtension, "dtb");
    // The dialog is seeded from the remembered path's file name and the SaveDir folder.
    EXPECT_EQ(request.initialName, "filmy.dtb");
    EXPECT_EQ(request.initialFolder, "/doma");
    EXPECT_TRUE(catalogue().modified);
  }
  EXPECT_EQ(saved, 0);

  // Four characters name a file.
  const std::string path = file("abcd");
  // A full path counts as a name, so saveCommand writes it without a dialog, as the unchanged
  // dialog count shows.
  catalogue().fileName = TNString(path);
  const std::size_t asked = dialogs.asked().size();
  EXPECT_TRUE(document.saveCommand());
  EXPECT_EQ(dialogs.asked().size(), asked);
  EXPECT_TRUE(std::filesystem::exists(path));

  const std::string chosen = (dir / "files" / "jinam.dtb").string();
  dialogs.choose(chosen);
  // saveAsCommand always asks; saving to the choice stores its folder in SaveDir.
  EXPECT_TRUE(document.saveAsCommand());
  EXPECT_EQ(catalogue().fileName.view(), chosen);
  EXPECT_EQ(setting(keys::SaveDir), (dir / "files").string());
}

// Yes saves the modified catalogue first, No proceeds without saving, Cancel stops; both New and
// Open put the same question first.
TEST_F(CatalogueDocumentTest, NewAndOpenAskAboutAModifiedCatalogue) {
  const std::string other = writeCatalogue("jina.dtb", 3);
  const std::string own = file("vlastni.dtb");
  struct Case {
    Answer answer;
    bool proceeds;
    bool ownSaved;
  };
  for (const bool isNew : {true, false}) {
    for (const Case& c : {Case{Answer::Yes, true, true}, Case{Answer::No, true, false},
                          Case{Answer::Cancel, false, false}}) {
      SCOPED_TRACE(std::string(isNew ? "New " : "Open ") +
                   std::to_string(static_cast<int>(c.answer)));
      // Cleared first so the setup's newCatalogue goes through without a question.
      catalogue().clearModified();
      ASSERT_TRUE(document.newCatalogue());
      // own is removed each time, so its existence after the command shows whether Yes really
      // saved.
      std::filesystem::remove(own);
      messages.clear();
      ASSERT_GE(catalogue().addRecord(TNMediaItem::kAudio), 0);
      catalogue().mark(true, true);
      catalogue().fileName = TNString(own);
      setup().setText(keys::SouborMediaList, own, TNSetup::Text);
      setup().setText(keys::OpenDir, (dir / "files").string(), TNSetup::Text);
      replaced = 0;

      messages.answer(c.answer);
      // The Open dialog is scripted only when the question lets Open go on; otherwise no dialog
      // may be used.
      if (!isNew && c.proceeds) {
        dialogs.choose(other);
      }
      EXPECT_EQ(isNew ? document.newCatalogue() : document.openCommand(), c.proceeds);
      ASSERT_GE(messages.shown().size(), 1u);
      EXPECT_EQ(messages.shown()[0].title, "Uložení databáze");
      EXPECT_EQ(messages.shown()[0].text, "Databáze byla změněna.\nPřejete si soubor uložit?");
      EXPECT_EQ(messages.shown()[0].buttons, MessageButtons::YesNoCancel);
      EXPECT_EQ(std::filesystem::exists(own), c.ownSaved);
      if (!c.proceeds) {
        EXPECT_EQ(catalogue().count(), 1);
        EXPECT_TRUE(catalogue().modified);
        EXPECT_EQ(replaced, 0);
        continue;
      }
      EXPECT_EQ(replaced, 1);
      EXPECT_FALSE(catalogue().modified);
      if (isNew) {
        EXPECT_EQ(catalogue().count(), 0);
        EXPECT_TRUE(catalogue().fileName.empty());
        EXPECT_TRUE(setting(keys::SouborMediaList).empty());
      } else {
        const FileDialogRequest& request = dialogs.asked().back();
        EXPECT_EQ(request.mode, FileDialogMode::Open);
        EXPECT_EQ(request.title, "Otevřít databázi...");
        EXPECT_EQ(request.filter, "Velmora|*.dtb|Všechny soubory|*.*");
        EXPECT_EQ(request.defaultExtension, "dtb");
        // Open's dialog starts at the current file's name and the OpenDir folder.
        EXPECT_EQ(request.initialName, "vlastni.dtb");
        EXPECT_EQ(request.initialFolder, (dir / "files").string());
        EXPECT_EQ(catalogue().count(), 3);
        EXPECT_EQ(catalogue().fileName.view(), other);
      }
    }
  }
}

// A file named on the command line or by a second start: Open's question and open, without
// the dialog.
TEST_F(CatalogueDocumentTest, ANamedFileOpensAsOpenDoesAfterTheSaveQuestion) {
  const std::string other = writeCatalogue("jina.dtb", 3);
  struct Case {
    Answer answer;
    bool opens;
  };
  for (const Case& c : {Case{Answer::No, true}, Case{Answer::Cancel, false}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    ASSERT_TRUE(document.newCatalogue());
    messages.clear();
    ASSERT_GE(catalogue().addRecord(TNMediaItem::kAudio), 0);
    catalogue().mark(true, true);
    replaced = 0;

    messages.answer(c.answer);
    EXPECT_EQ(document.openNamedFile(other), c.opens);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Uložení databáze");
    EXPECT_EQ(catalogue().count(), c.opens ? 3 : 1);
    // An empty name: the setup's newCatalogue left the catalogue unnamed.
    EXPECT_EQ(catalogue().fileName.view(), c.opens ? other : "");
    EXPECT_EQ(setting(keys::SouborMediaList), c.opens ? other : "");
    EXPECT_EQ(catalogue().modified, !c.opens);
    EXPECT_EQ(replaced, c.opens ? 1 : 0);
  }
  EXPECT_TRUE(dialogs.asked().empty()) << "the file is named: no dialog";
}

// A named file that is missing or unreadable is rejected before the save question, so modified
// memory stays as it was.
TEST_F(CatalogueDocumentTest, ANamedFileThatCannotBeReadChangesNothingAndIsNotAskedAbout) {
  std::filesystem::create_directories(dir / "files" / "slozka.dtb");
  const std::string locked = writeCatalogue("zamceny.dtb", 1);
  // With no permissions a normal user cannot read the file; the case is added only when the lock
  // really holds.
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  const bool lockHolds = !std::ifstream(locked).is_open();  // root reads every file
  struct Case {
    std::string path;
    std::string text;
  };
  // Missing files give the short "neexistuje" text, folders and locked files the access text.
  std::vector<Case> cases = {
      {file("chybi.dtb"), "Soubor " + file("chybi.dtb") + " neexistuje."},
      {file("slozka.dtb"), "Soubor " + file("slozka.dtb") +
                               " se nepodařilo otevřít.\nOvěřte, že máte právo přístupu do "
                               "složky.\nDatabázi můžete otevřít také přes menu Soubor."},
  };
  if (lockHolds) {
    cases.push_back({locked, "Soubor " + locked +
                                 " se nepodařilo otevřít.\nOvěřte, že máte právo přístupu do "
                                 "složky.\nDatabázi můžete otevřít také přes menu Soubor."});
  }
  fillMemory();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    messages.clear();
    EXPECT_FALSE(document.openNamedFile(c.path));
    ASSERT_EQ(messages.shown().size(), 1u) << "no question to save first";
    EXPECT_EQ(messages.shown()[0].title, "Soubor nelze otevřít");
    EXPECT_EQ(messages.shown()[0].text, c.text);
    EXPECT_EQ(catalogue().count(), 2);
    EXPECT_TRUE(catalogue().modified);
    EXPECT_EQ(replaced, 0);
  }
}

TEST_F(CatalogueDocumentTest, TheStartUpOpensTheCommandLineFileOrElseTheRememberedOne) {
  const std::string remembered = writeCatalogue("zapamatovana.dtb", 1);
  const std::string given = writeCatalogue("zadana.dtb", 4);
  setup().setText(keys::SouborMediaList, remembered, TNSetup::Text);

  // A start-up file takes precedence over the remembered one and, when it opens, becomes the
  // remembered path.
  document.setStartUpFile(given);
  ASSERT_TRUE(document.openAtStartUp());
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(catalogue().count(), 4);
  EXPECT_EQ(catalogue().fileName.view(), given);
  EXPECT_EQ(setting(keys::SouborMediaList), given);

  // A file named but missing is reported, and the start goes on with the remembered catalogue.
  setup().setText(keys::SouborMediaList, remembered, TNSetup::Text);
  document.setStartUpFile(file("chybi.dtb"));
  // A missing start-up file is reported, and the start still opens the remembered file and returns
  // true.
  ASSERT_TRUE(document.openAtStartUp());
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "Soubor " + file("chybi.dtb") + " neexistuje.");
  EXPECT_EQ(catalogue().count(), 1);
  EXPECT_EQ(catalogue().fileName.view(), remembered);

  // The file is for that one start only.
  messages.clear();
  // The start-up file is used once; a second start falls back to the remembered file silently.
  ASSERT_TRUE(document.openAtStartUp());
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(catalogue().fileName.view(), remembered);
}

// The second round starts with the first round's records still there; every step must keep them.
TEST_F(CatalogueDocumentTest, ChangesAreNotDroppedWhenTheirSaveDidNotHappen) {
  for (const bool isNew : {true, false}) {
    SCOPED_TRACE(isNew ? "New" : "Open");
    ASSERT_GE(catalogue().addRecord(TNMediaItem::kAudio), 0);
    catalogue().mark(true, true);

    // No name yet, and the user cancels the Save as dialog.
    catalogue().fileName.clear();
    messages.answer(Answer::Yes);
    dialogs.cancel();
    // Yes with no name needs a Save-as dialog; cancelling it stops New or Open and keeps the
    // changes.
    EXPECT_FALSE(isNew ? document.newCatalogue() : document.openCommand());
    EXPECT_TRUE(catalogue().modified);
    EXPECT_GT(catalogue().count(), 0);

    // The save fails.
    catalogue().fileName = TNString((dir / "chybi" / "x.dtb").string());
    messages.answer(Answer::Yes);
    EXPECT_FALSE(isNew ? document.newCatalogue() : document.openCommand());
    EXPECT_EQ(messages.shown().back().title, "Soubor nelze uložit");
    EXPECT_TRUE(catalogue().modified);
    EXPECT_GT(catalogue().count(), 0);
  }
  // One dialog cancel was scripted per round and both were used, so the failing-save step asked no
  // dialog.
  EXPECT_TRUE(dialogs.scriptUsedUp());
}

TEST_F(CatalogueDocumentTest, OpenCommandWithoutChoiceChangesNothing) {
  fillMemory();
  catalogue().clearModified();
  dialogs.cancel();
  // An unmodified catalogue is not asked about; a cancelled dialog returns false and replaces
  // nothing.
  EXPECT_FALSE(document.openCommand());
  EXPECT_TRUE(messages.shown().empty()) << "an unmodified catalogue is not asked about";
  EXPECT_EQ(catalogue().count(), 2);
  EXPECT_EQ(replaced, 0);
}

TEST_F(CatalogueDocumentTest, ExitAsksAndTheCloseQueryKeepsToTheAnswer) {
  const std::string own = writeCatalogue("filmy.dtb", 1);
  ASSERT_TRUE(document.open(own, true));
  // exitCommand returns whether closing may go on.
  EXPECT_TRUE(document.exitCommand()) << "nothing changed: nothing asked";
  EXPECT_TRUE(messages.shown().empty());

  struct Case {
    Answer answer;
    bool closes;
    bool savedOnExit;
  };
  for (const Case& c : {Case{Answer::Yes, true, true}, Case{Answer::No, true, false},
                        Case{Answer::Cancel, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    ASSERT_TRUE(document.open(own, true));
    messages.clear();
    ASSERT_GE(catalogue().addRecord(TNMediaItem::kAudio), 0);
    catalogue().mark(true, true);
    const std::string before = slurp(own);

    messages.answer(c.answer);
    EXPECT_EQ(document.exitCommand(), c.closes);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Uložení databáze");
    EXPECT_EQ(messages.shown()[0].text, "Databáze byla změněna.\nPřejete si soubor uložit?");
    // Only Yes writes the file before exit; the byte comparison shows it.
    EXPECT_EQ(slurp(own) != before, c.savedOnExit);
    if (!c.closes) {
      continue;
    }
    // The window then closes: the close query neither asks nor saves what was declined.
    EXPECT_TRUE(document.closeQuery());
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(slurp(own) != before, c.savedOnExit);
    EXPECT_EQ(catalogue().modified, !c.savedOnExit);
  }

  // The declined answer holds for one close only; a later close saves as usual.
  EXPECT_TRUE(catalogue().modified);
  const std::string declined = slurp(own);
  EXPECT_TRUE(document.closeQuery());
  EXPECT_NE(slurp(own), declined);
  EXPECT_FALSE(catalogue().modified);
}

TEST_F(CatalogueDocumentTest, CloseQuerySavesOrAsks) {
  const std::string own = writeCatalogue("filmy.dtb", 1);
  // The question shown for an unnamed catalogue and the warning after a save that failed at close.
  const std::string question = "Databáze není uložena.\nPřejete si ji uložit do souboru?";
  const std::string failed =
      "Při ukládání datového souboru došlo k chybě a ukončením programu může dojít ke ztrátě "
      "dat!\nOpravdu si přejete program ukončit bez uložení?\nDoporučujeme zvolit NE a poté v "
      "menu Soubor příkaz Uložit jako...";

  // Nothing changed: nothing asked.
  ASSERT_TRUE(document.open(own, true));
  EXPECT_TRUE(document.closeQuery());
  EXPECT_TRUE(messages.shown().empty());

  // A named catalogue is saved without a question.
  ASSERT_GE(catalogue().addRecord(TNMediaItem::kAudio), 0);
  catalogue().mark(true, true);
  // A named, modified catalogue is saved at close without a question, and onSaved runs once.
  EXPECT_TRUE(document.closeQuery());
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_FALSE(catalogue().modified);
  EXPECT_EQ(saved, 1);

  struct Case {
    Answer answer;
    bool choose;  // a file is chosen in the save dialog
    bool closes;
    bool savedThere;
  };
  for (const Case& c :
       {Case{Answer::No, false, true, false}, Case{Answer::Cancel, false, false, false},
        Case{Answer::Yes, true, true, true}, Case{Answer::Yes, false, false, false}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.answer)) + (c.choose ? " chosen" : ""));
    catalogue().clearModified();
    // New leaves an unnamed catalogue; pointing the setting at own shows the close never saves to
    // the remembered path.
    ASSERT_TRUE(document.newCatalogue());
    messages.clear();
    ASSERT_GE(catalogue().addRecord(TNMediaItem::kVideo), 0);
    catalogue().mark(true, true);
    setup().setText(keys::SouborMediaList, own, TNSetup::Text);
    const std::string before = slurp(own);
    const std::string chosen = file("zavreni.dtb");
    std::filesystem::remove(chosen);
    messages.answer(c.answer);
    if (c.answer == Answer::Yes) {
      // Yes needs a file name: the dialog either picks one or is cancelled, and a cancel keeps the
      // window open.
      c.choose ? dialogs.choose(chosen) : dialogs.cancel();
    }

    EXPECT_EQ(document.closeQuery(), c.closes);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Neuloženo");
    EXPECT_EQ(messages.shown()[0].text, question);
    EXPECT_EQ(messages.shown()[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(std::filesystem::exists(chosen), c.savedThere);
    EXPECT_EQ(slurp(own), before) << "the file the setting named is never written over";
    if (c.savedThere) {
      EXPECT_EQ(setting(keys::SouborMediaList), chosen);
      EXPECT_FALSE(catalogue().modified);
    } else {
      EXPECT_TRUE(catalogue().modified);
    }
  }
  // Each Yes case used its scripted dialog answer.
  EXPECT_TRUE(dialogs.scriptUsedUp());

  // A failed save asks whether to close anyway.
  for (const Answer answer : {Answer::No, Answer::Yes}) {
    messages.clear();
    catalogue().fileName = TNString((dir / "chybi" / "x.dtb").string());
    setup().setText(keys::SouborMediaList, catalogue().fileName.view(), TNSetup::Text);
    catalogue().mark(false, true);
    // Answers are used in order: Ok for the save error, then the answer to the question whether to
    // exit.
    messages.answer(Answer::Ok);
    messages.answer(answer);
    // Yes exits without saving and No keeps the program open; either way the catalogue stays
    // modified.
    EXPECT_EQ(document.closeQuery(), answer == Answer::Yes);
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].title, "Soubor nelze uložit");
    EXPECT_EQ(messages.shown()[1].title, "Ukončit program?");
    EXPECT_EQ(messages.shown()[1].text, failed);
    EXPECT_EQ(messages.shown()[1].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(catalogue().modified);
  }
}

TEST_F(CatalogueDocumentTest, CurrentFileIsShown) {
  // The path shown comes from the SouborMediaList setting; the catalogue itself has no file name
  // here.
  setup().setText(keys::SouborMediaList, "/doma/filmy.dtb", TNSetup::Text);
  document.showCurrentFile();
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Cesta souboru databáze");
  EXPECT_EQ(messages.shown()[0].text, "Aktuální soubor databáze: \n/doma/filmy.dtb");
  EXPECT_EQ(messages.shown()[0].buttons, MessageButtons::Ok);
}

}  // namespace
}  // namespace velmora
