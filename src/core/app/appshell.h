#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace velmora {

struct AppObjects;
class Registry;
class SecretBox;

// The main window's normal bounds and state, as the settings keep them.
struct WindowPlacement {
  bool maximised = false;
  std::int32_t x = -1;  // -1 together with y = -1: centre on the screen
  std::int32_t y = -1;
  std::int32_t width = 790;
  std::int32_t height = 560;
  std::int32_t previewHeight = 145;
};

// The start-up and shutdown steps of the program that need no window, in the order the main
// window runs them.
class AppShell {
 public:
  AppShell(AppObjects& objects, Registry& registry, SecretBox& secrets);

  // From the home page setting to the registry values: the catalogue section, the first status
  // text, portable mode, the settings file, the referrer code, and the file paths.
  void startUp();
  // The last step of start-up: one more start counted.
  void countStart();

  [[nodiscard]] WindowPlacement storedPlacement() const;
  // Writes the window settings (the address book's sort among them) into the store and applies
  // the password rules before a save.
  void storeWindowSettings(const WindowPlacement& placement);
  // The window settings, the registry values, then the settings file. False when the settings
  // file could not be written (the values stay in memory).
  bool saveSettings(const WindowPlacement& placement);
  // The close: the users file, then everything saveSettings saves.
  bool shutDown(const WindowPlacement& placement);

  [[nodiscard]] std::filesystem::path settingsFile() const;
  // The program's key, with " [login]" while an account is signed in.
  [[nodiscard]] std::string registryKey() const;
  // The main window's caption: the version, " [login]" while an account is signed in, the
  // maker's notice.
  [[nodiscard]] std::string windowCaption() const;

  // Accounts.
  [[nodiscard]] std::filesystem::path usersFile() const;
  // Signs the current account in: the users file is loaded once (a missing, foreign or damaged
  // one leaves the list empty), the default account is made when there is none, and the current
  // account's folder becomes the user's data folder. An account whose login cannot name a folder
  // is never signed in: the first account that can takes its place.
  void signInCurrent();
  // Writes the users file; a file that cannot be written is skipped (false, nobody is told).
  bool saveUsers();
  // A login whose password the caller has checked: the account becomes current and signed in,
  // its flags take the choice made at the login, and the users file is saved. False for an
  // account that cannot be signed in (its login cannot name a folder).
  bool logIn(int index, std::string_view password, bool remember, bool automatic);
  // How many logins there were; a caller tells by it whether a login happened.
  [[nodiscard]] int loginCount() const { return loginCount_; }
  // Start-up's steps again for the account signed in now, from the default settings.
  void reloadForAccount();
  // Removes the account with its folder (everything in it) and its registry key. When it is the
  // signed-in account, its settings, contacts and catalogue are dropped unsaved and nobody is
  // signed in until the next login: nothing is written for the removed account, and the close
  // saves only the users file. The default account is made when no account is left. False for an
  // index outside the list.
  bool removeAccount(int index);
  // The signed-in account was removed and no other has logged in since.
  [[nodiscard]] bool accountClosed() const { return accountClosed_; }

 private:
  AppObjects& objects_;
  Registry& registry_;
  SecretBox& secrets_;
  bool accountClosed_ = false;
  int loginCount_ = 0;
};

}  // namespace velmora
