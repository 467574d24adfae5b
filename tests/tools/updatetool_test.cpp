/*
 * Runs the command-line tool against update state files and signed releases. The dump command
 * prints the state as JSON, check and resave verify and copy it, keygen writes a key file and
 * prints the public half as hex, and sign-update prepares a release folder. The second test places
 * the signed files where the updater expects downloaded ones and lets it install them. It then
 * shows that an updater holding another key refuses the same files.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "core/online/update.h"
#include "core/online/updater.h"
#include "protocol/updatemanifest.h"
#include "support/scriptedmessages.h"
#include "support/tempdir.h"
#include "tools/toolrun.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

using test::quoted;
using test::runTool;
using test::ToolRun;

// Parent folders are created first, so files can be written into nested paths inside a fresh
// temporary folder.
void writeFile(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(UpdateToolTest, DumpsChecksAndResavesTheStateFile) {
  test::TempDir dir;
  TNUpdate update;
  // The non-ASCII byte in the file list comes out as UTF-8 in the dump. The second file was never
  // downloaded, so it dumps with size -1 and held 0.
  ASSERT_TRUE(update.takeLists(109, "https://x/", "a.exe;\x9A.dll;", "?;plugins\\x;"));
  update.started = true;
  update.files[0]->downloaded = true;
  update.files[0]->size = 7;
  update.files[0]->held = 7;
  ASSERT_TRUE(update.save(dir.path()));
  const fs::path file = dir / "update.dat";

  const ToolRun dump = runTool("dump " + quoted(file));
  ASSERT_EQ(dump.exitCode, 0);
  EXPECT_EQ(dump.out,
            "{\"file\":\"update\",\"version\":1,\"newVersion\":109,\"started\":1,\"complete\":0,"
            "\"baseAddress\":\"https://x/\",\"fileList\":\"a.exe;š.dll;\","
            "\"folderList\":\"?;plugins\\\\x;\",\"files\":["
            "{\"downloaded\":1,\"installed\":0,\"name\":\"a.exe\",\"targetFolder\":\"?\","
            "\"size\":7,\"held\":7},"
            "{\"downloaded\":0,\"installed\":0,\"name\":\"š.dll\",\"targetFolder\":"
            "\"plugins\\\\x\",\"size\":-1,\"held\":0}]}\n");
  EXPECT_EQ(runTool("check " + quoted(file)).exitCode, 0);
  ASSERT_EQ(runTool("resave " + quoted(file) + " " + quoted(dir / "copy.dat")).exitCode, 0);
  // resave must reproduce the state file byte for byte.
  EXPECT_EQ(test::slurp(dir / "copy.dat"), test::slurp(file));

  // The first 40 bytes on their own make check answer 3.
  writeFile(dir / "cut.dat", test::slurp(file).substr(0, 40));
  EXPECT_EQ(runTool("check " + quoted(dir / "cut.dat")).exitCode, 3);
}

TEST(UpdateToolTest, ASignedFolderIsAnUpdateTheUpdaterAccepts) {
  test::TempDir dir;
  const fs::path key = dir / "update.key";
  const ToolRun keygen = runTool("keygen " + quoted(key));
  ASSERT_EQ(keygen.exitCode, 0);
  online::UpdatePublicKey publicKey{};
  // The first 64 characters of keygen's output are the public key in hex.
  ASSERT_TRUE(online::fromHex(keygen.out.substr(0, 64), publicKey.data(), publicKey.size()))
      << keygen.out;
  struct stat info {};
  ASSERT_EQ(::stat(key.c_str(), &info), 0);
  // The key file is readable and writable by its owner only.
  EXPECT_EQ(info.st_mode & 0777, 0600U);
  EXPECT_EQ(runTool("keygen " + quoted(key)).exitCode, 1) << "an existing key is kept";

  const fs::path release = dir / "release";
  writeFile(release / "a.exe", "program");
  writeFile(release / "plugins/x/b.dll", "plugin");
  // Without --key, sign-update fails with exit code 1.
  EXPECT_EQ(runTool("sign-update " + quoted(release) + " --version 109").exitCode, 1);
  const ToolRun sign =
      runTool("sign-update " + quoted(release) + " --version 109 --key " + quoted(key));
  ASSERT_EQ(sign.exitCode, 0);
  // sign-update appends the manifest to the file list, with "?" as its folder entry just as a.exe
  // has.
  EXPECT_EQ(sign.out,
            "SeznamSouboru: a.exe;b.dll;velmora-update.manifest;\n"
            "SeznamSlozek: ?;plugins\\x;?;\n");

  // The program's side: those files downloaded for version 109.
  const fs::path program = dir / "program";
  TNUpdate state;
  ASSERT_TRUE(state.takeLists(109, "", "a.exe;b.dll;velmora-update.manifest;", "?;plugins\\x;?;"));
  for (const auto& file : state.files) {
    file->downloaded = true;
  }
  // The comma operator discards the result of create_directories, so only the save is checked.
  ASSERT_TRUE((fs::create_directories(program), state.save(program)));
  for (const char* name : {"a.exe", "plugins/x/b.dll", "velmora-update.manifest"}) {
    // Files are placed in Update/109 by file name alone, without their release subfolders.
    writeFile(program / "Update/109" / fs::path(name).filename(), test::slurp(release / name));
  }
  online::Updater::Settings settings;
  settings.programFolder = program;
  settings.key = publicKey;
  online::Updater updater(settings, {});
  // The updater gets the same version and lists that the state file holds.
  EXPECT_TRUE(updater.prepareAndDownload(109, "", "?;plugins\\x;?;",
                                         "a.exe;b.dll;velmora-update.manifest;"));
  test::ScriptedMessages messages;
  ASSERT_TRUE(updater.install(messages, [](bool) {}));
  EXPECT_EQ(test::slurp(program / "plugins/x/b.dll"), "plugin");

  // Another key's program refuses it.
  settings.key = online::kMakerUpdateKey;
  // The state and files are written again, so the second updater finds them as the first did.
  ASSERT_TRUE(state.save(program));
  for (const char* name : {"a.exe", "plugins/x/b.dll", "velmora-update.manifest"}) {
    writeFile(program / "Update/109" / fs::path(name).filename(), test::slurp(release / name));
  }
  // This updater holds a different public key, so it must reject the release signed with the
  // generated key.
  online::Updater stranger(settings, {});
  EXPECT_FALSE(stranger.prepareAndDownload(109, "", "?;plugins\\x;?;",
                                           "a.exe;b.dll;velmora-update.manifest;"));
}

}  // namespace
}  // namespace velmora
