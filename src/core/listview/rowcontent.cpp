/*
 * Turns a record and the list's column settings into what the painter draws. cellContent picks
 * each column's content by the column's name, converting code page 1250 texts to UTF-8 and
 * formatting dates, money and flags. rowHeight, the colour helpers and the text-position helpers
 * give the geometry. Loan columns ask the caller's LoanLookup for the open loan, and
 * repairLoanForRow lets the painter clear a dangling loan flag on a record whose row shows loan
 * data.
 */
#include "core/listview/rowcontent.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/base/money.h"
#include "core/catalogue/mediaitem.h"
#include "core/catalogue/sloupce.h"
#include "protocol/cp1250.h"

namespace velmora::listview {
namespace {

// Date plus hh:mm for the created and changed columns; each field is widened to unsigned to match
// %u.
std::string dateTime(const TNDatumCas& value) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02u.%02u.%04u %02u:%02u", unsigned{value.day},
                unsigned{value.month}, unsigned{value.year}, unsigned{value.hour},
                unsigned{value.minute});
  return buffer;
}

std::optional<LoanView> loanOf(const TNMediaItem& record, const LoanLookup& loans) {
  // An unlent record or a missing lookup yields no loan, so the loan columns fall back to their
  // plain texts.
  if (record.Pujceno == 0 || !loans) {
    return std::nullopt;
  }
  return loans(record.IDPujcky);
}

CellContent loanCell(const TNSloupec& column, const TNMediaItem& record, const LoanLookup& loans,
                     const DateFormatter& shortDate) {
  if (record.Pujceno == 0) {
    return plainCell("NE");
  }
  const std::optional<LoanView> loan = loanOf(record, loans);
  // Lent, but the lookup found no such loan (or no lookup was given): only the flag can be shown.
  if (!loan) {
    return plainCell("ANO");
  }
  // Without a system formatter the dates fall back to cellDate's dd.mm.yyyy.
  const auto format = [&shortDate](const TNDatumCas& value) {
    return shortDate ? shortDate(value) : cellDate(value);
  };
  CellContent content = plainCell("Od: " + format(loan->PujcenoDne));
  // The return date needs the second line; a one-line column shows only the lend date.
  if (column.lines > 1) {
    content.secondLine = "Do: " + format(loan->MaVratitDne);
  }
  return content;
}

}  // namespace

std::string cellText(const TNString& value) {
  return cp1250::toUtf8(value.view());
}

std::string cellDate(const TNDatumCas& value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02u.%02u.%04u", unsigned{value.day}, unsigned{value.month},
                unsigned{value.year});
  return buffer;
}

CellContent plainCell(std::string line) {
  CellContent content;
  content.kind = CellContent::Kind::Text;
  content.firstLine = std::move(line);
  return content;
}

CellContent typeCell(std::int32_t typ) {
  CellContent content;
  // A typ outside kAudio..kKniha keeps Kind::Nothing, so no icon is drawn.
  if (typ >= TNMediaItem::kAudio && typ <= TNMediaItem::kKniha) {
    content.kind = CellContent::Kind::TypeIcon;
    content.typ = typ;
  }
  return content;
}

CellContent titleCell(const TNSloupec& column, const TNString& title,
                      const TNString& originalTitle) {
  CellContent content = plainCell(cellText(title));
  content.firstLineBold = true;
  if (column.lines > 1) {
    content.secondLine = cellText(originalTitle);
  }
  return content;
}

std::int32_t rowHeight(std::int32_t textHeight, const TNSloupce& columns) {
  // Worked example: a text height of 13 gives h = 14; a visible two-line column with minRowHeight
  // 20 makes b = max(14, 20, 14 * 2 + 7 = 35) = 35, and the row is 36. Hidden columns do not
  // count.
  const std::int32_t h = textHeight + 1;
  std::int32_t b = h;
  for (const TNSloupec& column : columns.columns()) {
    if (column.visible) {
      b = std::max({b, column.minRowHeight, h * column.lines + 7});
    }
  }
  return b + 1;
}

Colours rowColours(bool selectedOrCurrent, bool listHasFocus) {
  if (!selectedOrCurrent) {
    return {kWhite, kBlack};
  }
  // Focus changes only the selected look: kSelectedFocused with white text when focused,
  // kSelectedUnfocused with black text otherwise.
  return listHasFocus ? Colours{kSelectedFocused, kWhite} : Colours{kSelectedUnfocused, kBlack};
}

Colours cellColours(bool sortColumn, bool selectedOrCurrent, bool listHasFocus) {
  // The sort column's shading gives way to the selection colours on selected or current rows.
  if (sortColumn && !selectedOrCurrent) {
    return {kSortColumnGrey, kBlack};
  }
  return rowColours(selectedOrCurrent, listHasFocus);
}

std::int32_t textLeft(std::int32_t x, std::int32_t columnWidth, std::int32_t textWidth,
                      bool leftAligned) {
  // Right-aligned example: x 100, width 80, text 30 gives 100 + 80 - 30 - 6 = 144.
  return leftAligned ? x + 5 : x + columnWidth - textWidth - 6;
}

