#pragma once

#include <cstdint>

namespace velmora {

// One group in a group selection: where the group stood in the group list when the selection
// was built, its identifier, and whether the address book shows its contacts.
struct TNIndexSkupin {
  std::int32_t position = -1;
  std::int32_t ID = 0;
  bool selected = false;

  friend bool operator==(const TNIndexSkupin&, const TNIndexSkupin&) = default;
};

}  // namespace velmora
