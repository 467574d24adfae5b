#pragma once

#include <functional>

namespace velmora::ui {
class MainWindow;
}

namespace velmora {

// The whole program: one instance per user, the objects and seams wired together, the main
// window, the event loop. Returns the exit code. shown, when given, runs once the main window has
// been shown (the start-up benchmark measures up to there).
int runProgram(int argc, char** argv, const std::function<void(ui::MainWindow&)>& shown = {});

}  // namespace velmora