std::int32_t textTop(int line, std::int32_t lineHeight) {
  const std::int32_t y = line == 0 ? 2 : lineHeight + 2;
  return y + 2;
}

CellContent cellContent(const TNSloupec& column, const TNMediaItem& record, const LoanLookup& loans,
                        const DateFormatter& shortDate) {
  // Columns are matched by name, so an unmatched name falls through to the empty result at the
  // end; the names ending in 2 share the content of their base column.
  const std::string_view name = column.name.view();
  if (name == "slID") {
    return plainCell(std::to_string(record.ID));
  }
  if (name == "slTyp") {
    return typeCell(record.Typ);
  }
  if (name == "slNahled") {
    CellContent content;
    // The thumbnail kind is set only when the record has at least one cover.
    if (!record.Obaly.empty()) {
      content.kind = CellContent::Kind::CoverThumbnail;
    }
    return content;
  }
  if (name == "slKod") {
    CellContent content = plainCell(cellText(record.Kod));
    content.firstLineBold = true;
    return content;
  }
  if (name == "slNazev" || name == "slNazev2") {
    return titleCell(column, record.Nazev, record.PuvodniNazev);
  }
  if (name == "slPuvodniNazev") {
    return plainCell(cellText(record.PuvodniNazev));
  }
  if (name == "slInterpret") {
    return plainCell(cellText(record.Interpret));
  }
  if (name == "slDatumPorizeni") {
    return plainCell(cellDate(record.DatumPorizeni));
  }
  if (name == "slPorizovaciCena") {
    return plainCell(formatMoney(record.PorizovaciCena));
  }
  if (name == "slDatumVydani") {
    return plainCell(cellDate(record.DatumVydani));
  }
  if (name == "slRokVydani") {
    // Year 0 leaves the cell empty instead of showing 0000.
    if (record.DatumVydani.year == 0) {
      return plainCell({});
    }
    char year[16];
    std::snprintf(year, sizeof year, "%04u", unsigned{record.DatumVydani.year});
    return plainCell(year);
  }
  if (name == "slJazyk") {
    return plainCell(cellText(record.Jazyk));
  }
  if (name == "slZeme") {
    return plainCell(cellText(record.ZemePuvodu));
  }
  if (name == "slOriginal") {
    // Only Original values 1 and 2 have texts; any other value shows an empty cell.
    return plainCell(record.Original == 1 ? "Originál" : record.Original == 2 ? "Kopie" : "");
  }
  if (name == "slHodnoceni") {
    // The rating is shown as a number and a percent sign, e.g. 80 becomes "80 %".
    return plainCell(std::to_string(record.Hodnoceni) + " %");
  }
  if (name == "slPujceno" || name == "slPujceno2") {
    return loanCell(column, record, loans, shortDate);
  }
  if (name == "slPujcovne") {
    return plainCell(formatMoney(record.Pujcovne));
  }
  if (name == "slPujcujici") {
    const std::optional<LoanView> loan = loanOf(record, loans);
    // CeleJmeno is in code page 1250 and converted like record texts; no loan gives an empty cell.
    return plainCell(loan ? cp1250::toUtf8(loan->CeleJmeno) : std::string());
  }
  if (name == "slHomepage") {
    return plainCell(cellText(record.Homepage));
  }
  if (name == "slFanClubHomepage") {
    return plainCell(cellText(record.FanClubHomepage));
  }
  if (name == "slEAN") {
    return plainCell(cellText(record.EAN));
  }
  if (name == "slMamShlednuto") {
    return plainCell(record.MamShlednuto != 0 ? "ANO" : "NE");
  }
  if (name == "slUmisteni") {
    return plainCell(cellText(record.Umisteni));
  }
  if (name == "slVytvoreno") {
    return plainCell(dateTime(record.Vytvoreno));
  }
  if (name == "slZmeneno") {
    return plainCell(dateTime(record.Zmeneno));
  }
  // Unknown names give Kind::Nothing, which paints nothing.
  return {};
}

bool isLoanColumn(std::string_view columnName) {
  return columnName == "slPujceno" || columnName == "slPujceno2" || columnName == "slPujcujici";
}

bool repairLoan(TNMediaItem& record, const LoanLookup& loans) {
  // A missing lookup never repairs; only a lookup that answers nothing for IDPujcky clears the
  // flag.
  if (record.Pujceno == 0 || !loans || loans(record.IDPujcky)) {
    return false;
  }
  record.Pujceno = 0;
  record.IDPujcky = -1;
  return true;
}

bool repairLoanForRow(TNMediaItem& record, const TNSloupce& columns, const LoanLookup& loans) {
  const auto columnsShown = columns.columns();
  // Only visible columns count, so a hidden loan column leaves a dangling loan untouched.
  const bool showsLoan = std::any_of(
      columnsShown.begin(), columnsShown.end(),
      [](const TNSloupec& column) { return column.visible && isLoanColumn(column.name.view()); });
  // Short-circuit: the lookup is not called at all when no loan column is shown.
  return showsLoan && repairLoan(record, loans);
}

}  // namespace velmora::listview
