#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/app/desktop.h"

namespace velmora::test {

// Records every address and file the program asks to open; answers `result`.
class RecordingDesktop final : public Desktop {
 public:
  bool openAddress(std::string_view address) override {
    addresses.emplace_back(address);
    return result;
  }
  bool openFile(const std::filesystem::path& file) override {
    files.push_back(file);
    return result;
  }

  std::vector<std::string> addresses;
  std::vector<std::filesystem::path> files;
  bool result = true;
};

}  // namespace velmora::test
