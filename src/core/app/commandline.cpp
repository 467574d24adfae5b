#include "core/app/commandline.h"

#include "core/app/productinfo.h"
#include "core/app/tnglobal.h"

namespace velmora {

CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             const std::filesystem::path& workingFolder, bool strict) {
  CommandLine line;
  std::vector<std::string> files;
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    if (argument.empty()) {
      continue;
    }
    const bool option = !optionsEnded && argument.size() > 1 && argument.front() == '-';
    if (!option) {
      files.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "-h" || argument == "--help") {
      return CommandLine{CommandLine::Action::Help, {}, {}};
    } else if (argument == "-v" || argument == "--version") {
      return CommandLine{CommandLine::Action::Version, {}, {}};
    } else if (strict && line.error.empty()) {
      line.error = "Neznámý přepínač " + argument + ".";
    }
  }
  if (line.error.empty() && strict && files.size() > 1) {
    line.error = "Program otevře jen jeden soubor databáze najednou.";
  }
  if (!line.error.empty()) {
    line.action = CommandLine::Action::Error;
    return line;
  }
  if (!files.empty()) {
    const std::filesystem::path given(files.front());
    line.file = (given.is_absolute() ? given : workingFolder / given).lexically_normal();
  }
  return line;
}

std::string commandLineHelp(std::string_view programName) {
  const std::string name(programName);
  return "Použití: " + name + " [PŘEPÍNAČ] [SOUBOR.dtb]\n" + std::string(product::kName) +
         std::string(product::kMakersNotice) +
         ".\n\n"
         "Se souborem otevře tuto databázi. Běží-li program už, otevře ji v jeho okně.\n\n"
         "Přepínače:\n"
         "  -h, --help       vypíše tuto nápovědu a skončí\n"
         "  -v, --version    vypíše verzi programu a skončí\n";
}

std::string commandLineVersion() {
  return TNGlobal().fullVersionText();
}

}  // namespace velmora
