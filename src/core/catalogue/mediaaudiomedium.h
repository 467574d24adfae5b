#pragma once

#include <cstdint>

#include "core/base/tnstring.h"
#include "core/catalogue/mediaaudiostopy.h"

namespace velmora {

class BinaryReader;
class BinaryWriter;

// One disc, cassette or other carrier of an album, with its tracks.
struct TNMediaAudioMedium {
  // Four 1-byte numbers, three empty 1-byte texts, an empty 2-byte text, an empty track list.
  static constexpr std::uint64_t kMinFileSize = 15;
  // Kept as the file holds it until first looked at (see SubList).
  static constexpr bool kKeptAsStored = true;

  std::int32_t Typ = 0;  // medium type (position in its enumeration)
  std::int32_t Rezerva1 = 0;
  std::int32_t Rezerva2 = 0;
  std::int32_t Rezerva3 = 0;
  TNString Oznaceni;
  TNString Nazev;
  TNString Obsah;
  TNString RezervaText;
  TNMediaAudioStopy Stopy;

  void initialise() { *this = TNMediaAudioMedium{}; }
  [[nodiscard]] bool copyFrom(const TNMediaAudioMedium& other);
  [[nodiscard]] bool read(BinaryReader& in);
  [[nodiscard]] bool write(BinaryWriter& out) const;
};

}  // namespace velmora
