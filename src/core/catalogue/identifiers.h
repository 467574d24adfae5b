#pragma once

#include <algorithm>
#include <cstdint>

namespace velmora {

// The counter to go on with after reading a list from a file: the stored counter, raised above
// the identifier of every item (idOf(item)) and to at least 1. A damaged or foreign file may
// store a counter at or below identifiers it holds, and an identifier is never handed out twice.
// An identifier at the end of the range leaves the counter there, where it gives no more.
template <typename Items, typename IdOf>
[[nodiscard]] std::int32_t nextIdentifier(std::int32_t stored, const Items& items, IdOf idOf) {
  std::int32_t next = std::max<std::int32_t>(stored, 1);
  for (const auto& item : items) {
    const std::int32_t id = idOf(item);
    if (id >= next) {
      next = id == INT32_MAX ? INT32_MAX : id + 1;
    }
  }
  return next;
}

}  // namespace velmora
