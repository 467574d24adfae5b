/*
 * Drives the contact-file commands (New, Open, Save, showing the current file, the close query,
 * the save at close and Konec) against a real AppObjects in a temporary folder, with scripted
 * message boxes and file dialogs standing in for the user. Each test queues answers on messages
 * and dialogs before calling a command. It then checks what was shown or asked, the contacts in
 * memory, their modified flag, the SouborKontakty setting and the bytes on disk. The fixture also
 * records every onBusy call, so the order in which a command raises and drops the wait cursor can
 * be checked.
 */
#include "core/app/contactsfilecommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "core/app/appobjects.h"
#include "core/app/contactsdocument.h"
#include "core/app/settingkeys.h"
#include "support/scriptedfiledialogs.h"
#include "support/scriptedmessages.h"
#include "support/tempdir.h"

namespace velmora {
namespace {

// The question expected when the contacts already have a file; kNotSaved is what closeQuery shows
// while no file is named yet.
constexpr const char* kChanged = "Kontakty byly změněny.\nPřejete si soubor uložit?";
constexpr const char* kNotSaved = "Kontakty nejsou uloženy.\nPřejete si soubor uložit?";

using velmora::test::slurp;

class ContactsFileCommandsTest : public testing::Test {
 protected:
  // Members are built in declaration order, so dir, messages and dialogs already exist when
  // objects, document and commands take them; declaring those fields after objects would hand the
  // constructors unbuilt members.
  ContactsFileCommandsTest()
      : objects(AppPaths{test::executableFolder(), dir / "data", dir / "config"}),
        document(objects, messages),
        commands(objects, document, messages, dialogs) {
    // The files folder must exist before any save targets it, and CloseAsksForAFileWhenNoneIsNamed
    // checks that it stays empty.
    std::filesystem::create_directories(dir / "files");
    // Appends true or false for each onBusy call, giving the sequence checked in
    // YesSavesBeforeOpeningAnotherFile.
    commands.onBusy = [this](bool on) { busy.push_back(on); };
  }

  [[nodiscard]] std::string file(const char* name) const { return (dir / "files" / name).string(); }
  [[nodiscard]] std::string setting() const {
    // The path of the current contacts file as the commands keep it in the settings; New empties
    // it.
    return objects.setup.getText(keys::SouborKontakty).str();
  }
  TNKontakty& contacts() { return objects.contacts; }

  // An address book named by SouborKontakty, saved with one contact, then changed.
  std::string namedAndModified(const char* name = "kontakty.dat") {
    // EXPECT rather than ASSERT, since ASSERT_* only works in functions returning void.
    EXPECT_GE(contacts().addContact("Adam"), 0);
    const std::string path = file(name);
    // This save records the path in SouborKontakty, so later commands treat the book as named; the
    // second addContact leaves two contacts in memory against one on disk.
    EXPECT_TRUE(document.save(path, true));
    EXPECT_GE(contacts().addContact("Bohouš"), 0);
    EXPECT_TRUE(contacts().modified);
    return path;
  }

