#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/filtr.h"
#include "core/catalogue/recordspan.h"
#include "core/listview/recordguard.h"

namespace velmora {

class TNMediaList;

// The model side of the main window's record commands: delete, restore, duplicate and the
// capacity check of a new record. The caller asks the questions, shows the messages, marks the
// catalogue modified and every tab for rebuild, and shows the current tab again.
namespace recordcommands {

inline constexpr std::int32_t kCapacity = 100000;

inline constexpr std::string_view kErrorTitle = "Chyba";
inline constexpr std::string_view kFullTitle = "Nelze přidat další záznam";
inline constexpr std::string_view kFullMessage =
    "Nelze přidat další záznam, databáze je plná!\nMaximální počet záznamů je 100000.\n\nPokud "
    "Vám kapacita nestačí, kontaktujte, prosíme, naši technickou podporu.";
inline constexpr std::string_view kNoRecordToDuplicate = "Není vybrána položka k duplikaci!";
inline constexpr std::string_view kDuplicateFailed =
    "Došlo k chybě při přidávání nové položky!\nProgram nemá pravděpodobně dostatek paměti pro "
    "svou práci.\nUkončete některé programy a opakujte akci. Případně restartujte počítač.";
inline constexpr std::string_view kNoRowToDelete = "Není vybrána žádná položka k označení!";
inline constexpr std::string_view kDeleteQuestionTitle = "Vymazání";
inline constexpr std::string_view kDeleteQuestion = "Přejete si trvale odstranit vybrané položky?";
inline constexpr std::string_view kRestoreOnlyFromBin =
    "Položky lze obnovovat pouze ze záložky Smazané!";
inline constexpr std::string_view kNoRowToRestore = "Není vybrána žádná položka k obnovení!";

// A new record (or a duplicate) may be added while the catalogue holds fewer than kCapacity.
[[nodiscard]] inline bool canAddRecord(std::size_t recordCount) {
  return recordCount < static_cast<std::size_t>(kCapacity);
}

// The record a tab row shows: its position, or -1 when the row is outside the tab or its entry
// no longer matches the record at that position.
[[nodiscard]] std::int32_t recordOfRow(const TNFiltr& tab, std::int32_t row, RecordSpan records);

// The records a command acts on: those of the selected rows plus the current row (which counts
// even when it is not selected), each once, in ascending position. Empty: nothing to act on.
[[nodiscard]] std::vector<std::int32_t> actedOnRecords(const TNFiltr& tab,
                                                       std::span<const std::int32_t> selectedRows,
                                                       std::int32_t currentRow, RecordSpan records);

// Delete on tabs 0, 1 and 3: the records move to the bin. Hold a content lock.
void markDeleted(RecordSpan records, std::span<const std::int32_t> positions);
// Restore (only from the bin): the records leave it. Hold a content lock.
void restore(RecordSpan records, std::span<const std::int32_t> positions);

// Delete on the bin tab, after the user said yes: the records are removed for good. The other
// records keep their order except that the last ones move into the freed places. Returns the
// number removed.
std::int32_t removeForGood(std::vector<std::unique_ptr<TNMediaItem>>& records,
                           std::span<const std::int32_t> positions,
                           const RecordGuard::StructureLock& noSearchRuns);
// Removes every record whose OznacenoKOdstraneni is set: each marked record from the front
// swaps with the last unmarked record behind it, then the marked tail is cut off. Returns the
// number removed.
std::int32_t removeMarked(std::vector<std::unique_ptr<TNMediaItem>>& records,
                          const RecordGuard::StructureLock& noSearchRuns);

enum class DuplicateResult { Added, NoRecord, Full, NoMemory };
struct Duplicate {
  DuplicateResult result = DuplicateResult::NoRecord;
  std::int32_t position = -1;  // of the new record
};
// Appends a record of the source's kind with the next identifier and copies the source into it
// (without its identity). The copy is not lent and has no label of its own: a lent flag without
// its loan and a second record with the same label would break the catalogue's rules.
[[nodiscard]] Duplicate duplicateRecord(std::vector<std::unique_ptr<TNMediaItem>>& records,
                                        std::int32_t& nextRecordId, std::int32_t sourcePosition,
                                        const RecordGuard::StructureLock& noSearchRuns);

// removeForGood and duplicateRecord on the catalogue itself; the duplicate takes the
// catalogue's next identifier.
std::int32_t removeForGood(TNMediaList& catalogue, std::span<const std::int32_t> positions,
                           const RecordGuard::StructureLock& noSearchRuns);
[[nodiscard]] Duplicate duplicateRecord(TNMediaList& catalogue, std::int32_t sourcePosition,
                                        const RecordGuard::StructureLock& noSearchRuns);

}  // namespace recordcommands
}  // namespace velmora
