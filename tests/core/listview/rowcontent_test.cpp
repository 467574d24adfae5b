/*
 * Tests the text and layout of catalogue list rows. cellContent turns a column name and a record
 * into a cell, using a loan lookup callback for the loan columns and a date formatter for the
 * short dates those columns show. The fixture's lookup knows only loan 7. repairLoanForRow clears
 * a record's loan when a loan column is visible and the lookup no longer has that loan. Row height
 * follows the tallest visible column. The cell colour depends on the sort column, selection and
 * focus flags.
 */
#include "core/listview/rowcontent.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/catalogue/sloupce.h"
#include "core/listview/tabs.h"
#include "testcatalogue.h"

namespace velmora::listview {
namespace {

using test::cp;
using Kind = CellContent::Kind;

// The column is made visible, because row layout counts only visible columns.
TNSloupec column(std::string_view name, std::int32_t lines = 1) {
  TNSloupec c;
  c.name = TNString(name);
  c.lines = lines;
  c.visible = true;
  return c;
}

// The time of day defaults to noon, so the date-only tests need no time.
TNDatumCas moment(int day, int month, int year, int hour = 12, int minute = 0) {
  TNDatumCas value;
  value.day = static_cast<std::uint16_t>(day);
  value.month = static_cast<std::uint16_t>(month);
  value.year = static_cast<std::uint16_t>(year);
  value.hour = static_cast<std::uint16_t>(hour);
  value.minute = static_cast<std::uint16_t>(minute);
  return value;
}

// The register of the test: loan 7 is open.
class RowContentTest : public testing::Test {
 protected:
  RowContentTest() {
    // The lookup returns the lend and due dates together with a view of borrower_. borrower_ is a
    // fixture member, so that view stays valid for the test.
    loans_ = [this](std::int32_t id) -> std::optional<LoanView> {
      if (id != 7) {
        return std::nullopt;
      }
      return LoanView{moment(3, 4, 2021), moment(17, 4, 2021), borrower_.view()};
    };
    // Stands in for the desktop's short date format.
    shortDate_ = [](const TNDatumCas& d) {
      // Day and month are not padded, so 3 April 2021 is shown as "3/4/2021".
      return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year);
    };
  }

  [[nodiscard]] CellContent cell(std::string_view name, const TNMediaItem& record,
                                 std::int32_t lines = 1) const {
    return cellContent(column(name, lines), record, loans_, shortDate_);
  }
  [[nodiscard]] std::string text(std::string_view name, const TNMediaItem& record,
                                 std::int32_t lines = 1) const {
    const CellContent content = cell(name, record, lines);
    // A cell that is not text fails here, and its firstLine is still returned.
    EXPECT_EQ(content.kind, Kind::Text) << name;
    return content.firstLine;
  }

