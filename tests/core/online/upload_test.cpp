/*
 * Tests the upload side of the catalogue. UploadPacing spaces records out by ticks, and
 * nextUploadPosition and nextUpload pick the next record to send. applyUploadAnswer writes the
 * service's reply into a record, UploadLedger returns remembered replies to the catalogue file
 * they came from, and uploadQuery builds the text sent for a record. The fixture gives every test
 * a fresh TNMediaList, reset against a fixed clock.
 */
#include "core/online/upload.h"

#include <gtest/gtest.h>

#include "core/base/tncommon.h"
#include "core/catalogue/medialist.h"
#include "support/fixedclock.h"
#include "support/tempdir.h"

namespace velmora::online {
namespace {

// take succeeds at once and then refuses. While a record is out, tick leaves the value at 0. After
// restart and 13 ticks the value is 14, and take still refuses. The value caps at 15, where take
// succeeds again.
TEST(UploadPacingTest, OneRecordAtStartThenOneEveryFourteenTicks) {
  UploadPacing pacing;
  EXPECT_TRUE(pacing.take()) << "the first record goes at once";
  EXPECT_FALSE(pacing.take());
  pacing.tick();
  EXPECT_EQ(pacing.value(), 0) << "while a record is on its way the clock leaves it";
  pacing.restart();
  for (int tick = 0; tick < 13; ++tick) {
    pacing.tick();
  }
  EXPECT_EQ(pacing.value(), 14);
  EXPECT_FALSE(pacing.take());
  pacing.tick();
  pacing.tick();
  EXPECT_EQ(pacing.value(), 15) << "the clock stops at 15";
  EXPECT_TRUE(pacing.take());
}

class UploadTest : public testing::Test {
 protected:
  UploadTest() { EXPECT_TRUE(catalogue.reset(clock)); }

  // addRecord returns the new record's position, or a negative value on failure.
  TNMediaItem& add(std::int32_t kind) {
    const std::int32_t position = catalogue.addRecord(kind);
    EXPECT_GE(position, 0);
    return catalogue.record(position);
  }

