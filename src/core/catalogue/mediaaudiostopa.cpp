/*
 * Reads and writes one audio track in a fixed layout: five small numbers, five texts, two 32-bit
 * numbers and one more text. read and write must keep the same order and widths, as a file written
 * by one is read back by the other.
 */
#include "core/catalogue/mediaaudiostopa.h"

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/catalogue/recordfields.h"

namespace velmora {

using namespace recordfields;

bool TNMediaAudioStopa::read(BinaryReader& in) {
  Typ = getNumber(in, 1);
  // Cislo is the only number here stored in 2 bytes; the matching putNumber in write uses the same
  // width.
  Cislo = getNumber(in, 2);
  Rezerva = getNumber(in, 1);
  DelkaMinuty = getNumber(in, 1);
  DelkaSekundy = getNumber(in, 1);
  getText(in, Nazev, 8);
  getText(in, Interpret, 8);
  getText(in, Text, 8);
  getText(in, Hudba, 8);
  getText(in, Popis, 16);
  DatovyTok = in.i32();
  VelikostSouboru = in.i32();
  getText(in, Komprese, 8);
  // Each field is read in turn and the reader's state is checked once at the end, so any short
  // read surfaces here.
  return in.ok();
}

bool TNMediaAudioStopa::write(BinaryWriter& out) const {
  putNumber(out, Typ, 1);
  putNumber(out, Cislo, 2);
  putNumber(out, Rezerva, 1);
  putNumber(out, DelkaMinuty, 1);
  putNumber(out, DelkaSekundy, 1);
  putText(out, Nazev, 8);
  putText(out, Interpret, 8);
  putText(out, Text, 8);
  putText(out, Hudba, 8);
  putText(out, Popis, 16);
  out.i32(DatovyTok);
  out.i32(VelikostSouboru);
  putText(out, Komprese, 8);
  return out.ok();
}

}  // namespace velmora
