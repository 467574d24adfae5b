#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/filtr.h"
#include "core/listview/rowcontent.h"

namespace velmora {

class Collation;
struct TNMediaPujcka;
class TNMediaPujcky;
struct TNSloupec;
class TNSloupce;

// The loans overview (page Pujcky) without a window: which loans it lists and in which order,
// what a row shows and the status text. The header, its clicks and widths are the catalogue
// list's (listsort.h): the overview's column set is a column set like the main list's.
namespace listview {

// The height of an overview row, unless the font needs more.
inline constexpr std::int32_t kLoanRowHeight = 22;
// Above this many loans the overview is rebuilt under the wait cursor.
inline constexpr std::int32_t kWaitCursorLoans = 5000;

// What an overview column sorts by.
enum class LoanSortKey {
  None,  // the rows keep the order they have
  Typ,
  Nazev,
  CeleJmeno,
  CisloPrukazu,
  PujcenoDne,
  MaVratitDne,
  VracenoDne,
  Pujcovne,
};

[[nodiscard]] LoanSortKey loanSortKeyOf(std::string_view columnName);

// Orders the rows by the key, ties keeping their order in both directions (the order of the
// neighbour-swapping passes). Texts compare by the collating order, dates by date and time.
// Every row's position must lie inside the register.
void sortLoanEntries(std::span<TNJedenFiltr> entries, const TNMediaPujcky& loans, LoanSortKey key,
                     bool ascending, const Collation& collation);
// By the set's sort column (slNazev, ascending, when none is marked).
void sortLoanEntries(std::span<TNJedenFiltr> entries, const TNMediaPujcky& loans,
                     TNSloupce& columns, const Collation& collation);

// When the overview is flagged: every loan its lent filter lets through, in register order as
// (identifier, position) rows, sorted by the overview's column set; the flag is cleared. False
// when memory ran out (the overview keeps its rows and its flag).
bool rebuildLoanOverview(TNMediaPujcky& loans, const Collation& collation);

// The loan an overview row shows: its position in the register, or -1 when the row is outside
// the overview or its entry no longer matches the loan at that position.
[[nodiscard]] std::int32_t loanOfRow(const TNFiltr& overview, std::int32_t row,
                                     const TNMediaPujcky& loans);
// The loans of the selected rows and of the current row, each once, ascending.
[[nodiscard]] std::vector<std::int32_t> actedOnLoans(const TNFiltr& overview,
                                                     std::span<const std::int32_t> selectedRows,
                                                     std::int32_t currentRow,
                                                     const TNMediaPujcky& loans);

// What a column of the overview shows for a loan; a column without content shows nothing.
[[nodiscard]] CellContent loanCellContent(const TNSloupec& column, const TNMediaPujcka& loan);

// The row height for a text height of the sample text in the list's font: kLoanRowHeight, or
// more when the visible columns' lines need it.
[[nodiscard]] std::int32_t loanRowHeight(std::int32_t textHeight, const TNSloupce& columns);

// "Položek: 3 | Označených: 1 | Celkem: 5" (UTF-8).
[[nodiscard]] std::string loanStatusText(std::int32_t listed, std::int32_t selected,
                                         std::int32_t total);

}  // namespace listview
}  // namespace velmora
