/*
 * Loads the collation from the program folder on construction. It also answers file-system
 * questions: whether a file exists (remembering its size), a file's size, and where the temporary
 * folder is.
 */
#include "core/base/tncommon.h"

#include <sys/stat.h>
#include <cstdio>
#include <system_error>

#include "core/base/atomicfile.h"

namespace velmora {

TNCommon::TNCommon(std::filesystem::path programFolder) : programFolder_(std::move(programFolder)) {
  // The load result is ignored, so without the table file the program still starts, with the
  // all-zero table.
  collation_.load(programFolder_ / Collation::kFileName);
}

bool TNCommon::fileExists(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    return false;
  }
  struct stat info {};
  // Checked on the opened file, so a folder or device counts as missing, and lastFileSize_ then
  // keeps its earlier value.
  const bool regular = fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
  std::fclose(file);
  if (regular) {
    lastFileSize_ = static_cast<std::int64_t>(info.st_size);
  }
  return regular;
}

std::int64_t TNCommon::fileSize(const std::filesystem::path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  return error ? 0 : static_cast<std::int64_t>(size);
}

std::filesystem::path TNCommon::temporaryFolder(const std::filesystem::path& dataFolder) {
  auto folder = dataFolder / "Temp";
  return makePrivateFolders(folder) ? folder : std::filesystem::path{};
}

}  // namespace velmora
