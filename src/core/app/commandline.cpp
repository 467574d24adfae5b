/*
 * Turns the program's arguments into a help, version or error action, or into at most one
 * catalogue file to open, and builds the help and version texts. Arguments are scanned left to
 * right. A help or version option returns at once, even after an unknown option. Toolkit options
 * are skipped together with their values. After "--", every argument counts as a file.
 */
#include "core/app/commandline.h"

#include "core/app/productinfo.h"
#include "core/app/tnglobal.h"

namespace velmora {

namespace {

// The toolkit's own options (Qt's, on Linux), which it takes out of the arguments itself.
constexpr std::string_view kToolkitWithValue[] = {"platform",
                                                  "platformpluginpath",
                                                  "platformtheme",
                                                  "plugin",
                                                  "qwindowgeometry",
                                                  "qwindowicon",
                                                  "qwindowtitle",
                                                  "session",
                                                  "display",
                                                  "geometry",
                                                  "title",
                                                  "icon",
                                                  "name",
                                                  "style",
                                                  "stylesheet"};
// Flags that stand alone: the option itself is the only argument taken.
constexpr std::string_view kToolkitFlags[] = {"reverse", "widgetcount", "testability",
                                              "nograb",  "dograb",      "sync"};
// Options whose value is attached after '=': "--style=Fusion" takes one argument, while "-style
// Fusion" takes two.
constexpr std::string_view kToolkitAssigned[] = {"style=", "stylesheet=", "qmljsdebugger="};

// How many arguments a toolkit's option starting at this one takes: 0 when it is none.
int toolkitArguments(std::string_view argument) {
  // One or two leading dashes are stripped, so "-platform" and "--platform" match the same name.
  argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
  for (const std::string_view name : kToolkitWithValue) {
    if (argument == name) {
      return 2;
    }
  }
  for (const std::string_view name : kToolkitFlags) {
    if (argument == name) {
      return 1;
    }
  }
  for (const std::string_view prefix : kToolkitAssigned) {
    if (argument.starts_with(prefix)) {
      return 1;
    }
  }
  return 0;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             const std::filesystem::path& workingFolder) {
  CommandLine line;
  std::vector<std::string> files;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Empty arguments are skipped rather than treated as a file.
    if (argument.empty()) {
      continue;
    }
    // A lone "-" is taken as a file, and so is anything after "--".
    const bool option = !optionsEnded && argument.size() > 1 && argument.front() == '-';
    if (!option) {
      files.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "-h" || argument == "--help") {
      // Returns at once, dropping any files and any error recorded so far.
      return CommandLine{CommandLine::Action::Help, {}, {}};
    } else if (argument == "-v" || argument == "--version") {
      return CommandLine{CommandLine::Action::Version, {}, {}};
    } else if (const int taken = toolkitArguments(argument); taken > 0) {
      // The toolkit's value, whatever it looks like (a missing one is the toolkit's to mind).
      i += static_cast<std::size_t>(taken - 1);
    } else if (line.error.empty()) {
      // Only the first unknown option is kept; scanning goes on, so a later -h or -v still wins.
      line.error = "Neznámý přepínač " + argument + ".";
    }
  }
  // Too many files is reported only when no option error was recorded first.
  if (line.error.empty() && files.size() > 1) {
    line.error = "Program otevře jen jeden soubor databáze najednou.";
  }
  if (!line.error.empty()) {
    line.action = CommandLine::Action::Error;
    return line;
  }
  if (!files.empty()) {
    const std::filesystem::path given(files.front());
    // A relative name is joined to the working folder and normalised without touching the disk:
    // "../a.dtb" in "/home/u/x" gives "/home/u/a.dtb".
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
  // The text comes from a TNGlobal constructed just for this call.
  return TNGlobal().fullVersionText();
}

}  // namespace velmora
