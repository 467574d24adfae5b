#pragma once

#include <cstdint>

#include "core/base/tnstring.h"
#include "core/catalogue/mediavideostopy.h"

namespace velmora {

class BinaryReader;
class BinaryWriter;

// One disc or cassette of a film, with its tracks.
struct TNMediaVideoMedium {
  // Four 1-byte numbers, three empty 1-byte texts, an empty track list.
  static constexpr std::uint64_t kMinFileSize = 13;
  // Kept as the file holds it until first looked at (see SubList).
  static constexpr bool kKeptAsStored = true;

  std::int32_t Typ = 0;  // medium type (position in its enumeration)
  std::int32_t Rezerva1 = 0;
  std::int32_t Rezerva2 = 0;
  std::int32_t Rezerva3 = 0;
  TNString Oznaceni;
  TNString Nazev;
  TNString Obsah;
  TNMediaVideoStopy Stopy;

  void initialise() { *this = TNMediaVideoMedium{}; }
  [[nodiscard]] bool copyFrom(const TNMediaVideoMedium& other);
  [[nodiscard]] bool read(BinaryReader& in);
  [[nodiscard]] bool write(BinaryWriter& out) const;
};

}  // namespace velmora
