/*
 * Checks where the program looks for its data files: with none present it falls back to the
 * executable's folder, a copy in the installation's share folder is found, and files beside the
 * executable win over both.
 */
#include "core/app/installfiles.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/app/installlayout.h"
#include "support/tempdir.h"

namespace velmora {
namespace {

// A build keeps the program's files beside the executable; an installation under its prefix.
TEST(ProgramFolderTest, FoundBesideTheExecutableOrInTheInstallationsFolder) {
  test::TempDir dir;
  const auto put = [](const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    // A znaky.dat file is what marks a folder as holding the program's files.
    std::ofstream(folder / "znaky.dat") << "x";
  };
  const auto bin = dir / "usr" / "bin";
  std::filesystem::create_directories(bin);
  EXPECT_EQ(installfiles::programFolder(bin), bin) << "nothing anywhere: the executable's folder";

  const auto installed = (bin / installfiles::kInstalledFilesFromBin).lexically_normal();
  EXPECT_EQ(installed, dir / "usr" / "share" / "velmora");
  put(installed);
  EXPECT_EQ(installfiles::programFolder(bin), installed);

  put(bin);
  EXPECT_EQ(installfiles::programFolder(bin), bin) << "files beside the executable come first";
}

}  // namespace
}  // namespace velmora
