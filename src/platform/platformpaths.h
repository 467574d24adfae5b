#pragma once

#include <filesystem>

#include "core/app/appfolders.h"

namespace velmora::platform {

// The program's folder, the per-user application-data folder and the configuration folder, as
// the desktop defines them (XDG).
AppPaths detectAppPaths();

// The per-user runtime folder for the single-instance lock and socket.
std::filesystem::path runtimeFolder();

}  // namespace velmora::platform
