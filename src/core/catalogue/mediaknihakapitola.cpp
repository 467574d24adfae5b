/*
 * Reads and writes one book chapter: three 2-byte numbers, then a title and a description.
 */
#include "core/catalogue/mediaknihakapitola.h"

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/catalogue/recordfields.h"

namespace velmora {

using namespace recordfields;

// The text arguments 8 and 32 match the 1-byte and 4-byte lengths in kMinFileSize 11 (3×2 + 1 +
// 4); write must use the same ones.
bool TNMediaKnihaKapitola::read(BinaryReader& in) {
  Cislo = getNumber(in, 2);
  OdStranky = getNumber(in, 2);
  PocetStran = getNumber(in, 2);
  getText(in, Nazev, 8);
  getText(in, Popis, 32);
  return in.ok();
}

bool TNMediaKnihaKapitola::write(BinaryWriter& out) const {
  putNumber(out, Cislo, 2);
  putNumber(out, OdStranky, 2);
  putNumber(out, PocetStran, 2);
  putText(out, Nazev, 8);
  putText(out, Popis, 32);
  return out.ok();
}

}  // namespace velmora
