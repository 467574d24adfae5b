#pragma once

#include <cstdint>

#include "core/base/tnstring.h"

namespace velmora {

class BinaryReader;
class BinaryWriter;

// One cover or photograph of a record. The full picture is a file in the catalogue's covers
// folder; the small thumbnail travels inside the catalogue file. Pictures decoded for display
// are kept by the display side, not here.
struct TNMediaObal {
  // Three empty 2-byte texts and an empty thumbnail with its 4-byte length.
  static constexpr std::uint64_t kMinFileSize = 10;
  // Made when read: tracks come with their medium, covers are shown in the list.
  static constexpr bool kKeptAsStored = false;

  TNString Soubor;  // file name inside the covers folder; empty when there is no picture
  TNString Nahled;  // JPEG bytes of the thumbnail
  TNString Nazev;
  TNString Poznamka;

  void initialise() { *this = TNMediaObal{}; }
  [[nodiscard]] bool copyFrom(const TNMediaObal& other) {
    *this = other;
    return true;
  }
  [[nodiscard]] bool read(BinaryReader& in);
  [[nodiscard]] bool write(BinaryWriter& out) const;
};

}  // namespace velmora
