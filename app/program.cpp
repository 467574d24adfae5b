#include "program.h"

#include "core/app/appobjects.h"
#include "core/app/appshell.h"
#include "core/app/cataloguedocument.h"
#include "core/app/secretbox.h"
#include "core/base/clock.h"
#include "platform/platformpaths.h"
#include "platform/qtdesktop.h"
#include "platform/qtregistry.h"
#include "platform/qtsoundplayer.h"
#include "platform/singleinstance.h"
#include "ui/common/application.h"
#include "ui/common/qtfiledialogs.h"
#include "ui/common/qtmessageservice.h"
#include "ui/mainwindow/mainwindow.h"

namespace velmora {

int runProgram(int argc, char** argv, const std::function<void(ui::MainWindow&)>& shown) {
  ui::VelmoraApplication app(argc, argv);

  // One instance per user: a second start brings the running window forward and ends at once,
  // before any file of the program is touched.
  platform::SingleInstance instance(QString::fromStdString(platform::runtimeFolder().string()));
  if (!instance.acquire()) {
    instance.activateRunning();
    return 0;
  }

  AppObjects objects(platform::detectAppPaths());
  SodiumSecretBox secrets(objects.folders.secretKeyFile());
  platform::QtRegistry registry;
  ui::QtMessageService messages;
  SystemClock clock;
  platform::QtDesktop desktop;
  // Outlives the window, whose sound worker plays through it.
  platform::QtSoundPlayer sound;
  ui::QtFileDialogs fileDialogs;
  AppShell shell(objects, registry, secrets);
  CatalogueDocument document(objects, messages, clock, fileDialogs);

  ui::MainWindow window(
      ui::Services{objects, shell, messages, clock, desktop, sound, fileDialogs, document});
  QObject::connect(&instance, &platform::SingleInstance::activationRequested, &window,
                   &ui::MainWindow::bringToFront);
  window.showAsStored();
  if (shown) {
    shown(window);
  }
  app.exec();
  return 0;
}

}  // namespace velmora
