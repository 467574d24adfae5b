/*
 * Builds the catalogue list's status-bar line from three counts and the path's last component, so
 * "/data/filmy.db" shows as "filmy.db" and a path ending in a separator gives an empty name.
 */
#include "core/listview/statustext.h"

#include <filesystem>

namespace velmora {

std::string catalogueStatusText(std::int32_t tabEntries, std::int32_t selectedRows,
                                std::int32_t records, std::string_view filePath) {
  const std::string fileName = std::filesystem::path(filePath).filename().string();
  return "Položek: " + std::to_string(tabEntries) +
         " | Označených: " + std::to_string(selectedRows) +
         " | Celkem: " + std::to_string(records) + " | Soubor: " + fileName;
}

}  // namespace velmora
