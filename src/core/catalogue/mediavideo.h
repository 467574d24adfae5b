#pragma once

#include <cstdint>
#include <vector>

#include "core/base/tnstring.h"
#include "core/catalogue/mediavideomedia.h"
#include "core/catalogue/mediavideopostavy.h"

namespace velmora {

class BinaryReader;
class BinaryWriter;

// The part of a record that only films have.
class TNMediaVideo {
 public:
  TNString Distributor;
  TNString WwwStrankyDistributora;
  TNString Producent;
  TNString Namet;
  TNString Scenar;
  TNString Kamera;
  TNString Hudba;
  TNString Zvuk;
  TNString OSA;
  TNString WwwStrankyIMDB;
  std::uint8_t OchranaProtiKopirovani = 0;
  std::int32_t Delka = 0;  // running time, minutes
  std::uint8_t Barevny = 0;
  std::uint8_t ObsahujeMenu = 0;
  // Positions in their enumerations, 0 not stated.
  std::int32_t NormaObrazu = 0;
  std::int32_t FormatObrazu = 0;
  std::int32_t KvalitaObrazu = 0;
  // Identifiers of entries of the region, sound-track and subtitle lists.
  std::vector<std::int32_t> Regiony;
  std::vector<std::int32_t> Zvuky;
  std::vector<std::int32_t> Titulky;
  TNMediaVideoPostavy Postavy;
  TNMediaVideoMedia Media;

  // Texts empty, numbers and flags 0, arrays and lists empty.
  void initialise() { *this = TNMediaVideo{}; }
  [[nodiscard]] bool copyFrom(const TNMediaVideo& other);
  // Grow or shrink an identifier array, new elements 0; false for a negative count or when
  // memory runs out.
  [[nodiscard]] bool resizeRegiony(std::int32_t count);
  [[nodiscard]] bool resizeZvuky(std::int32_t count);
  [[nodiscard]] bool resizeTitulky(std::int32_t count);
  // The fields after the part's leading byte; the record reads and writes that byte.
  [[nodiscard]] bool read(BinaryReader& in);
  [[nodiscard]] bool write(BinaryWriter& out) const;
};

}  // namespace velmora
