/*
 * Builds and parses the names of automatic and one-off backups, copies the catalogue's cover files
 * next to a backup or a new catalogue file, and makes the automatic backup copy. copyCoversToCopy
 * and copyCoversToNewFile both build a list of source folders, with the restored backup's folders
 * first and the current covers folder last, and hand it to copyCovers. copyCovers walks each cover
 * name once and takes the file from the first source that holds it. Covers that fail are gathered
 * in CoverCopy, so coverCopyMessage can list them.
 */
#include "core/app/backups.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <system_error>
#include <vector>

#include "core/app/appobjects.h"
#include "core/app/documentfiles.h"
#include "core/base/atomicfile.h"
#include "core/catalogue/coverstore.h"

namespace velmora::backups {
namespace {

// oneOffName and originalName share this prefix, so the name that is written and the name that is
// parsed agree.
constexpr std::string_view kOneOffPrefix = "Záloha ";

// The empty check keeps an empty slice from passing as digits.
bool isDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool isFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// symlink_status looks at the link itself, so a dangling symbolic link still counts as a taken
// name. A status error reads as not taken.
bool takenName(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// Every cover file name of the catalogue, once each.
template <typename Visit>
void forEachCoverName(const AppObjects& objects, Visit visit) {
  for (const auto& record : objects.catalogue.records()) {
    // Null records are skipped.
    if (record == nullptr) {
      continue;
    }
    for (const TNMediaObal& cover : record->Obaly) {
      if (!cover.Soubor.empty()) {
        visit(cover.Soubor);
      }
    }
  }
}

}  // namespace

std::string automaticName(const CivilDateTime& now, std::string_view fileName) {
  char stamp[32];
  // The stamp is a fixed 14 characters for four-digit years, which is the layout originalName's
  // first pattern checks.
  std::snprintf(stamp, sizeof stamp, "%04u%02u%02u_%02u%02u_", static_cast<unsigned>(now.year),
                static_cast<unsigned>(now.month), static_cast<unsigned>(now.day),
                static_cast<unsigned>(now.hour), static_cast<unsigned>(now.minute));
  return std::string(stamp).append(fileName);
}

std::string oneOffName(const CivilDateTime& today, std::string_view fileName) {
  char date[32];
  std::snprintf(date, sizeof date, "%04u-%02u-%02u ", static_cast<unsigned>(today.year),
                static_cast<unsigned>(today.month), static_cast<unsigned>(today.day));
  return std::string(kOneOffPrefix).append(date).append(fileName);
}

std::optional<std::string> originalName(std::string_view name) {
  // "YYYYMMDD_HHMM_name"
  if (name.size() > 14 && isDigits(name.substr(0, 8)) && name[8] == '_' &&
      isDigits(name.substr(9, 4)) && name[13] == '_') {
    return std::string(name.substr(14));
  }
  // "Záloha YYYY-MM-DD name"
  if (name.starts_with(kOneOffPrefix)) {
    const std::string_view rest = name.substr(kOneOffPrefix.size());
    // The rest must be longer than the 11 characters of "YYYY-MM-DD ": "Záloha 2008-12-24 a.dtb"
    // gives "a.dtb". The prefix length is counted in bytes, which matches the UTF-8 prefix.
    if (rest.size() > 11 && isDigits(rest.substr(0, 4)) && rest[4] == '-' &&
        isDigits(rest.substr(5, 2)) && rest[7] == '-' && isDigits(rest.substr(8, 2)) &&
        rest[10] == ' ') {
      return std::string(rest.substr(11));
    }
  }
  return std::nullopt;
}

std::filesystem::path currentCoversFolder(const AppObjects& objects) {
  const bool portable = objects.program.portableMode;
  return CoverStore::coversFolder(std::filesystem::path(objects.catalogue.fileName.str()), portable,
                                  objects.folders.userDataFolder(portable));
}

namespace {

// Where the covers of the backup a catalogue was restored from may lie: beside the backup, in
// the folder named after the given name, after the backup itself, or after the name the
// backup's own name carries. Nothing for a catalogue that was not restored.
std::vector<std::filesystem::path> restoredCoverFolders(const AppObjects& objects,
                                                        const std::string& newName) {
  std::vector<std::filesystem::path> folders;
  // Only a catalogue restored from a backup and not yet saved has such folders.
  if (!objects.catalogue.restoredCopyPending) {
    return folders;
  }
  const std::filesystem::path backup(objects.catalogue.restoredFrom.str());
  const auto add = [&](const std::filesystem::path& name) {
    if (name.empty()) {
      return;
    }
    auto folder = CoverStore::coversFolderOfCopy(backup, name);
    // Duplicates are dropped, so each folder is searched once.
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
      folders.push_back(std::move(folder));
    }
  };
  add(newName);
  add(backup.filename());
  if (const auto original = originalName(backup.filename().string())) {
    add(*original);
  }
  return folders;
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  // An error, such as a missing target, counts as different files.
  return std::filesystem::equivalent(a, b, error) && !error;
}

// Copies every cover file the catalogue uses from the first of `sources` that holds it into
// `target`, which is created only when there is something to copy. With keepExisting a file
// already in the target stays.
CoverCopy copyCovers(const AppObjects& objects, const std::vector<std::filesystem::path>& sources,
                     const std::filesystem::path& target, bool keepExisting) {
  CoverCopy result{target, {}};
  std::set<std::string> seen;
  bool folderMade = false;
  forEachCoverName(objects, [&](const TNString& name) {
    // A name that appears on several records or covers is handled only at its first sighting.
    if (!seen.insert(name.str()).second) {
      return;
    }
    const auto to = CoverStore::coverFile(target, name);
    // A name that coverFile rejects gives no target and is skipped. With keepExisting, any
    // existing entry at the target, even a dangling link, is left alone.
    if (!to || (keepExisting && takenName(*to))) {
      return;
    }
    for (const std::filesystem::path& folder : sources) {
      const auto from = CoverStore::coverFile(folder, name);
      if (!from || !isFile(*from)) {
        continue;
      }
      if (sameFile(*from, *to)) {
        return;  // already where it belongs
      }
      // The target folder is created at the first cover that needs copying. While creating it
      // fails, each later cover tries again and is listed as failed.
      folderMade = folderMade || CoverStore::ensureFolder(target);
      if (!folderMade || !copyFileAtomically(*from, *to)) {
        result.failed.push_back(to->filename().string());
      }
      // Only the first source that holds the file is tried; a failed copy does not fall back to
      // the next source.
      return;
    }
    // A cover whose file is missing everywhere was lost before; there is nothing to copy.
  });
  return result;
}

}  // namespace

CoverCopy copyCoversToCopy(const AppObjects& objects, const std::filesystem::path& copy) {
  const std::string own = objects.catalogue.fileName.str();
  // A catalogue without a file (a restored backup) names the copy's folder after the copy.
  const std::filesystem::path named = own.empty() ? copy : std::filesystem::path(own);
  // With an empty new name, only the backup's own name and the name it carries are tried.
  std::vector<std::filesystem::path> sources = restoredCoverFolders(objects, {});
  sources.push_back(currentCoversFolder(objects));
  // keepExisting is true here, so covers already in the shared folder are not overwritten.
  return copyCovers(objects, sources, CoverStore::coversFolderOfCopy(copy, named), true);
}

CoverCopy copyCoversToNewFile(const AppObjects& objects, const std::filesystem::path& file) {
  const bool portable = objects.program.portableMode;
  const std::filesystem::path target =
      CoverStore::coversFolder(file, portable, objects.folders.userDataFolder(portable));
  std::vector<std::filesystem::path> sources =
      restoredCoverFolders(objects, file.filename().string());
  sources.push_back(currentCoversFolder(objects));
  // keepExisting is false here, so files of the same names in the new covers folder are replaced.
  return copyCovers(objects, sources, target, false);
}

std::string coverCopyMessage(const CoverCopy& copy) {
  if (copy.failed.empty()) {
    return {};
  }
  // Only the first 10 names are listed: 13 failures list 10 names and add a line with "(3)".
  constexpr std::size_t kListed = 10;
  std::string text =
      "Některé obaly se nepodařilo zkopírovat do složky\n" + copy.folder.string() + "\n\n";
  for (std::size_t i = 0; i < copy.failed.size() && i < kListed; ++i) {
    text += copy.failed[i] + "\n";
  }
  if (copy.failed.size() > kListed) {
    text += "... a další (" + std::to_string(copy.failed.size() - kListed) + ")\n";
  }
  text +=
      "\nDisk může být plný nebo nemáte právo zápisu do této složky. Obaly zůstávají na svém "
      "dosavadním místě.";
  return text;
}

AutomaticCopy copyToBackupFolder(const std::filesystem::path& folder,
                                 const std::filesystem::path& source, const CivilDateTime& now,
                                 const std::function<void(bool)>& onBusy,
                                 std::filesystem::path* target) {
  std::error_code error;
  // An error from is_directory counts as a missing folder.
  if (folder.empty() || !std::filesystem::is_directory(folder, error)) {
    return AutomaticCopy::FolderMissing;
  }
  const std::filesystem::path copy = folder / automaticName(now, source.filename().string());
  // target is set before copying, so the caller has the path even when the copy fails.
  if (target != nullptr) {
    *target = copy;
  }
  // BusyScope brackets only the copy, not the folder check.
  const BusyScope busy(onBusy);
  return copyFileAtomically(source, copy) ? AutomaticCopy::Copied : AutomaticCopy::Failed;
}

}  // namespace velmora::backups
