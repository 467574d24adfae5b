#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/readstatus.h"
#include "core/listview/recordcommands.h"

namespace velmora {
class BinaryReader;
}

namespace velmora::tool {

class JsonWriter;

// Exit codes of every command.
enum ExitCode : int {
  kOk = 0,
  kUsageOrIo = 1,
  kWrongFormat = 2,
  kDamaged = 3,
  kPasswordRequired = 4,
};

struct Options {
  std::optional<std::string> password;
  bool covers = false;                 // generate: thumbnails for the records
  std::optional<std::string> version;  // sign-update: the update's version
  std::optional<std::string> key;      // sign-update: the secret key file
};

// One of the program's file formats, as the tool handles it.
class FileKind {
 public:
  virtual ~FileKind() = default;
  [[nodiscard]] virtual std::string_view magic() const = 0;
  // Puts the file as JSON into json.
  virtual ExitCode dump(BinaryReader& in, JsonWriter& json, const Options& options) = 0;
  // Reads the file as the program does and tells how that went; nothing is printed.
  virtual ExitCode check(BinaryReader& in, const Options& options) = 0;
  // Reads the file and writes it to target through the program's reader and writer.
  virtual ExitCode resave(BinaryReader& in, const std::filesystem::path& target,
                          const Options& options) = 0;
};

// The exit code of a read of a file of the program's own formats.
ExitCode exitCodeOf(ReadStatus status);

// kOk when a file was written; otherwise the writer's reason goes to standard error.
ExitCode writeResult(bool written, const std::string& error);

// Every format the tool knows.
std::vector<std::unique_ptr<FileKind>> allFileKinds();

std::unique_ptr<FileKind> makeSettingsFileKind();
std::unique_ptr<FileKind> makeCatalogueFileKind();
std::unique_ptr<FileKind> makeContactsFileKind();
std::unique_ptr<FileKind> makeUpdateFileKind();

// keygen: a new key for signing updates; the secret half goes to a new 0600 file, the public
// half (hex) to standard output, for the program's source.
ExitCode makeSigningKey(const std::filesystem::path& secretKeyFile);
// sign-update: writes the signed list of the folder's files (velmora-update.manifest) and
// prints the file and folder lists the service hands out with them.
ExitCode signUpdateFolder(const std::filesystem::path& folder, std::int32_t version,
                          const std::filesystem::path& secretKeyFile);
std::unique_ptr<FileKind> makeUsersFileKind();

// The largest catalogue generate makes: as many records as the program lets a catalogue hold.
inline constexpr std::int32_t kMostGeneratedRecords = recordcommands::kCapacity;

// Writes a synthetic catalogue of that many records to target.
ExitCode generateCatalogueFile(std::int32_t records, const std::filesystem::path& target,
                               const Options& options);

}  // namespace velmora::tool
