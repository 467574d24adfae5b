/*
 * Decides which records each of the four tabs lists and rebuilds a tab's rows only while its
 * needsRebuild flag is set. The filter setters, clearFilters and markAllForRebuild set that flag,
 * and rebuildTab clears it after sorting. Each row keeps the record's ID and its index in the
 * record span. nextTab and previousTab wrap around, and restoreSelection fits a remembered
 * selection to the tab's row count.
 */
#include "core/listview/tabs.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "core/catalogue/sloupce.h"
#include "core/listview/listsort.h"
#include "core/listview/searchmark.h"
#include "protocol/cp1250.h"

namespace velmora::listview {

bool belongsToTab(const TNMediaItem& record, int tab, bool searchResultPresent) {
  switch (tab) {
    case kTabDatabaze:
      return record.NaSeznamuPrani == 0 && record.Smazano == 0;
    case kTabSeznamPrani:
      return record.NaSeznamuPrani != 0 && record.Smazano == 0;
    // Deleted records show here whatever their wish-list flag, and in no other tab.
    case kTabSmazane:
      return record.Smazano != 0;
    case kTabHledani:
      return searchResultPresent && record.Smazano == 0 && searchMark(record);
    default:
      return false;
  }
}

bool passesFilters(const TNMediaItem& record, const TNFiltr& filter) {
  // Kinds run from kAudio to kKniha, so Typ - 1 indexes the three kind flags; the range test comes
  // first, so an out-of-range kind never indexes the array.
  if (record.Typ < TNMediaItem::kAudio || record.Typ > TNMediaItem::kKniha ||
      !filter.kindFilter[static_cast<std::size_t>(record.Typ - 1)]) {
    return false;
  }
  switch (filter.lentFilter) {
    case TNFiltr::kLentNotLent:
      return record.Pujceno == 0;
    case TNFiltr::kLentOnlyLent:
      return record.Pujceno != 0;
    // Any other lentFilter value, kLentAny included, lets every record through.
    default:
      return true;
  }
}

RebuildResult rebuildTab(TNFiltr& filter, int tab, RecordSpan records, bool searchResultPresent,
                         TNSloupce& columns, const Collation& collation) {
  if (!filter.needsRebuild) {
    return RebuildResult::NotNeeded;
  }
  try {
    // Grows at most to the record count; the rows already there stay if that fails.
    filter.entries.resize(records.size());
  } catch (const std::bad_alloc&) {
    return RebuildResult::NoMemory;
  } catch (const std::length_error&) {
    return RebuildResult::NoMemory;
  }
  // taken never passes i + 1, so every write stays inside the size set above.
  std::size_t taken = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const TNMediaItem* record = records[i].get();
    if (record == nullptr || !belongsToTab(*record, tab, searchResultPresent) ||
        !passesFilters(*record, filter)) {
      continue;
    }
    // The second value is the record's index in the span, so rows point back into records.
    filter.entries[taken++] = {static_cast<std::uint32_t>(record->ID),
                               static_cast<std::int32_t>(i)};
  }
  filter.entries.resize(taken);  // shrinking never allocates
  sortEntries(filter.entries, records, columns, collation);
  filter.needsRebuild = false;
  return RebuildResult::Rebuilt;
}

void markAllForRebuild(std::span<TNFiltr> tabs) {
  for (TNFiltr& tab : tabs) {
    tab.needsRebuild = true;
  }
}

int nextTab(int tab) {
  // Example: tab 3 gives 0; a negative or too-large tab also restarts at 0.
  return tab >= kTabCount - 1 || tab < 0 ? 0 : tab + 1;
}

int previousTab(int tab) {
  // Example: tab 0 gives 3, the last tab; out-of-range values also go to the last tab.
  return tab <= 0 || tab >= kTabCount ? kTabCount - 1 : tab - 1;
}

std::string headingText(int tab, std::string_view catalogueTitle) {
  std::string text;
  // An out-of-range tab gets no prefix, only the converted title.
  if (tab >= 0 && tab < kTabCount) {
    text = kTitlePrefixes[static_cast<std::size_t>(tab)];
  }
  return text + cp1250::toUtf8(catalogueTitle);
}

void setKindFilter(TNFiltr& filter, int item) {
  // Example: item 2 leaves only the second flag on, {false, true, false}; any item outside 1 to 3
  // turns every kind on.
  if (item >= 1 && item <= 3) {
    filter.kindFilter = {false, false, false};
    filter.kindFilter[static_cast<std::size_t>(item - 1)] = true;
  } else {
    filter.kindFilter = {true, true, true};
  }
  filter.needsRebuild = true;
}

void setLentFilter(TNFiltr& filter, int item) {
  filter.lentFilter = item;
  filter.needsRebuild = true;
}

void clearFilters(TNFiltr& filter) {
  filter.kindFilter = {true, true, true};
  filter.lentFilter = TNFiltr::kLentAny;
  filter.needsRebuild = true;
}

RowPlacement restoreSelection(std::int32_t selectedRow, std::int32_t topRow, std::int32_t rowCount,
                              std::int32_t wholeRowsVisible) {
  // The highest top row that still fills the view: 50 rows with 20 visible gives 30, and fewer
  // rows than fit gives 0.
  const std::int32_t lastTop = std::max(0, rowCount - std::max(0, wholeRowsVisible));
  // A negative remembered row or an empty tab means no current row, with the list at its top.
  if (selectedRow < 0 || rowCount <= 0) {
    return {-1, 0};
  }
  if (selectedRow < rowCount) {
    // Example: row 10, top 40, 50 rows, 20 visible keeps row 10 and clamps the top to 30.
    return {selectedRow, std::clamp(topRow, 0, lastTop)};
  }
  // The tab has become shorter: the last row, with the list's end filling the view.
  return {rowCount - 1, lastTop};
}

}  // namespace velmora::listview
