/*
 * Tests ContactsDocument, which opens, restores and saves the contacts file held in AppObjects.
 * The fixture builds AppObjects in a temporary folder and gives the document scripted messages and
 * hooks that record automatic backups. The setting SouborKontakty names the current file and is
 * what the tests read to see where a save will go, and contacts().modified shows whether unsaved
 * changes remain. Each case checks what is shown to the user, what is left in memory and in the
 * setting, and what is written to disk.
 */
#include "core/app/contactsdocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/app/appobjects.h"
#include "core/app/settingkeys.h"
#include "protocol/cp1250.h"
#include "support/scriptedmessages.h"
#include "support/tempdir.h"

namespace velmora {
namespace {

// Records each path passed to automaticBackup, so tests can check whether a save triggered a
// backup and in what order.
struct RecordingHooks final : ContactsSaveHooks {
  void automaticBackup(const std::string& saved) override { backups.push_back(saved); }
  std::vector<std::string> backups;
};

// Returns the whole file as raw bytes, or an empty string if it cannot be opened.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the file with exactly these bytes, so tests can plant damaged or foreign files.
void spit(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class ContactsDocumentTest : public testing::Test {
 protected:
  // Members are built in declaration order, so dir exists before objects uses its paths, and
  // objects and messages exist before the document takes them.
  ContactsDocumentTest()
      : objects(AppPaths{test::executableFolder(), dir / "data", dir / "config"}),
        document(objects, messages) {
    // Test files go in "files"; its missing subfolder "chybi" is used later as a place that cannot
    // be written.
    std::filesystem::create_directories(dir / "files");
    // Without hooks attached, saves would have nowhere to report automatic backups.
    document.setSaveHooks(&hooks);
  }

  TNSetup& setup() { return objects.setup; }
  TNKontakty& contacts() { return objects.contacts; }
  [[nodiscard]] std::string file(const char* name) const { return (dir / "files" / name).string(); }
  [[nodiscard]] std::string setting() const {
    return objects.setup.getText(keys::SouborKontakty).str();
  }

  // A contacts file holding the named contacts.
  std::string writeContacts(const char* name, std::initializer_list<const char*> names) {
    // A separate book with the same collation, so the file is written without touching the
    // contacts the document holds.
    TNKontakty book(objects.common.collation());
    for (const char* n : names) {
      EXPECT_GE(book.addContact(n), 0);
    }
    const std::string path = file(name);
    EXPECT_TRUE(book.save(path));
    return path;
  }

  // Joins the full names with commas in stored order. Contacts written as Cyril, Adam come back as
  // "Adam,Cyril", which shows they are kept sorted.
  [[nodiscard]] std::string names() const {
    std::string all;
    for (std::int32_t i = 0; i < objects.contacts.count(); ++i) {
      all += (all.empty() ? "" : ",") + objects.contacts.contact(i).CeleJmeno.str();
    }
    return all;
  }

  test::TempDir dir;
  test::ScriptedMessages messages;
  RecordingHooks hooks;
  AppObjects objects;
  ContactsDocument document;
};

TEST_F(ContactsDocumentTest, OpeningARememberedFileMakesItTheContactsFile) {
  const std::string path = writeContacts("kontakty.dat", {"Cyril", "Adam"});
  setup().setText(keys::SouborKontakty, path, TNSetup::Text);
  // Cleared first so the test can see that opening sets it again.
  objects.contactGroupSelection.rebuildNeeded = false;

  ASSERT_TRUE(document.openAtStartUp());
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(names(), "Adam,Cyril");
  EXPECT_FALSE(contacts().modified);
  // After a normal open the contacts count as unmodified, yet changed is set.
  EXPECT_TRUE(contacts().changed);
  EXPECT_EQ(setting(), path);
  EXPECT_EQ(setup().find(keys::SouborKontakty)->kind, TNSetup::Text);
  EXPECT_TRUE(setup().getYesNo(keys::PrvniSouborKontaktyUspesneOtevren));
  EXPECT_EQ(setup().find(keys::PrvniSouborKontaktyUspesneOtevren)->kind, TNSetup::YesNo);
  EXPECT_TRUE(objects.contactGroupSelection.rebuildNeeded) << "the groups were replaced";
  EXPECT_FALSE(document.needsFileName());
}

// Opening with false is a restore. The contacts load but stay modified, and the setting is
// cleared, so the next save asks for a name instead of writing over the backup or the remembered
// file.
TEST_F(ContactsDocumentTest, ARestoredFileIsNotWrittenBackOverItself) {
  const std::string backup = writeContacts("20081224_1830_vlmr1.kontakty.dat", {"Eva"});
  setup().setText(keys::SouborKontakty, file("vlmr1.kontakty.dat"), TNSetup::Text);
  ASSERT_TRUE(document.open(backup, false));
  EXPECT_EQ(names(), "Eva");
  EXPECT_TRUE(contacts().modified);
  EXPECT_TRUE(contacts().changed);
  EXPECT_EQ(setting(), "");
  EXPECT_TRUE(document.needsFileName());
}

TEST_F(ContactsDocumentTest, AMissingFileStartsANewModifiedAddressBook) {
  // Both cases end with a new address book; the first-open flag only decides whether the user is
  // told.
  for (const bool openedBefore : {false, true}) {
    SCOPED_TRACE(openedBefore);
    messages.clear();
    // A contact already present shows that the failed open empties the book.
    ASSERT_GE(contacts().addContact("Adam"), 0);
    contacts().modified = false;
    setup().setNumber(keys::PrvniSouborKontaktyUspesneOtevren, openedBefore ? 1 : 0,
                      TNSetup::YesNo);
    const std::string gone = file("vlmr1.kontakty.dat");
    setup().setText(keys::SouborKontakty, gone, TNSetup::Text);

    EXPECT_FALSE(document.openAtStartUp());
    EXPECT_EQ(contacts().count(), 0);
    // A new address book starts with five groups.
    EXPECT_EQ(contacts().groups.count(), 5);
    EXPECT_TRUE(contacts().modified);
    // The missing path is kept as the setting, so the first save creates the file there.
    EXPECT_EQ(setting(), gone) << "a save makes the file";
    if (openedBefore) {
      ASSERT_EQ(messages.shown().size(), 1u);
      EXPECT_EQ(messages.shown()[0].title, "Kontakty nelze otevřít");
      EXPECT_EQ(messages.shown()[0].text,
                "Soubor kontaktů \"" + gone +
                    "\" se nepodařilo otevřít!\nPříkazem menu Kontakty - Otevřít soubor... "
                    "otevřete jiný soubor.\nNyní bude vytvořena nová databáze kontaktů.");
      EXPECT_EQ(messages.shown()[0].icon, MessageIcon::Error);
    } else {
      EXPECT_TRUE(messages.shown().empty()) << "the very first start is silent";
    }
  }
  // Paths too short to name a file, and a folder, count as missing.
  for (const std::string& path : {std::string(), std::string("a:"), dir.path().string()}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(document.open(path, true));
    EXPECT_TRUE(contacts().modified);
  }
}

TEST_F(ContactsDocumentTest, AFileItCannotReadIsNeverWrittenOver) {
  const std::string good = writeContacts("dobry.dat", {"Adam"});
  const std::string bytes = slurp(good);
  std::string version2 = bytes;
  // Four files the reader must refuse: a good file with one byte changed, unrelated text, a good
  // file cut five bytes short, and a good file with one byte added. The first two get the
  // foreign-file text and the last two the damaged-file text.
  version2[14] = 2;
  spit(file("v2.dat"), version2);
  spit(file("cizi.dat"), "Tohle nejsou kontakty.");
  spit(file("kratky.dat"), bytes.substr(0, bytes.size() - 5));
  spit(file("delsi.dat"), bytes + "x");

  const std::string kept =
      "\nKontakty v programu zůstávají beze změny a do tohoto souboru nebudou uloženy.\nChcete-li "
      "je uložit, zvolte v menu Kontakty - Uložit jako... jiný soubor.";
  const std::string foreign = " není soubor kontaktů, který umí přečíst tato verze programu.";
  const std::string damaged = " je poškozen a nelze jej přečíst.";
  const struct {
    const char* name;
    const std::string& says;
  } cases[] = {
      {"v2.dat", foreign}, {"cizi.dat", foreign}, {"kratky.dat", damaged}, {"delsi.dat", damaged}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = file(c.name);
    // The bytes before the attempt, to prove later that nothing was written over them.
    const std::string before = slurp(path);
    messages.clear();
    // At start-up: a new address book, the setting naming the file.
    ASSERT_TRUE(contacts().reset());
    setup().setText(keys::SouborKontakty, path, TNSetup::Text);
    setup().setNumber(keys::PrvniSouborKontaktyUspesneOtevren, 0, TNSetup::YesNo);

    EXPECT_FALSE(document.openAtStartUp());
    // Unlike a missing file, an unreadable one is reported even when no file has ever opened.
    ASSERT_EQ(messages.shown().size(), 1u) << "told even at the very first start";
    EXPECT_EQ(messages.shown()[0].title, "Kontakty nelze otevřít");
    EXPECT_EQ(messages.shown()[0].text, "Soubor kontaktů \"" + path + "\"" + c.says + kept);
    EXPECT_EQ(messages.shown()[0].icon, MessageIcon::Error);
    // Clearing the setting and the first-open flag means the unreadable file is no longer a save
    // target.
    EXPECT_EQ(setting(), "");
    EXPECT_TRUE(document.needsFileName());
    EXPECT_FALSE(setup().getYesNo(keys::PrvniSouborKontaktyUspesneOtevren));

    // The user adds a contact; the save at exit goes to the path in the setting.
    ASSERT_GE(contacts().addContact("Nový"), 0);
    // The setting is now empty, so the save gets no path and fails. The file keeps its bytes and
    // no backup runs.
    EXPECT_FALSE(document.save(setting(), true));
    EXPECT_TRUE(contacts().modified);
    EXPECT_EQ(slurp(path), before);
    EXPECT_TRUE(hooks.backups.empty());
  }

  // Opened while another file's contacts are in memory: those stay, with their file.
  ASSERT_TRUE(document.open(good, true));
  ASSERT_GE(contacts().addContact("Bohouš"), 0);
  messages.clear();
  EXPECT_FALSE(document.open(file("kratky.dat"), true));
  EXPECT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(names(), "Adam,Bohouš");
  EXPECT_TRUE(contacts().modified);
  EXPECT_EQ(setting(), good);
  // A failed restore leaves them as well.
  EXPECT_FALSE(document.open(file("cizi.dat"), false));
  EXPECT_EQ(names(), "Adam,Bohouš");
  EXPECT_EQ(setting(), good);
  // The kept contacts still save to their own file, which clears modified.
  ASSERT_TRUE(document.save(setting(), true));
  EXPECT_FALSE(contacts().modified);
}

TEST_F(ContactsDocumentTest, SaveStoresThePathAndHandsOnToTheBackup) {
  ASSERT_GE(contacts().addContact("Adam"), 0);
  const std::string path = file("nove.dat");
  // Saving with true saves the document itself, so it clears modified and stores the path.
  ASSERT_TRUE(document.save(path, true));
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_FALSE(contacts().modified);
  EXPECT_EQ(setting(), path);
  EXPECT_TRUE(hooks.backups.empty()) << "automatic backup is off";

  // With backups on, each successful save passes the written path to the hooks.
  setup().setNumber(keys::PovolitZalohovaniKontaktu, 1, TNSetup::YesNo);
  contacts().modified = true;
  const std::string copy = file("kopie.dat");
  // Saving with false writes a copy only. Modified and the setting stay as they were, yet the copy
  // still gets a backup, which is why it is listed first.
  ASSERT_TRUE(document.save(copy, false));
  EXPECT_TRUE(contacts().modified) << "a copy does not save the contacts";
  EXPECT_EQ(setting(), path);
  ASSERT_TRUE(document.save(path, true));
  EXPECT_EQ(hooks.backups, (std::vector<std::string>{copy, path}));
  EXPECT_EQ(slurp(copy), slurp(path));

  // A file that cannot be written, or no file named: no message, nothing changes.
  contacts().modified = true;
  // None of these three can be written. Each fails without a message, and "a:" is not created as a
  // file. The backup count stays at two.
  EXPECT_FALSE(document.save(file("chybi/x.dat"), true));
  EXPECT_FALSE(document.save("", true));
  EXPECT_FALSE(document.save("a:", true));
  EXPECT_FALSE(std::filesystem::exists("a:"));
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_TRUE(contacts().modified);
  EXPECT_EQ(setting(), path);
  EXPECT_EQ(hooks.backups.size(), 2u);
}

TEST_F(ContactsDocumentTest, ATextTooLongForTheFileRefusesTheSaveWithAMessage) {
  // The name is stored as CP1250 bytes; the message below shows it in UTF-8.
  ASSERT_GE(contacts().addContact(cp1250::fromUtf8("Jan Novák").bytes), 0);
  const std::string path = file("kontakty.dat");
  ASSERT_TRUE(document.save(path, true));
  const std::string before = slurp(path);
  setup().setNumber(keys::PovolitZalohovaniKontaktu, 1, TNSetup::YesNo);
  hooks.backups.clear();

  // A 300-character field is over the 255-character limit for that place in the file. The save is
  // refused before anything is written, so the file, the modified flag and the backups stay
  // unchanged, and one message names the field, the contact, the length and the limit.
  contacts().contact(0).Pomocne1 = TNString(std::string(300, 'x'));
  contacts().modified = true;
  EXPECT_FALSE(document.save(path, true));
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Kontakty nelze uložit");
  EXPECT_EQ(messages.shown()[0].icon, MessageIcon::Error);
  EXPECT_EQ(messages.shown()[0].text,
            "Položka Pomocne1 kontaktu \"Jan Novák\" má 300 znaků, soubor kontaktů jich na tomto "
            "místě pojme nejvýše 255.\nKontakty nebyly uloženy. Zkraťte prosím tento text a "
            "uložte je znovu.");
  EXPECT_EQ(slurp(path), before);
  EXPECT_TRUE(contacts().modified);
  EXPECT_TRUE(hooks.backups.empty());
}

TEST_F(ContactsDocumentTest, PortableModeKeepsTheContactsInTheDataFolder) {
  const auto program = dir / "flash";
  std::filesystem::create_directories(program);
  // The program folder "flash" in portable mode becomes the user data folder, as the ASSERT below
  // checks.
  AppObjects portable(AppPaths{program, dir / "data", dir / "config"});
  portable.program.portableMode = true;
  ContactsDocument onFlash(portable, messages);
  const auto dataFolder = portable.folders.userDataFolder(true);
  ASSERT_EQ(dataFolder, program);
  std::filesystem::copy_file(writeContacts("vlmr1.kontakty.dat", {"Eva"}),
                             dataFolder / "vlmr1.kontakty.dat");

  // The stored path may name a folder of another computer: only the name counts.
  const std::string inData = (dataFolder / "vlmr1.kontakty.dat").string();
  // Resolving with true keeps only the file name and places it in the data folder. With false the
  // path is returned as given.
  EXPECT_EQ(onFlash.resolvePath("/media/jiny/vlmr1.kontakty.dat", true), inData);
  ASSERT_TRUE(onFlash.open("/media/jiny/vlmr1.kontakty.dat", true));
  EXPECT_EQ(portable.contacts.count(), 1);
  // The setting stores the resolved path, not the one passed in.
  EXPECT_EQ(portable.setup.getText(keys::SouborKontakty).str(), inData);
  ASSERT_TRUE(onFlash.save("/media/jiny/nove.dat", true));
  EXPECT_TRUE(std::filesystem::exists(dataFolder / "nove.dat"));

  // Copies go where they are asked to.
  const std::string copy = file("kopie.dat");
  EXPECT_EQ(onFlash.resolvePath(copy, false), copy);
  ASSERT_TRUE(onFlash.save(copy, false));
  EXPECT_TRUE(std::filesystem::exists(copy));
  // A restore reads a copy from the exact path given.
  ASSERT_TRUE(onFlash.open(copy, false));
}

TEST_F(ContactsDocumentTest, ANewAddressBookHasNoFile) {
  const std::string path = writeContacts("kontakty.dat", {"Eva"});
  ASSERT_TRUE(document.open(path, true));
  objects.contactGroupSelection.rebuildNeeded = false;
  // startNew empties the contacts, clears modified and the setting, and asks for the groups to be
  // rebuilt.
  document.startNew();
  EXPECT_EQ(contacts().count(), 0);
  EXPECT_FALSE(contacts().modified);
  EXPECT_EQ(setting(), "");
  EXPECT_TRUE(document.needsFileName());
  EXPECT_TRUE(objects.contactGroupSelection.rebuildNeeded);
}

}  // namespace
}  // namespace velmora
