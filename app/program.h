#pragma once

#include <functional>

namespace velmora::platform {
class SingleInstance;
}
namespace velmora::ui {
class MainWindow;
}

namespace velmora {

// The whole program: the command line, one instance per user, the objects and seams wired
// together, the main window, the event loop. Returns the exit code. shown, when given, runs once
// the main window has been shown (the start-up benchmark measures up to there).
//
//   velmora [FILE.dtb]   opens the file instead of the remembered catalogue; while the program
//                        runs already, its window opens the file
//   velmora --help | --version   print and end, before anything else is started or touched
int runProgram(int argc, char** argv, const std::function<void(ui::MainWindow&)>& shown = {});

// What a second start asks of the running window: to come to the front, and to open a file as
// its File menu's Open does.
void acceptHandOvers(platform::SingleInstance& instance, ui::MainWindow& window);

}  // namespace velmora
