#pragma once

#include <cstdint>

#include "core/base/tnstring.h"

namespace velmora {

class BinaryReader;
class BinaryWriter;

// One column of an owner-drawn list: which data it shows (name, e.g. "slNazev"), its header
// caption, the description offered when the user picks columns, and its layout and sort state.
// The texts are code page 1250.
struct TNSloupec {
  std::uint32_t id = 0;  // unique within its set
  TNString name;
  TNString caption;
  TNString description;
  std::int32_t width = 50;  // pixels
  bool visible = false;
  bool resizable = true;
  bool leftAligned = true;        // otherwise right-aligned
  std::int32_t minRowHeight = 0;  // rows are at least this high while the column is shown
  std::int32_t lines = 0;         // text lines the column needs per row
  bool sortable = true;
  bool sorted = false;  // this column is the sort column
  bool ascending = true;

  // The column as the given stream version holds it; version 1 lacks everything after
  // leftAligned, which then keeps its default.
  [[nodiscard]] bool read(BinaryReader& in, int version);
  // Always the current form. Texts are cut to 255 bytes; width and minimum row height are kept
  // within 0..65535 and lines within 0..255, the room the file gives them.
  [[nodiscard]] bool write(BinaryWriter& out) const;

  friend bool operator==(const TNSloupec&, const TNSloupec&) = default;
};

}  // namespace velmora
