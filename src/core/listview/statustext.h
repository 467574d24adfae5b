#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// The status bar's text for the catalogue list: the active tab's rows, the selected rows, the
// records of the catalogue and the catalogue's file name without its folder.
[[nodiscard]] std::string catalogueStatusText(std::int32_t tabEntries, std::int32_t selectedRows,
                                              std::int32_t records, std::string_view filePath);

// The first section's status text at start-up.
inline constexpr std::string_view kStatusReady = "Připraven";

}  // namespace velmora
