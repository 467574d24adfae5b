#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace velmora {

// One row of a catalogue tab: which record it shows and where that record sits in the
// catalogue's record array. Nothing else is prepared per row; the painter reads the record.
struct TNJedenFiltr {
  std::uint32_t id = 0;
  std::int32_t position = -1;  // -1 when unset

  friend bool operator==(const TNJedenFiltr&, const TNJedenFiltr&) = default;
};

// The rows and view state of one tab of the catalogue list (and of the loans overview). The
// catalogue keeps four, indexed like the tabs. Plain data: the rules that fill it live in
// listview/.
struct TNFiltr {
  // Record kinds 1 audio, 2 video, 3 book at kindFilter[Typ - 1].
  static constexpr std::size_t kKinds = 3;

  // Lent filter values.
  static constexpr std::int32_t kLentAny = 0;
  static constexpr std::int32_t kLentNotLent = 1;
  static constexpr std::int32_t kLentOnlyLent = 2;

  [[nodiscard]] std::int32_t count() const { return static_cast<std::int32_t>(entries.size()); }

  std::vector<TNJedenFiltr> entries;  // in display order
  bool needsRebuild = true;
  std::int32_t selectedRow = 0;  // current row when the tab was last left; -1 none
  std::int32_t topRow = 0;       // first visible row when the tab was last left
  bool noCurrentRow = false;     // the last press landed below the rows
  std::array<bool, kKinds> kindFilter = {true, true, true};
  std::int32_t lentFilter = kLentAny;

  friend bool operator==(const TNFiltr&, const TNFiltr&) = default;
};

}  // namespace velmora
