/*
 * Tests that AppFileDialogs passes each open or save request to the scripted desktop dialogs,
 * starting in the folder stored under the key for that kind and mode. The chosen file name and
 * filter index go into TNGlobal. For an open the chosen folder is stored at once; for a save it is
 * stored only when savedTo names the file picked in the last dialog. A cancelled dialog leaves
 * TNGlobal and the setup as they were.
 */
#include "core/app/appfiledialogs.h"

#include <gtest/gtest.h>

#include "core/app/settingkeys.h"
#include "core/app/tnglobal.h"
#include "core/app/tnsetup.h"
#include "support/scriptedfiledialogs.h"

namespace velmora {
namespace {

class AppFileDialogsTest : public testing::Test {
 protected:
  // Both modes get the same title, filter, initial name and default extension, so only the mode
  // and kind vary between cases.
  bool run(bool save, FileDialogKind kind) {
    return save ? dialogs.saveDialog("Titulek", "Velmora|*.dtb", kind, "a.dtb", "dtb")
                : dialogs.openDialog("Titulek", "Velmora|*.dtb", kind, "a.dtb", "dtb");
  }

  test::ScriptedFileDialogs desktop;
  TNSetup setup;
  TNGlobal global;
  // Declared after desktop, setup and global, so those are built before the dialogs object that
  // holds references to them.
  AppFileDialogs dialogs{desktop, setup, global};
};

TEST_F(AppFileDialogsTest, EachKindAndModeStartsInItsFolderAndKeepsTheChosenOne) {
  struct Case {
    bool save;
    FileDialogKind kind;
    std::string_view key;
  };
  // All four folder keys get distinct start values, so a wrong key read or written shows up as
  // another key's value.
  const std::string_view allKeys[] = {keys::OpenDir, keys::SaveDir, keys::OpenZalohyDir,
                                      keys::SaveZalohyDir};
  for (const Case& c : {Case{false, FileDialogKind::Catalogue, keys::OpenDir},
                        Case{true, FileDialogKind::Catalogue, keys::SaveDir},
                        Case{false, FileDialogKind::Backup, keys::OpenZalohyDir},
                        Case{true, FileDialogKind::Backup, keys::SaveZalohyDir}}) {
    SCOPED_TRACE(std::string(c.key));
    for (const std::string_view key : allKeys) {
      // Reseeded in each round because the previous case stored /chosen/folder under its own key.
      setup.setText(key, "/start/" + std::string(key), TNSetup::Text);
    }
    desktop.choose("/chosen/folder/b.dtb", 2);
    ASSERT_TRUE(run(c.save, c.kind));

    const FileDialogRequest& request = desktop.asked().back();
    EXPECT_EQ(request.mode, c.save ? FileDialogMode::Save : FileDialogMode::Open);
    EXPECT_EQ(request.title, "Titulek");
    EXPECT_EQ(request.filter, "Velmora|*.dtb");
    EXPECT_EQ(request.initialName, "a.dtb");
    EXPECT_EQ(request.defaultExtension, "dtb");
    // The start folder comes from the case's own key and from none of the other three.
    EXPECT_EQ(request.initialFolder, "/start/" + std::string(c.key));

    EXPECT_EQ(global.dialogFileName, "/chosen/folder/b.dtb");
    EXPECT_EQ(global.dialogFilterIndex, 2);
    // A save stores no folder until savedTo reports the chosen file as written.
    if (c.save) {
      EXPECT_EQ(setup.getText(c.key).view(), "/start/" + std::string(c.key)) << "not saved yet";
      dialogs.savedTo("/chosen/folder/b.dtb");
    }
    // Only the case's key changes, to the chosen file's parent: /chosen/folder/b.dtb stores
    // /chosen/folder.
    for (const std::string_view key : allKeys) {
      EXPECT_EQ(setup.getText(key).view(),
                key == c.key ? "/chosen/folder" : "/start/" + std::string(key))
          << key;
    }
    EXPECT_EQ(setup.find(c.key)->kind, TNSetup::Text);
  }
}

TEST_F(AppFileDialogsTest, CancelLeavesStateAndFoldersAlone) {
  global.dialogFileName = "/earlier.dtb";
  global.dialogFilterIndex = 1;
  desktop.cancel();
  EXPECT_FALSE(run(false, FileDialogKind::Catalogue));
  // With nothing stored yet the request carries an empty start folder.
  EXPECT_TRUE(desktop.asked().back().initialFolder.empty()) << "no folder kept yet";
  EXPECT_EQ(global.dialogFileName, "/earlier.dtb");
  // indexOf gives -1 when the key has no entry, so the cancel created none.
  EXPECT_EQ(setup.indexOf(keys::OpenDir), -1) << "nothing stored";
}

// A save that failed (no savedTo for the chosen file) leaves the next dialog where it was.
TEST_F(AppFileDialogsTest, AFolderWhereTheSaveFailedIsNotRemembered) {
  setup.setText(keys::SaveDir, "/home/jana", TNSetup::Text);
  desktop.choose("/proc/katalog.dtb", 1);
  ASSERT_TRUE(run(true, FileDialogKind::Catalogue));
  // savedTo for a file other than the last choice stores nothing.
  dialogs.savedTo("/home/jana/jiny.dtb");  // another file written meanwhile
  desktop.choose("/home/jana/b.dtb", 1);
  ASSERT_TRUE(run(true, FileDialogKind::Catalogue));
  // The second dialog still starts in /home/jana, because the /proc choice was never confirmed.
  EXPECT_EQ(desktop.asked().back().initialFolder, "/home/jana");
  // This names the first dialog's file, but the last dialog chose /home/jana/b.dtb, so SaveDir
  // keeps /home/jana.
  dialogs.savedTo("/proc/katalog.dtb");  // not the last dialog's choice
  EXPECT_EQ(setup.getText(keys::SaveDir).view(), "/home/jana");
}

}  // namespace
}  // namespace velmora
