/*
 * Copies, reads and writes the book-only part of a record. read and write visit the same fields in
 * the same order with the same widths, and both end with the chapter list, so a change to one must
 * be mirrored in the other.
 */
#include "core/catalogue/mediakniha.h"

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/catalogue/recordfields.h"

namespace velmora {

using namespace recordfields;

bool TNMediaKniha::copyFrom(const TNMediaKniha& other) {
  // Copying onto itself does nothing and succeeds.
  if (&other == this) {
    return true;
  }
  TypKnihy = other.TypKnihy;
  WwwStrankyAutora.assign(other.WwwStrankyAutora);
  NarodnostAutora.assign(other.NarodnostAutora);
  DatumNarozeniAutora = other.DatumNarozeniAutora;
  MistoNarozeniAutora.assign(other.MistoNarozeniAutora);
  UdajeOAutorovi.assign(other.UdajeOAutorovi);
  JmenoPrekladatele.assign(other.JmenoPrekladatele);
  JmenoIlustratora.assign(other.JmenoIlustratora);
  Nakladatelstvi.assign(other.Nakladatelstvi);
  WwwStrankyNakladatelstvi.assign(other.WwwStrankyNakladatelstvi);
  ISBN.assign(other.ISBN);
  CisloVydani = other.CisloVydani;
  DatumVydaniOriginalu = other.DatumVydaniOriginalu;
  FormatKnihy.assign(other.FormatKnihy);
  PocetStran = other.PocetStran;
  Desky = other.Desky;
  Vazba = other.Vazba;
  Papir = other.Papir;
  PapirovaObalka = other.PapirovaObalka;
  Zalozka = other.Zalozka;
  ViceSvazkovaKniha = other.ViceSvazkovaKniha;
  PocetSvazku = other.PocetSvazku;
  ObsahujeObrazky = other.ObsahujeObrazky;
  KnihaJeBarevna = other.KnihaJeBarevna;
  StavKnihy = other.StavKnihy;
  // Chapters are copied last and give the result; when that fails, every field above is already
  // overwritten, so the part is left partly copied.
  return Kapitoly.copyFrom(other.Kapitoly);
}

bool TNMediaKniha::read(BinaryReader& in) {
  // Each getNumber takes 1 or 2 bytes as its second argument says, and dates keep their date part.
  // No single read is tested here: in.ok() is checked once, after the last field.
  TypKnihy = getNumber(in, 1);
  getText(in, WwwStrankyAutora, 8);
  getText(in, NarodnostAutora, 8);
  DatumNarozeniAutora.readDate(in);
  getText(in, MistoNarozeniAutora, 8);
  getText(in, UdajeOAutorovi, 16);
  getText(in, JmenoPrekladatele, 8);
  getText(in, JmenoIlustratora, 8);
  getText(in, Nakladatelstvi, 8);
  getText(in, WwwStrankyNakladatelstvi, 16);
  getText(in, ISBN, 8);
  CisloVydani = getNumber(in, 2);
  DatumVydaniOriginalu.readDate(in);
  getText(in, FormatKnihy, 8);
  PocetStran = getNumber(in, 2);
  Desky = getNumber(in, 1);
  Vazba = getNumber(in, 1);
  Papir = getNumber(in, 1);
  PapirovaObalka = getFlag(in);
  Zalozka = getFlag(in);
  ViceSvazkovaKniha = getFlag(in);
  PocetSvazku = getNumber(in, 2);
  ObsahujeObrazky = getNumber(in, 1);
  KnihaJeBarevna = getFlag(in);
  StavKnihy = getNumber(in, 1);
  // The chapter list is read only while the stream is still good, so a damaged record stops before
  // it.
  return in.ok() && Kapitoly.read(in);
}

bool TNMediaKniha::write(BinaryWriter& out) const {
  // Mirrors read field for field; a number wider than its 1 or 2 bytes is clamped or cut by
  // putNumber.
  putNumber(out, TypKnihy, 1);
  putText(out, WwwStrankyAutora, 8);
  putText(out, NarodnostAutora, 8);
  DatumNarozeniAutora.writeDate(out);
  putText(out, MistoNarozeniAutora, 8);
  putText(out, UdajeOAutorovi, 16);
  putText(out, JmenoPrekladatele, 8);
  putText(out, JmenoIlustratora, 8);
  putText(out, Nakladatelstvi, 8);
  putText(out, WwwStrankyNakladatelstvi, 16);
  putText(out, ISBN, 8);
  putNumber(out, CisloVydani, 2);
  DatumVydaniOriginalu.writeDate(out);
  putText(out, FormatKnihy, 8);
  putNumber(out, PocetStran, 2);
  putNumber(out, Desky, 1);
  putNumber(out, Vazba, 1);
  putNumber(out, Papir, 1);
  out.u8(PapirovaObalka);
  out.u8(Zalozka);
  out.u8(ViceSvazkovaKniha);
  putNumber(out, PocetSvazku, 2);
  putNumber(out, ObsahujeObrazky, 1);
  out.u8(KnihaJeBarevna);
  putNumber(out, StavKnihy, 1);
  // Only the chapter list's result is returned; the puts above report nothing themselves.
  return Kapitoly.write(out);
}

}  // namespace velmora
