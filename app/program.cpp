#include "program.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/app/appobjects.h"
#include "core/app/appshell.h"
#include "core/app/cataloguedocument.h"
#include "core/app/commandline.h"
#include "core/app/contactsdocument.h"
#include "core/app/secretbox.h"
#include "core/base/clock.h"
#include "platform/platformpaths.h"
#include "platform/qtdesktop.h"
#include "platform/qtregistry.h"
#include "platform/qtsoundplayer.h"
#include "platform/singleinstance.h"
#include "ui/common/application.h"
#include "ui/common/czechlanguage.h"
#include "ui/common/qtfiledialogs.h"
#include "ui/common/qtmessageservice.h"
#include "ui/mainwindow/cataloguefilecommands.h"
#include "ui/mainwindow/mainwindow.h"

namespace velmora {
namespace {

std::vector<std::string> argumentsOf(int argc, char** argv) {
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

// Help, the version and a wrong command line are answered on the terminal; nullopt: run.
std::optional<int> answer(const CommandLine& line) {
  switch (line.action) {
    case CommandLine::Action::Run:
      return std::nullopt;
    case CommandLine::Action::Help:
      std::fputs(commandLineHelp("velmora").c_str(), stdout);
      return 0;
    case CommandLine::Action::Version:
      std::printf("%s\n", commandLineVersion().c_str());
      return 0;
    case CommandLine::Action::Error:
      break;
  }
  std::fprintf(stderr, "velmora: %s\nNápověda: velmora --help\n", line.error.c_str());
  return 2;
}

// The desktop shows the program under the name of its .desktop file and with its icon.
void presentToTheDesktop() {
  QGuiApplication::setDesktopFileName(QStringLiteral(VELMORA_APP_ID));
  QIcon icon;
  for (const QFileInfo& size : QDir(QStringLiteral(":/velmora/icons")).entryInfoList()) {
    icon.addFile(size.filePath());
  }
  QGuiApplication::setWindowIcon(icon);
}

}  // namespace

void acceptHandOvers(platform::SingleInstance& instance, ui::MainWindow& window) {
  QObject::connect(&instance, &platform::SingleInstance::activationRequested, &window,
                   &ui::MainWindow::bringToFront);
  QObject::connect(&instance, &platform::SingleInstance::openRequested, &window,
                   [&window](const QByteArray& path) {
                     window.bringToFront();
                     window.fileCommands().openHandedOver(path.toStdString());
                   });
}

int runProgram(int argc, char** argv, const std::function<void(ui::MainWindow&)>& shown) {
  // Read before the toolkit starts: help, the version and a wrong command line need no display
  // and touch no file (without a display the toolkit would abort).
  std::error_code noFolder;
  const CommandLine line =
      parseCommandLine(argumentsOf(argc, argv), std::filesystem::current_path(noFolder));
  if (const auto answered = answer(line)) {
    return *answered;
  }
  if (!line.file.empty() && !line.file.is_absolute()) {
    std::fprintf(stderr, "velmora: soubor %s nelze najít: pracovní složka není dostupná.\n",
                 line.file.c_str());
    return 2;
  }
  // The application takes the toolkit's own options (-platform, -style, ...) out of argv.
  ui::VelmoraApplication app(argc, argv);
  // One instance per user: a second start brings the running window forward, or hands it its
  // file, and ends at once, before any file of the program is touched.
  platform::SingleInstance instance(QString::fromStdString(platform::runtimeFolder().string()));
  if (!instance.acquire()) {
    if (line.file.empty()) {
      instance.activateRunning();
      return 0;
    }
    if (instance.handOver(QByteArray::fromStdString(line.file.string()))) {
      return 0;
    }
    std::fprintf(stderr, "velmora: spuštěný program soubor %s nepřevzal.\n", line.file.c_str());
    return 1;
  }
  ui::useCzechLanguage(app);
  presentToTheDesktop();

  AppObjects objects(platform::detectAppPaths());
  ui::QtMessageService messages;
  // A key that exists but cannot be read is said once; the passwords sealed with it stay.
  SodiumSecretBox secrets(objects.folders.secretKeyFile(),
                          [&messages](const std::string& text) { messages.error("Chyba", text); });
  platform::QtRegistry registry;
  SystemClock clock;
  platform::QtDesktop desktop;
  // Outlives the window, whose sound worker plays through it.
  platform::QtSoundPlayer sound;
  ui::QtFileDialogs fileDialogs;
  AppShell shell(objects, registry, secrets);
  CatalogueDocument document(objects, messages, clock, fileDialogs);
  document.setStartUpFile(line.file.string());
  ContactsDocument contactsDocument(objects, messages);

  ui::MainWindow window(ui::Services{objects, shell, messages, clock, desktop, sound, fileDialogs,
                                     document, contactsDocument});
  acceptHandOvers(instance, window);
  window.showAsStored();
  if (shown) {
    shown(window);
  }
  app.exec();
  return 0;
}

}  // namespace velmora
