#pragma once

#include <cstdint>
#include <vector>

namespace velmora {

// One row of a list view: which record it shows. The position is where the record stood in the
// catalogue's array when the list was built; the identifier tells whether it still stands there.
struct TNJedenFiltr {
  std::uint32_t id = 0;
  std::int32_t position = -1;  // -1: not set

  friend bool operator==(const TNJedenFiltr&, const TNJedenFiltr&) = default;
};

// The rows of one list tab (or of the loans overview) in display order, with the tab's view state
// and quick filters. Plain data: the list views build, sort and read it.
struct TNFiltr {
  // Lent filter values.
  static constexpr std::int32_t kAllLoans = 0;
  static constexpr std::int32_t kNotLent = 1;
  static constexpr std::int32_t kLent = 2;

  std::vector<TNJedenFiltr> entries;
  bool needsRebuild = true;
  std::int32_t selectedRow = 0;  // -1: none
  std::int32_t topRow = 0;
  bool noCurrentRow = false;  // the last mouse press landed outside the rows
  // Record kinds the tab shows.
  bool showAudio = true;
  bool showVideo = true;
  bool showKniha = true;
  std::int32_t lentFilter = kAllLoans;

  [[nodiscard]] std::int32_t count() const { return static_cast<std::int32_t>(entries.size()); }

  friend bool operator==(const TNFiltr&, const TNFiltr&) = default;
};

}  // namespace velmora
