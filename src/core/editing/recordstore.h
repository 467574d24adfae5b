#pragma once

#include <cstdint>
#include <string_view>

namespace velmora {
class Clock;
class RecordGuard;
class TNMediaItem;
class TNMediaList;
}  // namespace velmora

// Storing the record editor's working copy into the catalogue, and the checks before it.
namespace velmora::editing {

inline constexpr std::string_view kNoTitle = "Není vyplněn název záznamu!";
inline constexpr std::string_view kCodeTaken =
    "Označení záznamu se již v databázi nachází!\nPoložka Označení musí být unikátní nebo "
    "prázdná.";
inline constexpr std::string_view kCannotStore =
    "Záznam se nepodařilo uložit do databáze!\nProgram pravděpodobně nemá dostatek "
    "paměti.\nUkončete některé aplikace a opakujte akci. Případně restartujte počítač.";

enum class RecordCheck { Ok, NoTitle, CodeTaken };

// The title and the code as typed (code page 1250) for the record at index (a position outside
// the catalogue: a new record). A code may be empty; otherwise no other record may hold it, a
// record in the bin included.
[[nodiscard]] RecordCheck checkRecord(const TNMediaList& catalogue, std::string_view title,
                                      std::string_view code, std::int32_t index);

// The working copy's change time becomes now; a new record's creation date becomes today.
void stampRecord(TNMediaItem& working, bool isNew, const Clock& clock);

// Stores the working copy over the record at index, or appends it as a new record of its kind
// when index is outside the catalogue; the record keeps its own identifier and loan. The record
// is replaced as a whole or not at all. Marks the catalogue modified and its tabs for rebuild.
// The record's position, or -1 when memory or the catalogue's counter ran out (nothing changed).
[[nodiscard]] std::int32_t storeRecord(TNMediaList& catalogue, const TNMediaItem& working,
                                       std::int32_t index, RecordGuard& guard);

}  // namespace velmora::editing
