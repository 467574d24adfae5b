#pragma once

#include <string>

namespace velmora {

// What a successful contacts save hands on to the backups. The backups override it; the default
// does nothing, so until they exist a save makes no automatic backup.
class ContactsSaveHooks {
 public:
  virtual ~ContactsSaveHooks() = default;
  // The contacts file `saved` was written while automatic backup of the contacts is on
  // (PovolitZalohovaniKontaktu); after every successful save, a copy to a backup or a restore
  // included.
  virtual void automaticBackup(const std::string& /*saved*/) {}
};

}  // namespace velmora
