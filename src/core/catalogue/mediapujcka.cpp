/*
 * Resets, copies, reads and writes a single loan of the lending register. Reading accepts register
 * versions 1 to 3 and always starts from a default loan, so any field an older version lacks keeps
 * its new-loan value. Writing always produces the version 3 layout, so an older loan is upgraded
 * at the next save. Texts pass through getText/putText with a prefix width in bits, and numbers
 * through getNumber/putNumber with a width in bytes.
 */
#include "core/catalogue/mediapujcka.h"

#include <new>

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/catalogue/recordfields.h"

namespace velmora {

using namespace recordfields;

// The register reader uses this to bound a stored loan count before allocating anything.
std::uint64_t TNMediaPujcka::minFileSize(int registerVersion) {
  switch (registerVersion) {
    case 1:
      return kMinFileSizeV1;
    case 2:
      return kMinFileSizeV2;
    case 3:
      return kMinFileSizeV3;
    default:
      return 0;
  }
}

void TNMediaPujcka::reset(const CivilDateTime& now) {
  *this = TNMediaPujcka{};
  PujcenoDne.setDate(now);
  MaVratitDne.setDate(now);
  VracenoDne.setDate(now);
}

// Works on a full copy first, so a bad_alloc leaves this loan untouched. Without identity, the
// copy takes this loan's own ID before it replaces this one.
bool TNMediaPujcka::copyFrom(const TNMediaPujcka& source, bool withIdentity) {
  if (&source == this) {
    return true;
  }
  try {
    TNMediaPujcka copy = source;
    if (!withIdentity) {
      copy.ID = ID;
    }
    *this = std::move(copy);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool TNMediaPujcka::read(BinaryReader& in, int registerVersion) {
  if (registerVersion < 1 || registerVersion > 3) {
    in.fail();
    return false;
  }
  // The loan is reset first so Kod (absent before version 2) and Vraceno (absent before version 3)
  // stay at their defaults.
  try {
    *this = TNMediaPujcka{};
    ID = in.i32();
    Typ = getNumber(in, 2);
    if (registerVersion >= 2) {
      getText(in, Kod, 8);
    }
    // Version 1 gave the titles a 2-byte length.
    const int titleBits = registerVersion == 1 ? 16 : 8;
    getText(in, Nazev, titleBits);
    getText(in, PuvodniNazev, titleBits);
    getText(in, Interpret, 8);
    DatumVydani.readDateTime(in);
    PujcenoDne.readDateTime(in);
    MaVratitDne.readDateTime(in);
    if (registerVersion == 3) {
      Vraceno = getFlag(in);
    }
    VracenoDne.readDateTime(in);
    Pujcovne = getNumber(in, 2);
    Splaceno = getNumber(in, 2);
    getText(in, CeleJmeno, 16);
    // Eleven borrower texts in a fixed order, which write must match exactly.
    for (TNString* text : {&Ulice, &PSC, &Obec, &Okres, &Kraj, &Stat, &PevnaLinka, &CisloPrukazu,
                           &Telefon, &Email, &Poznamka}) {
      getText(in, *text, 8);
    }
  } catch (const std::bad_alloc&) {
    in.fail();
    return false;
  }
  // Failures inside getText or readDateTime only mark the source, so the result comes from
  // in.ok().
  return in.ok();
}

bool TNMediaPujcka::write(BinaryWriter& out) const {
  out.i32(ID);
  putNumber(out, Typ, 2);
  putText(out, Kod, 8);
  putText(out, Nazev, 8);
  putText(out, PuvodniNazev, 8);
  putText(out, Interpret, 8);
  DatumVydani.writeDateTime(out);
  PujcenoDne.writeDateTime(out);
  MaVratitDne.writeDateTime(out);
  // Any nonzero Vraceno is stored as 1.
  out.u8(Vraceno != 0 ? 1 : 0);
  VracenoDne.writeDateTime(out);
  putNumber(out, Pujcovne, 2);
  putNumber(out, Splaceno, 2);
  putText(out, CeleJmeno, 16);
  for (const TNString* text : {&Ulice, &PSC, &Obec, &Okres, &Kraj, &Stat, &PevnaLinka,
                               &CisloPrukazu, &Telefon, &Email, &Poznamka}) {
    putText(out, *text, 8);
  }
  return out.ok();
}

}  // namespace velmora
