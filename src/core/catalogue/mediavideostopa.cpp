/*
 * Reads and writes one track of a video medium, in a fixed order that must stay the same in both
 * directions. The order is two 1-byte numbers, three texts, a 4-byte rate, an audio codec text,
 * two more 4-byte numbers, an aspect position and a resolution text.
 */
#include "core/catalogue/mediavideostopa.h"

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/catalogue/recordfields.h"

namespace velmora {

using namespace recordfields;

bool TNMediaVideoStopa::read(BinaryReader& in) {
  Typ = getNumber(in, 1);
  Delka = getNumber(in, 1);
  getText(in, Nazev, 8);
  // Popis is the only text with a 16-bit prefix, so it can hold far longer text than the other
  // fields of the track.
  getText(in, Popis, 16);
  getText(in, Komprese, 8);
  DatovyTok = in.i32();
  getText(in, KompreseZvuku, 8);
  DatovyTokZvuku = in.i32();
  VelikostSouboru = in.i32();
  FormatObrazu = getNumber(in, 1);
  getText(in, Rozliseni, 8);
  return in.ok();
}

bool TNMediaVideoStopa::write(BinaryWriter& out) const {
  putNumber(out, Typ, 1);
  putNumber(out, Delka, 1);
  putText(out, Nazev, 8);
  putText(out, Popis, 16);
  putText(out, Komprese, 8);
  out.i32(DatovyTok);
  putText(out, KompreseZvuku, 8);
  out.i32(DatovyTokZvuku);
  out.i32(VelikostSouboru);
  putNumber(out, FormatObrazu, 1);
  putText(out, Rozliseni, 8);
  return out.ok();
}

}  // namespace velmora
