#pragma once

#include <cstdint>

#include "core/base/tnstring.h"

namespace velmora {

class BinaryReader;
class BinaryWriter;

// One member of the cast or crew of a film.
struct TNMediaVideoPostava {
  // A flag, two empty 1-byte texts and a 1-byte number.
  static constexpr std::uint64_t kMinFileSize = 4;
  // Kept as the file holds it until first looked at (see SubList).
  static constexpr bool kKeptAsStored = true;

  std::uint8_t HlavniRole = 0;
  TNString Herec;
  TNString Postava;
  std::int32_t Typ = 0;  // character type (position in its enumeration)

  void initialise() { *this = TNMediaVideoPostava{}; }
  [[nodiscard]] bool copyFrom(const TNMediaVideoPostava& other) {
    *this = other;
    return true;
  }
  [[nodiscard]] bool read(BinaryReader& in);
  [[nodiscard]] bool write(BinaryWriter& out) const;
};

}  // namespace velmora
