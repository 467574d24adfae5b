#pragma once

#include <cstdint>

#include "core/base/clock.h"
#include "core/base/tndatumcas.h"
#include "core/base/tnstring.h"

namespace velmora {

class BinaryReader;
class BinaryWriter;

// One loan of the lending register. It keeps its own copy of the lent title's texts and of the
// borrower's name and address, so the register stays readable when the record changes. A
// default-constructed loan has the values of a new loan.
struct TNMediaPujcka {
  // The fewest bytes a loan takes on file in register versions 1, 2 and 3 (every text empty):
  // they bound a stored count before anything is allocated for it.
  static constexpr std::uint64_t kMinFileSizeV1 = 56;
  static constexpr std::uint64_t kMinFileSizeV2 = 55;
  static constexpr std::uint64_t kMinFileSizeV3 = 56;
  // The fewest bytes in a register version 1 to 3; 0 for any other.
  static std::uint64_t minFileSize(int registerVersion);

  std::int32_t ID = -1;                  // -1 until the loan is added to the register
  std::uint8_t OznacenoKOdstraneni = 0;  // marked for removal, not stored
  std::int32_t Typ = 0;                  // kind of the lent record: 1 audio, 2 video, 3 book
  TNString Kod;
  TNString Nazev;
  TNString PuvodniNazev;
  TNString Interpret;
  TNDatumCas DatumVydani;  // only the year is edited
  TNDatumCas PujcenoDne;
  TNDatumCas MaVratitDne;
  std::uint8_t Vraceno = 0;
  TNDatumCas VracenoDne;
  std::int32_t Pujcovne = 0;  // fee, hundredths of a crown
  std::int32_t Splaceno = 0;  // paid of the fee, hundredths of a crown
  TNString CeleJmeno;
  TNString Ulice;
  TNString PSC;
  TNString Obec;
  TNString Okres;
  TNString Kraj;
  TNString Stat;
  TNString PevnaLinka;
  TNString CisloPrukazu;
  TNString Telefon;
  TNString Email;
  TNString Poznamka;

  // A new loan as the editor starts it: every field at its new value (ID -1), the date lent, the
  // due date and the date returned set to today.
  void reset(const CivilDateTime& now);
  // Copies every field; ID only with identity. False when memory runs out (this loan then keeps
  // what it held).
  [[nodiscard]] bool copyFrom(const TNMediaPujcka& source, bool withIdentity);

  // Reads the loan as register version 1, 2 or 3 stores it; fields an older version lacks take
  // their new-loan values. False for another version or a damaged loan (the source then fails).
  [[nodiscard]] bool read(BinaryReader& in, int registerVersion);
  // Always register version 3. Texts are cut to what their length prefix holds, the kind, fee and
  // paid amount are kept within the 2 bytes the file gives them.
  [[nodiscard]] bool write(BinaryWriter& out) const;

  friend bool operator==(const TNMediaPujcka&, const TNMediaPujcka&) = default;
};

}  // namespace velmora
