/*
 * Tests the backup menu of the main window. It covers the order of the menu items, the ticks that
 * follow the settings, switching automatic backups of the catalogue and the contacts on through
 * their settings page, and the one-off backup and restore of each document. Message boxes and file
 * dialogs go through scripted test seams: answers and chosen paths are queued before a command is
 * triggered, and the shown messages and requested dialogs are read afterwards. The fixed clock set
 * in the constructor is the time the automatic and one-off backup names are built from.
 */
#include "ui/mainwindow/backupcommands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "core/app/appobjects.h"
#include "core/app/installfiles.h"
#include "core/app/settingkeys.h"
#include "support/tempdir.h"
#include "ui/dialogs/dialoghost.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/support/pageshown.h"
#include "ui/support/testservices.h"

namespace velmora::ui {
namespace {

namespace fs = std::filesystem;
using velmora::test::slurp;

// Replaces a file's whole content with the given bytes. Binary mode keeps the bytes unchanged, and
// trunc drops any earlier content. The temporary stream is flushed and closed at the end of the
// statement.
void spit(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class BackupCommandsTest : public testing::Test, protected velmora::test::TestSeams {
 protected:
  struct Program : velmora::test::TestProgramObjects {
    explicit Program(BackupCommandsTest& t)
        : TestProgramObjects(t), window(velmora::test::servicesOf(t, *this)) {
      // Neither the notice nor a first start's sample records are asked about.
      objects.setup.setNumber(keys::NezobrazovatViteZe, 1, TNSetup::YesNo);
      // Clearing the modified flag means a later close or restore question comes only from changes
      // a test makes itself.
      objects.catalogue.clearModified();
    }
    MainWindow window;
  };

  // Documents are saved into files, and backups go into zalohy. Both folders must exist, because a
  // missing folder is exactly what makes the backup switch itself off.
  BackupCommandsTest() {
    fs::create_directories(dir / "files");
    fs::create_directories(dir / "zalohy");
    clock.set({2024, 5, 17, 9, 0, 0, 0});
  }

  [[nodiscard]] fs::path file(const char* name) const { return dir / "files" / name; }

  // A missing action is reported by name, but the null pointer is still returned.
  static QAction* action(MainWindow& window, const char* name) {
    auto* found = window.findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Reads a text setting as std::string, so it compares directly with path strings.
  static std::string setting(Program& program, std::string_view key) {
    return program.objects.setup.getText(key).str();
  }
  static void show(MainWindow& window) {
    window.showAsStored();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
};

TEST_F(BackupCommandsTest, TheMenuHoldsTheCommandsAndItsTicksFollowTheSettings) {
  Program program(*this);
  MainWindow& window = program.window;
  auto* menu = window.findChild<QMenu*>(QStringLiteral("mnuZalohovani"));
  ASSERT_NE(menu, nullptr);
  QStringList items;
  for (const QAction* item : menu->actions()) {
    items << item->objectName();
  }
  // The empty names are the separators between the catalogue, contacts and automatic-backup
  // groups.
  EXPECT_EQ(items, (QStringList{"mnuZalohovatDB", "mnuObnovitDB", "", "mnuZalohovatKontakty",
                                "mnuObnovitKontakty", "", "mnuPovolitAutomatickeZalohovaniDB",
                                "mnuNastavitAutomatickeZalohovaniDB", "",
                                "mnuPovolitAutomatickeZalohovaniKontaktu",
                                "mnuNastavitAutomatickeZalohovaniKontaktu"}));
  EXPECT_EQ(action(window, "mnuZalohovatDB")->text(),
            QStringLiteral("Jednorázově zálohovat databázi Velmora..."));
  EXPECT_EQ(action(window, "mnuNastavitAutomatickeZalohovaniDB")->text(),
            QStringLiteral("Nastavení automatického zálohování DB Velmora..."));

  QAction* catalogue = action(window, "mnuPovolitAutomatickeZalohovaniDB");
  QAction* contacts = action(window, "mnuPovolitAutomatickeZalohovaniKontaktu");
  // The portable-mode item belongs to the File menu, but it is checkable like the two
  // automatic-backup items.
  QAction* portable = action(window, "mnuFlashDisk");
  for (const QAction* item : {catalogue, contacts, portable}) {
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
  }
  // The portable flag must be absent on disk at the start, so the refusal below can be seen to
  // leave it absent.
  ASSERT_FALSE(installfiles::readPortableFlag(program.objects.folders.programFolder()));

  program.objects.setup.setNumber(keys::PovolitZalohovaniKontaktu, 1, TNSetup::YesNo);
  // Ticks are refreshed when the menu is about to show. Without this signal the changed contacts
  // setting would not reach its tick.
  emit menu->aboutToShow();
  EXPECT_FALSE(catalogue->isChecked());
  EXPECT_TRUE(contacts->isChecked());

  // Refusing portable mode leaves it off; the documents count as modified all the same, so the
  // close offers to save them.
  messages.answer(MessageAnswer::No);
  portable->trigger();
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Podpora přenosných flash disků");
  // The question names the program folder, where portable mode would keep its flag.
  EXPECT_NE(messages.shown()[0].text.find(program.objects.folders.programFolder().string()),
            std::string::npos);
  EXPECT_FALSE(portable->isChecked());
  EXPECT_FALSE(program.objects.program.portableMode);
  EXPECT_TRUE(program.objects.catalogue.modified);
  EXPECT_TRUE(program.objects.contacts.modified);
  EXPECT_FALSE(installfiles::readPortableFlag(program.objects.folders.programFolder()));
}

TEST_F(BackupCommandsTest, EnablingAsksForTheFolderAndAMissingFolderSwitchesTheBackupOff) {
  Program program(*this);
  MainWindow& window = program.window;
  show(window);
  TNSetup& setup = program.objects.setup;
  // One case per document: the enable and settings actions, the setting keys they change, and the
  // caption the page's check box must show.
  struct Case {
    bool contacts;
    const char* enable;
    const char* settings;
    std::string_view enabledKey;
    std::string_view folderKey;
    const char* checkText;
  };
  for (const Case& c : {
           Case{false, "mnuPovolitAutomatickeZalohovaniDB", "mnuNastavitAutomatickeZalohovaniDB",
                keys::PovolitZalohovaniMediaListu, keys::SlozkaZalohovaniMediaListu,
                "Povolit automatické zálohování databáze Velmora"},
           Case{true, "mnuPovolitAutomatickeZalohovaniKontaktu",
                "mnuNastavitAutomatickeZalohovaniKontaktu", keys::PovolitZalohovaniKontaktu,
                keys::SlozkaZalohovaniKontaktu, "Povolit automatické zálohování Adresáře kontaktů"},
       }) {
    SCOPED_TRACE(c.contacts ? "contacts" : "catalogue");
    messages.clear();
    // Saves the case's document to its own file. An automatic backup is attempted on this save.
    const auto save = [&] {
      return c.contacts ? program.contactsDocument.save(file("vlmr1.kontakty.dat").string(), true)
                        : program.document.save(file("vlmr1.velmora.dtb").string(), true, true);
    };

    // Enabling turns the setting on and opens the page, which shows it on.
    bool shown = false;
    // The page opened by enabling must show the box ticked and focused. A folder that does not
    // exist is refused with an error, and the page stays open with focus moved to the folder
    // field. An empty folder is then accepted.
    velmora::test::whenPageShows(window, "AutomatickeZalohovani", [&](DialogHost& host) {
      shown = true;
      auto* enabled = host.findChild<QCheckBox*>(QStringLiteral("check16Povolit"));
      auto* folder = host.findChild<QLineEdit*>(QStringLiteral("diredit16Slozka"));
      ASSERT_NE(enabled, nullptr);
      ASSERT_NE(folder, nullptr);
      EXPECT_EQ(enabled->text(), QString::fromUtf8(c.checkText));
      EXPECT_TRUE(enabled->isChecked());
      EXPECT_EQ(host.focusWidget(), enabled);
      // This folder is never created.
      folder->setText(QString::fromStdString((dir / "nikde").string()));
      host.confirm();
      EXPECT_TRUE(host.isVisible()) << "a folder that does not exist is refused";
      ASSERT_EQ(messages.shown().size(), 1u);
      EXPECT_EQ(messages.shown()[0].title, "Chyba");
      EXPECT_EQ(messages.shown()[0].text, "Zadaná složka neexistuje!");
      EXPECT_EQ(messages.shown()[0].icon, MessageIcon::Error);
      EXPECT_EQ(host.focusWidget(), folder);
      // A refused confirm writes nothing to the folder setting.
      EXPECT_EQ(setup.getText(c.folderKey).str(), "");
      folder->clear();
      host.confirm();
    });
    action(window, c.enable)->trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(setup.getYesNo(c.enabledKey));
    EXPECT_EQ(setup.getText(c.folderKey).str(), "");
    // Even an empty folder is stored, with the Text kind.
    EXPECT_EQ(setup.find(c.folderKey)->kind, TNSetup::Text);
    EXPECT_TRUE(action(window, c.enable)->isChecked());

    // With an empty folder the next save reports it and switches the backup off.
    messages.clear();
    // The save itself still succeeds; only the backup step fails. It shows one message and then
    // turns both the setting and the tick off.
    EXPECT_TRUE(save());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(
        messages.shown()[0].text.find("neexistuje!\nAutomatické zálohování bude nyní vypnuto"),
        std::string::npos);
    EXPECT_FALSE(setup.getYesNo(c.enabledKey));
    EXPECT_FALSE(action(window, c.enable)->isChecked());

    // The settings page turns it on again with a folder that exists.
    velmora::test::whenPageShows(window, "AutomatickeZalohovani", [&](DialogHost& host) {
      auto* enabled = host.findChild<QCheckBox*>(QStringLiteral("check16Povolit"));
      ASSERT_NE(enabled, nullptr);
      EXPECT_FALSE(enabled->isChecked());
      enabled->setChecked(true);
      // The folder comes from the folder browser.
      fileDialogs.choose((dir / "zalohy").string());
      QTest::mouseClick(host.findChild<QPushButton*>(QStringLiteral("btn16Slozka")),
                        Qt::LeftButton);
      // The browse button asks for a folder, not a file.
      EXPECT_EQ(fileDialogs.asked().back().mode, FileDialogMode::Folder);
      EXPECT_EQ(host.findChild<QLineEdit*>(QStringLiteral("diredit16Slozka"))->text(),
                QString::fromStdString((dir / "zalohy").string()));
      host.confirm();
    });
    action(window, c.settings)->trigger();
    EXPECT_TRUE(action(window, c.enable)->isChecked());
    EXPECT_EQ(setup.getText(c.folderKey).str(), (dir / "zalohy").string());
    messages.clear();
    EXPECT_TRUE(save());
    EXPECT_TRUE(messages.shown().empty());
    // An automatic backup is named with the clock's date and time stamp followed by the original
    // file name, and it holds the same bytes.
    const char* name =
        c.contacts ? "20240517_0900_vlmr1.kontakty.dat" : "20240517_0900_vlmr1.velmora.dtb";
    EXPECT_EQ(slurp(dir / "zalohy" / name),
              slurp(file(c.contacts ? "vlmr1.kontakty.dat" : "vlmr1.velmora.dtb")));

    // Switching off asks nothing.
    action(window, c.enable)->trigger();
    EXPECT_FALSE(setup.getYesNo(c.enabledKey));
    // No dialog stays open after switching off.
    EXPECT_EQ(window.dialogs().count(), 0);
  }
  // Any busy cursor set by the commands has been taken down again.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(BackupCommandsTest, AOneOffBackupAndItsRestoreBringTheCatalogueBackWithItsCovers) {
  Program program(*this);
  MainWindow& window = program.window;
  TNMediaList& catalogue = program.objects.catalogue;
  ASSERT_GE(catalogue.addRecord(TNMediaItem::kAudio), 0);
  const std::int32_t saved = catalogue.count();
  // Record 0 gets one cover entry naming img1.jpg. The cover file itself lives in the obaly_
  // folder next to the catalogue file.
  auto& covers = catalogue.record(0).Obaly;
  covers[covers.add()].Soubor = TNString("img1.jpg");
  const fs::path own = file("vlmr1.velmora.dtb");
  ASSERT_TRUE(program.document.save(own.string(), true, true));
  fs::create_directories(dir / "files" / "obaly_vlmr1.velmora.dtb");
  spit(dir / "files" / "obaly_vlmr1.velmora.dtb" / "img1.jpg", "picture");

  const fs::path backup = dir / "zalohy" / "Záloha 2024-05-17 vlmr1.velmora.dtb";
  // The path is queued before the command, because the save dialog is requested during trigger().
  fileDialogs.choose(backup.string());
  action(window, "mnuZalohovatDB")->trigger();
  ASSERT_EQ(fileDialogs.asked().size(), 1u);
  const FileDialogRequest& asked = fileDialogs.asked()[0];
  EXPECT_EQ(asked.mode, FileDialogMode::Save);
  EXPECT_EQ(asked.title, "Zálohovat databázi Velmora...");
  EXPECT_EQ(asked.filter, "Velmora|*.dtb");
  EXPECT_EQ(asked.defaultExtension, "dtb");
  // The suggested name is the clock's date prefixed to the catalogue's file name.
  EXPECT_EQ(asked.initialName, "Záloha 2024-05-17 vlmr1.velmora.dtb");
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Zálohováno");
  EXPECT_EQ(messages.shown()[0].text,
            "Databáze aplikace Velmora byla úspěšně zálohována do souboru Záloha 2024-05-17 "
            "vlmr1.velmora.dtb");
  EXPECT_EQ(messages.shown()[0].buttons, MessageButtons::Ok);
  EXPECT_EQ(slurp(backup), slurp(own));
  // The covers are copied next to the backup into a folder named after the catalogue's own file,
  // not after the backup's name.
  EXPECT_EQ(slurp(dir / "zalohy" / "obaly_vlmr1.velmora.dtb" / "img1.jpg"), "picture");
  // The chosen folder is remembered for the next backup dialog.
  EXPECT_EQ(setting(program, keys::SaveZalohyDir), (dir / "zalohy").string());
  EXPECT_EQ(catalogue.fileName.view(), own.string());
  // Backing up does not rename the catalogue or change its saved state.
  EXPECT_FALSE(catalogue.modified);

  // Changes since, then the restore: the question, and the backup without a file of its own.
  ASSERT_GE(catalogue.addRecord(TNMediaItem::kVideo), 0);
  catalogue.mark(false, true);
  messages.clear();
  // No declines saving the changes before the backup replaces the catalogue.
  messages.answer(MessageAnswer::No);
  fileDialogs.choose(backup.string());
  action(window, "mnuObnovitDB")->trigger();
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Uložení databáze");
  EXPECT_EQ(fileDialogs.asked().back().title, "Obnovit databázi Velmora...");
  // The restore dialog remembers its own folder, separate from the backup one.
  EXPECT_EQ(setting(program, keys::OpenZalohyDir), (dir / "zalohy").string());
  ASSERT_EQ(catalogue.count(), saved);
  EXPECT_EQ(catalogue.record(0).Obaly[0].Soubor.view(), "img1.jpg");
  // The restored catalogue has no file of its own, so the next Save asks for a name. It counts as
  // modified until then.
  EXPECT_TRUE(catalogue.fileName.empty());
  EXPECT_TRUE(catalogue.modified);

  // Saved under a new name, it takes the backup's covers into its own covers folder.
  fileDialogs.choose(file("obnovena.dtb").string());
  action(window, "mnuUlozit")->trigger();
  EXPECT_EQ(catalogue.fileName.view(), file("obnovena.dtb").string());
  // The covers come from the backup's cover folder into the obaly_ folder of the new name.
  EXPECT_EQ(slurp(dir / "files" / "obaly_obnovena.dtb" / "img1.jpg"), "picture");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(BackupCommandsTest, ARestoreFromAFileThatCannotBeReadKeepsTheCatalogue) {
  Program program(*this);
  TNMediaList& catalogue = program.objects.catalogue;
  const fs::path own = file("vlmr1.velmora.dtb");
  ASSERT_TRUE(program.document.save(own.string(), true, true));
  ASSERT_GE(catalogue.addRecord(TNMediaItem::kAudio), 0);
  catalogue.mark(false, true);
  const std::int32_t inMemory = catalogue.count();
  // A file the catalogue reader cannot load.
  spit(file("poskozena.dtb"), "VLMR but nothing else");

  messages.answer(MessageAnswer::No);
  fileDialogs.choose(file("poskozena.dtb").string());
  action(program.window, "mnuObnovitDB")->trigger();
  // The first message is the save question answered No; the second is the open error.
  ASSERT_EQ(messages.shown().size(), 2u);
  EXPECT_EQ(messages.shown()[1].title, "Soubor nelze otevřít");
  EXPECT_EQ(catalogue.count(), inMemory);
  EXPECT_TRUE(catalogue.modified);
  EXPECT_EQ(catalogue.fileName.view(), own.string());
  // The catalogue keeps its file name and its setting, as well as its records and changes.
  EXPECT_EQ(setting(program, keys::SouborMediaList), own.string());
}

TEST_F(BackupCommandsTest, ContactsGoToAOneOffBackupAndComeBack) {
  Program program(*this);
  MainWindow& window = program.window;
  TNKontakty& contacts = program.objects.contacts;
  ASSERT_EQ(contacts.count(), 0);
  ASSERT_GE(contacts.addContact("Adam"), 0);
  const fs::path own = file("vlmr1.kontakty.dat");
  // The contacts need a file of their own; its path is stored in SouborKontakty.
  ASSERT_TRUE(program.contactsDocument.save(own.string(), true));

  const fs::path backup = dir / "zalohy" / "Záloha 2024-05-17 vlmr1.kontakty.dat";
  fileDialogs.choose(backup.string());
  action(window, "mnuZalohovatKontakty")->trigger();
  const FileDialogRequest& asked = fileDialogs.asked().back();
  EXPECT_EQ(asked.title, "Zálohovat kontakty...");
  EXPECT_EQ(asked.filter, "Kontakty|*.dat");
  EXPECT_EQ(asked.defaultExtension, "dat");
  EXPECT_EQ(asked.initialName, "Záloha 2024-05-17 vlmr1.kontakty.dat");
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Zálohováno");
  EXPECT_EQ(messages.shown()[0].text,
            "Databáze kontaktů byla úspěšně zálohována do souboru Záloha 2024-05-17 "
            "vlmr1.kontakty.dat");
  EXPECT_EQ(slurp(backup), slurp(own));
  EXPECT_EQ(setting(program, keys::SouborKontakty), own.string());

  // Yes saves the changes to the contacts' own file before the backup comes in.
  ASSERT_GE(contacts.addContact("Bara"), 0);
  // Marking the contacts modified makes the restore ask about saving first.
  contacts.modified = true;
  messages.clear();
  messages.answer(MessageAnswer::Yes);
  fileDialogs.choose(backup.string());
  action(window, "mnuObnovitKontakty")->trigger();
  EXPECT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Uložení kontaktů");
  // The own file now holds the second contact, so it no longer matches the backup.
  EXPECT_NE(slurp(own), slurp(backup)) << "the changes went to the own file";
  // The restored contacts are the backup's single contact.
  ASSERT_EQ(contacts.count(), 1);
  EXPECT_EQ(contacts.contact(0).CeleJmeno.view(), "Adam");
  EXPECT_TRUE(contacts.modified);
  // Like the restored catalogue, the contacts have no file until saved under a name, and the file
  // setting is cleared.
  EXPECT_EQ(setting(program, keys::SouborKontakty), "");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace velmora::ui
