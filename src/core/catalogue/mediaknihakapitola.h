#pragma once

#include <cstdint>

#include "core/base/tnstring.h"

namespace velmora {

class BinaryReader;
class BinaryWriter;

// One chapter of a book.
struct TNMediaKnihaKapitola {
  // Three 2-byte numbers, an empty 1-byte text and an empty 4-byte text.
  static constexpr std::uint64_t kMinFileSize = 11;
  // Kept as the file holds it until first looked at (see SubList).
  static constexpr bool kKeptAsStored = true;

  std::int32_t Cislo = 0;
  std::int32_t OdStranky = 0;
  std::int32_t PocetStran = 0;
  TNString Nazev;
  TNString Popis;

  void initialise() { *this = TNMediaKnihaKapitola{}; }
  [[nodiscard]] bool copyFrom(const TNMediaKnihaKapitola& other) {
    *this = other;
    return true;
  }
  [[nodiscard]] bool read(BinaryReader& in);
  [[nodiscard]] bool write(BinaryWriter& out) const;
};

}  // namespace velmora
