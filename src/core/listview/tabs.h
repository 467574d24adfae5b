#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/catalogue/filtr.h"
#include "core/catalogue/recordspan.h"

namespace velmora {

class Collation;
class TNSloupce;

// The four tabs of the catalogue list: which records each lists, the quick filters that narrow
// a tab, the rebuild of a tab's rows and where the selection goes when a tab is shown again.
namespace listview {

inline constexpr int kTabCount = 4;
inline constexpr int kTabDatabaze = 0;
inline constexpr int kTabSeznamPrani = 1;
inline constexpr int kTabSmazane = 2;
inline constexpr int kTabHledani = 3;

// Above these counts the wait cursor is shown while a tab is rebuilt or its rows are added.
inline constexpr std::int32_t kWaitCursorRecords = 5000;
inline constexpr std::int32_t kWaitCursorRows = 10000;

inline constexpr std::array<std::string_view, kTabCount> kTabCaptions = {
    " Databáze ", " Seznam přání ", " Smazané ", " Hledání "};
inline constexpr std::array<std::string_view, kTabCount> kTitlePrefixes = {
    "", "[Seznam přání] ", "[Smazané] ", "[Hledání] "};

// comboFiltr, comboFiltrPujcene and btnZrusitFiltr.
inline constexpr std::array<std::string_view, 4> kKindFilterItems = {"Žádný filtr", "Audio",
                                                                     "Video", "Knihy"};
inline constexpr std::array<std::string_view, 3> kLentFilterItems = {
    "Půjčené i nepůjčené", "Jen nepůjčené", "Jen půjčené"};
inline constexpr std::string_view kClearFilterCaption = "Zrušit filtr";

inline constexpr std::string_view kErrorTitle = "Chyba";

// Whether the tab lists the record, before its quick filters. The search tab lists nothing
// while no search result is present.
[[nodiscard]] bool belongsToTab(const TNMediaItem& record, int tab, bool searchResultPresent);
// The tab's kind and lent filters. A record of a kind other than 1 to 3 never passes.
[[nodiscard]] bool passesFilters(const TNMediaItem& record, const TNFiltr& filter);

enum class RebuildResult {
  Rebuilt,
  NotNeeded,  // the tab was not flagged
  NoMemory,   // the tab keeps its rows and its flag and is tried again when next shown
};

// When the tab is flagged: takes the records it lists in stored order as (id, position) rows,
// sorts them by the sort column of the view type's set (columns) and clears the flag.
[[nodiscard]] RebuildResult rebuildTab(TNFiltr& filter, int tab, RecordSpan records,
                                       bool searchResultPresent, TNSloupce& columns,
                                       const Collation& collation);

// Record edits, deletion, restoring, a sort change and restoring the columns affect every tab.
void markAllForRebuild(std::span<TNFiltr> tabs);

[[nodiscard]] int nextTab(int tab);
[[nodiscard]] int previousTab(int tab);

// The heading above the list: the tab's prefix and the catalogue's title (code page 1250),
// as UTF-8.
[[nodiscard]] std::string headingText(int tab, std::string_view catalogueTitle);

// Quick filters; each flags the tab for rebuild. Kind item 0 shows every kind, 1 to 3 only
// audio, video or books.
void setKindFilter(TNFiltr& filter, int item);
void setLentFilter(TNFiltr& filter, int item);
void clearFilters(TNFiltr& filter);

// Where the list's current and top rows go when a tab is shown.
struct RowPlacement {
  std::int32_t currentRow = -1;  // -1: no current row
  std::int32_t topRow = 0;
};
// selectedRow and topRow as the tab remembers them; rowCount the tab's rows; wholeRowsVisible
// the rows that fit whole into the list.
[[nodiscard]] RowPlacement restoreSelection(std::int32_t selectedRow, std::int32_t topRow,
                                            std::int32_t rowCount, std::int32_t wholeRowsVisible);

}  // namespace listview
}  // namespace velmora
