/*
 * Exercises the portable-mode switch, which moves the program's data paths in the settings into
 * the program's own folder and back, and records the choice in flashdisk.dat there. Each test
 * gives the program a folder of its own and a fixture whose settings point at the user data
 * folder. It then calls command(), which returns the resulting state, and checks the messages, the
 * flag file, the settings and the modified flags. UnwritableFolder makes every write into the
 * program folder fail, so the failure paths can be shown to leave the mode and the settings as
 * they were.
 */
#include "core/app/portablemode.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <utility>

#include "core/app/appobjects.h"
#include "core/app/installfiles.h"
#include "core/app/settingkeys.h"
#include "support/fixedclock.h"
#include "support/scriptedmessages.h"
#include "support/tempdir.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::slurp;

// The program in a folder of its own, which the test may make read-only.
struct ProgramFolder {
  // Copies znaky.dat from the test executable's folder so this folder holds the program's files.
  explicit ProgramFolder(fs::path folder) : path(std::move(folder)) {
    fs::create_directories(path);
    fs::copy_file(test::executableFolder() / "znaky.dat", path / "znaky.dat");
  }
  // Gives the owner full rights back, so a folder left read-only can still be removed together
  // with the temporary folder.
  ~ProgramFolder() { fs::permissions(path, fs::perms::owner_all); }
  fs::path path;
};

