#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/filtr.h"
#include "core/catalogue/recordspan.h"

namespace velmora {

class Collation;
class TNSloupce;

// Order of a tab's rows and the list header built from the view type's column set.
namespace listview {

// What a column sorts by.
enum class SortKey {
  None,  // the rows keep catalogue order
  ID,
  Typ,
  Kod,
  Nazev,
  PuvodniNazev,
  Interpret,
  DatumPorizeni,
  PorizovaciCena,
  DatumVydani,
  RokVydani,
  Jazyk,
  ZemePuvodu,
  Original,
  Hodnoceni,
  Pujcovne,
  Homepage,
  FanClubHomepage,
  EAN,
  MamShlednuto,
  Umisteni,
  Vytvoreno,
  Zmeneno,
};

[[nodiscard]] SortKey sortKeyOf(std::string_view columnName);

// The column whose sorted flag is set (the last one when several are), or -1.
[[nodiscard]] std::int32_t sortColumnPosition(const TNSloupce& columns);
// The same, but with no sorted column slNazev becomes the sort column, ascending. -1 only when
// the set has no slNazev either.
std::int32_t ensureSortColumn(TNSloupce& columns);

// Orders the rows by the key, ties keeping their order in both directions: exactly the order of
// the neighbour-swapping passes, in O(n log n). Every row's position must lie inside records.
void sortEntries(std::span<TNJedenFiltr> entries, RecordSpan records, SortKey key, bool ascending,
                 const Collation& collation);
// Sorts by the set's sort column (after ensureSortColumn).
void sortEntries(std::span<TNJedenFiltr> entries, RecordSpan records, TNSloupce& columns,
                 const Collation& collation);

// The position in the set of the column a header section shows (sections are the visible
// columns in set order), or -1.
[[nodiscard]] std::int32_t columnOfSection(const TNSloupce& columns, std::int32_t section);

// A click on a header section: the sort column inverts its direction; another sortable column
// becomes the only sorted one with its own direction. True when the sort changed (the caller
// then flags every tab and applies the view type again; the catalogue is not modified).
bool headerClick(TNSloupce& columns, std::int32_t section);

struct HeaderSection {
  std::int32_t column = -1;  // position in the set
  std::string caption;       // UTF-8; "+" or "-" appended on the sort column
  std::int32_t width = 0;
  bool clickable = false;   // the column is sortable
  bool fixedWidth = false;  // not resizable: the width is both minimum and maximum
};
// One section per visible column in set order (after ensureSortColumn).
[[nodiscard]] std::vector<HeaderSection> headerSections(TNSloupce& columns);

// The narrowest width the column that absorbs the header's width may get.
inline constexpr std::int32_t kMinFittedWidth = 20;
// Room left for the vertical scroll bar.
inline constexpr std::int32_t kScrollBarReserve = 17;
// The widest visible resizable column (the first on a tie; never one of width 0) takes the
// header width less the scroll bar and the other visible columns, but no less than
// kMinFittedWidth. False when no column qualifies (nothing changes).
bool fitToHeaderWidth(TNSloupce& columns, std::int32_t headerWidth);

// The header's section widths copied back into the visible columns in order. False when the
// counts differ (nothing changes then).
bool applySectionWidths(TNSloupce& columns, std::span<const std::int32_t> widths);

}  // namespace listview
}  // namespace velmora
