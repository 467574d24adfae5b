#pragma once

#include <filesystem>
#include <string>

namespace velmora::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  [[nodiscard]] std::filesystem::path operator/(const std::filesystem::path& name) const {
    return path_ / name;
  }

 private:
  std::filesystem::path path_;
};

// Points HOME and the XDG folders at a temporary folder for the life of the test program, so
// that no test ever touches the real home folder.
void isolateUserFolders();

// The whole file as bytes; empty when it cannot be read.
std::string slurp(const std::filesystem::path& path);

// The folder of the running test executable: the program's files are copied beside it.
std::filesystem::path executableFolder();

}  // namespace velmora::test
