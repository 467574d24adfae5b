#pragma once

namespace velmora {
struct AppObjects;
class AppShell;
class Clock;
class Desktop;
class MessageService;
}  // namespace velmora

namespace velmora::ui {

// What the windows work with: the program's objects and the seams to the system. Windows get it
// from whoever creates them; nothing reaches for a global.
struct Services {
  AppObjects& objects;
  AppShell& shell;
  MessageService& messages;
  Clock& clock;
  Desktop& desktop;
};

}  // namespace velmora::ui
