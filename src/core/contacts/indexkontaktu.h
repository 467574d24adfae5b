#pragma once

#include <cstdint>

namespace velmora {

// One listed contact of the address book: its position in the contacts array.
struct TNIndexKontaktu {
  std::int32_t position = -1;

  friend bool operator==(const TNIndexKontaktu&, const TNIndexKontaktu&) = default;
};

}  // namespace velmora
