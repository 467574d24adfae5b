/*
 * Fills AppPaths from Qt's standard locations and the core's helpers. The program folder goes
 * through installfiles::programFolder, and the data and runtime folders come from QStandardPaths.
 */
#include "platform/platformpaths.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include "core/app/installfiles.h"
#include "core/app/userfolders.h"

namespace velmora::platform {
namespace {

std::filesystem::path toPath(const QString& folder) {
  // writableLocation gives an empty string when it cannot determine a location, and that stays an
  // empty path.
  return folder.isEmpty() ? std::filesystem::path{} : std::filesystem::path(folder.toStdString());
}

}  // namespace

AppPaths detectAppPaths() {
  AppPaths paths;
  paths.programFolder = installfiles::programFolder(toPath(QCoreApplication::applicationDirPath()));
  paths.systemDataFolder =
      toPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
  paths.configFolder = userConfigFolder();
  return paths;
}

std::filesystem::path runtimeFolder() {
  return toPath(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
}

}  // namespace velmora::platform
