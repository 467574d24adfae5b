/*
 * Copies, resizes, reads and writes the part of a catalogue record that only films have. read and
 * write walk the same field order: ten texts with 8-bit prefixes, a flag, the running time, two
 * more flags, three 1-byte enumeration positions, three identifier arrays, and then the cast list
 * and the media list. A field added to one of them must therefore be added to the other at the
 * same place. Field encoding is handled by recordfields, and each nested SubList reads and writes
 * itself.
 */
#include "core/catalogue/mediavideo.h"

#include <new>

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/catalogue/recordfields.h"

namespace velmora {

using namespace recordfields;

// Copying onto itself returns at once. The texts and scalars are assigned before the vectors, so a
// later allocation failure returns false after those fields have already been overwritten.
bool TNMediaVideo::copyFrom(const TNMediaVideo& other) {
  if (&other == this) {
    return true;
  }
  Distributor.assign(other.Distributor);
  WwwStrankyDistributora.assign(other.WwwStrankyDistributora);
  Producent.assign(other.Producent);
  Namet.assign(other.Namet);
  Scenar.assign(other.Scenar);
  Kamera.assign(other.Kamera);
  Hudba.assign(other.Hudba);
  Zvuk.assign(other.Zvuk);
  OSA.assign(other.OSA);
  WwwStrankyIMDB.assign(other.WwwStrankyIMDB);
  OchranaProtiKopirovani = other.OchranaProtiKopirovani;
  Delka = other.Delka;
  Barevny = other.Barevny;
  ObsahujeMenu = other.ObsahujeMenu;
  NormaObrazu = other.NormaObrazu;
  FormatObrazu = other.FormatObrazu;
  KvalitaObrazu = other.KvalitaObrazu;
  // Vector copy-assignment can throw std::bad_alloc, which is turned into a false result here
  // instead of escaping.
  try {
    Regiony = other.Regiony;
    Zvuky = other.Zvuky;
    Titulky = other.Titulky;
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The cast list is copied before the media list. Because && stops at the first false, Media is
  // not touched when copying Postavy fails.
  return Postavy.copyFrom(other.Postavy) && Media.copyFrom(other.Media);
}

// All three resizes share resizeIdentifiers, which leaves the array unchanged when it returns
// false.
bool TNMediaVideo::resizeRegiony(std::int32_t count) {
  return resizeIdentifiers(Regiony, count);
}

bool TNMediaVideo::resizeZvuky(std::int32_t count) {
  return resizeIdentifiers(Zvuky, count);
}

bool TNMediaVideo::resizeTitulky(std::int32_t count) {
  return resizeIdentifiers(Titulky, count);
}

// The steps are not checked one by one. getText fails the reader on any error, so the single
// in.ok() after the scalars covers every earlier step.
bool TNMediaVideo::read(BinaryReader& in) {
  for (TNString* text : {&Distributor, &WwwStrankyDistributora, &Producent, &Namet, &Scenar,
                         &Kamera, &Hudba, &Zvuk, &OSA, &WwwStrankyIMDB}) {
    getText(in, *text, 8);
  }
  OchranaProtiKopirovani = getFlag(in);
  Delka = in.i32();
  Barevny = getFlag(in);
  ObsahujeMenu = getFlag(in);
  NormaObrazu = getNumber(in, 1);
  FormatObrazu = getNumber(in, 1);
  KvalitaObrazu = getNumber(in, 1);
  // Each identifier array starts with its own 4-byte count, and the nested lists follow in exactly
  // the order write emits them.
  return in.ok() && getIdentifiers(in, Regiony) && getIdentifiers(in, Zvuky) &&
         getIdentifiers(in, Titulky) && Postavy.read(in) && Media.read(in);
}

// putText and putIdentifiers report nothing themselves, so the result comes only from the two
// nested lists' write calls.
bool TNMediaVideo::write(BinaryWriter& out) const {
  for (const TNString* text : {&Distributor, &WwwStrankyDistributora, &Producent, &Namet, &Scenar,
                               &Kamera, &Hudba, &Zvuk, &OSA, &WwwStrankyIMDB}) {
    putText(out, *text, 8);
  }
  out.u8(OchranaProtiKopirovani);
  out.i32(Delka);
  out.u8(Barevny);
  out.u8(ObsahujeMenu);
  // Each position is written as a single byte that putNumber clamps, so a position of 300 is
  // stored as 255.
  putNumber(out, NormaObrazu, 1);
  putNumber(out, FormatObrazu, 1);
  putNumber(out, KvalitaObrazu, 1);
  putIdentifiers(out, Regiony);
  putIdentifiers(out, Zvuky);
  putIdentifiers(out, Titulky);
  return Postavy.write(out) && Media.write(out);
}

}  // namespace velmora
