/*
 * Builds and reads the loans overview. rebuildLoanOverview collects the (identifier, position)
 * rows that pass the lent filter and orders them with sortLoanEntries, which settles the sort
 * column through ensureSortColumn and looks up its key in kKeys. It then swaps the rows into the
 * overview. loanOfRow and actedOnLoans turn view rows back into register positions and refuse
 * entries whose identifier no longer matches. loanCellContent, loanRowHeight and loanStatusText
 * give what the window draws.
 */
#include "core/listview/loanoverview.h"

#include <algorithm>
#include <array>
#include <new>
#include <stdexcept>
#include <utility>

#include "core/base/collation.h"
#include "core/base/money.h"
#include "core/base/stablesort.h"
#include "core/catalogue/mediapujcky.h"
#include "core/catalogue/sloupce.h"
#include "core/listview/listsort.h"

namespace velmora::listview {
namespace {

// clang-format off
constexpr std::array<std::pair<std::string_view, LoanSortKey>, 9> kKeys = {{
    {"slTyp", LoanSortKey::Typ},
    {"slNazev", LoanSortKey::Nazev},
    {"slNazev2", LoanSortKey::Nazev},
    {"slCeleJmeno", LoanSortKey::CeleJmeno},
    {"slCisloPrukazu", LoanSortKey::CisloPrukazu},
    {"slPujcenoDne", LoanSortKey::PujcenoDne},
    {"slMaVratitDne", LoanSortKey::MaVratitDne},
    {"slVracenoDne", LoanSortKey::VracenoDne},
    {"slCenaPujcky", LoanSortKey::Pujcovne},
}};
// clang-format on

template <class T>
int threeWay(T a, T b) {
  // Each comparison is 0 or 1, so the result is -1, 0 or 1: for a=5, b=3 it is 1 - 0 = 1.
  return (a > b) - (a < b);
}

// Negative, zero or positive as a sorts before, with or after b by the key.
int compareLoans(const TNMediaPujcka& a, const TNMediaPujcka& b, LoanSortKey key,
                 const Collation& collation) {
  // Texts go through the collation and dates through TNDatumCas::compare, while type and loan fee
  // compare by value.
  switch (key) {
    case LoanSortKey::None:
      return 0;
    case LoanSortKey::Typ:
      return threeWay(a.Typ, b.Typ);
    case LoanSortKey::Nazev:
      return collation.compare(a.Nazev, b.Nazev);
    case LoanSortKey::CeleJmeno:
      return collation.compare(a.CeleJmeno, b.CeleJmeno);
    case LoanSortKey::CisloPrukazu:
      return collation.compare(a.CisloPrukazu, b.CisloPrukazu);
    case LoanSortKey::PujcenoDne:
      return TNDatumCas::compare(a.PujcenoDne, b.PujcenoDne);
    case LoanSortKey::MaVratitDne:
      return TNDatumCas::compare(a.MaVratitDne, b.MaVratitDne);
    case LoanSortKey::VracenoDne:
      return TNDatumCas::compare(a.VracenoDne, b.VracenoDne);
    case LoanSortKey::Pujcovne:
      return threeWay(a.Pujcovne, b.Pujcovne);
  }
  // Reached only for a value outside the listed keys, which then ties with everything.
  return 0;
}

}  // namespace

// Linear search of kKeys: slNazev and slNazev2 both give Nazev, and a name not in the table gives
// None.
LoanSortKey loanSortKeyOf(std::string_view columnName) {
  for (const auto& [name, key] : kKeys) {
    if (name == columnName) {
      return key;
    }
  }
  return LoanSortKey::None;
}

void sortLoanEntries(std::span<TNJedenFiltr> entries, const TNMediaPujcky& loans, LoanSortKey key,
                     bool ascending, const Collation& collation) {
  // None skips the sort, so the rows stay in the order the caller built.
  if (key == LoanSortKey::None) {
    return;
  }
  // The predicate reads each entry's loan by position, so every position must be valid in loans;
  // it turns compareLoans's sign into a yes/no by the direction flag.
  stableSort(entries.begin(), entries.end(), [&](const TNJedenFiltr& a, const TNJedenFiltr& b) {
    const int order = compareLoans(loans.loan(a.position), loans.loan(b.position), key, collation);
    return ascending ? order > 0 : order < 0;
  });
}

void sortLoanEntries(std::span<TNJedenFiltr> entries, const TNMediaPujcky& loans,
                     TNSloupce& columns, const Collation& collation) {
  // ensureSortColumn may mark slNazev as the sort column when none is marked, which is why columns
  // is not const; -1 means the set has neither.
  const std::int32_t position = ensureSortColumn(columns);
  if (position < 0) {
    return;
  }
  const TNSloupec& column = columns.column(position);
  // A sort column whose name is not in kKeys gives None and leaves the rows as they are.
  sortLoanEntries(entries, loans, loanSortKeyOf(column.name.view()), column.ascending, collation);
}

bool rebuildLoanOverview(TNMediaPujcky& loans, const Collation& collation) {
  TNFiltr& overview = loans.overview();
  // An unflagged overview is already current, so this counts as success with no work.
  if (!overview.needsRebuild) {
    return true;
  }
  std::vector<TNJedenFiltr> rows;
  try {
    // At most count rows are added, so after this reservation the push_back calls cannot
    // reallocate; a failed reservation returns before anything changes.
    rows.reserve(static_cast<std::size_t>(loans.count()));
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  for (std::int32_t i = 0; i < loans.count(); ++i) {
    if (loans.matchesFilter(i, overview.lentFilter)) {
      // The identifier is stored beside the position so loanOfRow can later tell that the loan at
      // that position has changed.
      rows.push_back({static_cast<std::uint32_t>(loans.loan(i).ID), i});
    }
  }
  sortLoanEntries(rows, loans, loans.columns(), collation);
  // The swap hands the rows over without copying, and the old entries are freed with rows on
  // return. The flag is cleared only after the new rows are in place.
  overview.entries.swap(rows);
  overview.needsRebuild = false;
  return true;
}

std::int32_t loanOfRow(const TNFiltr& overview, std::int32_t row, const TNMediaPujcky& loans) {
  // A row past the entries, for example after the overview shrank, gives -1.
  if (row < 0 || row >= overview.count()) {
    return -1;
  }
  const TNJedenFiltr& entry = overview.entries[static_cast<std::size_t>(row)];
  // A stale entry whose position is gone or now holds a loan with another identifier gives -1.
  if (!loans.contains(entry.position) ||
      static_cast<std::uint32_t>(loans.loan(entry.position).ID) != entry.id) {
    return -1;
  }
  return entry.position;
}

std::vector<std::int32_t> actedOnLoans(const TNFiltr& overview,
                                       std::span<const std::int32_t> selectedRows,
                                       std::int32_t currentRow, const TNMediaPujcky& loans) {
  std::vector<std::int32_t> positions;
  positions.reserve(selectedRows.size() + 1);
  for (const std::int32_t row : selectedRows) {
    if (const std::int32_t position = loanOfRow(overview, row, loans); position >= 0) {
      positions.push_back(position);
    }
  }
  if (const std::int32_t position = loanOfRow(overview, currentRow, loans); position >= 0) {
    positions.push_back(position);
  }
  // Sorting and then dropping adjacent duplicates gives each position once: selected positions 7
  // and 3 with current 3 give 3, 7.
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  return positions;
}

CellContent loanCellContent(const TNSloupec& column, const TNMediaPujcka& loan) {
  const std::string_view name = column.name.view();
  // Columns are matched by name. Both title columns pass the column and both titles to titleCell.
  if (name == "slTyp") {
    return typeCell(loan.Typ);
  }
  if (name == "slNazev" || name == "slNazev2") {
    return titleCell(column, loan.Nazev, loan.PuvodniNazev);
  }
  if (name == "slPujcenoDne") {
    return plainCell(cellDate(loan.PujcenoDne));
  }
  if (name == "slMaVratitDne") {
    return plainCell(cellDate(loan.MaVratitDne));
  }
  if (name == "slVracenoDne") {
    // Only a loan with Vraceno non-zero shows its return date.
    return loan.Vraceno != 0 ? plainCell(cellDate(loan.VracenoDne)) : CellContent{};
  }
  if (name == "slCenaPujcky") {
    return plainCell(formatMoney(loan.Pujcovne));
  }
  if (name == "slCeleJmeno") {
    return plainCell(cellText(loan.CeleJmeno));
  }
  if (name == "slCisloPrukazu") {
    return plainCell(cellText(loan.CisloPrukazu));
  }
  return {};
}

std::int32_t loanRowHeight(std::int32_t textHeight, const TNSloupce& columns) {
  // Two pixels above the first line, the closing line and a pixel of air below the last.
  const std::int32_t lineHeight = textHeight + 1;
  std::int32_t height = kLoanRowHeight;
  for (const TNSloupec& column : columns.columns()) {
    if (column.visible) {
      // For textHeight 13 and a 2-line column: lineHeight 14, 2 + 28 + 2 = 32, which beats the
      // base 22 unless minRowHeight is larger. Hidden columns never count.
      height = std::max({height, column.minRowHeight, 2 + lineHeight * column.lines + 2});
    }
  }
  return height;
}

std::string loanStatusText(std::int32_t listed, std::int32_t selected, std::int32_t total) {
  return "Položek: " + std::to_string(listed) + " | Označených: " + std::to_string(selected) +
         " | Celkem: " + std::to_string(total);
}

}  // namespace velmora::listview
