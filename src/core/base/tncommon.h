#pragma once

#include <cstdint>
#include <filesystem>

#include "core/base/collation.h"

namespace velmora {

// The one shared helper of the program: it knows the program's folder and holds the character
// order loaded from it. Created first and destroyed last.
class TNCommon {
 public:
  explicit TNCommon(std::filesystem::path programFolder);

  [[nodiscard]] const std::filesystem::path& programFolder() const { return programFolder_; }
  [[nodiscard]] const Collation& collation() const { return collation_; }

  // True when the file can be opened for reading; remembers its size as lastFileSize().
  bool fileExists(const std::filesystem::path& path);
  [[nodiscard]] std::int64_t lastFileSize() const { return lastFileSize_; }
  // The file's size in bytes, or 0 when it cannot be opened.
  static std::int64_t fileSize(const std::filesystem::path& path);

  // The data folder's subfolder "Temp", created when missing; empty when it cannot be created.
  static std::filesystem::path temporaryFolder(const std::filesystem::path& dataFolder);

 private:
  std::filesystem::path programFolder_;
  Collation collation_;
  std::int64_t lastFileSize_ = -1;
};

}  // namespace velmora
