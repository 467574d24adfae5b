/*
 * Tests the record commands. They choose the records to act on from tab rows, mark records deleted
 * and restore them, remove marked records for good by moving the last records into the freed
 * places, and duplicate a record with a new ID within a capacity limit. Commands that change the
 * catalogue's structure take a StructureLock from a RecordGuard, and markDeleted runs while a
 * ContentLock is held. remove and duplicate work both on a vector of records with a separate
 * next-ID counter and on a TNMediaList, and the tests check that the same rules hold for both.
 */
#include "core/listview/recordcommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/tncommon.h"
#include "core/catalogue/medialist.h"
#include "support/fixedclock.h"
#include "support/tempdir.h"
#include "testcatalogue.h"

namespace velmora::recordcommands {
namespace {

using test::cp;
using test::TestCatalogue;

// A tab listing the records at the positions given, in that order.
TNFiltr tabOf(const TestCatalogue& catalogue, const std::vector<std::int32_t>& positions) {
  // needsRebuild is cleared so the entries are used as given. Each entry pairs the record's ID
  // with its position, which is what lets a moved record be detected.
  TNFiltr tab;
  for (const std::int32_t position : positions) {
    tab.entries.push_back(
        {static_cast<std::uint32_t>(catalogue.records[static_cast<std::size_t>(position)]->ID),
         position});
  }
  tab.needsRebuild = false;
  return tab;
}

std::vector<std::string> titles(const TestCatalogue& catalogue) {
  std::vector<std::string> result;
  for (const auto& record : catalogue.records) {
    result.push_back(record->Nazev.str());
  }
  return result;
}

class RecordCommandsTest : public testing::Test {
 protected:
  RecordCommandsTest() {
    // Ten audio records, "a" to "j", take positions 0 to 9.
    for (const char* title : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}) {
      catalogue_.add(TNMediaItem::kAudio, title);
    }
  }

