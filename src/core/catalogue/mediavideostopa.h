#pragma once

#include <cstdint>

#include "core/base/tnstring.h"

namespace velmora {

class BinaryReader;
class BinaryWriter;

// One track (title, episode, extra) of a video medium.
struct TNMediaVideoStopa {
  // Numbers 1+1+4+4+4+1, four empty 1-byte texts and one empty 2-byte text.
  static constexpr std::uint64_t kMinFileSize = 21;
  // Made when read: tracks come with their medium, covers are shown in the list.
  static constexpr bool kKeptAsStored = false;

  std::int32_t Typ = 0;    // track type (position in its enumeration)
  std::int32_t Delka = 0;  // minutes
  TNString Nazev;
  TNString Popis;
  TNString Komprese;
  std::int32_t DatovyTok = 0;  // kbit/s
  TNString KompreseZvuku;
  std::int32_t DatovyTokZvuku = 0;   // kbit/s
  std::int32_t VelikostSouboru = 0;  // megabytes
  std::int32_t FormatObrazu = 0;     // aspect ratio (position in its enumeration)
  TNString Rozliseni;

  void initialise() { *this = TNMediaVideoStopa{}; }
  [[nodiscard]] bool copyFrom(const TNMediaVideoStopa& other) {
    *this = other;
    return true;
  }
  [[nodiscard]] bool read(BinaryReader& in);
  [[nodiscard]] bool write(BinaryWriter& out) const;
};

}  // namespace velmora
