#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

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
  // The close: everything saveSettings saves.
  bool shutDown(const WindowPlacement& placement);

  [[nodiscard]] std::filesystem::path settingsFile() const;
  [[nodiscard]] std::string registryKey() const;

 private:
  AppObjects& objects_;
  Registry& registry_;
  SecretBox& secrets_;
};

}  // namespace velmora