// While it lives, nothing can be written into the folder: it is read-only, and since root
// writes into read-only folders all the same, no file of this process may grow at all.
class UnwritableFolder {
 public:
  explicit UnwritableFolder(const fs::path& folder) {
    // Read and enter only, so an ordinary user cannot create files here.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // With the file-size limit at zero a write that grows a file raises SIGXFSZ, which ends the
    // process by default; ignored, the write just fails.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit none = previous_;
    // Only the soft limit drops to zero, so the destructor can raise it back to the saved value.
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~UnwritableFolder() {
    // The limit is restored before the handler, so no write can raise the signal once it is no
    // longer ignored.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  UnwritableFolder(const UnwritableFolder&) = delete;
  UnwritableFolder& operator=(const UnwritableFolder&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

class PortableModeTest : public testing::Test {
 protected:
  PortableModeTest()
      : objects(AppPaths{program.path, dir / "data", dir / "config"}), portable(objects, messages) {
    // A fresh catalogue at the fixed time, then both modified flags cleared, so a later modified
    // flag can only come from the command.
    EXPECT_TRUE(objects.catalogue.reset(clock));
    objects.catalogue.clearModified();
    objects.contacts.modified = false;
    // The user's local data folder; the settings start there so the switch shows where they move.
    const fs::path local = objects.folders.userDataFolder(false);
    objects.catalogue.fileName = TNString((local / "filmy.dtb").string());
    setText(keys::SouborMediaList, (local / "filmy.dtb").string());
    setText(keys::SouborKontakty, (local / "adresy.dat").string());
    setText(keys::OpenDir, "/somewhere/open");
    setText(keys::SaveDir, "/somewhere/save");
    // Counts how often the command asks for the users file to be saved.
    portable.saveUsersFile = [this] { ++usersSaved; };
  }
  void setText(std::string_view key, const std::string& text) {
    objects.setup.setText(key, text, TNSetup::Text);
  }
  [[nodiscard]] std::string setting(std::string_view key) const {
    return objects.setup.getText(key).str();
  }
  [[nodiscard]] fs::path flagFile() const { return dir / "program" / "flashdisk.dat"; }

  test::TempDir dir;
  ProgramFolder program{dir / "program"};
  test::ScriptedMessages messages;
  test::FixedClock clock;
  AppObjects objects;
  PortableMode portable;
  int usersSaved = 0;
};

TEST_F(PortableModeTest, OnARemovableDiskTheDataFollowsTheProgramAndBack) {
  const fs::path& folder = program.path;
  const fs::path local = objects.folders.userDataFolder(false);
  // No answer is queued, and the test expects the question to be followed by the done message with
  // the mode on.
  EXPECT_TRUE(portable.command());
  ASSERT_EQ(messages.shown().size(), 2u);
  const auto& question = messages.shown()[0];
  EXPECT_EQ(question.title, "Podpora přenosných flash disků");
  EXPECT_EQ(question.buttons, MessageButtons::YesNo);
  EXPECT_TRUE(question.text.starts_with(
      "Po zaškrtnutí této volby budou veškerá data, které aplikace používá, ukládána do "
      "instalační složky aplikace, která je: " +
      folder.string() + "\nDo této složky tedy musíte mít právo zápisu"));
  EXPECT_TRUE(question.text.ends_with("Opravdu si přejete nyní aktivovat podporu flash disku?"));
  EXPECT_EQ(messages.shown()[1].title, "Hotovo");
  EXPECT_EQ(messages.shown()[1].icon, MessageIcon::Warning);
  EXPECT_EQ(messages.shown()[1].text,
            "Nastavení podpory přenosných disků bylo úspěšně změněno.\nDoporučujeme ukončit a "
            "znovu spustit aplikaci Velmora.");

  EXPECT_TRUE(objects.program.portableMode);
  // Turning on writes a single byte 1 to the flag file; turning off writes a single byte 0.
  EXPECT_EQ(slurp(flagFile()), std::string(1, '\1'));
  EXPECT_TRUE(installfiles::readPortableFlag(folder));
  EXPECT_EQ(setting(keys::OpenDir), folder.string());
  EXPECT_EQ(setting(keys::SaveDir), folder.string());
  EXPECT_EQ(setting(keys::SouborMediaList), (folder / "filmy.dtb").string());
  EXPECT_EQ(setting(keys::SouborKontakty), (folder / "adresy.dat").string());
  EXPECT_EQ(objects.catalogue.fileName.view(), (folder / "filmy.dtb").string());
  // Both are marked modified so they get saved under their new paths.
  EXPECT_TRUE(objects.catalogue.modified);
  EXPECT_TRUE(objects.contacts.modified);
  EXPECT_EQ(usersSaved, 1);

  // And off again, without a question.
  messages.clear();
  // Turning off asks nothing and returns false; the paths move to the local folder, not back to
  // the values they had before.
  EXPECT_FALSE(portable.command());
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Hotovo");
  EXPECT_TRUE(messages.shown()[0].text.starts_with("Podpora flash disku byla vypnuta"));
  EXPECT_FALSE(objects.program.portableMode);
  EXPECT_EQ(slurp(flagFile()), std::string(1, '\0'));
  EXPECT_EQ(setting(keys::OpenDir), local.string());
  EXPECT_EQ(setting(keys::SouborMediaList), (local / "filmy.dtb").string());
  EXPECT_EQ(setting(keys::SouborKontakty), (local / "adresy.dat").string());
  EXPECT_EQ(usersSaved, 2);
}

TEST_F(PortableModeTest, ARefusalOrAReadOnlyProgramFolderLeavesTheModeOff) {
  messages.answer(MessageAnswer::No);
  // No stops before anything is written: only the question was shown and no flag file exists.
  EXPECT_FALSE(portable.command());
  EXPECT_EQ(messages.shown().size(), 1u);
  EXPECT_FALSE(fs::exists(flagFile()));
  EXPECT_EQ(setting(keys::OpenDir), "/somewhere/open");

  messages.clear();
  {
    // The read-only folder and the zero size limit last only for this block, so the folder can be
    // checked and cleaned up afterwards.
    const UnwritableFolder readOnly(dir / "program");
    EXPECT_FALSE(portable.command());
  }
  ASSERT_EQ(messages.shown().size(), 2u);
  const auto& failure = messages.shown()[1];
  EXPECT_EQ(failure.title, "Chyba");
  EXPECT_EQ(failure.icon, MessageIcon::Error);
  EXPECT_EQ(failure.text,
            "Do soubor \"flashdisk.dat\" se nepodařilo zapsat informaci o nastavení!\nBuď není "
            "tato instalace programu umístěna na flash disku nebo nemáte právo zapisovat "
            "instalační složky " +
                (dir / "program").string() + " nebo je disk plný.");
  EXPECT_FALSE(objects.program.portableMode);
  EXPECT_FALSE(fs::exists(flagFile()));
  EXPECT_EQ(setting(keys::OpenDir), "/somewhere/open");
  EXPECT_EQ(setting(keys::SouborMediaList),
            (objects.folders.userDataFolder(false) / "filmy.dtb").string());
  // Only znaky.dat is left, so the failed write leaves no temporary file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "program"), {}), 1) << "no temporary left";
}

TEST_F(PortableModeTest, ItStaysOnWhenTheFlagCannotBeWrittenOff) {
  ASSERT_TRUE(portable.command());
  messages.clear();
  {
    const UnwritableFolder readOnly(dir / "program");
    // Writing the off flag fails, so the mode stays on, command returns true and the paths stay in
    // the program folder.
    EXPECT_TRUE(portable.command());
  }
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Chyba");
  EXPECT_TRUE(objects.program.portableMode);
  EXPECT_TRUE(installfiles::readPortableFlag(dir / "program"));
  EXPECT_EQ(setting(keys::OpenDir), (dir / "program").string());
}

}  // namespace
}  // namespace velmora
