/*
 * Copies, reads and writes one carrier of an album: four 1-byte numbers, three texts with 1-byte
 * lengths, one with a 2-byte length, then its track list. read and write follow the same order,
 * matching the minimum size declared in the header, so the two must change together.
 */
#include "core/catalogue/mediaaudiomedium.h"

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/catalogue/recordfields.h"

namespace velmora {

using namespace recordfields;

bool TNMediaAudioMedium::copyFrom(const TNMediaAudioMedium& other) {
  Typ = other.Typ;
  Rezerva1 = other.Rezerva1;
  Rezerva2 = other.Rezerva2;
  Rezerva3 = other.Rezerva3;
  Oznaceni.assign(other.Oznaceni);
  Nazev.assign(other.Nazev);
  Obsah.assign(other.Obsah);
  RezervaText.assign(other.RezervaText);
  // Tracks go last, and their result decides the return value; the other fields are already
  // copied.
  return Stopy.copyFrom(other.Stopy);
}

bool TNMediaAudioMedium::read(BinaryReader& in) {
  Typ = getNumber(in, 1);
  Rezerva1 = getNumber(in, 1);
  Rezerva2 = getNumber(in, 1);
  Rezerva3 = getNumber(in, 1);
  getText(in, Oznaceni, 8);
  getText(in, Nazev, 8);
  getText(in, Obsah, 8);
  getText(in, RezervaText, 16);
  // The track list is read only when every field before it was read.
  return in.ok() && Stopy.read(in);
}

bool TNMediaAudioMedium::write(BinaryWriter& out) const {
  putNumber(out, Typ, 1);
  putNumber(out, Rezerva1, 1);
  putNumber(out, Rezerva2, 1);
  putNumber(out, Rezerva3, 1);
  putText(out, Oznaceni, 8);
  putText(out, Nazev, 8);
  putText(out, Obsah, 8);
  putText(out, RezervaText, 16);
  return Stopy.write(out);
}

}  // namespace velmora