  // Members initialise in declaration order: the catalogue needs common's collation, and the
  // constructor body needs the clock and the catalogue.
  const TNCommon common{test::executableFolder()};
  test::FixedClock clock{{2024, 5, 17, 9, 0, 0, 0}};
  TNMediaList catalogue{common.collation()};
};

TEST_F(UploadTest, OnlyRecordsThatWaitAndMaySeeTheInternet) {
  // Each of these four records is barred by a single field, so none of them qualifies.
  add(1).Smazano = 1;
  add(1).PovolitOdeslaniNaInternet = 0;
  add(1).Odeslano = 1700000000;
  add(1).IDZaznamu = -2;
  EXPECT_EQ(nextUploadPosition(catalogue), -1);
  EXPECT_FALSE(nextUpload(catalogue).has_value());

  TNMediaItem& sent = add(2);
  sent.Odeslano = 0;
  // Position 4 is the fifth record added, the first that passes every check.
  EXPECT_EQ(nextUploadPosition(catalogue), 4);
  const auto job = nextUpload(catalogue);
  ASSERT_TRUE(job.has_value());
  // The job names the record by its ID, not by its position.
  EXPECT_EQ(job->recordId, sent.ID);
}

TEST_F(UploadTest, AnAnswerMarksTheRecordSent) {
  TNMediaItem& record = add(3);
  record.IDZaznamu = -1;
  const std::int32_t id = record.ID;
  // Clearing the flag first shows that the answer itself marks the catalogue modified.
  catalogue.clearModified();

  // An answer of 0 keeps IDZaznamu at -1 but still stamps Odeslano, which takes the record out of
  // the queue.
  ASSERT_TRUE(applyUploadAnswer(catalogue, id, 0, 1715936400));
  EXPECT_EQ(record.IDZaznamu, -1) << "0 is no identifier";
  EXPECT_EQ(record.Odeslano, 1715936400);
  EXPECT_TRUE(catalogue.modified);
  EXPECT_EQ(nextUploadPosition(catalogue), -1);

  // A later answer with a real identifier overwrites IDZaznamu.
  ASSERT_TRUE(applyUploadAnswer(catalogue, id, 4711, 1715936500));
  EXPECT_EQ(record.IDZaznamu, 4711);

  // The record was removed meanwhile: nothing else is touched.
  EXPECT_FALSE(applyUploadAnswer(catalogue, id + 100, 5, 1715936600));
}

TEST_F(UploadTest, TheLedgerGivesAnswersBackToTheFileTheRecordsWentFrom) {
  catalogue.fileName = TNString("/home/jana/filmy.dtb");
  TNMediaItem& kept = add(1);
  TNMediaItem& edited = add(2);
  TNMediaItem& unanswered = add(3);
  UploadLedger ledger;
  for (const TNMediaItem* record : {&kept, &edited}) {
    // Each record is the next candidate in turn until the ledger remembers it. Each entry stores
    // its file, ID, change time, answer and send time.
    ASSERT_EQ(nextUploadPosition(catalogue, &ledger), catalogue.findById(record->ID));
    ledger.remember({.file = "/home/jana/filmy.dtb",
                     .recordId = record->ID,
                     .changed = record->Zmeneno,
                     .idZaznamu = 500 + record->ID,
                     .sentAt = 1715936400});
  }
  EXPECT_EQ(nextUploadPosition(catalogue, &ledger), catalogue.findById(unanswered.ID))
      << "a record sent in this run does not go again";
  // Answers kept without a file would reach the records of any new catalogue.
  ledger.remember({.file = "",
                   .recordId = unanswered.ID,
                   .changed = unanswered.Zmeneno,
                   .idZaznamu = 9,
                   .sentAt = 1});

  // The same file read again: the answers come back; a record edited since keeps waiting,
  // now as an update of the service's record.
  edited.Zmeneno.set({2024, 5, 17, 9, 30, 0, 0});
  catalogue.clearModified();
  // Only the two entries for this file count; the entry with an empty file name is not applied.
  EXPECT_EQ(ledger.restore(catalogue), 2);
  EXPECT_TRUE(catalogue.modified);
  EXPECT_EQ(kept.IDZaznamu, 500 + kept.ID);
  EXPECT_EQ(kept.Odeslano, 1715936400);
  EXPECT_EQ(edited.IDZaznamu, 500 + edited.ID);
  // edited changed after it was sent, so it gets the identifier but Odeslano becomes 1 and it
  // stays queued.
  EXPECT_EQ(edited.Odeslano, 1);
  EXPECT_EQ(unanswered.IDZaznamu, -1);
  // kept is now sent, so edited is the next upload.
  EXPECT_EQ(nextUploadPosition(catalogue, &ledger), catalogue.findById(edited.ID));
  catalogue.clearModified();
  EXPECT_EQ(ledger.restore(catalogue), 0) << "once back, nothing changes again";
  EXPECT_FALSE(catalogue.modified);

  // Another file with records of the same identifiers gets nothing.
  TNMediaList other(common.collation());
  ASSERT_TRUE(other.reset(clock));
  other.fileName = TNString("/home/petr/filmy.dtb");
  ASSERT_GE(other.addRecord(1), 0);
  ASSERT_GE(other.addRecord(2), 0);
  // A catalogue with another file name gets nothing back, even though its records share the same
  // IDs.
  EXPECT_EQ(ledger.restore(other), 0);
  EXPECT_EQ(other.record(0).IDZaznamu, -1);
  EXPECT_EQ(nextUploadPosition(other, &ledger), 0);
}

TEST_F(UploadTest, ARecordEditedOnItsWayKeepsWaitingForItsUpdate) {
  TNMediaItem& record = add(1);
  // asSent holds the change time at sending; the edit five seconds later makes it stale.
  const TNDatumCas asSent = record.Zmeneno;
  record.Zmeneno.set({2024, 5, 17, 9, 0, 5, 0});
  // A stale change time sets Odeslano to 1 so the edit still goes; a matching one, as at the next
  // call, stores the send time.
  ASSERT_TRUE(applyUploadAnswer(catalogue, record.ID, 4711, 1715936400, &asSent));
  EXPECT_EQ(record.IDZaznamu, 4711);
  EXPECT_EQ(record.Odeslano, 1) << "the edit still goes";
  const TNDatumCas now = record.Zmeneno;
  ASSERT_TRUE(applyUploadAnswer(catalogue, record.ID, 4711, 1715936500, &now));
  EXPECT_EQ(record.Odeslano, 1715936500);
}

TEST_F(UploadTest, BookQuerySendsItsOwnFieldsAndNoRating) {
  TNMediaItem& record = add(3);
  record.IDZaznamu = 12;
  record.Nazev = "R.U.R.";
  record.Hodnoceni = 90;
  TNMediaKniha& book = *record.kniha();
  book.TypKnihy = 2;
  book.DatumNarozeniAutora = TNDatumCas{.day = 9, .month = 1, .year = 1890};
  book.PapirovaObalka = 7;
  book.ObsahujeObrazky = 4;
  const std::string query = uploadQuery(record, catalogue.lookups);
  // The query starts with '&', and the dots in the title are sent as %2E.
  EXPECT_TRUE(query.starts_with("&IDZaznamu=12&Typ=3&Nazev=R%2EU%2ER%2E&PuvodniNazev=&"));
  EXPECT_NE(query.find("&TypKnihy=2&WwwStrankyAutora=&NarodnostAutora=&DatumNarozeniAutoraDen=9"
                       "&DatumNarozeniAutoraMesic=1&DatumNarozeniAutoraRok=1890&"),
            std::string::npos);
  // PapirovaObalka 7 is sent as 1, while ObsahujeObrazky 4 is sent unchanged.
  EXPECT_NE(query.find("&PapirovaObalka=1&"), std::string::npos);
  EXPECT_TRUE(query.ends_with("&PocetSvazku=0&ObsahujeObrazky=4&KnihaJeBarevna=0"));
  // Hodnoceni was set to 90, yet no rating field appears in the query.
  EXPECT_EQ(query.find("Hodnoceni"), std::string::npos);
}

}  // namespace
}  // namespace velmora::online
