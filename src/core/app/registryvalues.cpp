/*
 * Moves the catalogue and contacts paths and the storage type between the settings store and the
 * program's registry key. readRegistryValues fills the settings from the key and then falls back
 * to default files in the user's data folder for any path that cannot be opened.
 * writeRegistryValues does the reverse and also records the program's folder and version. The key
 * name comes from registryKeyName, so each signed-in login has its own key.
 */
#include "core/app/registryvalues.h"

#include <fstream>

#include "core/app/productinfo.h"
#include "core/app/registry.h"
#include "core/app/settingkeys.h"
#include "core/app/tnglobal.h"
#include "core/app/tnsetup.h"

namespace velmora {
namespace {

// True only when the file can be opened for reading; an empty path is refused without touching the
// disk.
bool readable(std::string_view path) {
  if (path.empty()) {
    return false;
  }
  std::ifstream in{std::filesystem::path(path)};
  return static_cast<bool>(in);
}

// prefixed("velmora.dtb") gives "vlmr1.velmora.dtb".
std::string prefixed(std::string_view name) {
  return std::string(product::kFilePrefix) + "." + std::string(name);
}

}  // namespace

std::filesystem::path defaultCatalogueFile(const std::filesystem::path& userDataFolder) {
  return userDataFolder / prefixed("velmora.dtb");
}

std::filesystem::path defaultContactsFile(const std::filesystem::path& userDataFolder) {
  return userDataFolder / prefixed("kontakty.dat");
}

// With login "x" the key is "Software\Orvanta\Velmora 1 [x]"; with no login it has no suffix.
std::string registryKeyName(std::string_view login) {
  std::string key =
      "Software\\" + std::string(product::kOrganisation) + "\\" + product::folderName();
  if (!login.empty()) {
    key += " [" + std::string(login) + "]";
  }
  return key;
}

void readRegistryValues(const Registry& registry, std::string_view key, TNSetup& setup,
                        const std::filesystem::path& userDataFolder) {
  // Without the key all three are cleared, so no values from an earlier read are left in the
  // settings.
  if (registry.keyExists(key)) {
    setup.setText(keys::SouborMediaList, registry.readString(key, "MediaListFile").value_or(""),
                  TNSetup::Text);
    setup.setText(keys::SouborKontakty, registry.readString(key, "ContactsFile").value_or(""),
                  TNSetup::Text);
    // A missing SavingType value counts as 0.
    setup.setNumber(keys::TypUkladani, registry.readInteger(key, "SavingType").value_or(0),
                    TNSetup::Byte);
  } else {
    setup.setText(keys::SouborMediaList, "", TNSetup::Text);
    setup.setText(keys::SouborKontakty, "", TNSetup::Text);
    setup.setNumber(keys::TypUkladani, 0, TNSetup::Byte);
  }
  // Only a missing catalogue resets OpenDir and SaveDir as well; a missing contacts file changes
  // just its own path.
  if (!readable(setup.getText(keys::SouborMediaList).view())) {
    setup.setText(keys::OpenDir, userDataFolder.string(), TNSetup::Text);
    setup.setText(keys::SaveDir, userDataFolder.string(), TNSetup::Text);
    setup.setText(keys::SouborMediaList, defaultCatalogueFile(userDataFolder).string(),
                  TNSetup::Text);
  }
  if (!readable(setup.getText(keys::SouborKontakty).view())) {
    setup.setText(keys::SouborKontakty, defaultContactsFile(userDataFolder).string(),
                  TNSetup::Text);
  }
}

bool writeRegistryValues(Registry& registry, std::string_view key, TNSetup& setup,
                         const TNGlobal& global, const std::filesystem::path& programFolder,
                         bool portable) {
  // &= on bool does not short-circuit, so every value is still tried after one fails, and the
  // result is false if any failed.
  bool written = registry.writeString(key, "AppFolder", programFolder.string());
  // Always derived from the program's folder, whatever the portable mode.
  written &= registry.writeString(key, "DataFolder", (programFolder / "users").string());
  written &= registry.writeString(key, "AppFullName", global.fullVersionText());
  written &= registry.writeInteger(key, "Version", global.majorVersion);
  written &= registry.writeInteger(key, "VersionRelease", global.minorVersion);
  written &=
      registry.writeString(key, "MediaListFile", setup.getText(keys::SouborMediaList).view());
  written &= registry.writeString(key, "ContactsFile", setup.getText(keys::SouborKontakty).view());
  // The settings take the storage type before it is written, so the store and the key agree.
  setup.setNumber(keys::TypUkladani, portable ? 1 : 0, TNSetup::Byte);
  written &= registry.writeInteger(key, "SavingType", setup.getNumber(keys::TypUkladani));
  return written;
}

}  // namespace velmora
