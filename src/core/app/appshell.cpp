/*
 * Runs the start-up, sign-in and shutdown steps that need no window over the shared AppObjects,
 * reading and writing the settings store, the users file and the registry values. startUp signs
 * the current account in before it loads the settings, because the settings file and the registry
 * key both depend on the signed-in login. Account changes go through logIn and removeAccount.
 * Removing the signed-in account sets accountClosed_, which makes saveSettings write nothing until
 * signInCurrent clears it. shutDown saves the users file before the settings.
 */
#include "core/app/appshell.h"

#include "core/app/accountrules.h"
#include "core/app/appobjects.h"
#include "core/app/installfiles.h"
#include "core/app/productinfo.h"
#include "core/app/registry.h"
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
  // The key name depends on the login, so each account reads and writes its own registry values.
  return registryKeyName(objects_.folders.signedInLogin());
}

std::string AppShell::windowCaption() const {
  std::string caption = objects_.global.fullVersionText();
  if (const auto& login = objects_.folders.signedInLogin(); !login.empty()) {
    caption += " [" + login + "]";
  }
  return caption + std::string(product::kMakersNotice);
}

std::filesystem::path AppShell::usersFile() const {
  return objects_.folders.usersFolder(objects_.program.portableMode) / TNUzivatele::kFileName;
}

void AppShell::signInCurrent() {
  auto& users = objects_.users;
  if (!users.loaded()) {
    // A missing, foreign or damaged file leaves the list empty; the default account follows.
    (void)users.load(usersFile(), &secrets_);
  }
  // The login of the account settleCurrent returns becomes signedInLogin, which then selects every
  // per-user folder and the registry key.
  const int current = users.settleCurrent();
  objects_.folders.setSignedInLogin(users.account(current).login.str());
  // A sign-in ends the closed state that removeAccount leaves, so saveSettings writes again.
  accountClosed_ = false;
}

bool AppShell::saveUsers() {
  // Before the first sign-in there is no list to keep, and a file that could not be read stays.
  if (!objects_.users.loaded()) {
    return false;
  }
  return objects_.users.save(usersFile(), &secrets_);
}

bool AppShell::logIn(int index, std::string_view password, bool remember, bool automatic) {
  auto& users = objects_.users;
  // The folder check is repeated here, so a login that cannot name a folder never becomes
  // signedInLogin through this path.
  if (!users.contains(index) || !accountrules::usableAsFolder(users.account(index).login.view())) {
    return false;
  }
  TNUzivatel& account = users.account(index);
  // The choice is stored on the account before it becomes current, so the saveUsers call below
  // writes it.
  account.setRemembered(remember, password);
  account.automatic = automatic;
  users.setCurrent(index);
  signInCurrent();
  ++loginCount_;
  (void)saveUsers();
  return true;
}

void AppShell::reloadForAccount() {
  // Without this reset, the settings of the previous account would survive wherever the new
  // account's settings file is missing or holds no value.
  objects_.setup.resetToDefaults();
  startUp();
}

bool AppShell::removeAccount(int index) {
  auto& users = objects_.users;
  if (!users.contains(index)) {
    return false;
  }
  // Taken as a copy, because users.remove below drops the account it comes from.
  const std::string login = users.account(index).login.str();
  // The empty check keeps an empty login from matching while nobody is signed in.
  const bool signedIn =
      !objects_.folders.signedInLogin().empty() && login == objects_.folders.signedInLogin();
  if (signedIn) {
    // Its files are about to go: nothing of the account may be written again.
    objects_.folders.setSignedInLogin({});
    objects_.contacts.modified = false;
    objects_.catalogue.clearModified();
    accountClosed_ = true;
  }
  users.remove(index);
  // All its data goes, as the question said: its folder and its own registry key. A login that
  // cannot name a folder never had either.
  if (accountrules::usableAsFolder(login)) {
    (void)TNUzivatele::removeAccountFiles(
        objects_.folders.usersFolder(objects_.program.portableMode), login);
    (void)registry_.removeKey(registryKeyName(login));
  }
  users.addDefaultAccountIfEmpty();
  return true;
}

void AppShell::startUp() {
  auto& setup = objects_.setup;
  auto& global = objects_.global;
  setup.setText(keys::Homepage, product::kHomePage, TNSetup::Text);
  global.setStatusText("Připraven", 0);
  // The section is added only when there is none, so a second startUp through reloadForAccount
  // does not add it twice.
  if (global.sections.empty()) {
    global.addSection(global.productName, "Velmora", "fastVelmora");
  }
  global.activateSection(0, setup);

  const auto& programFolder = objects_.folders.programFolder();
  // Portable mode is read before signInCurrent, because the users file and every user folder
  // depend on it.
  objects_.program.portableMode = installfiles::readPortableFlag(programFolder);
  signInCurrent();
  // A missing, foreign or damaged file leaves the defaults (and what was read before damage).
  (void)setup.load(settingsFile(), &secrets_);
  objects_.program.referrerCode = installfiles::readReferrerCode(programFolder);
  // The registry key includes the login, so the registry values are read only after signInCurrent.
  readRegistryValues(registry_, registryKey(), setup,
                     objects_.folders.userDataFolder(objects_.program.portableMode));
}

void AppShell::countStart() {
  auto& setup = objects_.setup;
  // Adds one to the stored count on each call: for example, 4 becomes 5.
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
  // The typed database password is cleared before each save. The remembered one is kept only while
  // PamatovatHesloDB is yes.
  setup.setText(keys::VlozeneHesloDB, "", TNSetup::ShortText);
  if (!setup.getYesNo(keys::PamatovatHesloDB)) {
    setup.setText(keys::ZapamatovaneHesloDB, "", TNSetup::ShortText);
  }
  setup.setNumber(keys::VyskaNahledu, placement.previewHeight, TNSetup::Word);
}

bool AppShell::shutDown(const WindowPlacement& placement) {
  // The users file goes first, whatever becomes of the settings.
  (void)saveUsers();
  return saveSettings(placement);
}

bool AppShell::saveSettings(const WindowPlacement& placement) {
  // After the signed-in account was removed, nothing is written, neither window settings nor
  // registry values, so its removed folder and key are not made again.
  if (accountClosed_) {
    return false;
  }
  storeWindowSettings(placement);
  writeRegistryValues(registry_, registryKey(), objects_.setup, objects_.global,
                      objects_.folders.programFolder(), objects_.program.portableMode);
  return objects_.setup.save(settingsFile(), &secrets_);
}

}  // namespace velmora
