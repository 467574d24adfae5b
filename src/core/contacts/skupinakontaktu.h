#pragma once

#include <cstdint>

#include "core/base/tnstring.h"

namespace velmora {

class BinaryReader;
class BinaryWriter;

// One contact group. The colour belongs to the sibling application that shares the file
// format; this program only keeps it.
struct TNSkupinaKontaktu {
  static constexpr std::uint32_t kWhite = 16777215;
  // Identifier, colour, an empty name and an empty description.
  static constexpr std::uint64_t kMinBytes = 4 + 4 + 1 + 2;

  std::int32_t ID = 0;            // unique within its list, from 1
  std::int32_t workingSlot = -1;  // never stored
  std::uint32_t Barva = kWhite;   // RGB
  TNString Nazev;                 // 1-byte length in the file
  TNString Popis;                 // description, 2-byte length

  // Identifier, colour, name, description.
  [[nodiscard]] bool read(BinaryReader& in);
  // A name or description longer than its length prefix can express is refused (the writer
  // fails).
  [[nodiscard]] bool write(BinaryWriter& out) const;

  friend bool operator==(const TNSkupinaKontaktu&, const TNSkupinaKontaktu&) = default;
};

}  // namespace velmora
