#pragma once

#include <cstdint>

#include "core/base/tndatumcas.h"
#include "core/base/tnstring.h"
#include "core/catalogue/mediaknihakapitoly.h"

namespace velmora {

class BinaryReader;
class BinaryWriter;

// The part of a record that only books have. The numbers named as positions are positions in
// their enumerations, 0 not stated.
class TNMediaKniha {
 public:
  std::int32_t TypKnihy = 0;  // position
  TNString WwwStrankyAutora;
  TNString NarodnostAutora;
  TNDatumCas DatumNarozeniAutora;  // date part
  TNString MistoNarozeniAutora;
  TNString UdajeOAutorovi;
  TNString JmenoPrekladatele;
  TNString JmenoIlustratora;
  TNString Nakladatelstvi;
  TNString WwwStrankyNakladatelstvi;
  TNString ISBN;
  std::int32_t CisloVydani = 0;
  TNDatumCas DatumVydaniOriginalu;  // date part
  TNString FormatKnihy;
  std::int32_t PocetStran = 0;
  std::int32_t Desky = 0;  // position
  std::int32_t Vazba = 0;  // position
  std::int32_t Papir = 0;  // position
  std::uint8_t PapirovaObalka = 0;
  std::uint8_t Zalozka = 0;
  std::uint8_t ViceSvazkovaKniha = 0;
  std::int32_t PocetSvazku = 0;
  std::int32_t ObsahujeObrazky = 0;  // position
  std::uint8_t KnihaJeBarevna = 0;
  std::int32_t StavKnihy = 0;  // position
  TNMediaKnihaKapitoly Kapitoly;

  // Texts empty, numbers and flags 0, no chapters.
  void initialise() { *this = TNMediaKniha{}; }
  [[nodiscard]] bool copyFrom(const TNMediaKniha& other);
  // The fields after the part's leading byte; the record reads and writes that byte.
  [[nodiscard]] bool read(BinaryReader& in);
  [[nodiscard]] bool write(BinaryWriter& out) const;
};

}  // namespace velmora
