/*
 * Reads and writes one list column in the catalogue stream. read accepts stream version 1 or 2 and
 * fills only the fields that version holds. write always emits the version 2 layout and clamps the
 * numbers to the field widths the stream gives them.
 */
#include "core/catalogue/sloupec.h"

#include <algorithm>

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"

namespace velmora {
namespace {

constexpr std::int32_t kMaxStoredText = 255;

// Negative values become 0 and larger ones become the maximum, so a width of 70000 is written as
// 65535.
std::uint32_t clampTo(std::int32_t value, std::uint32_t max) {
  return value < 0 ? 0u : std::min(static_cast<std::uint32_t>(value), max);
}

bool writeText(BinaryWriter& out, const TNString& text) {
  return text.write(out, true, 8, false, true, kMaxStoredText);
}

}  // namespace

bool TNSloupec::read(BinaryReader& in, int version) {
  if (version != 1 && version != 2) {
    in.fail();
    return false;
  }
  id = in.u32();
  if (!name.readText(in, 8) || !caption.readText(in, 8) || !description.readText(in, 8)) {
    return false;
  }
  width = in.u16();
  visible = in.flag();
  resizable = in.flag();
  leftAligned = in.flag();
  // Version 1 stops here, and the later fields keep whatever this column already held.
  if (version >= 2) {
    minRowHeight = in.u16();
    lines = in.u8();
    sortable = in.flag();
    sorted = in.flag();
    ascending = in.flag();
  }
  return in.ok();
}

bool TNSloupec::write(BinaryWriter& out) const {
  out.u32(id);
  if (!writeText(out, name) || !writeText(out, caption) || !writeText(out, description)) {
    return false;
  }
  out.writeUnsigned(clampTo(width, 0xFFFF), 2);
  out.flag(visible);
  out.flag(resizable);
  out.flag(leftAligned);
  out.writeUnsigned(clampTo(minRowHeight, 0xFFFF), 2);
  out.writeUnsigned(clampTo(lines, 0xFF), 1);
  out.flag(sortable);
  out.flag(sorted);
  out.flag(ascending);
  return out.ok();
}

}  // namespace velmora
