/*
 * Carries out list commands on the catalogue's records: mapping a tab's rows to record positions,
 * soft-deleting and restoring, removing for good and duplicating one record. Row lookups check
 * each entry's identifier against the record at its position. Removal clears every removal flag,
 * flags the chosen positions and then drops the marked records. The removal and duplication calls
 * take a StructureLock they do not read, so a caller must hold one to call them.
 */
#include "core/listview/recordcommands.h"

#include <algorithm>
#include <new>
#include <utility>

#include "core/catalogue/medialist.h"

namespace velmora::recordcommands {

// After records are removed or moved (removeMarked reorders them), an entry's position may hold
// another record or none, and such a row gives -1.
std::int32_t recordOfRow(const TNFiltr& tab, std::int32_t row, RecordSpan records) {
  if (row < 0 || row >= tab.count()) {
    return -1;
  }
  const TNJedenFiltr& entry = tab.entries[static_cast<std::size_t>(row)];
  if (entry.position < 0 || static_cast<std::size_t>(entry.position) >= records.size()) {
    return -1;
  }
  const TNMediaItem* record = records[static_cast<std::size_t>(entry.position)].get();
  if (record == nullptr || static_cast<std::uint32_t>(record->ID) != entry.id) {
    return -1;
  }
  return entry.position;
}

std::vector<std::int32_t> actedOnRecords(const TNFiltr& tab,
                                         std::span<const std::int32_t> selectedRows,
                                         std::int32_t currentRow, RecordSpan records) {
  std::vector<std::int32_t> positions;
  positions.reserve(selectedRows.size() + 1);
  for (const std::int32_t row : selectedRows) {
    if (const std::int32_t position = recordOfRow(tab, row, records); position >= 0) {
      positions.push_back(position);
    }
  }
  if (const std::int32_t position = recordOfRow(tab, currentRow, records); position >= 0) {
    positions.push_back(position);
  }
  // Sorted and deduplicated, so a current row that is also selected counts once: selected
  // positions 7 and 3 with current 3 give 3, 7.
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  return positions;
}

namespace {

template <class Change>
void forEach(RecordSpan records, std::span<const std::int32_t> positions, Change change) {
  // Positions out of range or at a null slot are skipped without error.
  for (const std::int32_t position : positions) {
    if (position >= 0 && static_cast<std::size_t>(position) < records.size() &&
        records[static_cast<std::size_t>(position)] != nullptr) {
      change(*records[static_cast<std::size_t>(position)]);
    }
  }
}

// The copy takes everything of the source but its identity, its loan and its label.
[[nodiscard]] bool copyForDuplicate(TNMediaItem& copy, const TNMediaItem& source) {
  if (!copy.copyFrom(source, false)) {
    return false;
  }
  copy.Pujceno = 0;
  copy.IDPujcky = -1;
  copy.Kod.clear();
  return true;
}

}  // namespace

void markDeleted(RecordSpan records, std::span<const std::int32_t> positions) {
  // Only the Smazano flag changes; the record stays in the array, so positions remain valid.
  forEach(records, positions, [](TNMediaItem& record) { record.Smazano = 1; });
}

void restore(RecordSpan records, std::span<const std::int32_t> positions) {
  forEach(records, positions, [](TNMediaItem& record) { record.Smazano = 0; });
}

std::int32_t removeForGood(std::vector<std::unique_ptr<TNMediaItem>>& records,
                           std::span<const std::int32_t> positions,
                           const RecordGuard::StructureLock& noSearchRuns) {
  // Clearing every flag first keeps marks left from an earlier call from removing records not in
  // positions.
  for (auto& record : records) {
    if (record != nullptr) {
      record->OznacenoKOdstraneni = 0;
    }
  }
  forEach(records, positions, [](TNMediaItem& record) { record.OznacenoKOdstraneni = 1; });
  return removeMarked(records, noSearchRuns);
}

std::int32_t removeMarked(std::vector<std::unique_ptr<TNMediaItem>>& records,
                          const RecordGuard::StructureLock& /*noSearchRuns*/) {
  // Null slots count as marked, so they are removed too.
  const auto marked = [&records](std::size_t i) {
    return records[i] == nullptr || records[i]->OznacenoKOdstraneni != 0;
  };
  std::size_t front = 0;
  std::size_t back = records.size();
  // Marked records at the front swap with unmarked ones from the back, so survivors lose their
  // order. With [A, x, B, y, C] and x, y marked, x swaps with C giving [A, C, B, y, x], the ends
  // meet at 3, and two records go, leaving [A, C, B].
  while (true) {
    while (front < back && !marked(front)) {
      ++front;
    }
    while (back > front && marked(back - 1)) {
      --back;
    }
    if (back == front) {
      break;  // [0, front) holds no mark, [front, size) only marks
    }
    // front is marked and back - 1 is the last unmarked record behind it.
    std::swap(records[front], records[back - 1]);
    ++front;
    --back;
  }
  const auto removed = static_cast<std::int32_t>(records.size() - front);
  records.resize(front);
  return removed;
}

Duplicate duplicateRecord(std::vector<std::unique_ptr<TNMediaItem>>& records,
                          std::int32_t& nextRecordId, std::int32_t sourcePosition,
                          const RecordGuard::StructureLock& /*noSearchRuns*/) {
  // A bad or empty source position gives NoRecord before the capacity check.
  if (sourcePosition < 0 || static_cast<std::size_t>(sourcePosition) >= records.size() ||
      records[static_cast<std::size_t>(sourcePosition)] == nullptr) {
    return {DuplicateResult::NoRecord, -1};
  }
  if (!canAddRecord(records.size())) {
    return {DuplicateResult::Full, -1};
  }
  const TNMediaItem& source = *records[static_cast<std::size_t>(sourcePosition)];
  try {
    auto copy = std::make_unique<TNMediaItem>();
    // nextRecordId advances only after the copy is in the array, so a failed duplicate uses up no
    // identifier.
    copy->ID = nextRecordId;
    if (!copyForDuplicate(*copy, source)) {
      return {DuplicateResult::NoMemory, -1};
    }
    records.push_back(std::move(copy));
  } catch (const std::bad_alloc&) {
    return {DuplicateResult::NoMemory, -1};
  }
  ++nextRecordId;
  return {DuplicateResult::Added, static_cast<std::int32_t>(records.size()) - 1};
}

std::int32_t removeForGood(TNMediaList& catalogue, std::span<const std::int32_t> positions,
                           const RecordGuard::StructureLock& /*noSearchRuns*/) {
  // Same clear-then-mark scheme as the vector overload, but the catalogue's removeMarked does the
  // removal.
  for (std::int32_t i = 0; i < catalogue.count(); ++i) {
    catalogue.record(i).OznacenoKOdstraneni = 0;
  }
  for (const std::int32_t position : positions) {
    if (catalogue.contains(position)) {
      catalogue.record(position).OznacenoKOdstraneni = 1;
    }
  }
  return catalogue.removeMarked();
}

Duplicate duplicateRecord(TNMediaList& catalogue, std::int32_t sourcePosition,
                          const RecordGuard::StructureLock& /*noSearchRuns*/) {
  if (!catalogue.contains(sourcePosition)) {
    return {DuplicateResult::NoRecord, -1};
  }
  if (!canAddRecord(static_cast<std::size_t>(catalogue.count()))) {
    return {DuplicateResult::Full, -1};
  }
  // Records keep their addresses while the array grows.
  const TNMediaItem& source = catalogue.record(sourcePosition);
  // A negative position means the catalogue could not add a record.
  const std::int32_t position = catalogue.addRecord(source.Typ);
  if (position < 0) {
    return {DuplicateResult::NoMemory, -1};
  }
  // On failure the record just added is dropped by cutting the catalogue back to its old size, and
  // the result of that call is ignored.
  if (!copyForDuplicate(catalogue.record(position), source)) {
    (void)catalogue.resize(position);
    return {DuplicateResult::NoMemory, -1};
  }
  return {DuplicateResult::Added, position};
}

}  // namespace velmora::recordcommands
