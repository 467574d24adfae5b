#include "core/app/backups.h"

#include <cstdio>
#include <system_error>
#include <vector>

#include "core/app/appobjects.h"
#include "core/app/documentfiles.h"
#include "core/base/atomicfile.h"
#include "core/catalogue/coverstore.h"

namespace velmora::backups {
namespace {

constexpr std::string_view kOneOffPrefix = "Záloha ";

bool isDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool isFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

bool takenName(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// Every cover file name of the catalogue, once each.
template <typename Visit>
void forEachCoverName(const AppObjects& objects, Visit visit) {
  for (const auto& record : objects.catalogue.records()) {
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

bool copyCoversToCopy(const AppObjects& objects, const std::filesystem::path& copy) {
  const std::filesystem::path source = currentCoversFolder(objects);
  const std::filesystem::path target =
      CoverStore::coversFolderOfCopy(copy, std::filesystem::path(objects.catalogue.fileName.str()));
  if (!CoverStore::ensureFolder(target)) {
    return false;
  }
  bool allCopied = true;
  forEachCoverName(objects, [&](const TNString& name) {
    const auto from = CoverStore::coverFile(source, name);
    const auto to = CoverStore::coverFile(target, name);
    // Covers the backups already hold stay as they are.
    if (from && to && isFile(*from) && !takenName(*to) && !copyFileAtomically(*from, *to)) {
      allCopied = false;
    }
  });
  return allCopied;
}

bool copyCoversFromCopy(const AppObjects& objects, const std::filesystem::path& backup) {
  std::vector<std::filesystem::path> sources{CoverStore::coversFolderOfCopy(
      backup, std::filesystem::path(objects.catalogue.fileName.str()))};
  if (const auto original = originalName(backup.filename().string())) {
    sources.push_back(CoverStore::coversFolderOfCopy(backup, *original));
  }
  const std::filesystem::path target = currentCoversFolder(objects);
  bool allCopied = true;
  bool folderMade = false;
  forEachCoverName(objects, [&](const TNString& name) {
    const auto to = CoverStore::coverFile(target, name);
    if (!to) {
      return;
    }
    for (const std::filesystem::path& folder : sources) {
      const auto from = CoverStore::coverFile(folder, name);
      if (!from || !isFile(*from)) {
        continue;
      }
      folderMade = folderMade || CoverStore::ensureFolder(target);
      if (!folderMade || !copyFileAtomically(*from, *to)) {
        allCopied = false;
      }
      return;
    }
  });
  return allCopied;
}

AutomaticCopy copyToBackupFolder(const std::filesystem::path& folder,
                                 const std::filesystem::path& source, const CivilDateTime& now,
                                 const std::function<void(bool)>& onBusy,
                                 std::filesystem::path* target) {
  std::error_code error;
  if (folder.empty() || !std::filesystem::is_directory(folder, error)) {
    return AutomaticCopy::FolderMissing;
  }
  const std::filesystem::path copy = folder / automaticName(now, source.filename().string());
  if (target != nullptr) {
    *target = copy;
  }
  const BusyScope busy(onBusy);
  return copyFileAtomically(source, copy) ? AutomaticCopy::Copied : AutomaticCopy::Failed;
}

}  // namespace velmora::backups
