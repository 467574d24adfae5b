/*
 * Finds the folder that holds the files shipped with the program and reads two one-byte or short
 * files from it. programFolder is resolved first; readPortableFlag and readReferrerCode take its
 * result and only read, so a file that is missing or cannot be opened gives false or an empty code
 * rather than an error.
 */
#include "core/app/installfiles.h"

#include <fstream>
#include <system_error>

#include "core/app/installlayout.h"
#include "core/base/collation.h"

namespace velmora::installfiles {

std::filesystem::path programFolder(const std::filesystem::path& executableFolder) {
  // The character order is the one file every run needs; where it lies, the others do.
  const auto holdsFiles = [](const std::filesystem::path& folder) {
    // The error_code overload turns a failed check into false instead of an exception.
    std::error_code error;
    return std::filesystem::is_regular_file(folder / Collation::kFileName, error);
  };
  if (holdsFiles(executableFolder)) {
    return executableFolder;
  }
  // lexically_normal folds the ".." steps of the relative path without touching the disk.
  const auto installed = (executableFolder / kInstalledFilesFromBin).lexically_normal();
  return holdsFiles(installed) ? installed : executableFolder;
}

bool readPortableFlag(const std::filesystem::path& programFolder) {
  std::ifstream in(programFolder / kPortableFlagFile, std::ios::binary);
  char byte = 0;
  // A missing or empty file fails the get, so it reads as off; any byte other than 1 is off too.
  return in.get(byte) && byte == 1;
}

std::string readReferrerCode(const std::filesystem::path& programFolder) {
  std::ifstream in(programFolder / kReferrerFile, std::ios::binary);
  std::string code;
  char byte = 0;
  for (int i = 0; i < 14 && in.get(byte); ++i) {
    // Every byte read counts toward the 14, digits or not: "12-34" gives "1234" after five bytes.
    if (static_cast<unsigned char>(byte) == 0xFF) {
      break;
    }
    if (byte >= '0' && byte <= '9') {
      code.push_back(byte);
    }
  }
  return code;
}

}  // namespace velmora::installfiles
