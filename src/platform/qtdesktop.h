#pragma once

#include "core/app/desktop.h"

class QUrl;

namespace velmora::platform {

// The desktop's default programs through QDesktopServices. Only web (http, https) and mail
// (mailto) addresses are handed over: an address of any other scheme could run a program or
// open a local file, so it is refused.
class QtDesktop final : public Desktop {
 public:
  [[nodiscard]] bool openAddress(std::string_view address) override;
  [[nodiscard]] bool openFile(const std::filesystem::path& file) override;

  // True for the addresses openAddress hands over.
  [[nodiscard]] static bool handsOver(const QUrl& url);
};

}  // namespace velmora::platform
