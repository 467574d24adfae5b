#pragma once

#include <atomic>
#include <cstdint>

#include "core/catalogue/mediaitem.h"

namespace velmora {

// The search worker writes a record's hit mark while the user-interface thread may read it
// (rebuilding the search tab), so every access to Nalezeno outside the record's own file and
// copy code goes through these.
[[nodiscard]] inline bool searchMark(const TNMediaItem& record) {
  // Records are never const objects; the const only says this reader changes nothing.
  auto& mark =
      const_cast<std::uint8_t&>(record.Nalezeno);  // NOLINT(cppcoreguidelines-pro-type-const-cast)
  return std::atomic_ref<std::uint8_t>(mark).load(std::memory_order_relaxed) != 0;
}

inline void setSearchMark(TNMediaItem& record, bool hit) {
  std::atomic_ref<std::uint8_t>(record.Nalezeno)
      .store(hit ? std::uint8_t{1} : std::uint8_t{0}, std::memory_order_relaxed);
}

}  // namespace velmora
