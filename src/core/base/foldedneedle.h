#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The needle of the catalogue's text search, prepared once for testing many texts: ASCII letters
// match in either case, every other byte, accented letters included, only itself.
class FoldedNeedle {
 public:
  explicit FoldedNeedle(std::string_view needle);

  // Whether the needle occurs in the text. An empty needle occurs nowhere.
  [[nodiscard]] bool foundIn(std::string_view text) const;
  [[nodiscard]] bool empty() const { return folded_.empty(); }

 private:
  std::string folded_;  // ASCII letters in lower case
  char lower_ = 0;      // the first byte in both cases; the same for a byte that is no letter
  char upper_ = 0;
};

}  // namespace velmora