  TNString borrower_ = cp("Jiří Novák");
  LoanLookup loans_;
  DateFormatter shortDate_;
};

TEST_F(RowContentTest, EveryColumnFormat) {
  TNMediaItem r;
  ASSERT_TRUE(r.setKind(TNMediaItem::kVideo));
  r.ID = 4711;
  r.Kod = cp("K-01");
  r.Nazev = cp("Pelíšky");
  r.PuvodniNazev = cp("Cosy Dens");
  r.Interpret = cp("Jan Hřebejk");
  r.DatumPorizeni = moment(5, 3, 2004);
  r.PorizovaciCena = 1999;
  r.DatumVydani = moment(1, 9, 1999);
  r.Jazyk = cp("Česky");
  r.ZemePuvodu = cp("ČR");
  r.Original = 1;
  r.Hodnoceni = 80;
  r.Pujcovne = 5;
  r.Homepage = cp("http://example.cz");
  r.FanClubHomepage = cp("http://fans.example.cz");
  r.EAN = cp("8594000000001");
  r.MamShlednuto = 1;
  r.Umisteni = cp("Obývák");
  r.Vytvoreno = moment(2, 1, 2020, 9, 5);
  r.Zmeneno = moment(31, 12, 2023, 23, 59);

  // Prices are in hundredths, so 1999 becomes "19,99 Kč" and 5 becomes "0,05 Kč". The rating is
  // shown with a space, "80 %". Full dates are dd.mm.yyyy, and the created and changed columns add
  // hh:mm. An unlent record shows "NE" and an empty borrower.
  const std::map<std::string, std::string> expected = {
      {"slID", "4711"},
      {"slPuvodniNazev", "Cosy Dens"},
      {"slInterpret", "Jan Hřebejk"},
      {"slDatumPorizeni", "05.03.2004"},
      {"slPorizovaciCena", "19,99 Kč"},
      {"slDatumVydani", "01.09.1999"},
      {"slRokVydani", "1999"},
      {"slJazyk", "Česky"},
      {"slZeme", "ČR"},
      {"slOriginal", "Originál"},
      {"slHodnoceni", "80 %"},
      {"slPujceno", "NE"},
      {"slPujceno2", "NE"},
      {"slPujcovne", "0,05 Kč"},
      {"slPujcujici", ""},
      {"slHomepage", "http://example.cz"},
      {"slFanClubHomepage", "http://fans.example.cz"},
      {"slEAN", "8594000000001"},
      {"slMamShlednuto", "ANO"},
      {"slUmisteni", "Obývák"},
      {"slVytvoreno", "02.01.2020 09:05"},
      {"slZmeneno", "31.12.2023 23:59"},
  };
  for (const auto& [name, shown] : expected) {
    const CellContent content = cell(name, r);
    EXPECT_EQ(content.kind, Kind::Text) << name;
    EXPECT_EQ(content.firstLine, shown) << name;
    EXPECT_FALSE(content.firstLineBold) << name;
    EXPECT_FALSE(content.secondLine.has_value()) << name;
  }

  // The code column is the other bold first line besides the title.
  const CellContent code = cell("slKod", r);
  EXPECT_EQ(code.firstLine, "K-01");
  EXPECT_TRUE(code.firstLineBold);

  // The title: bold, and the original title under it only in a two-line column.
  const CellContent twoLines = cell("slNazev", r, 2);
  EXPECT_EQ(twoLines.firstLine, "Pelíšky");
  EXPECT_TRUE(twoLines.firstLineBold);
  EXPECT_EQ(twoLines.secondLine, std::optional<std::string>("Cosy Dens"));
  const CellContent oneLine = cell("slNazev2", r, 1);
  EXPECT_EQ(oneLine.firstLine, "Pelíšky");
  EXPECT_FALSE(oneLine.secondLine.has_value());

  EXPECT_EQ(cell("slTyp", r).kind, Kind::TypeIcon);
  EXPECT_EQ(cell("slTyp", r).typ, TNMediaItem::kVideo);
  // The cover column stays empty until the record has at least one cover.
  EXPECT_EQ(cell("slNahled", r).kind, Kind::Nothing);
  ASSERT_GE(r.Obaly.add(), 0);
  EXPECT_EQ(cell("slNahled", r).kind, Kind::CoverThumbnail);
  EXPECT_EQ(cell("slNeznamy", r).kind, Kind::Nothing);

  // Original 2 shows "Kopie" and Original 0 shows nothing, and MamShlednuto 0 shows "NE".
  r.Original = 2;
  r.MamShlednuto = 0;
  EXPECT_EQ(text("slOriginal", r), "Kopie");
  EXPECT_EQ(text("slMamShlednuto", r), "NE");
  r.Original = 0;
  EXPECT_EQ(text("slOriginal", r), "");
  TNMediaItem noKind;
  EXPECT_EQ(cell("slTyp", noKind).kind, Kind::Nothing);
}

TEST_F(RowContentTest, ReleaseYearZeroShowsNoYearButTheDate) {
  TNMediaItem r;
  r.DatumVydani = moment(24, 12, 0);
  // Year 0 shows no year, yet the full date still prints it as "0000". Any other year is padded to
  // four digits, so 7 becomes "0007".
  EXPECT_EQ(text("slRokVydani", r), "");
  EXPECT_EQ(text("slDatumVydani", r), "24.12.0000");
  r.DatumVydani.year = 7;
  EXPECT_EQ(text("slRokVydani", r), "0007");
}

TEST_F(RowContentTest, LoanColumns) {
  TNMediaItem r;
  r.Pujceno = 1;
  r.IDPujcky = 7;
  const CellContent two = cell("slPujceno", r, 2);
  // The lend date comes through the date formatter after "Od: ". The due date is a second line
  // after "Do: ", and it appears only in a two-line column.
  EXPECT_EQ(two.firstLine, "Od: 3/4/2021");
  EXPECT_EQ(two.secondLine, std::optional<std::string>("Do: 17/4/2021"));
  const CellContent one = cell("slPujceno2", r, 1);
  EXPECT_EQ(one.firstLine, "Od: 3/4/2021");
  EXPECT_FALSE(one.secondLine.has_value());
  EXPECT_EQ(text("slPujcujici", r), "Jiří Novák");

  // Lent, but the register has no such loan.
  r.IDPujcky = 8;
  // When the lookup finds no loan, a lent record shows "ANO" and no borrower.
  EXPECT_EQ(text("slPujceno", r, 2), "ANO");
  EXPECT_EQ(text("slPujcujici", r), "");
}

TEST_F(RowContentTest, ARecordWhoseLoanIsGoneIsRepairedBeforeItsLoanCellIsPainted) {
  test::TestCatalogue catalogue;
  TNMediaItem& gone = catalogue.add(TNMediaItem::kAudio, "a");
  gone.Pujceno = 1;
  gone.IDPujcky = 8;
  TNMediaItem& open = catalogue.add(TNMediaItem::kAudio, "a");
  open.Pujceno = 1;
  open.IDPujcky = 7;

  TNSloupce withoutLoans;
  ASSERT_TRUE(withoutLoans.restoreDefaults(0));
  for (std::int32_t i = 0; i < withoutLoans.count(); ++i) {
    // Every loan column is hidden while the others stay visible.
    withoutLoans.column(i).visible = !isLoanColumn(withoutLoans.column(i).name.view());
  }
  // With no loan column visible there is nothing to paint, so the missing loan is left as it is
  // and false is returned.
  EXPECT_FALSE(repairLoanForRow(gone, withoutLoans, loans_));
  EXPECT_EQ(gone.Pujceno, 1);

  TNSloupce view0;
  ASSERT_TRUE(view0.restoreDefaults(0));
  // With view 0's defaults, the missing loan 8 is cleared: Pujceno goes to 0 and IDPujcky to -1,
  // and true reports the change.
  EXPECT_TRUE(repairLoanForRow(gone, view0, loans_));
  EXPECT_EQ(gone.Pujceno, 0);
  EXPECT_EQ(gone.IDPujcky, -1);
  EXPECT_EQ(text("slPujceno", gone, 2), "NE");
  // Loan 7 is found, so the record is left alone.
  EXPECT_FALSE(repairLoanForRow(open, view0, loans_));
  EXPECT_EQ(open.IDPujcky, 7);

  // The quick filter "Jen půjčené" no longer counts it after the next rebuild.
  EXPECT_FALSE(passesFilters(gone, [] {
    TNFiltr onlyLent;
    onlyLent.lentFilter = TNFiltr::kLentOnlyLent;
    return onlyLent;
  }()));
}

TEST(RowLayoutTest, RowHeightFollowsTheVisibleColumns) {
  TNSloupce columns;
  ASSERT_TRUE(columns.restoreDefaults(0));
  // Text 13 high: lines 14; the title's two lines need 35, the preview 44.
  EXPECT_EQ(rowHeight(13, columns), 45);
  // Without the preview the two-line columns decide: 14 * 2 + 7 = 35, plus one.
  columns.column(columns.find("slNahled")).visible = false;
  EXPECT_EQ(rowHeight(13, columns), 36);
  // View 1 has one-line columns only, and the kind column wants 22.
  TNSloupce view1;
  ASSERT_TRUE(view1.restoreDefaults(1));
  view1.column(view1.find("slNahled")).visible = false;
  EXPECT_EQ(rowHeight(13, view1), 23);
  // A large font: 30 + 1 + 7 = 38 beats the kind column's 22.
  EXPECT_EQ(rowHeight(30, view1), 39);
  TNSloupce empty;
  // With no columns at all, the row still fits one line: 14 plus one.
  EXPECT_EQ(rowHeight(13, empty), 15);
}

TEST(RowLayoutTest, ColoursAndTextPositions) {
  // The sort column's grey only where the row is neither selected nor current.
  EXPECT_EQ(cellColours(true, false, true), (Colours{kSortColumnGrey, kBlack}));
  EXPECT_EQ(cellColours(true, false, false), (Colours{kSortColumnGrey, kBlack}));
  EXPECT_EQ(cellColours(true, true, true), (Colours{kSelectedFocused, kWhite}));
  EXPECT_EQ(cellColours(true, true, false), (Colours{kSelectedUnfocused, kBlack}));
  EXPECT_EQ(cellColours(false, false, true), (Colours{kWhite, kBlack}));
  // Outside the sort column, a selected row has the same two pairs of values, here written as
  // plain numbers.
  EXPECT_EQ(cellColours(false, true, true), (Colours{0x316AC5, 0xFFFFFF}));
  EXPECT_EQ(cellColours(false, true, false), (Colours{0xEFEBD7, 0x000000}));
  EXPECT_EQ(rowColours(false, true), (Colours{kWhite, kBlack}));

  // The same inputs give 105 with the flag set and 134 without, so the flag picks where the text
  // sits in the cell.
  EXPECT_EQ(textLeft(100, 60, 20, true), 105);
  EXPECT_EQ(textLeft(100, 60, 20, false), 134);
  // Each line starts 4 pixels down plus its index times the line height: 0 gives 4 and 1 gives 18.
  EXPECT_EQ(textTop(0, 14), 4);
  EXPECT_EQ(textTop(1, 14), 18);
}

}  // namespace
}  // namespace velmora::listview
