/*
 * Tests the loan overview. It sorts loan entries by column, keeping ties in their order both ways.
 * It rebuilds the overview's rows and maps rows back to loans. It also covers cell content, row
 * height and the status line. The fixture fills a register with four loans whose title, lend date
 * and fee tie between loans 1 and 3. The helpers either sort a register-order entry list and
 * return the positions, or force a rebuild and read the overview's positions. A rebuild is
 * requested by setting needsRebuild, and rebuildLoanOverview is expected to clear it.
 */
#include "core/listview/loanoverview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/tncommon.h"
#include "core/catalogue/mediapujcky.h"
#include "core/catalogue/sloupce.h"
#include "core/listview/listsort.h"
#include "support/tempdir.h"
#include "support/testdates.h"
#include "testcatalogue.h"

namespace velmora::listview {
namespace {

using test::cp;
using Positions = std::vector<std::int32_t>;

using test::day;

class LoanOverviewTest : public testing::Test {
 protected:
  LoanOverviewTest() {
    // Starting from an empty register puts the four loans below at positions 0 to 3, which every
    // expected position list in these tests relies on.
    EXPECT_TRUE(loans.clear());
    // Ties on the title, the date lent and the fee between the second and the fourth loan.
    addLoan("Dub", 2, "Nováková", "300", day(5, 3, 2024), 500);
    addLoan("Čaj", 1, "Adam", "100", day(10, 1, 2024), 1250);
    addLoan("Cibule", 2, "Čermák", "200", day(1, 2, 2024), 0);
    addLoan("Čaj", 3, "Cyril", "", day(10, 1, 2024), 1250);
  }

  // All three dates are set to the lend date, so the three date columns sort the same way in every
  // fixture case. The fee is in hundredths, so 1250 is shown as "12,50 Kč".
  TNMediaPujcka& addLoan(const char* title, std::int32_t typ, const char* borrower,
                         const char* card, TNDatumCas lent, std::int32_t fee) {
    const std::int32_t at = loans.add();
    EXPECT_GE(at, 0);
    TNMediaPujcka& loan = loans.loan(at);
    loan.Nazev = cp(title);
    loan.Typ = typ;
    loan.CeleJmeno = cp(borrower);
    loan.CisloPrukazu = cp(card);
    loan.PujcenoDne = lent;
    loan.MaVratitDne = lent;
    loan.VracenoDne = lent;
    loan.Pujcovne = fee;
    return loan;
  }

  // Entries pair each loan's ID with its position in register order, so a sort that keeps ties
  // starts from register order and leaves tied loans in it.
  std::vector<TNJedenFiltr> registerOrder() const {
    std::vector<TNJedenFiltr> entries;
    entries.reserve(static_cast<std::size_t>(loans.count()));
    for (std::int32_t i = 0; i < loans.count(); ++i) {
      entries.push_back({static_cast<std::uint32_t>(loans.loan(i).ID), i});
    }
    return entries;
  }

  static Positions positions(const std::vector<TNJedenFiltr>& entries) {
    Positions result;
    for (const TNJedenFiltr& entry : entries) {
      result.push_back(entry.position);
    }
    return result;
  }

  // Each call sorts a fresh register-order list, so earlier calls never change later results.
  Positions sorted(const char* column, bool ascending) const {
    std::vector<TNJedenFiltr> entries = registerOrder();
    sortLoanEntries(entries, loans, loanSortKeyOf(column), ascending, common.collation());
    return positions(entries);
  }

  // The overview's rows after a rebuild, by position.
  Positions rebuilt() {
    // The flag is set first so that the rebuild really runs and the test can check that it is
    // cleared afterwards.
    loans.overview().needsRebuild = true;
    EXPECT_TRUE(rebuildLoanOverview(loans, common.collation()));
    EXPECT_FALSE(loans.overview().needsRebuild);
    return positions(loans.overview().entries);
  }