  TestCatalogue catalogue_;
  RecordGuard guard_;
};

TEST_F(RecordCommandsTest, ActsOnTheSelectedRowsAndTheCurrentRow) {
  // Tab rows 0 to 3 name records 9, 3, 5 and 0.
  const TNFiltr tab = tabOf(catalogue_, {9, 3, 5, 0});
  const std::vector<std::int32_t> selected = {0, 2};
  // The current row counts even when it is not selected; each record once.
  EXPECT_EQ(actedOnRecords(tab, selected, 1, catalogue_.span()),
            (std::vector<std::int32_t>{3, 5, 9}));
  // Current row 0 names record 9, which is already selected, so it adds nothing.
  EXPECT_EQ(actedOnRecords(tab, selected, 0, catalogue_.span()), (std::vector<std::int32_t>{5, 9}));
  EXPECT_EQ(actedOnRecords(tab, {}, 3, catalogue_.span()), (std::vector<std::int32_t>{0}));
  // Nothing selected and no current row: nothing to act on (the caller shows its message).
  EXPECT_TRUE(actedOnRecords(tab, {}, -1, catalogue_.span()).empty());
  // Rows outside the tab, and a row whose record has changed place, act on nothing.
  TNFiltr stale = tab;
  // Row 1 now names position 4 with record 3's ID. The mismatch makes that row name no record, and
  // rows 7 and 12 lie outside the four-row tab.
  stale.entries[1].position = 4;
  EXPECT_TRUE(
      actedOnRecords(stale, std::vector<std::int32_t>{1, 7}, 12, catalogue_.span()).empty());
}

TEST_F(RecordCommandsTest, DeleteAndRestoreMoveRecordsInAndOutOfTheBin) {
  const std::vector<std::int32_t> three = {1, 4, 8};
  {
    // The lock lives only for this block, so it is released before the checks and before restore
    // runs.
    const RecordGuard::ContentLock editing = guard_.lockContent();
    markDeleted(catalogue_.span(), three);
  }
  for (std::size_t i = 0; i < catalogue_.records.size(); ++i) {
    EXPECT_EQ(catalogue_[i].Smazano, (i == 1 || i == 4 || i == 8) ? 1 : 0) << i;
  }
  restore(catalogue_.span(), std::vector<std::int32_t>{4});
  EXPECT_EQ(catalogue_[4].Smazano, 0);
  EXPECT_EQ(catalogue_[8].Smazano, 1);
}

TEST_F(RecordCommandsTest, RemovingForGoodMovesTheLastRecordsIntoTheFreedPlaces) {
  const RecordGuard::StructureLock noSearch = guard_.lockStructure();
  // Removing positions 1, 4 and 8 works as follows. The last record "j" fills position 1. "i" is
  // itself marked and is dropped. "h" from position 7 fills position 4, leaving seven records.
  EXPECT_EQ(removeForGood(catalogue_.records, std::vector<std::int32_t>{1, 4, 8}, noSearch), 3);
  EXPECT_EQ(titles(catalogue_), (std::vector<std::string>{"a", "j", "c", "d", "h", "f", "g"}));
  for (const auto& record : catalogue_.records) {
    EXPECT_EQ(record->OznacenoKOdstraneni, 0);
  }
  // The marked records at the end go without moving anything; removing all leaves none.
  EXPECT_EQ(removeForGood(catalogue_.records, std::vector<std::int32_t>{5, 6}, noSearch), 2);
  EXPECT_EQ(titles(catalogue_), (std::vector<std::string>{"a", "j", "c", "d", "h"}));
  EXPECT_EQ(removeForGood(catalogue_.records, std::vector<std::int32_t>{}, noSearch), 0);
  EXPECT_EQ(removeForGood(catalogue_.records, std::vector<std::int32_t>{0, 1, 2, 3, 4}, noSearch),
            5);
  EXPECT_TRUE(catalogue_.records.empty());
}

TEST_F(RecordCommandsTest, DuplicateCopiesTheRecordWithANewIdentity) {
  TNMediaItem& source = catalogue_[2];
  source.Interpret = cp("Hudebník");
  source.Kod = cp("CD-7");
  source.Pujceno = 1;
  source.IDPujcky = 31;
  source.Hodnoceni = 90;
  ASSERT_TRUE(source.Obaly.resize(1));
  source.Obaly[0].Soubor = cp("img1.jpg");
  ASSERT_NE(source.audio(), nullptr);

  const RecordGuard::StructureLock noSearch = guard_.lockStructure();
  std::int32_t nextId = catalogue_.nextId;
  // The copy is appended at position 10 and takes the old next ID, and the counter moves up by
  // one.
  const Duplicate copy = duplicateRecord(catalogue_.records, nextId, 2, noSearch);
  ASSERT_EQ(copy.result, DuplicateResult::Added);
  ASSERT_EQ(copy.position, 10);
  EXPECT_EQ(nextId, catalogue_.nextId + 1);
  const TNMediaItem& made = catalogue_[10];
  EXPECT_EQ(made.ID, catalogue_.nextId);
  EXPECT_EQ(made.Typ, TNMediaItem::kAudio);
  EXPECT_NE(made.audio(), nullptr);
  EXPECT_EQ(made.Nazev, cp("c"));
  EXPECT_EQ(made.Interpret, cp("Hudebník"));
  EXPECT_EQ(made.Hodnoceni, 90);
  EXPECT_EQ(made.Obaly.count(), 1);
  // Not lent (the loan belongs to the source) and without the source's label.
  EXPECT_EQ(made.Pujceno, 0);
  EXPECT_EQ(made.IDPujcky, -1);
  EXPECT_TRUE(made.Kod.empty());
  EXPECT_EQ(catalogue_[2].Kod, cp("CD-7"));

  // After the copy there are 11 records, so position 11 and -1 are both out of range and nothing
  // is added.
  EXPECT_EQ(duplicateRecord(catalogue_.records, nextId, 11, noSearch).result,
            DuplicateResult::NoRecord);
  EXPECT_EQ(duplicateRecord(catalogue_.records, nextId, -1, noSearch).result,
            DuplicateResult::NoRecord);
}

// The main window works on the catalogue object itself; the same rules hold there.
TEST(CatalogueRecordCommandsTest, RemoveAndDuplicateOnTheCatalogue) {
  TNCommon common{test::executableFolder()};
  const test::FixedClock clock{{2024, 3, 15, 10, 20, 30, 0}};
  TNMediaList catalogue{common.collation()};
  ASSERT_TRUE(catalogue.reset(clock));
  for (const char* title : {"a", "b", "c", "d", "e"}) {
    const std::int32_t position = catalogue.addRecord(TNMediaItem::kVideo);
    ASSERT_GE(position, 0);
    catalogue.record(position).Nazev = cp(title);
  }
  catalogue.record(1).Kod = cp("DVD-1");
  catalogue.record(1).Pujceno = 1;
  catalogue.record(1).IDPujcky = 4;
  RecordGuard guard;
  const RecordGuard::StructureLock noSearch = guard.lockStructure();

  const std::int32_t idBefore = catalogue.nextRecordId();
  // The catalogue overload takes its ID from nextRecordId and advances it, just as the counter
  // overload does.
  const Duplicate copy = duplicateRecord(catalogue, 1, noSearch);
  ASSERT_EQ(copy.result, DuplicateResult::Added);
  ASSERT_EQ(copy.position, 5);
  const TNMediaItem& made = catalogue.record(5);
  EXPECT_EQ(made.ID, idBefore);
  EXPECT_EQ(catalogue.nextRecordId(), idBefore + 1);
  EXPECT_EQ(made.Nazev, cp("b"));
  EXPECT_NE(made.video(), nullptr);
  EXPECT_EQ(made.Pujceno, 0);
  EXPECT_EQ(made.IDPujcky, -1);
  EXPECT_TRUE(made.Kod.empty());
  EXPECT_EQ(duplicateRecord(catalogue, 6, noSearch).result, DuplicateResult::NoRecord);

  // A stale removal mark of an earlier command does not remove a record.
  catalogue.record(0).OznacenoKOdstraneni = 1;
  // Position 9 is out of range and is skipped, so the count is 2. The copy "b" at position 5 fills
  // position 1, and "e" fills position 3.
  EXPECT_EQ(removeForGood(catalogue, std::vector<std::int32_t>{1, 3, 9}, noSearch), 2);
  std::vector<std::string> left;
  for (std::int32_t i = 0; i < catalogue.count(); ++i) {
    left.push_back(catalogue.record(i).Nazev.str());
  }
  EXPECT_EQ(left, (std::vector<std::string>{"a", "b", "c", "e"}));
  EXPECT_EQ(catalogue.record(1).ID, idBefore) << "the copy took the first freed place";
}

TEST(RecordCapacityTest, AFullCatalogueTakesNoMoreRecords) {
  // 99999 records can still take one more, and 100000 cannot.
  EXPECT_TRUE(canAddRecord(99999));
  EXPECT_FALSE(canAddRecord(100000));
  EXPECT_NE(kFullMessage.find("100000"), std::string_view::npos);

  std::vector<std::unique_ptr<TNMediaItem>> full(kCapacity);
  for (auto& record : full) {
    record = std::make_unique<TNMediaItem>();
  }
  RecordGuard guard;
  const RecordGuard::StructureLock noSearch = guard.lockStructure();
  std::int32_t nextId = 100001;
  // Once the vector is at kCapacity, duplicating is refused. The vector's size and the ID counter
  // are left as they were.
  EXPECT_EQ(duplicateRecord(full, nextId, 0, noSearch).result, DuplicateResult::Full);
  EXPECT_EQ(full.size(), static_cast<std::size_t>(kCapacity));
  EXPECT_EQ(nextId, 100001);
}

}  // namespace
}  // namespace velmora::recordcommands
