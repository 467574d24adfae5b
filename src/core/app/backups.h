#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/clock.h"

namespace velmora {

struct AppObjects;

// What the backups of the catalogue and of the contacts share: the names of the copies, the
// covers that travel with copies of the catalogue, and the folders they use.
namespace backups {

// The automatic backup's name: the moment to the minute and the file's name,
// "20081224_1405_vlmr1.velmora.dtb". Two backups in one minute share it.
[[nodiscard]] std::string automaticName(const CivilDateTime& now, std::string_view fileName);
// The name a one-off backup proposes: "Záloha 2008-12-24 vlmr1.velmora.dtb" (UTF-8, like every
// path).
[[nodiscard]] std::string oneOffName(const CivilDateTime& today, std::string_view fileName);
// The catalogue's name inside a backup's file name made by either of the two above; nothing for
// a name of another form.
[[nodiscard]] std::optional<std::string> originalName(std::string_view backupFileName);

// What an automatic backup's copy came to.
enum class AutomaticCopy { FolderMissing, Failed, Copied };

// The automatic backup's copy of the file `source` into `folder` under automaticName, replacing
// a copy of the same minute; onBusy(true/false) brackets the copying. target, when given, gets
// the copy's path.
AutomaticCopy copyToBackupFolder(const std::filesystem::path& folder,
                                 const std::filesystem::path& source, const CivilDateTime& now,
                                 const std::function<void(bool)>& onBusy,
                                 std::filesystem::path* target = nullptr);

// The current catalogue's covers folder (not created).
[[nodiscard]] std::filesystem::path currentCoversFolder(const AppObjects& objects);

// What a copy of the covers came to.
struct CoverCopy {
  std::filesystem::path folder;     // where they were to go
  std::vector<std::string> failed;  // covers whose file exists but could not be copied there
};

// Copies the cover files the catalogue uses into the covers folder that belongs to `copy` (a
// backup), created when missing: the folder beside it named after the catalogue's file, or after
// the copy itself for a catalogue without a file. A file already there is kept, so backups of one
// catalogue in one folder share one covers folder. The covers come from the current covers folder
// and, for a restored catalogue not saved yet, first from the backup's.
CoverCopy copyCoversToCopy(const AppObjects& objects, const std::filesystem::path& copy);
// Copies the cover files the catalogue uses into the covers folder of `file`, the catalogue's
// new own file (Save as, the first save after a restore), replacing files of the same names;
// the catalogue still names its former file. For a restored catalogue they come first from the
// covers folder of the backup it was restored from: beside the backup, named after the new file,
// after the backup itself, or after the name the backup's own name carries.
CoverCopy copyCoversToNewFile(const AppObjects& objects, const std::filesystem::path& file);

// The message about covers that could not be copied; empty when all were.
[[nodiscard]] std::string coverCopyMessage(const CoverCopy& copy);

}  // namespace backups
}  // namespace velmora
