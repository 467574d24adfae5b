/*
 * Tests how an edited loan is stored into TNMediaPujcky and how that keeps the lent flag (Pujceno)
 * and the loan link (IDPujcky) of catalogue records in step. Each store test fills the
 * collection's working loan and then calls storeLoan with a loan position (-1 for a new loan) and
 * a record position (-1 when none is known). Every store is expected to raise catalogue.modified
 * and the rebuild flags of every tab and of the loan overview. removeLoans, fillLoanFromRecord and
 * checkLoan are covered here, and so are the pure LoanState rules for kind texts, late returns and
 * the badge.
 */
#include "core/editing/loanstore.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/base/tncommon.h"
#include "core/catalogue/medialist.h"
#include "core/catalogue/mediapujcky.h"
#include "core/editing/loanstate.h"
#include "support/fixedclock.h"
#include "support/tempdir.h"
#include "support/testdates.h"

namespace velmora::editing {
namespace {

using test::day;

// Setup leaves three records at positions 0, 1 and 2, of kinds kAudio, kVideo and kKniha in that
// order, and the tests rely on it: record 1 is the video and record 2 is the book.
class LoanStoreTest : public testing::Test {
 protected:
  LoanStoreTest() {
    EXPECT_TRUE(catalogue.reset(clock));
    EXPECT_TRUE(loans.clear());
    for (const std::int32_t kind :
         {TNMediaItem::kAudio, TNMediaItem::kVideo, TNMediaItem::kKniha}) {
      const std::int32_t position = catalogue.addRecord(kind);
      EXPECT_GE(position, 0);
      catalogue.record(position).Nazev = "titul";
    }
    // Clearing the marks after setup means that expectEverythingFlagged sees only the flags raised
    // by the store or remove call under test.
    clearMarks();
  }

  void clearMarks() {
    catalogue.clearModified();
    for (TNFiltr& tab : catalogue.tabs) {
      tab.needsRebuild = false;
    }
    loans.overview().needsRebuild = false;
  }

  // The working loan as the editor leaves it after the user filled it in.
  TNMediaPujcka& working(const char* borrower, bool returned) {
    TNMediaPujcka& loan = loans.workingLoan();
    // Resetting from the fixed clock starts every working loan on 15.3.2024, so date checks do not
    // depend on the real time.
    loan.reset(clock.now());
    loan.Nazev = "titul";
    loan.CeleJmeno = borrower;
    loan.Vraceno = returned ? 1 : 0;
    return loan;
  }

  // A loan stored for the record at that position, as the main window lends it.
  std::int32_t lend(std::int32_t record, const char* borrower) {
    working(borrower, false);
    // Passing -1 as the loan position adds a new loan. The return value is the loan's position in
    // `loans`, which the tests later use with loan().
    return storeLoan(loans, -1, catalogue, record);
  }

  void expectEverythingFlagged() {
    EXPECT_TRUE(catalogue.modified);
    for (const TNFiltr& tab : catalogue.tabs) {
      EXPECT_TRUE(tab.needsRebuild);
    }
    EXPECT_TRUE(loans.overview().needsRebuild);
  }

