#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/base/tndatumcas.h"
#include "core/base/tnstring.h"

namespace velmora {

class BinaryReader;
class BinaryWriter;

// One contact of the address book. The fields are listed in the order the contacts file keeps
// them; each edited field is named after the stem of its control on the contact page
// (edit7CeleJmeno → CeleJmeno). The carried fields belong to the sibling application that
// shares the file format: this program never shows or changes them and writes back exactly
// what it read. kontaktFields() (kontaktfields.h) describes every field: its file form, its
// control and how many bytes its text may hold.
//
// Texts are code page 1250. Numbers kept in fewer than four bytes keep only their low bits in
// the file (a gender of -1 comes back as 255).
struct TNKontakt {
  std::int32_t ID = -1;               // -1 until the address book adds the contact
  std::vector<std::int32_t> Skupiny;  // identifiers of the groups it belongs to; empty: none
  TNString CeleJmeno;                 // full name, the name the lists show and sort by
  TNString carriedTextA;
  std::uint8_t carriedFlagA = 0;  // carried flags keep the byte read (non-zero means yes)
  std::int32_t Pohlavi = 0;       // 0 not chosen ("Vyberte"), 1 "Žena", 2 "Muž"
  TNDatumCas DatumNarozeni;       // the date part only; 1.1.1980 on a new contact
  bool Upozornovat = false;       // remind of the birthday
  std::int32_t carriedNumber1 = 0;
  TNString MobilniTelefon;
  std::int32_t carriedNumber2 = 0;
  std::int32_t carriedNumber3 = 0;
  TNString MobilniTelefon2;
  std::int32_t carriedNumber4 = 0;
  std::int32_t carriedNumber5 = 0;
  TNString MobilniTelefon3;
  std::int32_t carriedNumber6 = 0;
  TNString Email;
  TNString Email2;
  TNString MobilniEmail;
  TNString Internet;
  TNString ICQ;
  TNString Skype;
  TNString KrestniJmeno;
  TNString DruheJmeno;
  TNString Prijmeni;
  TNString TitulyPred;
  TNString TitulyZa;
  TNString Ulice;
  TNString PSC;
  TNString Obec;
  TNString Okres;
  TNString Kraj;
  TNString Stat;
  TNString PevnaLinka;
  TNString Firma;
  TNString Pozice;
  TNString Obor;
  TNString TelefonFirmy;
  TNString InternetFirmy;
  TNString CisloPrukazu;
  TNString BankovniSpojeni;
  TNString Pomocne1;
  TNString Pomocne2;
  TNString Pomocne3;
  TNString Poznamka;
  std::uint8_t carriedFlagB = 1;
  std::uint8_t carriedFlagC = 0;
  std::uint8_t carriedFlagD = 0;
  std::uint8_t carriedFlagE = 0;
  std::int32_t carriedNumber7 = 0;
  std::int32_t carriedNumber8 = 0;
  std::int32_t carriedNumber9 = 0;
  TNString carriedTextB;
  TNString carriedTextC;
  TNString carriedTextD;

  // Never stored.
  std::array<std::int32_t, 3> workingSlots = {-1, -1, -1};
  bool OznacenoKOdstraneni = false;  // marked for deletion by the next compaction

  // Back to a new contact's values.
  void reset() { *this = TNKontakt{}; }
  // Takes every field of other but keeps this contact's identifier: how the contact page's
  // working contact is stored into the address book.
  void copyKeepingId(const TNKontakt& other);

  // Whether the membership list names the group.
  [[nodiscard]] bool belongsTo(std::int32_t groupId) const;
  // A contact belongs to no group when its membership list is empty; memberships of removed
  // groups still count as groups.
  [[nodiscard]] bool inNoGroup() const { return Skupiny.empty(); }

  // The fields in file order. A membership count the rest of the source cannot hold fails the
  // source before anything is allocated; so does a text longer than the rest.
  [[nodiscard]] bool read(BinaryReader& in);
  // A text longer than its length prefix can express is refused: the writer fails and the
  // caller's file is not completed (TNKontakty checks this before it writes anything).
  [[nodiscard]] bool write(BinaryWriter& out) const;

  friend bool operator==(const TNKontakt&, const TNKontakt&) = default;
};

}  // namespace velmora
