#pragma once

#include <string>

namespace velmora {

// What a successful catalogue save hands on to the backups: the covers that travel with copies of
// the file, and the automatic backup. The backups override these; the defaults do nothing, so
// until they exist a save copies no covers and makes no automatic backup.
class CatalogueSaveHooks {
 public:
  virtual ~CatalogueSaveHooks() = default;
  // A copy of the catalogue (a one-off backup) was written to `copy`.
  virtual void copyCoversToCopy(const std::string& /*copy*/) {}
  // The catalogue restored from `backup` was saved under its own name for the first time.
  virtual void copyCoversFromCopy(const std::string& /*backup*/) {}
  // A catalogue file was written while automatic backup is on.
  virtual void automaticBackup() {}
};

}  // namespace velmora
