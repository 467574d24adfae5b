/*
 * Runs parseCommandLine over a table of argument lists with a fixed working folder, checking the
 * action, the resolved file and whether an error text is set. It then checks the exact error texts
 * and that the help text starts with the usage line for the given program name.
 */
#include "core/app/commandline.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using Action = CommandLine::Action;

TEST(CommandLineTest, ReadsTheFileAndTheOptions) {
  const std::filesystem::path cwd = "/home/jana/hudba";
  struct Case {
    std::vector<std::string> arguments;
    Action action;
    std::string file;
  };
  // Relative names are joined to cwd with "." and ".." folded away. "--" makes every later
  // argument a file, even one that looks like an option. The first help or version option decides
  // the action, and later arguments are no longer checked. In the "-qwindowtitle" row the result
  // is Run, not Version, so "-v" is taken as that option's value.
  const Case cases[] = {
      {{}, Action::Run, ""},
      {{""}, Action::Run, ""},  // a desktop's empty %f
      {{"sbirka.dtb"}, Action::Run, "/home/jana/hudba/sbirka.dtb"},
      {{"../filmy/./f.dtb"}, Action::Run, "/home/jana/filmy/f.dtb"},
      {{"/media/disk/katalog.dtb"}, Action::Run, "/media/disk/katalog.dtb"},
      {{"--", "-divny.dtb"}, Action::Run, "/home/jana/hudba/-divny.dtb"},
      {{"-"}, Action::Run, "/home/jana/hudba/-"},
      {{"--help"}, Action::Help, ""},
      {{"-h", "--version"}, Action::Help, ""},
      {{"sbirka.dtb", "-v"}, Action::Version, ""},
      {{"--version", "--nesmysl"}, Action::Version, ""},
      {{"--", "--help"}, Action::Run, "/home/jana/hudba/--help"},
      {{"--nesmysl"}, Action::Error, ""},
      {{"a.dtb", "b.dtb"}, Action::Error, ""},
      // The toolkit's own options, with their values, are its own.
      {{"-platform", "offscreen", "--style", "Fusion", "-reverse", "x.dtb"},
       Action::Run,
       "/home/jana/hudba/x.dtb"},
      {{"-stylesheet=a.qss", "-qwindowtitle", "-v"}, Action::Run, ""},
      {{"-platform", "offscreen", "--nesmysl"}, Action::Error, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const CommandLine line = parseCommandLine(c.arguments, cwd);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.file.string(), c.file);
    // An error text is set exactly when the action is Error, so any row ending in Run, Help or
    // Version must leave it empty.
    EXPECT_EQ(line.error.empty(), c.action != Action::Error);
  }
}

TEST(CommandLineTest, ErrorsSayWhatWasWrong) {
  const std::filesystem::path cwd = "/tmp";
  // The unknown option is named even though a valid file follows it.
  EXPECT_EQ(parseCommandLine({"--nesmysl", "x.dtb"}, cwd).error, "Neznámý přepínač --nesmysl.");
  EXPECT_EQ(parseCommandLine({"a.dtb", "b.dtb"}, cwd).error,
            "Program otevře jen jeden soubor databáze najednou.");
  // Read before the toolkit has taken "-platform offscreen" out: its options are passed over.
  EXPECT_EQ(parseCommandLine({"-platform", "offscreen", "--version"}, cwd).action, Action::Version);
}

TEST(CommandLineTest, HelpAndVersionTexts) {
  EXPECT_EQ(commandLineVersion(), "Velmora 1.08");
  const std::string help = commandLineHelp("velmora");
  // rfind with position 0 only matches at the start, so this checks that the help text begins with
  // the usage line and that the program name passed in appears in it.
  EXPECT_EQ(help.rfind("Použití: velmora [PŘEPÍNAČ] [SOUBOR.dtb]\n", 0), 0u) << help;
  EXPECT_NE(help.find("--help"), std::string::npos);
  EXPECT_NE(help.find("--version"), std::string::npos);
}

}  // namespace
}  // namespace velmora
