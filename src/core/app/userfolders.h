#pragma once

#include <filesystem>

namespace velmora {

// The per-user configuration folder of the program ($XDG_CONFIG_HOME/Orvanta, by default
// ~/.config/Orvanta): the registry and the key of stored passwords live there.
std::filesystem::path userConfigFolder();

}  // namespace velmora
