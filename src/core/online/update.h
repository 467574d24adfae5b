#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/readstatus.h"
#include "core/base/tnstring.h"

namespace velmora {

class BinaryReader;
class BinaryWriter;

// One file of an automatic update.
struct TNSouborAktualizace {
  bool downloaded = false;
  bool installed = false;
  TNString name;  // requested and kept under this name in the update folder
  // Relative to the program folder, components separated by "\"; "?" or empty is the program
  // folder itself.
  TNString targetFolder;
  std::int32_t size = -1;  // the whole size the service last reported
  std::int32_t held = 0;   // bytes already in the update folder
};

// The state of one automatic update, kept in update.dat in the program folder so that an
// interrupted download goes on where it stopped.
class TNUpdate {
 public:
  static constexpr std::string_view kMagic = "Tavo_AutoUpdate";
  static constexpr std::uint16_t kFormatVersion = 1;
  static constexpr const char* kFileName = "update.dat";
  // The longest entry of the service's lists; a longer one is no file name of an update.
  static constexpr std::size_t kMostEntryBytes = 1023;

  std::int32_t newVersion = 0;
  TNString baseAddress;  // kept in the file only
  TNString fileList;     // SeznamSouboru as received
  TNString folderList;   // SeznamSlozek as received
  bool started = false;
  bool complete = false;
  std::vector<std::unique_ptr<TNSouborAktualizace>> files;  // in the order of the file list

  // The entries of a list: every run of characters ended by ";", in order; what follows the
  // last ";" is ignored, and ";;" gives an empty entry.
  static std::vector<std::string> splitList(std::string_view list);

  // A new version: the files are dropped and made afresh from the lists, the k-th folder
  // going to the k-th file (surplus folders are ignored, files without one get none). False
  // when an entry is longer than kMostEntryBytes or memory runs out; the files are then empty.
  bool takeLists(std::int32_t version, std::string_view base, std::string_view names,
                 std::string_view folders);

  // Reads the state from the start of the source. Only a whole file of this format replaces
  // the state in memory; after anything but Ok it stays as it was.
  ReadStatus read(BinaryReader& in);
  // Damaged when a text is too long for its length prefix (nothing valid is written then).
  bool write(BinaryWriter& out) const;

  // update.dat in the program folder. A missing or unreadable file leaves the state as it was.
  ReadStatus load(const std::filesystem::path& programFolder);
  // Replaces update.dat atomically; false (the reason in error) when it could not.
  bool save(const std::filesystem::path& programFolder, std::string* error = nullptr) const;
  // The same to any path (velmora-tool's resave).
  bool saveAs(const std::filesystem::path& path, std::string* error = nullptr) const;
  // Deletes update.dat; true when it is gone (or was never there).
  static bool removeFile(const std::filesystem::path& programFolder);
};

}  // namespace velmora
