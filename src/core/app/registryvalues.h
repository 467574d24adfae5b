#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora {

class Registry;
class TNGlobal;
class TNSetup;

// "Software\Orvanta\Velmora 1", with " [login]" appended while a user is signed in.
std::string registryKeyName(std::string_view login = {});

// Takes the catalogue and contacts paths and the storage type from the key into the settings.
// A path whose file cannot be read is replaced by the default file in the user's data folder.
void readRegistryValues(const Registry& registry, std::string_view key, TNSetup& setup,
                        const std::filesystem::path& userDataFolder);

// Writes the program's values and the two paths to the key; the storage type follows the
// portable mode. False when a value could not be stored.
bool writeRegistryValues(Registry& registry, std::string_view key, TNSetup& setup,
                         const TNGlobal& global, const std::filesystem::path& programFolder,
                         bool portable);

// The default file names in the user's data folder.
std::filesystem::path defaultCatalogueFile(const std::filesystem::path& userDataFolder);
std::filesystem::path defaultContactsFile(const std::filesystem::path& userDataFolder);

}  // namespace velmora
