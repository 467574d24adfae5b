/*
 * Reads and writes one cast or crew entry as a flag byte, two texts with 8-bit prefixes and a
 * 1-byte type, in the same order both ways. Any failure shows up in the stream's ok().
 */
#include "core/catalogue/mediavideopostava.h"

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/catalogue/recordfields.h"

namespace velmora {

using namespace recordfields;

bool TNMediaVideoPostava::read(BinaryReader& in) {
  HlavniRole = getFlag(in);
  getText(in, Herec, 8);
  getText(in, Postava, 8);
  Typ = getNumber(in, 1);
  return in.ok();
}

bool TNMediaVideoPostava::write(BinaryWriter& out) const {
  out.u8(HlavniRole);
  putText(out, Herec, 8);
  putText(out, Postava, 8);
  putNumber(out, Typ, 1);
  return out.ok();
}

}  // namespace velmora
