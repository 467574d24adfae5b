#pragma once

#include <filesystem>
#include <string_view>

namespace velmora {

// The desktop's default programs: the web browser, the mail program, the viewer of a file.
class Desktop {
 public:
  virtual ~Desktop() = default;

  // Opens a web address (UTF-8) in its default program. False when the address is refused or
  // nothing could open it.
  [[nodiscard]] virtual bool openAddress(std::string_view address) = 0;
  // Opens an existing file with its default program; false when that failed.
  [[nodiscard]] virtual bool openFile(const std::filesystem::path& file) = 0;
};

}  // namespace velmora
