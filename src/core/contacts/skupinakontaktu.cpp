/*
 * Reads and writes one contact group in file order: identifier, colour, then the name and
 * description through their length-prefixed text forms.
 */
#include "core/contacts/skupinakontaktu.h"

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/catalogue/recordfields.h"

namespace velmora {

bool TNSkupinaKontaktu::read(BinaryReader& in) {
  ID = in.i32();
  Barva = in.u32();
  recordfields::getText(in, Nazev, 8);
  recordfields::getText(in, Popis, 16);
  // A failed field shows only here, through the reader's state.
  return in.ok();
}

bool TNSkupinaKontaktu::write(BinaryWriter& out) const {
  out.i32(ID);
  out.u32(Barva);
  return Nazev.writeText(out, 8) && Popis.writeText(out, 16);
}

}  // namespace velmora
