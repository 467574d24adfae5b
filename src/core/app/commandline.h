#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// What the program was asked on its command line: velmora [-h | -v] [FILE.dtb].
struct CommandLine {
  enum class Action { Run, Help, Version, Error };

  Action action = Action::Run;
  // The catalogue to open, absolute; empty for none.
  std::filesystem::path file;
  // What was wrong, in Czech (Action::Error).
  std::string error;
};

// Reads the arguments (without the program's name), before the toolkit starts: its own options
// (-platform NAME, -style NAME, -reverse, ..., with one dash or two) are passed over with their
// values, since it takes them out itself; any other option is an error. A relative file is taken
// from workingFolder. The first of --help and --version wins; after "--" everything is a file
// name; empty arguments (a desktop's empty %f) are passed over. More than one file is an error:
// the program holds one catalogue at a time.
[[nodiscard]] CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                                           const std::filesystem::path& workingFolder);

// The text of --help, in Czech.
[[nodiscard]] std::string commandLineHelp(std::string_view programName);
// The text of --version: "Velmora 1.08".
[[nodiscard]] std::string commandLineVersion();

}  // namespace velmora
