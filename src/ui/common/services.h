#pragma once

namespace velmora {
struct AppObjects;
class AppShell;
class CatalogueDocument;
class Clock;
class ContactsDocument;
class Desktop;
class FileDialogs;
class MessageService;
class SoundPlayer;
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
  // The sound device; the sound worker plays through it.
  SoundPlayer& sound;
  FileDialogs& fileDialogs;
  // Opens and saves the catalogue, with what the user is told and asked.
  CatalogueDocument& document;
  // Opens and saves the contacts file.
  ContactsDocument& contactsDocument;
};

}  // namespace velmora::ui