  test::TempDir dir;
  test::ScriptedMessages messages;
  test::ScriptedFileDialogs dialogs;
  AppObjects objects;
  ContactsDocument document;
  ContactsFileCommands commands;
  std::vector<bool> busy;
};

TEST_F(ContactsFileCommandsTest, NewAsksAboutChangedContactsFirst) {
  const std::string path = namedAndModified();
  const std::string before = slurp(path);

  // Cancel answers the next question, so New must return false and keep both contacts and the file
  // name.
  messages.answer(MessageAnswer::Cancel);
  EXPECT_FALSE(commands.newCommand());
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Uložení kontaktů");
  EXPECT_EQ(messages.shown()[0].text, kChanged);
  EXPECT_EQ(messages.shown()[0].buttons, MessageButtons::YesNoCancel);
  EXPECT_EQ(contacts().count(), 2) << "Cancel abandons the command";
  EXPECT_EQ(setting(), path);

  messages.answer(MessageAnswer::No);
  EXPECT_TRUE(commands.newCommand());
  EXPECT_EQ(contacts().count(), 0);
  EXPECT_EQ(setting(), "");
  EXPECT_EQ(slurp(path), before) << "No leaves the file as it was";

  // Nothing changed since: no question.
  messages.clear();
  // After No the fresh book is unmodified, so a second New goes ahead without asking.
  EXPECT_TRUE(commands.newCommand());
  EXPECT_TRUE(messages.shown().empty());
}

TEST_F(ContactsFileCommandsTest, YesSavesBeforeOpeningAnotherFile) {
  const std::string path = namedAndModified();
  // A second book with the same collation, written straight to disk, is the file the Open dialog
  // will return.
  TNKontakty other(objects.common.collation());
  ASSERT_GE(other.addContact("Cyril"), 0);
  const std::string otherPath = file("jine.dat");
  ASSERT_TRUE(other.save(otherPath));

  // Yes saves the current book before the Open dialog, and the queued choice answers that dialog.
  messages.answer(MessageAnswer::Yes);
  dialogs.choose(otherPath);
  EXPECT_TRUE(commands.openCommand());
  ASSERT_EQ(dialogs.asked().size(), 1u);
  const FileDialogRequest& asked = dialogs.asked()[0];
  EXPECT_EQ(asked.mode, FileDialogMode::Open);
  EXPECT_EQ(asked.title, "Otevřít kontakty...");
  EXPECT_EQ(asked.filter, "Kontakty|*.dat|Všechny soubory|*.*");
  EXPECT_EQ(asked.defaultExtension, "dat");
  // The dialog starts at the file name of the current book, taken from its full path.
  EXPECT_EQ(asked.initialName, "kontakty.dat");

  TNKontakty saved(objects.common.collation());
  ASSERT_EQ(saved.load(path), ReadStatus::Ok);
  // Reading the old path back shows two contacts, so Yes wrote the pending change before the open
  // replaced the book.
  EXPECT_EQ(saved.count(), 2) << "Yes saved the changes first";
  ASSERT_EQ(contacts().count(), 1);
  EXPECT_EQ(contacts().contact(0).CeleJmeno.str(), "Cyril");
  EXPECT_FALSE(contacts().modified);
  EXPECT_EQ(setting(), otherPath);
  // The wait cursor came and went around the save and around the open.
  EXPECT_EQ(busy, (std::vector<bool>{true, false, true, false}));
}

TEST_F(ContactsFileCommandsTest, ChangesWhoseSaveDidNotHappenAreNotDropped) {
  // A new address book has no file: Yes needs one, and the user cancels the dialog.
  ASSERT_GE(contacts().addContact("Adam"), 0);
  // startNew drops the file name, so the next Yes has nowhere to save without a Save dialog.
  document.startNew();
  ASSERT_GE(contacts().addContact("Adam"), 0);
  messages.answer(MessageAnswer::Yes);
  dialogs.cancel();
  // Yes followed by a cancelled Save dialog makes New fail instead of discarding the unsaved
  // contact.
  EXPECT_FALSE(commands.newCommand());
  messages.answer(MessageAnswer::Yes);
  dialogs.cancel();
  EXPECT_FALSE(commands.openCommand());
  // Only two dialogs: each command asked for a save location, and no Open dialog came because the
  // save did not happen.
  ASSERT_EQ(dialogs.asked().size(), 2u);
  EXPECT_EQ(dialogs.asked()[1].mode, FileDialogMode::Save) << "no file to open was asked for";
  EXPECT_EQ(contacts().count(), 1);
  EXPECT_TRUE(contacts().modified);
}

TEST_F(ContactsFileCommandsTest, SaveRightAfterNewAsksForAFileName) {
  namedAndModified();
  messages.answer(MessageAnswer::No);
  ASSERT_TRUE(commands.newCommand());
  ASSERT_GE(contacts().addContact("Eva"), 0);

  dialogs.cancel();
  // After New the book has no name, so Save goes through the Save-as dialog; cancelling it keeps
  // the changes marked as modified.
  EXPECT_FALSE(commands.saveCommand());
  ASSERT_EQ(dialogs.asked().size(), 1u);
  EXPECT_EQ(dialogs.asked()[0].mode, FileDialogMode::Save);
  EXPECT_EQ(dialogs.asked()[0].title, "Uložit kontakty jako...");
  EXPECT_EQ(dialogs.asked()[0].filter, "Kontakty|*.dat");
  EXPECT_EQ(dialogs.asked()[0].defaultExtension, "dat");
  EXPECT_TRUE(contacts().modified);

  const std::string chosen = file("nove.dat");
  dialogs.choose(chosen);
  // Choosing a file saves there and records it as the current file.
  EXPECT_TRUE(commands.saveCommand());
  EXPECT_EQ(setting(), chosen);
  EXPECT_FALSE(contacts().modified);
  EXPECT_TRUE(std::filesystem::exists(chosen));

  // Named now: Uložit writes without asking.
  ASSERT_GE(contacts().addContact("Filip"), 0);
  EXPECT_TRUE(commands.saveCommand());
  // The dialog count stays at two, so a named book is written without asking.
  EXPECT_EQ(dialogs.asked().size(), 2u);
  EXPECT_FALSE(contacts().modified);
}

TEST_F(ContactsFileCommandsTest, CurrentFileIsShown) {
  namedAndModified("soubor.dat");
  // showCurrentFile puts the full path from SouborKontakty into a message box.
  commands.showCurrentFile();
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Cesta souboru kontaktů");
  EXPECT_EQ(messages.shown()[0].text, "Aktuální soubor kontaktů: \n" + file("soubor.dat"));
}

TEST_F(ContactsFileCommandsTest, CloseSavesANamedFileWithoutAsking) {
  const std::string path = namedAndModified();
  // With a file named, closeQuery saves silently and allows the close.
  EXPECT_TRUE(commands.closeQuery());
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_FALSE(contacts().modified);
  TNKontakty saved(objects.common.collation());
  ASSERT_EQ(saved.load(path), ReadStatus::Ok);
  EXPECT_EQ(saved.count(), 2);
}

TEST_F(ContactsFileCommandsTest, CloseAsksForAFileWhenNoneIsNamed) {
  ASSERT_GE(contacts().addContact("Adam"), 0);
  // The book was never saved, so it has no file name, and that is what makes closeQuery ask.
  ASSERT_TRUE(document.needsFileName());

  // Cancel keeps the program running, and so does a cancelled file dialog.
  messages.answer(MessageAnswer::Cancel);
  // Cancel returns false, and so does a cancelled dialog after Yes; both keep the program open and
  // the contacts modified.
  EXPECT_FALSE(commands.closeQuery());
  messages.answer(MessageAnswer::Yes);
  dialogs.cancel();
  EXPECT_FALSE(commands.closeQuery());
  ASSERT_EQ(messages.shown().size(), 2u);
  EXPECT_EQ(messages.shown()[0].title, "Uložení kontaktů");
  EXPECT_EQ(messages.shown()[0].text, kNotSaved);
  EXPECT_EQ(dialogs.asked().back().title, "Uložit kontakty jako...");
  EXPECT_TRUE(contacts().modified);

  // No lets the program end; the close then writes nothing anywhere.
  messages.answer(MessageAnswer::No);
  // No allows the end; saveAtClose afterwards must not write, so the files folder stays empty and
  // the flag stays set.
  EXPECT_TRUE(commands.closeQuery());
  commands.saveAtClose();
  EXPECT_TRUE(contacts().modified);
  EXPECT_TRUE(std::filesystem::is_empty(dir / "files"));

  // Yes with a file chosen saves there.
  const std::string chosen = file("vybrany.dat");
  messages.answer(MessageAnswer::Yes);
  dialogs.choose(chosen);
  // Yes with a chosen file saves there and makes it the current file.
  EXPECT_TRUE(commands.closeQuery());
  EXPECT_FALSE(contacts().modified);
  EXPECT_EQ(setting(), chosen);
}

TEST_F(ContactsFileCommandsTest, AFailedSaveAtCloseAsksWhetherToEndAnyway) {
  namedAndModified();
  // A folder where the file should be: the save cannot replace it.
  const std::string blocked = file("blokovano.dat");
  // A folder with something inside sits at the target path, so the save cannot replace it with a
  // file.
  std::filesystem::create_directories(std::filesystem::path(blocked) / "uvnitr");
  // Points the current file at the blocked path; the earlier save to kontakty.dat plays no further
  // part.
  objects.setup.setText(keys::SouborKontakty, blocked, TNSetup::Text);

  messages.answer(MessageAnswer::No);
  // The save fails, closeQuery asks whether to end anyway, and No keeps the program running.
  EXPECT_FALSE(commands.closeQuery());
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Ukončit program?");
  // rfind from position 0 can only match at the start, so this is a starts-with check that leaves
  // the rest of the text open.
  EXPECT_EQ(messages.shown()[0].text.rfind(
                "Při ukládání souboru kontaktů došlo k chybě a ukončením programu může dojít ke "
                "ztrátě dat!",
                0),
            0u);
  EXPECT_EQ(messages.shown()[0].buttons, MessageButtons::YesNo);

  messages.answer(MessageAnswer::Yes);
  // Yes ends the program even though the contacts remain unsaved.
  EXPECT_TRUE(commands.closeQuery());
  EXPECT_TRUE(contacts().modified);
}

TEST_F(ContactsFileCommandsTest, NoAtKonecHoldsForThatCloseOnly) {
  const std::string path = namedAndModified();
  const std::string before = slurp(path);

  messages.answer(MessageAnswer::No);
  // No at Konec returns true and is remembered, so the close query that follows neither asks again
  // nor saves, and saveAtClose writes nothing either.
  ASSERT_TRUE(commands.exitCommand());
  EXPECT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, kChanged);
  EXPECT_TRUE(commands.closeQuery());
  commands.saveAtClose();
  EXPECT_EQ(slurp(path), before) << "neither the close query nor the close saved them";
  EXPECT_EQ(messages.shown().size(), 1u);

  // A Konec that did not close leaves the next close to save as usual.
  messages.answer(MessageAnswer::No);
  ASSERT_TRUE(commands.exitCommand());
  // exitCancelled forgets that No, so the next closeQuery saves the named file without asking.
  commands.exitCancelled();
  EXPECT_TRUE(commands.closeQuery());
  EXPECT_FALSE(contacts().modified);
  EXPECT_NE(slurp(path), before);

  // Cancel at Konec stops it.
  ASSERT_GE(contacts().addContact("Cyril"), 0);
  messages.answer(MessageAnswer::Cancel);
  // Cancel at Konec refuses the exit.
  EXPECT_FALSE(commands.exitCommand());
}

TEST_F(ContactsFileCommandsTest, TheCloseSavesModifiedContactsToTheirFile) {
  const std::string path = namedAndModified();
  // saveAtClose on its own writes a modified named book to its file and clears the modified flag.
  commands.saveAtClose();
  EXPECT_FALSE(contacts().modified);
  TNKontakty saved(objects.common.collation());
  ASSERT_EQ(saved.load(path), ReadStatus::Ok);
  EXPECT_EQ(saved.count(), 2);
}

}  // namespace
}  // namespace velmora