  TNCommon common{test::executableFolder()};
  TNMediaPujcky loans;
};

TEST_F(LoanOverviewTest, EachSortColumnOrdersByItsKeyAndTiesKeepTheirOrderBothWays) {
  struct Case {
    const char* column;
    Positions ascending;
    Positions descending;
  };
  // A worked case for slNazev: the titles are Dub(0), Čaj(1), Cibule(2) and Čaj(3), so ascending
  // gives 2, 1, 3, 0. Descending gives 0, 1, 3, 2, and the tied 1 and 3 stay in register order
  // instead of swapping. For slCeleJmeno, Cyril(3) comes before Čermák(2). For slCisloPrukazu, the
  // empty card of loan 3 comes first.
  const Case cases[] = {
      // Č comes after C in the collating order.
      {"slNazev", {2, 1, 3, 0}, {0, 1, 3, 2}},
      {"slNazev2", {2, 1, 3, 0}, {0, 1, 3, 2}},
      {"slTyp", {1, 0, 2, 3}, {3, 0, 2, 1}},
      {"slCeleJmeno", {1, 3, 2, 0}, {0, 2, 3, 1}},
      {"slCisloPrukazu", {3, 1, 2, 0}, {0, 2, 1, 3}},
      {"slPujcenoDne", {1, 3, 2, 0}, {0, 2, 1, 3}},
      {"slMaVratitDne", {1, 3, 2, 0}, {0, 2, 1, 3}},
      {"slVracenoDne", {1, 3, 2, 0}, {0, 2, 1, 3}},
      {"slCenaPujcky", {2, 0, 1, 3}, {1, 3, 0, 2}},
      // Columns without a key leave the order as it is.
      {"slKod", {0, 1, 2, 3}, {0, 1, 2, 3}},
      {"slOkres", {0, 1, 2, 3}, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    EXPECT_EQ(sorted(c.column, true), c.ascending);
    EXPECT_EQ(sorted(c.column, false), c.descending);
  }
}

TEST_F(LoanOverviewTest, DatesCompareWithTheirTimeOfDay) {
  // Loan 3 moves to 8 o'clock on loan 1's day, which breaks their tie. Loan 3 now comes before
  // loan 1, where the fixture tie had 1 before 3.
  loans.loan(3).PujcenoDne = day(10, 1, 2024, 8);  // the same day as loan 1, earlier
  EXPECT_EQ(sorted("slPujcenoDne", true), (Positions{3, 1, 2, 0}));
}

TEST_F(LoanOverviewTest, TheDefaultColumnsListEveryLoanByTitle) {
  // Loan 0 is marked returned, yet it still shows last by title.
  loans.loan(0).Vraceno = 1;
  EXPECT_EQ(rebuilt(), (Positions{2, 1, 3, 0})) << "returned loans are listed too";
  EXPECT_EQ(loans.overview().entries[0].id, static_cast<std::uint32_t>(loans.loan(2).ID));
  const std::int32_t sort = sortColumnPosition(loans.columns());
  ASSERT_GE(sort, 0);
  EXPECT_EQ(loans.columns().column(sort).name.view(), "slNazev");
}

TEST_F(LoanOverviewTest, ClickingTheDateLentHeaderTwiceSortsAscendingThenDescending) {
  // Restoring the loan defaults sets the visible section order that section 2 relies on.
  ASSERT_TRUE(loans.columns().restoreLoanDefaults());
  // Visible: slTyp, slNazev, slPujcenoDne, ...
  const std::int32_t section = 2;
  ASSERT_EQ(loans.columns().column(columnOfSection(loans.columns(), section)).name.view(),
            "slPujcenoDne");
  ASSERT_TRUE(headerClick(loans.columns(), section));
  EXPECT_EQ(rebuilt(), (Positions{1, 3, 2, 0}));
  // A second click on the same section reverses the direction instead of choosing another column.
  ASSERT_TRUE(headerClick(loans.columns(), section));
  EXPECT_EQ(rebuilt(), (Positions{0, 2, 1, 3}));
  const std::vector<HeaderSection> sections = headerSections(loans.columns());
  EXPECT_EQ(sections[2].caption, "Půjčeno dne-");
  EXPECT_EQ(sections[1].caption, "Název") << "only the sort column carries the direction";
}

TEST_F(LoanOverviewTest, AStaleRowNamesNoLoan) {
  // The rows hold the IDs and positions of loans 2, 1, 3 and 0. Rows 4 and -1 fall outside that
  // list.
  rebuilt();  // rows 2, 1, 3, 0
  EXPECT_EQ(loanOfRow(loans.overview(), 0, loans), 2);
  EXPECT_EQ(loanOfRow(loans.overview(), 4, loans), -1);
  EXPECT_EQ(loanOfRow(loans.overview(), -1, loans), -1);
  // The current row counts even when it is not selected, and each loan once.
  const std::int32_t selected[] = {1, 2, 1};
  // Rows 1, 2 and 1 name loans 1, 3 and 1, and current row 3 adds loan 0. Duplicates collapse, and
  // the result comes out as {0, 1, 3}.
  EXPECT_EQ(actedOnLoans(loans.overview(), selected, 3, loans), (Positions{0, 1, 3}));
  EXPECT_TRUE(actedOnLoans(loans.overview(), {}, -1, loans).empty());

  loans.loan(2).OznacenoKOdstraneni = 1;
  // Loan 3 moves from position 3 to position 2. Row 2 still names position 3, which is now past
  // the end. Row 3 names position 0 and loan 0's ID, which still match.
  loans.removeMarked();  // the last loan takes the freed place
  EXPECT_EQ(loanOfRow(loans.overview(), 0, loans), -1) << "its loan is gone";
  EXPECT_EQ(loanOfRow(loans.overview(), 2, loans), -1) << "its loan moved";
  EXPECT_EQ(loanOfRow(loans.overview(), 3, loans), 0) << "this one stayed";
}

TEST_F(LoanOverviewTest, ARowShowsTheLoansFieldsInTheirColumns) {
  ASSERT_TRUE(loans.columns().restoreLoanDefaults());
  // Loan 1 is the Čaj loan with fee 1250 and borrower Adam.
  TNMediaPujcka& loan = loans.loan(1);
  loan.PuvodniNazev = cp("Tea");
  loan.MaVratitDne = day(24, 1, 2024);
  loan.VracenoDne = day(2, 2, 2024);
  const auto cell = [&](const char* name) {
    const std::int32_t at = loans.columns().find(name);
    EXPECT_GE(at, 0) << name;
    return loanCellContent(loans.columns().column(at), loan);
  };

  EXPECT_EQ(cell("slTyp").kind, CellContent::Kind::TypeIcon);
  EXPECT_EQ(cell("slTyp").typ, 1);
  const CellContent title = cell("slNazev");
  EXPECT_EQ(title.firstLine, "Čaj");
  EXPECT_TRUE(title.firstLineBold);
  EXPECT_FALSE(title.secondLine.has_value());
  EXPECT_EQ(cell("slPujcenoDne").firstLine, "10.01.2024");
  EXPECT_EQ(cell("slMaVratitDne").firstLine, "24.01.2024");
  // VracenoDne holds a date, but with Vraceno unset the cell stays empty. Setting Vraceno below
  // makes the date show.
  EXPECT_EQ(cell("slVracenoDne").kind, CellContent::Kind::Nothing) << "not returned yet";
  EXPECT_EQ(cell("slCenaPujcky").firstLine, "12,50 Kč");
  EXPECT_EQ(cell("slCeleJmeno").firstLine, "Adam");
  EXPECT_EQ(cell("slCisloPrukazu").firstLine, "100");
  EXPECT_EQ(cell("slKod").kind, CellContent::Kind::Nothing);
  EXPECT_EQ(cell("slOkres").kind, CellContent::Kind::Nothing);

  loan.Vraceno = 1;
  EXPECT_EQ(cell("slVracenoDne").firstLine, "02.02.2024");
  // Only a two-line title column adds the original title as its second line.
  loans.columns().column(loans.columns().find("slNazev")).lines = 2;
  EXPECT_EQ(cell("slNazev").secondLine, "Tea");
  loan.Typ = 7;
  EXPECT_EQ(cell("slTyp").kind, CellContent::Kind::Nothing) << "no icon for an unknown kind";
}

TEST_F(LoanOverviewTest, RowsAre22PixelsHighUnlessTheirLinesNeedMore) {
  ASSERT_TRUE(loans.columns().restoreLoanDefaults());
  // With text 13 high and only one-line columns visible, rows keep their 22-pixel minimum.
  EXPECT_EQ(loanRowHeight(13, loans.columns()), 22);
  TNSloupec& district = loans.columns().column(loans.columns().find("slOkres"));
  district.visible = true;  // two lines
  EXPECT_EQ(loanRowHeight(13, loans.columns()), 2 + 2 * 14 + 2);
}

TEST(LoanStatusText, CountsListedSelectedAndAll) {
  // The counts of listed, selected and all loans fill the three fields in that order. Zeros are
  // printed as they are.
  EXPECT_EQ(loanStatusText(3, 1, 5), "Položek: 3 | Označených: 1 | Celkem: 5");
  EXPECT_EQ(loanStatusText(0, 0, 0), "Položek: 0 | Označených: 0 | Celkem: 0");
}

}  // namespace
}  // namespace velmora::listview
