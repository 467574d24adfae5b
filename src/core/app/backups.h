#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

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

// Copies the current catalogue's cover files into the covers folder that belongs to `copy`,
// created when missing. A file already there is kept, so backups of one catalogue in one folder
// share one covers folder. False when a cover that exists could not be copied.
bool copyCoversToCopy(const AppObjects& objects, const std::filesystem::path& copy);
// Copies the cover files of the backup the catalogue was restored from into the current covers
// folder, replacing files of the same names. The backup's covers folder is named after the
// catalogue it was made from: the catalogue's new name first, then the name the backup's own
// name carries. False when a cover that exists could not be copied.
bool copyCoversFromCopy(const AppObjects& objects, const std::filesystem::path& backup);

}  // namespace backups
}  // namespace velmora
