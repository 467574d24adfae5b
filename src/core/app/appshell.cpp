#include "core/app/appshell.h"

#include "core/app/appobjects.h"
#include "core/app/installfiles.h"
#include "core/app/productinfo.h"
#include "core/app/registryvalues.h"
#include "core/app/secretbox.h"
#include "core/app/settingkeys.h"

namespace velmora {

AppShell::AppShell(AppObjects& objects, Registry& registry, SecretBox& secrets)
    : objects_(objects), registry_(registry), secrets_(secrets) {}

std::filesystem::path AppShell::settingsFile() const {
  return objects_.folders.userDataFolder(objects_.program.portableMode) / TNSetup::kFileName;
}

std::string AppShell::registryKey() const {
  return registryKeyName();
}

void AppShell::startUp() {
  auto& setup = objects_.setup;
  auto& global = objects_.global;
  setup.setText(keys::Homepage, product::kHomePage, TNSetup::Text);
  global.setStatusText("Připraven", 0);
  if (global.sections.empty()) {
    global.addSection(global.productName, "Velmora", "fastVelmora");
  }
  global.activateSection(0, setup);

  const auto& programFolder = objects_.folders.programFolder();
  objects_.program.portableMode = installfiles::readPortableFlag(programFolder);
  // A missing, foreign or damaged file leaves the defaults (and what was read before damage).
  (void)setup.load(settingsFile(), &secrets_);
  objects_.program.referrerCode = installfiles::readReferrerCode(programFolder);
  readRegistryValues(registry_, registryKey(), setup,
                     objects_.folders.userDataFolder(objects_.program.portableMode));
}

void AppShell::countStart() {
  auto& setup = objects_.setup;
  setup.setNumber(keys::PocetSpusteni, setup.getNumber(keys::PocetSpusteni) + 1, TNSetup::Integer);
}

WindowPlacement AppShell::storedPlacement() const {
  const auto& setup = objects_.setup;
  WindowPlacement placement;
  placement.maximised = setup.getYesNo(keys::Maximalizovano);
  placement.x = setup.getNumber(keys::OknoX);
  placement.y = setup.getNumber(keys::OknoY);
  placement.width = setup.getNumber(keys::SirkaOkna);
  placement.height = setup.getNumber(keys::VyskaOkna);
  placement.previewHeight = setup.getNumber(keys::VyskaNahledu);
  return placement;
}

void AppShell::storeWindowSettings(const WindowPlacement& placement) {
  auto& setup = objects_.setup;
  setup.setNumber(keys::Maximalizovano, placement.maximised ? 1 : 0, TNSetup::YesNo);
  setup.setNumber(keys::OknoX, placement.x, TNSetup::Integer);
  setup.setNumber(keys::OknoY, placement.y, TNSetup::Integer);
  setup.setNumber(keys::SirkaOkna, placement.width, TNSetup::Integer);
  setup.setNumber(keys::VyskaOkna, placement.height, TNSetup::Integer);
  const TNKontakty& contacts = objects_.contacts;
  setup.setNumber(keys::TrideniKontaktu, contacts.appliedSortColumn, TNSetup::Byte);
  setup.setNumber(keys::TriditKontaktySestupne, contacts.appliedSortDescending ? 1 : 0,
                  TNSetup::YesNo);
  setup.setText(keys::VlozeneHesloDB, "", TNSetup::ShortText);
  if (!setup.getYesNo(keys::PamatovatHesloDB)) {
    setup.setText(keys::ZapamatovaneHesloDB, "", TNSetup::ShortText);
  }
  setup.setNumber(keys::VyskaNahledu, placement.previewHeight, TNSetup::Word);
}

bool AppShell::shutDown(const WindowPlacement& placement) {
  return saveSettings(placement);
}

bool AppShell::saveSettings(const WindowPlacement& placement) {
  storeWindowSettings(placement);
  writeRegistryValues(registry_, registryKey(), objects_.setup, objects_.global,
                      objects_.folders.programFolder(), objects_.program.portableMode);
  return objects_.setup.save(settingsFile(), &secrets_);
}

}  // namespace velmora
