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
  // The catalogue was written to `file`, a name new to it (Save as, the first save of a restored
  // backup), and takes that file as its own next: the covers it uses go into the covers folder
  // of `file` first, while the catalogue still names the folder they are in.
  virtual void copyCoversToNewFile(const std::string& /*file*/) {}
  // A catalogue file was written while automatic backup is on.
  virtual void automaticBackup() {}
};

}  // namespace velmora
