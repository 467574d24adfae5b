#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "core/base/clock.h"
#include "core/base/foldedneedle.h"
#include "core/base/tndatumcas.h"
#include "core/base/tnstring.h"
#include "core/catalogue/mediaaudio.h"
#include "core/catalogue/mediakniha.h"
#include "core/catalogue/mediaobaly.h"
#include "core/catalogue/mediavideo.h"

namespace velmora {

class BinaryReader;
class BinaryWriter;

// One catalogue record: the common part and, for an album, a film or a book, the part of its
// kind. A default-constructed record is initialised (every field at its new-record value, no
// kind part). Records are moved, never copied implicitly: copyFrom says whether the identity
// goes with the copy.
class TNMediaItem {
 public:
  // Values of Typ.
  static constexpr std::int32_t kNoKind = 0;
  static constexpr std::int32_t kAudio = 1;
  static constexpr std::int32_t kVideo = 2;
  static constexpr std::int32_t kKniha = 3;

  // Selectors of containsText.
  enum TextField : int {
    AllTextFields = 0,
    FieldNazev = 1,
    FieldPuvodniNazev = 2,
    FieldInterpret = 3,
    FieldPopis = 4,
    FieldPoznamka = 5,
    FieldJazyk = 6,
    FieldZemePuvodu = 7,
  };

  TNMediaItem() = default;
  TNMediaItem(TNMediaItem&&) noexcept = default;
  TNMediaItem& operator=(TNMediaItem&&) noexcept = default;
  TNMediaItem(const TNMediaItem&) = delete;
  TNMediaItem& operator=(const TNMediaItem&) = delete;
  ~TNMediaItem() = default;

  // Every field to its new-record value; no kind part.
  void initialise();
  // A fresh record as the editor starts it: initialised, created now, acquired today, release
  // date not set.
  void resetAsNew(const CivilDateTime& now);

  // Stores the kind and replaces the kind part by an empty one of that kind (none for 0).
  // False, with nothing changed, for a kind outside 0 to 3 or when memory runs out.
  [[nodiscard]] bool setKind(std::int32_t kind);
  // The kind part, or nothing when the record has none of that kind.
  [[nodiscard]] TNMediaAudio* audio();
  [[nodiscard]] const TNMediaAudio* audio() const;
  [[nodiscard]] TNMediaVideo* video();
  [[nodiscard]] const TNMediaVideo* video() const;
  [[nodiscard]] TNMediaKniha* kniha();
  [[nodiscard]] const TNMediaKniha* kniha() const;

  // Copies every field, the arrays, the covers and the kind part; ID and IDPujcky only with
  // identity. False when memory runs out (this record is then partly copied).
  [[nodiscard]] bool copyFrom(const TNMediaItem& source, bool withIdentity);

  // Whether needle (code page 1250) occurs in the chosen field, or with AllTextFields in any of
  // them, comparing the ASCII letters without case and every other byte exactly. An empty
  // needle, or one longer than the field, is not found. Reads only, so the search worker may
  // call it.
  [[nodiscard]] bool containsText(std::string_view needle, int field) const;
  // The same with a needle prepared once for many records.
  [[nodiscard]] bool containsText(const FoldedNeedle& needle, int field) const;

  // Grow or shrink the identifier arrays, new elements 0; false for a negative count or when
  // memory runs out.
  [[nodiscard]] bool resizeKategorie(std::int32_t count);
  [[nodiscard]] bool resizeKeywords(std::int32_t count);

  // Reads one record in the catalogue file's format version (1 or 2); fields that version 1
  // does not store take their new-record values. False for another version, or when the
  // record is damaged (the source then fails too); the record then holds partial data and is
  // to be discarded.
  [[nodiscard]] bool read(BinaryReader& in, int formatVersion);
  // Writes the record in format version 1 or 2. Values wider than their field are stored
  // clamped or cut (see recordfields.h); this record is not changed. False, with nothing
  // written and the writer failed, for another version.
  [[nodiscard]] bool write(BinaryWriter& out, int formatVersion) const;

  // The fields are grouped by size for a compact record; read() and write() give the order on
  // file.

  // Numbers.
  std::int32_t ID = 0;
  std::int32_t Typ = kNoKind;       // change it with setKind
  std::int32_t PorizovaciCena = 0;  // hundredths of a crown
  std::int32_t Original = 0;        // 0 not stated, 1 original, 2 copy
  std::int32_t Hodnoceni = 0;       // per cent
  std::int32_t IDZaznamu = -1;      // -1 none, -2 never sent
  std::int32_t Odeslano = 1;        // 1 waits to be sent; above 1 the time of the last send
  std::int32_t Rezerva4 = 0;
  std::int32_t IDPujcky = -1;  // the open loan while Pujceno is set
  std::int32_t Pujcovne = 0;   // hundredths of a crown
  std::uint32_t Rezerva3 = 0;
  std::array<std::uint32_t, 3> Rezerva1 = {255, 255, 255};

  // Dates.
  TNDatumCas Vytvoreno;
  TNDatumCas Zmeneno;
  TNDatumCas DatumPorizeni;  // date part
  TNDatumCas DatumVydani;    // date part; year 0: not set

  // Flags.
  std::uint8_t OznacenoKOdstraneni = 0;  // marked for removal, not stored
  std::uint8_t Smazano = 0;
  std::uint8_t Nalezeno = 0;  // hit of the last search, not stored
  std::uint8_t NaSeznamuPrani = 0;
  std::uint8_t MamShlednuto = 0;
  std::uint8_t Rezerva2 = 0;
  std::uint8_t PovolitOdeslaniNaInternet = 1;
  std::uint8_t Pujceno = 0;

  // Texts.
  TNString Kod;
  TNString Nazev;
  TNString PuvodniNazev;
  TNString Interpret;
  TNString Jazyk;
  TNString ZemePuvodu;
  TNString Poznamka;
  TNString Popis;
  TNString EAN;
  TNString Homepage;
  TNString FanClubHomepage;
  TNString Umisteni;

  // Identifiers of lookup entries, and the covers.
  std::vector<std::int32_t> Kategorie;
  std::vector<std::int32_t> Keywords;
  TNMediaObaly Obaly;

 private:
  using KindPart = std::variant<std::monostate, std::unique_ptr<TNMediaAudio>,
                                std::unique_ptr<TNMediaVideo>, std::unique_ptr<TNMediaKniha>>;

  // An empty part for the kind, none for a kind outside 1 to 3. May throw std::bad_alloc.
  static KindPart makeKindPart(std::int32_t kind);
  [[nodiscard]] bool readKindPart(BinaryReader& in, int formatVersion);
  void writeKindPart(BinaryWriter& out, int formatVersion) const;

  KindPart kind_;
};

}  // namespace velmora
