#pragma once

#include <cstdint>

#include "core/base/tnstring.h"

namespace velmora {

class BinaryReader;
class BinaryWriter;

// One track of an audio medium.
struct TNMediaAudioStopa {
  // Numbers 1+2+1+1+1+4+4, five empty 1-byte texts and one empty 2-byte text.
  static constexpr std::uint64_t kMinFileSize = 21;
  // Made when read: tracks come with their medium, covers are shown in the list.
  static constexpr bool kKeptAsStored = false;

  std::int32_t Typ = 0;  // track type (position in its enumeration)
  std::int32_t Cislo = 0;
  std::int32_t Rezerva = 0;
  std::int32_t DelkaMinuty = 0;
  std::int32_t DelkaSekundy = 0;
  TNString Nazev;
  TNString Interpret;
  TNString Text;
  TNString Hudba;
  TNString Popis;
  std::int32_t DatovyTok = 0;        // kbit/s
  std::int32_t VelikostSouboru = 0;  // megabytes
  TNString Komprese;

  void initialise() { *this = TNMediaAudioStopa{}; }
  [[nodiscard]] bool copyFrom(const TNMediaAudioStopa& other) {
    *this = other;
    return true;
  }
  [[nodiscard]] bool read(BinaryReader& in);
  [[nodiscard]] bool write(BinaryWriter& out) const;
};

}  // namespace velmora
