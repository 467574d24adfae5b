#pragma once

#include <functional>

namespace velmora {

struct AppObjects;
class MessageService;

// Portable mode: whether all of the program's data lives in its own folder (a removable disk)
// rather than in the user's application-data folder. The flag is flashdisk.dat in the program's
// folder; the new mode takes full effect once the program is started again.
class PortableMode {
 public:
  PortableMode(AppObjects& objects, MessageService& messages);
  PortableMode(const PortableMode&) = delete;
  PortableMode& operator=(const PortableMode&) = delete;

  // Writes flashdisk.dat (one byte, 1 for on) atomically; with reportErrors a failure is
  // reported. True when the byte was written.
  bool writeFlag(bool on, bool reportErrors);

  // "Tato instalace je umístěna na přenosném flash disku...": switches the mode off, or after the
  // user's yes on, keeping the new mode only when flashdisk.dat took it. When the mode changed,
  // OpenDir and SaveDir name the new data folder, and the catalogue and contacts files keep their
  // names in it; either way both documents count as modified, so the close offers to save them
  // there. Returns whether the mode is on.
  bool command();

  // Saves the users file once the mode was set; may be empty.
  std::function<void()> saveUsersFile;

 private:
  void moveDataPaths();

  AppObjects& objects_;
  MessageService& messages_;
};

}  // namespace velmora
