/*
 * Installs the build into a temporary prefix with cmake and checks it as a desktop would meet it:
 * the exact file list, the tool's execute bit, the desktop entry and metadata under their
 * validators, MIME detection of catalogue files, and a Debian package made by cpack holding the
 * same files under /usr. External tools run through runTool, which returns their exit code and
 * merged output. expectedFiles is the one sorted list that both the installed prefix and the
 * package contents are compared with.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QMimeDatabase>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/tncommon.h"
#include "support/fixedclock.h"
#include "support/savedcatalogue.h"
#include "support/tempdir.h"

namespace velmora {
namespace {

// The application id from the build names the desktop entry, metadata, MIME package and icon
// files.
constexpr const char* kAppId = VELMORA_APP_ID;

struct Ran {
  // Stays -1 when nothing ran, the run timed out or the process did not exit normally.
  int exitCode = -1;
  std::string output;
};

// A tool the check needs; the test fails when it is missing, it does not pass unchecked.
std::string tool(const char* name) {
  const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
  // An expectation, not an assertion, so the check goes on: the empty path then makes runTool
  // return exit code -1, which fails the caller's check as well.
  EXPECT_FALSE(found.isEmpty()) << name << " is missing: run scripts/setup";
  return found.toStdString();
}

Ran runTool(const std::string& program, const QStringList& arguments) {
  if (program.empty()) {
    return {};
  }
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // A DESTDIR inherited from the environment would move the installed files below it, away from
  // the prefix the tests inspect.
  env.remove(QStringLiteral("DESTDIR"));
  process.setProcessEnvironment(env);
  // The output gathers both streams, so the empty-output check on the validators sees warnings
  // written to either.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(QString::fromStdString(program), arguments);
  // Two minutes at most per tool; a hang is reported as a failed run.
  if (!process.waitForFinished(120000)) {
    return {-1, "did not finish"};
  }
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAll().toStdString()};
}

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The build installed into a temporary prefix, as `cmake --install` does for a user.
class InstallTest : public testing::Test {
 protected:
  // Each test of the fixture installs afresh into its own temporary folder.
  InstallTest() {
    const Ran installed = runTool(
        CMAKE_COMMAND, {QStringLiteral("--install"), QStringLiteral(VELMORA_BUILD_DIR),
                        QStringLiteral("--prefix"), QString::fromStdString(prefix().string())});
    EXPECT_EQ(installed.exitCode, 0) << installed.output;
  }

  [[nodiscard]] const std::filesystem::path& prefix() const { return dir.path(); }
  [[nodiscard]] std::filesystem::path share(const std::string& path) const {
    return prefix() / "share" / path;
  }

  test::TempDir dir;
};

// Every file an installation holds, relative to its prefix, sorted.
std::vector<std::string> expectedFiles() {
  const std::string id = kAppId;
  std::vector<std::string> expected = {
      "bin/velmora",
      "bin/velmora-tool",
      "share/velmora/znaky.dat",
      "share/velmora/neni.bmp",
      "share/velmora/Sounds/info.wav",
      "share/applications/" + id + ".desktop",
      "share/metainfo/" + id + ".metainfo.xml",
      "share/mime/packages/" + id + ".xml",
      "share/icons/hicolor/scalable/apps/" + id + ".svg",
  };
  // Seven square raster icon sizes beside the scalable one.
  for (const char* size : {"16", "24", "32", "48", "64", "128", "256"}) {
    expected.push_back(std::string("share/icons/hicolor/") + size + "x" + size + "/apps/" + id +
                       ".png");
  }
  // Sorted so it compares equal to the sorted listings of the prefix and of the package.
  std::sort(expected.begin(), expected.end());
  return expected;
}

TEST_F(InstallTest, EveryFileGoesToItsStandardPlace) {
  std::vector<std::string> installed;
  // Only regular files count, as folder entries are also dropped from the package listing.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(prefix())) {
    if (entry.is_regular_file()) {
      installed.push_back(std::filesystem::relative(entry.path(), prefix()).string());
    }
  }
  std::sort(installed.begin(), installed.end());
  EXPECT_EQ(installed, expectedFiles());

  // The installed program finds its files from where it lies: the prefix may move.
  const auto tool = prefix() / "bin" / "velmora-tool";
  EXPECT_EQ(std::filesystem::status(tool).permissions() & std::filesystem::perms::owner_exec,
            std::filesystem::perms::owner_exec);
  // The installed data file must match the source resource byte for byte.
  EXPECT_EQ(slurp(share("velmora/znaky.dat")),
            slurp(std::filesystem::path(VELMORA_SOURCE_DIR) / "resources/znaky.dat"));
}

TEST_F(InstallTest, TheDesktopFileAndTheMetadataPassTheirValidators) {
  const std::string desktop = share("applications/" + std::string(kAppId) + ".desktop").string();
  const Ran desktopCheck =
      runTool(tool("desktop-file-validate"), {QString::fromStdString(desktop)});
  EXPECT_EQ(desktopCheck.exitCode, 0) << desktopCheck.output;
  EXPECT_EQ(desktopCheck.output, "") << "hints and warnings count too";

  const std::string metainfo = share("metainfo/" + std::string(kAppId) + ".metainfo.xml").string();
  // --no-net keeps validation offline, and --pedantic also reports minor issues.
  const Ran metainfoCheck = runTool(
      tool("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"),
                             QStringLiteral("--pedantic"), QString::fromStdString(metainfo)});
  EXPECT_EQ(metainfoCheck.exitCode, 0) << metainfoCheck.output;

  // The screenshots it names are the ones committed under docs/screenshots.
  const std::string text = slurp(metainfo);
  for (const char* shot : {"mainwindow.png", "recordeditor.png"}) {
    // The image URL must end in '/' and the file name directly before the closing tag.
    EXPECT_NE(text.find(std::string("/") + shot + "</image>"), std::string::npos) << shot;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(VELMORA_SOURCE_DIR) / "docs" /
                                        "screenshots" / shot))
        << shot;
  }
  EXPECT_NE(text.find("<release version=\"1.08\""), std::string::npos) << "the program's version";
}

// Catalogue files are known to the desktop by their extension, and by their first bytes when
// the name says nothing.
TEST_F(InstallTest, CatalogueFilesAreRecognisedByExtensionAndByContent) {
  // Compiles the installed MIME package into the database files under the prefix's share/mime.
  const Ran updated =
      runTool(tool("update-mime-database"), {QString::fromStdString(share("mime").string())});
  ASSERT_EQ(updated.exitCode, 0) << updated.output;
  // Before the database is first used: the installed types first, the system's after.
  setenv("XDG_DATA_DIRS", (share("").string() + ":/usr/local/share:/usr/share").c_str(), 1);

  const TNCommon common(test::executableFolder());
  const test::FixedClock clock{{2024, 5, 20, 9, 30, 0, 0}};
  ASSERT_TRUE(test::saveCatalogue(dir / "sbirka.dtb", common.collation(), clock, 2));
  // A copy with no extension can only be recognised by its first bytes; the plain text file is the
  // negative case.
  std::filesystem::copy_file(dir / "sbirka.dtb", dir / "zaloha-bez-pripony");
  std::ofstream(dir / "jiny.txt") << "Tohle neni katalog.";

  const QMimeDatabase mime;
  const auto typeOf = [&](const char* name, QMimeDatabase::MatchMode mode) {
    return mime.mimeTypeForFile(QString::fromStdString((dir / name).string()), mode).name();
  };
  const QString catalogue = QStringLiteral("application/x-velmora-catalogue");
  EXPECT_EQ(typeOf("sbirka.dtb", QMimeDatabase::MatchExtension), catalogue);
  EXPECT_EQ(typeOf("sbirka.dtb", QMimeDatabase::MatchDefault), catalogue);
  EXPECT_EQ(typeOf("zaloha-bez-pripony", QMimeDatabase::MatchContent), catalogue);
  EXPECT_EQ(typeOf("zaloha-bez-pripony", QMimeDatabase::MatchDefault), catalogue);
  EXPECT_NE(typeOf("jiny.txt", QMimeDatabase::MatchContent), catalogue);
  // The type's icon name is the app id, which is the name of the installed icon files.
  EXPECT_EQ(mime.mimeTypeForName(catalogue).iconName(), QString::fromLatin1(kAppId));
}

// The Debian package of the build, as `cpack -G DEB` makes it: the installation's files under
// /usr, its dependencies declared, and installable on this system (apt's simulation).
TEST(DebianPackageTest, HoldsTheInstallationAndDeclaresItsDependencies) {
  // cpack writes the package into this temporary folder.
  test::TempDir dir;
  const Ran packed = runTool(
      CPACK_COMMAND, {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                      QStringLiteral(VELMORA_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"),
                      QString::fromStdString(dir.path().string())});
  ASSERT_EQ(packed.exitCode, 0) << packed.output;
  std::filesystem::path package;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    // rfind at position 0 only tests for a prefix, so this picks a .deb whose name starts with the
    // program name and version.
    if (entry.path().filename().string().rfind("velmora_1.08_", 0) == 0 &&
        entry.path().extension() == ".deb") {
      package = entry.path();
    }
  }
  ASSERT_FALSE(package.empty()) << "no velmora_1.08_*.deb: " << packed.output;
  const QString deb = QString::fromStdString(package.string());

  const std::string dpkgDeb = tool("dpkg-deb");
  const Ran depends = runTool(dpkgDeb, {QStringLiteral("--field"), deb, QStringLiteral("Depends")});
  ASSERT_EQ(depends.exitCode, 0) << depends.output;
  // Each needed package name must appear somewhere in the Depends field.
  for (const char* needed : {"qt6-translations-l10n", "libqt6widgets6", "libsodium23", "libc6"}) {
    EXPECT_NE(depends.output.find(needed), std::string::npos) << depends.output;
  }

  const Ran contents = runTool(dpkgDeb, {QStringLiteral("--contents"), deb});
  ASSERT_EQ(contents.exitCode, 0) << contents.output;
  std::vector<std::string> files;
  std::istringstream lines(contents.output);
  for (std::string line; std::getline(lines, line);) {
    // Each listing line ends with the path after ' ./usr/'; skipping those 7 characters leaves a
    // path relative to /usr, like the prefix-relative ones in expectedFiles.
    const auto at = line.find(" ./usr/");
    // A leading 'd' in the permission column marks a folder entry.
    if (line.front() != 'd' && at != std::string::npos) {
      files.push_back(line.substr(at + 7));
    }
  }
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, expectedFiles());

  const Ran simulated =
      runTool(tool("apt-get"), {QStringLiteral("install"), QStringLiteral("--simulate"), deb});
  EXPECT_EQ(simulated.exitCode, 0) << simulated.output;
  // apt-get's simulation prints an 'Inst' line for each package it would install.
  EXPECT_NE(simulated.output.find("Inst velmora "), std::string::npos) << simulated.output;
}

}  // namespace
}  // namespace velmora
