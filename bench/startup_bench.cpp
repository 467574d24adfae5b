// Start of the program to a usable window: the program itself, run as a user starts it, ends as
// soon as its main window has been shown and painted with the catalogue's rows. It then prints
// the moment (nanoseconds of CLOCK_REALTIME) and the most memory it held (VmHWM, kilobytes), and
// ends at once, without taking the catalogue down. bench/startup.sh starts it and does the sums.

#include <unistd.h>
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include "program.h"
#include "ui/mainwindow/mainwindow.h"

namespace {

long long peakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string field;
  while (status >> field) {
    if (field == "VmHWM:") {
      long long kilobytes = 0;
      status >> kilobytes;
      return kilobytes;
    }
  }
  return 0;
}

}  // namespace

int main(int /*argc*/, char** argv) {
  // The program starts as from the desktop menu: the benchmark's own options are not its.
  return velmora::runProgram(1, argv, [](velmora::ui::MainWindow& window) {
    QTimer::singleShot(0, &window, [&window] {
      // Usable: everything the start posted has run and the window is painted.
      QApplication::processEvents();
      window.repaint();
      timespec now{};
      ::clock_gettime(CLOCK_REALTIME, &now);
      std::printf("%lld %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                  peakKilobytes());
      std::fflush(stdout);
      ::_exit(0);
    });
  });
}
