#pragma once

#include <string>
#include <string_view>

namespace velmora {

// A message text of the program with "%s" standing for a name (a file, a folder): the first
// "%s" becomes the name; a text without one comes back as it is.
[[nodiscard]] inline std::string withName(std::string_view pattern, std::string_view name) {
  std::string text(pattern);
  const std::size_t at = text.find("%s");
  if (at != std::string::npos) {
    text.replace(at, 2, name);
  }
  return text;
}

}  // namespace velmora