  TNCommon common{test::executableFolder()};
  test::FixedClock clock{{2024, 3, 15, 10, 20, 30, 0}};
  TNMediaList catalogue{common.collation()};
  TNMediaPujcky loans;
};

TEST_F(LoanStoreTest, ANewLoanStartsFromItsRecord) {
  TNMediaItem& record = catalogue.record(1);
  record.Kod = "DVD-7";
  record.Nazev = "Obecná škola";
  record.PuvodniNazev = "The Elementary School";
  record.Interpret = "Jan Svěrák";
  record.DatumVydani = day(1, 1, 1991);
  record.Pujcovne = 1250;
  record.Poznamka = "not for the loan";

  TNMediaPujcka loan;
  loan.reset(clock.now());
  // The loan takes kind, code, titles, performer, release date and Pujcovne from the record. It
  // does not take the record's Poznamka, it starts with Splaceno at 0, and PujcenoDne is today by
  // the fixed clock.
  fillLoanFromRecord(loan, record);
  EXPECT_EQ(loan.Typ, TNMediaItem::kVideo);
  EXPECT_EQ(loan.Kod.view(), "DVD-7");
  EXPECT_EQ(loan.Nazev.view(), "Obecná škola");
  EXPECT_EQ(loan.PuvodniNazev.view(), "The Elementary School");
  EXPECT_EQ(loan.Interpret.view(), "Jan Svěrák");
  EXPECT_EQ(loan.DatumVydani.year, 1991);
  EXPECT_EQ(loan.Pujcovne, 1250);
  EXPECT_EQ(loan.Splaceno, 0);
  EXPECT_TRUE(loan.Poznamka.empty());
  EXPECT_EQ(loan.PujcenoDne, day(15, 3, 2024)) << "lent today";
}

TEST_F(LoanStoreTest, TheTitleIsCheckedBeforeTheBorrower) {
  EXPECT_EQ(checkLoan("", ""), LoanCheck::NoTitle);
  EXPECT_EQ(checkLoan("", "Jana"), LoanCheck::NoTitle);
  EXPECT_EQ(checkLoan("Titul", ""), LoanCheck::NoBorrower);
  EXPECT_EQ(checkLoan("Titul", "Jana"), LoanCheck::Ok);
}

TEST_F(LoanStoreTest, LendingARecordAddsTheLoanAndLinksTheRecord) {
  const std::int32_t next = loans.nextId();
  // Typ is set to 0 on purpose, so the check below shows that storeLoan replaces it with record
  // 2's kind, kKniha.
  working("Jana", false).Typ = 0;
  const std::int32_t at = storeLoan(loans, -1, catalogue, 2);
  ASSERT_EQ(at, 0);
  ASSERT_EQ(loans.count(), 1);
  const TNMediaPujcka& loan = loans.loan(0);
  EXPECT_EQ(loan.ID, next);
  EXPECT_EQ(loan.CeleJmeno.view(), "Jana");
  EXPECT_EQ(loan.Typ, TNMediaItem::kKniha) << "the loan takes its record's kind";
  EXPECT_EQ(catalogue.record(2).Pujceno, 1);
  EXPECT_EQ(catalogue.record(2).IDPujcky, next);
  EXPECT_EQ(catalogue.record(0).Pujceno, 0) << "other records are untouched";
  EXPECT_EQ(catalogue.record(0).IDPujcky, -1);
  expectEverythingFlagged();
}

TEST_F(LoanStoreTest, ALoanLentAsReturnedLeavesItsRecordNotLent) {
  working("Jana", true);
  // A loan stored as already returned still links its record through IDPujcky, but it does not set
  // Pujceno.
  const std::int32_t at = storeLoan(loans, -1, catalogue, 0);
  ASSERT_GE(at, 0);
  EXPECT_EQ(catalogue.record(0).Pujceno, 0);
  EXPECT_EQ(catalogue.record(0).IDPujcky, loans.loan(at).ID);
}

TEST_F(LoanStoreTest, ReturningTheLoanOfALentRecordClearsItsFlag) {
  const std::int32_t first = lend(0, "Jana");
  lend(1, "Petr");
  const std::int32_t id = loans.loan(first).ID;
  clearMarks();

  // The editor copies the loan with its identifier; the stored loan keeps its own.
  ASSERT_TRUE(loans.workingLoan().copyFrom(loans.loan(first), true));
  loans.workingLoan().Vraceno = 1;
  loans.workingLoan().VracenoDne = day(20, 3, 2024);
  // The working copy's ID is changed to 999 to show that storing at an existing position keeps the
  // stored loan's own identifier.
  loans.workingLoan().ID = 999;
  EXPECT_EQ(storeLoan(loans, first, catalogue, 0), first);
  EXPECT_EQ(loans.count(), 2) << "stored in place";
  EXPECT_EQ(loans.loan(first).ID, id);
  EXPECT_EQ(loans.loan(first).Vraceno, 1);
  EXPECT_EQ(catalogue.record(0).Pujceno, 0);
  EXPECT_EQ(catalogue.record(0).IDPujcky, id);
  EXPECT_EQ(catalogue.record(1).Pujceno, 1) << "the other loan's record stays lent";
  expectEverythingFlagged();
}

TEST_F(LoanStoreTest, ALoanReturnedWithoutItsRecordStillClearsTheRecordsFlag) {
  // From the overview or the record editor the loan editor knows no record.
  const std::int32_t at = lend(1, "Jana");
  lend(2, "Petr");
  ASSERT_TRUE(loans.workingLoan().copyFrom(loans.loan(at), true));
  loans.workingLoan().Vraceno = 1;
  // With record -1, only record 1 holds this loan's ID in IDPujcky, and it is the record whose
  // Pujceno follows Vraceno. Record 2, linked to the other loan, stays lent.
  ASSERT_EQ(storeLoan(loans, at, catalogue, -1), at);
  EXPECT_EQ(catalogue.record(1).Pujceno, 0) << "no record stays lent on a returned loan";
  EXPECT_EQ(catalogue.record(1).IDPujcky, loans.loan(at).ID);
  EXPECT_EQ(catalogue.record(2).Pujceno, 1);

  // Taking the return back lends the record again.
  loans.workingLoan().Vraceno = 0;
  ASSERT_EQ(storeLoan(loans, at, catalogue, -1), at);
  EXPECT_EQ(catalogue.record(1).Pujceno, 1);
}

TEST_F(LoanStoreTest, ALoanOfARecordLentAgainNoLongerChangesIt) {
  const std::int32_t old = lend(0, "Jana");
  ASSERT_TRUE(loans.workingLoan().copyFrom(loans.loan(old), true));
  loans.workingLoan().Vraceno = 1;
  ASSERT_EQ(storeLoan(loans, old, catalogue, 0), old);
  // The second lend moves record 0's IDPujcky to the new loan, so the old returned loan no longer
  // matches any record.
  const std::int32_t again = lend(0, "Petr");
  EXPECT_EQ(catalogue.record(0).IDPujcky, loans.loan(again).ID);

  // Editing the old, returned loan leaves the record on its new loan.
  ASSERT_TRUE(loans.workingLoan().copyFrom(loans.loan(old), true));
  loans.workingLoan().Poznamka = "poznámka";
  ASSERT_EQ(storeLoan(loans, old, catalogue, -1), old);
  EXPECT_EQ(catalogue.record(0).Pujceno, 1);
  EXPECT_EQ(catalogue.record(0).IDPujcky, loans.loan(again).ID);
}

TEST_F(LoanStoreTest, RemovingLoansUnlinksOnlyTheRecordsThatNamedThem) {
  const std::int32_t a = lend(0, "Jana");
  const std::int32_t b = lend(1, "Petr");
  const std::int32_t c = lend(2, "Eva");
  const std::int32_t keptId = loans.loan(b).ID;
  // A fourth record was lent on the first loan before and returned it.
  const std::int32_t returned = catalogue.addRecord(TNMediaItem::kAudio);
  // The fourth record (position 3) was returned, so its Pujceno is 0, yet its IDPujcky still names
  // loan a. Removing loan a must clear that link too.
  catalogue.record(returned).IDPujcky = loans.loan(a).ID;
  clearMarks();

  // Position c appears twice. The count of 2 shows that a duplicate position removes its loan only
  // once.
  const std::int32_t positions[] = {c, a, c};
  EXPECT_EQ(removeLoans(loans, positions, catalogue), 2);
  ASSERT_EQ(loans.count(), 1);
  EXPECT_EQ(loans.loan(0).ID, keptId);
  for (const std::int32_t gone : {0, 2, returned}) {
    EXPECT_EQ(catalogue.record(gone).Pujceno, 0) << gone;
    EXPECT_EQ(catalogue.record(gone).IDPujcky, -1) << gone;
  }
  EXPECT_EQ(catalogue.record(1).Pujceno, 1);
  EXPECT_EQ(catalogue.record(1).IDPujcky, keptId);
  expectEverythingFlagged();
}

TEST_F(LoanStoreTest, ALinkedLoanSurvivesASaveAndReload) {
  const std::int32_t at = lend(1, "Jana Nováková");
  loans.loan(at).Splaceno = 500;
  const std::int32_t id = loans.loan(at).ID;
  const test::TempDir dir;
  // The catalogue is saved together with its loans and the clock. The reload below must give back
  // the loan, including Splaceno 500, and record 1's Pujceno and IDPujcky.
  ASSERT_TRUE(catalogue.save(dir / "sbirka.dtb", loans, clock));

  TNMediaList reread{common.collation()};
  TNMediaPujcky reloans;
  ASSERT_EQ(reread.load(dir / "sbirka.dtb", "", reloans), TNMediaList::ReadResult::Ok);
  ASSERT_EQ(reloans.count(), 1);
  EXPECT_EQ(reloans.loan(0), loans.loan(at));
  EXPECT_EQ(reread.record(1).Pujceno, 1);
  EXPECT_EQ(reread.record(1).IDPujcky, id);
}

TEST(LoanState, TheHeadingAndPerformerFollowTheKind) {
  EXPECT_EQ(loanKindTexts(1).heading, " Půjčené audio:");
  EXPECT_EQ(loanKindTexts(1).performer, "Interpret:");
  EXPECT_EQ(loanKindTexts(2).heading, " Půjčené video:");
  EXPECT_EQ(loanKindTexts(2).performer, "Režie:");
  EXPECT_EQ(loanKindTexts(3).heading, " Půjčená kniha:");
  EXPECT_EQ(loanKindTexts(3).performer, "Autor:");
  // Any kind other than 1, 2 or 3, including 0 and negative values, falls back to the general
  // heading and the "Interpret:" label.
  for (const std::int32_t other : {0, 4, -1}) {
    EXPECT_EQ(loanKindTexts(other).heading, " Půjčené médium:");
    EXPECT_EQ(loanKindTexts(other).performer, "Interpret:");
  }
}

TEST(LoanState, ALoanReturnedAfterItsDueDayWasLate) {
  struct Case {
    TNDatumCas due;
    TNDatumCas returned;
    LoanConduct conduct = LoanConduct::Good;
  };
  // Only the calendar day counts. Returning on the due day is on time at any hour, the day before
  // is on time, and the next day is Late, even across a year end (31.12.2023 to 1.1.2024).
  const Case cases[] = {
      {day(10, 3, 2024), day(11, 3, 2024), LoanConduct::Late},
      {day(10, 3, 2024), day(10, 3, 2024), LoanConduct::Good},
      {day(10, 3, 2024), day(9, 3, 2024), LoanConduct::Good},
      {day(31, 12, 2023), day(1, 1, 2024), LoanConduct::Late},
      // Later on the due day is still on time.
      {day(10, 3, 2024, 8), day(10, 3, 2024, 20), LoanConduct::Good},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(loanConduct(c.due, c.returned), c.conduct)
        << c.returned.day << "." << c.returned.month;
  }
}

TEST(LoanState, TheBadgeShowsReturnedOrLentOnceADateChanged) {
  struct Case {
    TNDatumCas lent;
    TNDatumCas due;
    bool returned = false;
    bool changed = false;
    LoanBadge badge = LoanBadge::Hidden;
  };
  const TNDatumCas monday = day(4, 3, 2024);
  const TNDatumCas friday = day(8, 3, 2024);
  // A returned loan shows Returned whatever its dates or changed flag. An open loan shows Lent
  // only once a date changed and the due day is not before the lent day; the same day is allowed.
  const Case cases[] = {
      {monday, friday, false, false, LoanBadge::Hidden},
      {monday, friday, false, true, LoanBadge::Lent},
      {monday, monday, false, true, LoanBadge::Lent},
      {friday, monday, false, true, LoanBadge::Hidden},  // due before it was lent
      {monday, friday, true, false, LoanBadge::Returned},
      {friday, monday, true, true, LoanBadge::Returned},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(loanBadge(c.lent, c.due, c.returned, c.changed), c.badge)
        << c.lent.day << " " << c.due.day << " " << c.returned << c.changed;
  }
}

}  // namespace
}  // namespace velmora::editing
