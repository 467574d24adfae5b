/*
 * Chooses a per-user base folder from the environment, falling back twice, and appends the
 * organisation's folder name to it.
 */
#include "core/app/userfolders.h"

#include <cstdlib>

#include "core/app/productinfo.h"

namespace velmora {

std::filesystem::path userConfigFolder() {
  std::filesystem::path base;
  // A relative XDG_CONFIG_HOME is ignored, as is an empty HOME; only then is the temp folder used.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/') {
    base = config;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::filesystem::path(home) / ".config";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  return base / product::kOrganisation;
}

}  // namespace velmora
