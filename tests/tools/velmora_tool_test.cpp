#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <fstream>

#include "core/app/secretbox.h"
#include "core/app/settingkeys.h"
#include "core/app/tnsetup.h"
#include "core/base/cp1250.h"
#include "support/tempdir.h"

namespace velmora {
namespace {

struct ToolRun {
  int exitCode = -1;
  std::string out;
};

ToolRun runTool(const std::string& arguments) {
  ToolRun run;
  const std::string command = std::string(VELMORA_TOOL) + " " + arguments + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return run;
  }
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    run.out.append(buffer.data(), n);
  }
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class VelmoraToolTest : public testing::Test {
 protected:
  void SetUp() override {
    TNSetup setup;
    setup.clear();
    setup.setNumber(keys::PamatovatHesloDB, 0, TNSetup::YesNo);
    setup.setText(keys::Proxy_Pass, "tajne", TNSetup::Text);
    setup.setText("Pozdrav", cp1250::fromUtf8("Dobrý den \"všem\"").bytes, TNSetup::ShortText);
    setup.setNumber("Cisla", 2, TNSetup::Numbers8);
    setup.find("Cisla")->numbers = {7, 9};
    ASSERT_TRUE(setup.save(file, &secrets));
  }

  test::TempDir dir;
  std::filesystem::path file = dir / "vlmr1.setup.dat";
  // The tool protects with the same user's key as the program.
  SodiumSecretBox secrets{std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "Orvanta" /
                          "Velmora 1.key"};
};

TEST_F(VelmoraToolTest, DumpsSettingsAsJsonInFileOrder) {
  const ToolRun run = runTool("dump " + quoted(file));
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            "{\"file\":\"settings\",\"version\":1,\"items\":["
            "{\"kind\":4,\"name\":\"PamatovatHesloDB\",\"number\":0,\"text\":\"\","
            "\"moment\":\"1980-01-01 12:00:00\",\"numbers\":[],\"texts\":[]},"
            "{\"kind\":51,\"name\":\"Proxy_Pass\",\"number\":0,\"text\":\"(protected)\","
            "\"moment\":\"1980-01-01 12:00:00\",\"numbers\":[],\"texts\":[]},"
            "{\"kind\":50,\"name\":\"Pozdrav\",\"number\":0,"
            "\"text\":\"Dobrý den \\\"všem\\\"\","
            "\"moment\":\"1980-01-01 12:00:00\",\"numbers\":[],\"texts\":[]},"
            "{\"kind\":101,\"name\":\"Cisla\",\"number\":2,\"text\":\"\","
            "\"moment\":\"1980-01-01 12:00:00\",\"numbers\":[7,9],\"texts\":[]}]}\n");
  EXPECT_EQ(run.out.find("tajne"), std::string::npos);
}

TEST_F(VelmoraToolTest, ResaveWritesWhatItRead) {
  const auto copy = dir / "copy.dat";
  ASSERT_EQ(runTool("resave " + quoted(file) + " " + quoted(copy)).exitCode, 0);
  EXPECT_EQ(runTool("dump " + quoted(copy)).out, runTool("dump " + quoted(file)).out);
  TNSetup back;
  ASSERT_EQ(back.load(copy, &secrets), ReadStatus::Ok);
  EXPECT_EQ(back.getText(keys::Proxy_Pass).view(), "tajne");
}

TEST_F(VelmoraToolTest, ExitCodesTellWhatWentWrong) {
  const std::string bytes = slurp(file);
  const auto write = [&](const char* name, std::string_view content) {
    std::ofstream(dir / name, std::ios::binary) << content;
    return quoted(dir / name);
  };
  std::string wrongVersion = bytes;
  wrongVersion[25] = 2;
  EXPECT_EQ(runTool("dump " + write("version.dat", wrongVersion)).exitCode, 2);
  EXPECT_EQ(runTool("dump " + write("foreign.dat", "\x03\x00XYZ\x01\x00")).exitCode, 2);
  EXPECT_EQ(runTool("dump " + write("cut.dat", bytes.substr(0, bytes.size() - 3))).exitCode, 3);
  EXPECT_EQ(runTool("resave " + quoted(dir / "cut.dat") + " " + quoted(dir / "out.dat")).exitCode,
            3);
  EXPECT_FALSE(std::filesystem::exists(dir / "out.dat"));
  EXPECT_EQ(runTool("dump " + quoted(dir / "missing.dat")).exitCode, 1);
  EXPECT_EQ(runTool("frobnicate " + quoted(file)).exitCode, 1);
  EXPECT_EQ(runTool("dump").exitCode, 1);
  EXPECT_EQ(
      runTool("resave " + quoted(file) + " " + quoted(dir / "no" / "such" / "x.dat")).exitCode, 1);
}

}  // namespace
}  // namespace velmora
