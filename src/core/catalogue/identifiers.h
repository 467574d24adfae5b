#pragma once

#include <algorithm>
#include <cstdint>
#include <ranges>

namespace velmora {

// The counter to go on with after reading a list from a file: the stored counter, raised above
// every identifier in use and to at least 1. A damaged or foreign file may store a counter at or
// below identifiers it holds, and an identifier is never handed out twice. An identifier at the
// end of the range leaves the counter there, where it gives no more.
template <std::ranges::input_range Ids>
[[nodiscard]] std::int32_t nextIdentifier(std::int32_t stored, Ids&& ids) {
  std::int32_t next = std::max<std::int32_t>(stored, 1);
  for (const std::int32_t id : ids) {
    if (id >= next) {
      next = id == INT32_MAX ? INT32_MAX : id + 1;
    }
  }
  return next;
}

}  // namespace velmora
