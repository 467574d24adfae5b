/*
 * Implements a catalogue record: common fields plus a kind-specific part held in a variant that is
 * empty or holds audio, video or book data. Typ selects the kind, and makeKindPart and setKind
 * keep the variant matching it. The audio, video and kniha accessors return null when the variant
 * holds another alternative. read and write handle two format versions: version 2 adds several
 * fields and the covers, which version 1 reads as defaults. The kind part comes last on file,
 * after a presence byte, and copyFrom builds the new part before any field changes.
 */
#include "core/catalogue/mediaitem.h"

#include <algorithm>
#include <new>

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/catalogue/recordfields.h"

namespace velmora {

using namespace recordfields;

namespace {

// This serves both const and non-const accessors: get() on a const unique_ptr still yields a
// non-const Part*, and the const overloads return it as a const pointer. It is null for any other
// alternative.
template <class Part>
Part* partOf(
    const std::variant<std::monostate, std::unique_ptr<TNMediaAudio>, std::unique_ptr<TNMediaVideo>,
                       std::unique_ptr<TNMediaKniha>>& kind) {
  const auto* held = std::get_if<std::unique_ptr<Part>>(&kind);
  return held != nullptr ? held->get() : nullptr;
}

}  // namespace

void TNMediaItem::initialise() {
  *this = TNMediaItem{};
}

// Vytvoreno takes the full date and time, DatumPorizeni only the date, and DatumVydani's year is
// set to 0.
void TNMediaItem::resetAsNew(const CivilDateTime& now) {
  initialise();
  Vytvoreno.set(now);
  DatumPorizeni.setDate(now);
  DatumVydani.year = 0;
}

// Any kind outside audio, video and book, including kNoKind, gives the empty alternative.
TNMediaItem::KindPart TNMediaItem::makeKindPart(std::int32_t kind) {
  switch (kind) {
    case kAudio:
      return std::make_unique<TNMediaAudio>();
    case kVideo:
      return std::make_unique<TNMediaVideo>();
    case kKniha:
      return std::make_unique<TNMediaKniha>();
    default:
      return std::monostate{};
  }
}

// kNoKind is accepted and drops the part. The variant is replaced before Typ is set, so on
// bad_alloc both keep their old values. Any data in the old part is discarded.
bool TNMediaItem::setKind(std::int32_t kind) {
  if (kind < kNoKind || kind > kKniha) {
    return false;
  }
  try {
    kind_ = makeKindPart(kind);
  } catch (const std::bad_alloc&) {
    return false;
  }
  Typ = kind;
  return true;
}

TNMediaAudio* TNMediaItem::audio() {
  return partOf<TNMediaAudio>(kind_);
}

const TNMediaAudio* TNMediaItem::audio() const {
  return partOf<TNMediaAudio>(kind_);
}

TNMediaVideo* TNMediaItem::video() {
  return partOf<TNMediaVideo>(kind_);
}

const TNMediaVideo* TNMediaItem::video() const {
  return partOf<TNMediaVideo>(kind_);
}

TNMediaKniha* TNMediaItem::kniha() {
  return partOf<TNMediaKniha>(kind_);
}

const TNMediaKniha* TNMediaItem::kniha() const {
  return partOf<TNMediaKniha>(kind_);
}

// With withIdentity false, ID and IDPujcky keep this record's values. The part is built from
// source.Typ, so when the source's part does not match its kind, the copy gets a fresh empty part
// of that kind.
bool TNMediaItem::copyFrom(const TNMediaItem& source, bool withIdentity) {
  if (&source == this) {
    return true;
  }
  try {
    // The part first: when memory runs out here, nothing has changed yet.
    KindPart part = makeKindPart(source.Typ);
    bool copied = true;
    if (auto* a = partOf<TNMediaAudio>(part); a != nullptr && source.audio() != nullptr) {
      copied = a->copyFrom(*source.audio());
    } else if (auto* v = partOf<TNMediaVideo>(part); v != nullptr && source.video() != nullptr) {
      copied = v->copyFrom(*source.video());
    } else if (auto* k = partOf<TNMediaKniha>(part); k != nullptr && source.kniha() != nullptr) {
      copied = k->copyFrom(*source.kniha());
    }
    if (!copied) {
      return false;
    }

    if (withIdentity) {
      ID = source.ID;
      IDPujcky = source.IDPujcky;
    }
    OznacenoKOdstraneni = source.OznacenoKOdstraneni;
    Smazano = source.Smazano;
    Nalezeno = source.Nalezeno;
    NaSeznamuPrani = source.NaSeznamuPrani;
    Vytvoreno = source.Vytvoreno;
    Zmeneno = source.Zmeneno;
    Typ = source.Typ;
    MamShlednuto = source.MamShlednuto;
    Kod.assign(source.Kod);
    Rezerva1 = source.Rezerva1;
    Nazev.assign(source.Nazev);
    PuvodniNazev.assign(source.PuvodniNazev);
    Interpret.assign(source.Interpret);
    DatumPorizeni = source.DatumPorizeni;
    PorizovaciCena = source.PorizovaciCena;
    DatumVydani = source.DatumVydani;
    Jazyk.assign(source.Jazyk);
    ZemePuvodu.assign(source.ZemePuvodu);
    Poznamka.assign(source.Poznamka);
    Popis.assign(source.Popis);
    EAN.assign(source.EAN);
    Original = source.Original;
    Rezerva2 = source.Rezerva2;
    PovolitOdeslaniNaInternet = source.PovolitOdeslaniNaInternet;
    Hodnoceni = source.Hodnoceni;
    Rezerva3 = source.Rezerva3;
    IDZaznamu = source.IDZaznamu;
    Odeslano = source.Odeslano;
    Rezerva4 = source.Rezerva4;
    Kategorie = source.Kategorie;
    Keywords = source.Keywords;
    Pujceno = source.Pujceno;
    Pujcovne = source.Pujcovne;
    Homepage.assign(source.Homepage);
    FanClubHomepage.assign(source.FanClubHomepage);
    Umisteni.assign(source.Umisteni);
    // The part is moved in only after all other fields are set. The covers are copied last; if
    // that fails, false is returned with everything else already changed.
    kind_ = std::move(part);
    return Obaly.copyFrom(source.Obaly);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool TNMediaItem::containsText(std::string_view needle, int field) const {
  // This folds the needle on each call. A caller that searches many records can fold it once and
  // use the FoldedNeedle overload.
  return containsText(FoldedNeedle(needle), field);
}

// A specific field is looked up at index field - 1, so the field numbers from FieldNazev to
// FieldZemePuvodu must follow this array's order starting at 1. A value outside that range, other
// than AllTextFields, matches nothing.
bool TNMediaItem::containsText(const FoldedNeedle& needle, int field) const {
  const std::array<const TNString*, 7> fields = {&Nazev,    &PuvodniNazev, &Interpret, &Popis,
                                                 &Poznamka, &Jazyk,        &ZemePuvodu};
  if (field == AllTextFields) {
    return std::any_of(fields.begin(), fields.end(),
                       [&needle](const TNString* text) { return needle.foundIn(text->view()); });
  }
  if (field < FieldNazev || field > FieldZemePuvodu) {
    return false;
  }
  return needle.foundIn(fields[static_cast<std::size_t>(field - 1)]->view());
}

bool TNMediaItem::resizeKategorie(std::int32_t count) {
  return resizeIdentifiers(Kategorie, count);
}

bool TNMediaItem::resizeKeywords(std::int32_t count) {
  return resizeIdentifiers(Keywords, count);
}

// An unknown version returns false without marking the reader failed, unlike write, which marks
// its writer.
bool TNMediaItem::read(BinaryReader& in, int formatVersion) {
  if (formatVersion != 1 && formatVersion != 2) {
    return false;
  }
  const bool v2 = formatVersion == 2;
  try {
    // These two flags are not stored on file, so they are reset here instead of keeping the
    // previous record's values.
    OznacenoKOdstraneni = 0;
    Nalezeno = 0;
    // Date fields keep the time of a new record where the file holds only the date.
    Vytvoreno = {};
    Zmeneno = {};
    DatumPorizeni = {};
    DatumVydani = {};

    ID = in.i32();
    Smazano = getFlag(in);
    NaSeznamuPrani = getFlag(in);
    Vytvoreno.readDateTime(in);
    Zmeneno.readDateTime(in);
    Typ = getNumber(in, 2);
    // In version 1, the fields missing from the file take fixed values: MamShlednuto 0,
    // PorizovaciCena 0, Popis empty, Odeslano 1, Rezerva4 0, no covers and an empty Umisteni.
    MamShlednuto = v2 ? getFlag(in) : 0;
    getText(in, Kod, 8);
    for (auto& reserved : Rezerva1) {
      reserved = in.u8();
    }
    getText(in, Nazev, 8);
    getText(in, PuvodniNazev, 8);
    getText(in, Interpret, 8);
    DatumPorizeni.readDate(in);
    PorizovaciCena = v2 ? getNumber(in, 2) : 0;
    DatumVydani.readDate(in);
    getText(in, Jazyk, 8);
    getText(in, ZemePuvodu, 8);
    getText(in, Poznamka, 16);
    if (v2) {
      getText(in, Popis, 16);
    } else {
      Popis.clear();
    }
    getText(in, EAN, 8);
    Original = getNumber(in, 1);
    Rezerva2 = getFlag(in);
    PovolitOdeslaniNaInternet = getFlag(in);
    Hodnoceni = getNumber(in, 1);
    Rezerva3 = in.u8();
    IDZaznamu = in.i32();
    Odeslano = v2 ? in.i32() : 1;
    Rezerva4 = v2 ? in.i32() : 0;
    // The reader is checked before the identifier lists, so a truncated header does not reach
    // them.
    if (!in.ok() || !getIdentifiers(in, Kategorie) || !getIdentifiers(in, Keywords)) {
      return false;
    }
    Pujceno = getFlag(in);
    // The loan id is on file only when Pujceno is nonzero; otherwise it is set to -1. write
    // mirrors this.
    IDPujcky = Pujceno != 0 ? in.i32() : -1;
    Pujcovne = getNumber(in, 2);
    if (v2) {
      if (!in.ok() || !Obaly.read(in)) {
        return false;
      }
    } else {
      Obaly.clear();
    }
    getText(in, Homepage, 8);
    getText(in, FanClubHomepage, 8);
    if (v2) {
      getText(in, Umisteni, 8);
    } else {
      Umisteni.clear();
    }
    return in.ok() && readKindPart(in, formatVersion);
  } catch (const std::bad_alloc&) {
    in.fail();
    return false;
  }
}

// The part is rebuilt from Typ before anything is read, so a kind outside 1 to 3 reads nothing
// more and has no part. When the presence byte is 0, the part stays at its defaults.
bool TNMediaItem::readKindPart(BinaryReader& in, int formatVersion) {
  kind_ = makeKindPart(Typ);
  if (Typ < kAudio || Typ > kKniha) {
    return true;
  }
  const std::uint8_t present = in.u8();
  if (!in.ok()) {
    return false;
  }
  // Version 1 wrote the byte but never the part's fields.
  if (present == 0 || formatVersion == 1) {
    return true;
  }
  if (auto* part = audio()) {
    return part->read(in);
  }
  if (auto* part = video()) {
    return part->read(in);
  }
  if (auto* part = kniha()) {
    return part->read(in);
  }
  return true;
}

// An unknown version marks the writer failed, so a caller checking only out.ok() still sees the
// failure.
bool TNMediaItem::write(BinaryWriter& out, int formatVersion) const {
  if (formatVersion != 1 && formatVersion != 2) {
    out.fail();
    return false;
  }
  const bool v2 = formatVersion == 2;
  out.i32(ID);
  out.u8(Smazano);
  out.u8(NaSeznamuPrani);
  Vytvoreno.writeDateTime(out);
  Zmeneno.writeDateTime(out);
  putNumber(out, Typ, 2);
  if (v2) {
    out.u8(MamShlednuto);
  }
  putText(out, Kod, 8);
  for (const auto reserved : Rezerva1) {
    putNumber(out, reserved, 1);
  }
  putText(out, Nazev, 8);
  putText(out, PuvodniNazev, 8);
  putText(out, Interpret, 8);
  DatumPorizeni.writeDate(out);
  if (v2) {
    putNumber(out, PorizovaciCena, 2);
  }
  DatumVydani.writeDate(out);
  putText(out, Jazyk, 8);
  putText(out, ZemePuvodu, 8);
  putText(out, Poznamka, 16);
  if (v2) {
    putText(out, Popis, 16);
  }
  putText(out, EAN, 8);
  putNumber(out, Original, 1);
  out.u8(Rezerva2);
  out.u8(PovolitOdeslaniNaInternet);
  putNumber(out, Hodnoceni, 1);
  putNumber(out, Rezerva3, 1);
  out.i32(IDZaznamu);
  if (v2) {
    out.i32(Odeslano);
    out.i32(Rezerva4);
  }
  putIdentifiers(out, Kategorie);
  putIdentifiers(out, Keywords);
  out.u8(Pujceno);
  if (Pujceno != 0) {
    out.i32(IDPujcky);
  }
  putNumber(out, Pujcovne, 2);
  // Covers are written only in version 2, and a failure there returns at once, before the later
  // fields.
  if (v2 && !Obaly.write(out)) {
    return false;
  }
  putText(out, Homepage, 8);
  putText(out, FanClubHomepage, 8);
  if (v2) {
    putText(out, Umisteni, 8);
  }
  // writeKindPart returns nothing; its failures show in out.ok() just after.
  writeKindPart(out, formatVersion);
  return out.ok();
}

void TNMediaItem::writeKindPart(BinaryWriter& out, int formatVersion) const {
  // Kind 0 (and any kind the reader would not look for) has no part on file, not even the
  // leading byte.
  if (Typ < kAudio || Typ > kKniha) {
    return;
  }
  // A leading 0 stands for an empty part: version 1 never stores the fields, and a record
  // whose part does not match its kind has none to store.
  const bool hasPart = (Typ == kAudio && audio() != nullptr) ||
                       (Typ == kVideo && video() != nullptr) ||
                       (Typ == kKniha && kniha() != nullptr);
  if (formatVersion == 1 || !hasPart) {
    out.u8(0);
    return;
  }
  out.u8(1);
  if (Typ == kAudio) {
    // The part's own result is dropped; write reports failure through out.ok() instead.
    static_cast<void>(audio()->write(out));
  } else if (Typ == kVideo) {
    static_cast<void>(video()->write(out));
  } else {
    static_cast<void>(kniha()->write(out));
  }
}

}  // namespace velmora
