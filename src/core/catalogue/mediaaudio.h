#pragma once

#include <cstdint>

#include "core/base/tnstring.h"
#include "core/catalogue/mediaaudiomedia.h"

namespace velmora {

class BinaryReader;
class BinaryWriter;

// The part of a record that only music albums have.
class TNMediaAudio {
 public:
  TNString Vydavatel;
  TNString WwwStrankyVydavatele;
  TNString OSA;
  std::uint8_t OchranaProtiKopirovani = 0;
  TNString RezervaText1;
  TNString RezervaText2;
  TNMediaAudioMedia Media;

  // Texts empty, flags 0, no media.
  void initialise() { *this = TNMediaAudio{}; }
  [[nodiscard]] bool copyFrom(const TNMediaAudio& other);
  // The fields after the part's leading byte; the record reads and writes that byte.
  [[nodiscard]] bool read(BinaryReader& in);
  [[nodiscard]] bool write(BinaryWriter& out) const;
};

}  // namespace velmora
