/*
 * Copies, reads and writes the album-only part of a record: five texts, one flag and the list of
 * physical media. read and write visit the fields in the same fixed order, with the media last, so
 * a change to one must be made to the other.
 */
#include "core/catalogue/mediaaudio.h"

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/catalogue/recordfields.h"

namespace velmora {

using namespace recordfields;

bool TNMediaAudio::copyFrom(const TNMediaAudio& other) {
  if (&other == this) {
    return true;
  }
  Vydavatel.assign(other.Vydavatel);
  WwwStrankyVydavatele.assign(other.WwwStrankyVydavatele);
  OSA.assign(other.OSA);
  OchranaProtiKopirovani = other.OchranaProtiKopirovani;
  RezervaText1.assign(other.RezervaText1);
  RezervaText2.assign(other.RezervaText2);
  // The media are copied last, and their result is the return value; the texts and the flag are
  // already copied even when it fails.
  return Media.copyFrom(other.Media);
}

bool TNMediaAudio::read(BinaryReader& in) {
  getText(in, Vydavatel, 8);
  getText(in, WwwStrankyVydavatele, 8);
  getText(in, OSA, 8);
  OchranaProtiKopirovani = getFlag(in);
  getText(in, RezervaText1, 8);
  getText(in, RezervaText2, 8);
  // The reader's state is checked before the media, so a short source stops before the sub-list is
  // read.
  return in.ok() && Media.read(in);
}

bool TNMediaAudio::write(BinaryWriter& out) const {
  putText(out, Vydavatel, 8);
  putText(out, WwwStrankyVydavatele, 8);
  putText(out, OSA, 8);
  out.u8(OchranaProtiKopirovani);
  putText(out, RezervaText1, 8);
  putText(out, RezervaText2, 8);
  return Media.write(out);
}

}  // namespace velmora
