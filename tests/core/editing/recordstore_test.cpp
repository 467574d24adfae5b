/*
 * Tests how a record edited in a working TNMediaItem is checked and stored into the catalogue. The
 * fixture adds three audio records with the codes "CD-1", "" and "DVD-7" and puts the third in the
 * bin. checkRecord compares a title and code against every other record. storeRecord replaces the
 * record at a given position or, with -1, appends it, and it returns the position.
 */
#include "core/editing/recordstore.h"

#include <gtest/gtest.h>

#include "core/base/tncommon.h"
#include "core/catalogue/medialist.h"
#include "core/listview/recordguard.h"
#include "support/fixedclock.h"
#include "support/tempdir.h"

namespace velmora::editing {
namespace {

class RecordStoreTest : public testing::Test {
 protected:
  RecordStoreTest() {
    EXPECT_TRUE(catalogue.reset(clock));
    for (const char* code : {"CD-1", "", "DVD-7"}) {
      const std::int32_t position = catalogue.addRecord(TNMediaItem::kAudio);
      catalogue.record(position).Kod = code;
      catalogue.record(position).Nazev = "titul";
    }
    catalogue.record(2).Smazano = 1;  // in the bin
    catalogue.clearModified();
  }

  TNCommon common{test::executableFolder()};
  test::FixedClock clock{{2024, 3, 15, 10, 20, 30, 0}};
  TNMediaList catalogue{common.collation()};
  RecordGuard guard;
};

TEST_F(RecordStoreTest, TitleAndCodeAreCheckedAgainstEveryOtherRecord) {
  struct Case {
    const char* title;
    const char* code;
    std::int32_t index;
    RecordCheck expected;
  };
  // A record's index is excluded from the code comparison, so it may keep its own code. An empty
  // code never clashes, and any index that is not a position, such as -1 or 99, compares against
  // all records.
  const Case cases[] = {
      {"", "", 1, RecordCheck::NoTitle},
      {"", "CD-1", -1, RecordCheck::NoTitle},  // the title is checked first
      {"Nový", "", -1, RecordCheck::Ok},       // any number of empty codes
      {"Nový", "CD-1", -1, RecordCheck::CodeTaken},
      {"Nový", "CD-1", 0, RecordCheck::Ok},           // a record keeps its own code
      {"Nový", "cd-1", 1, RecordCheck::Ok},           // byte for byte, case-sensitive
      {"Nový", "DVD-7", 1, RecordCheck::CodeTaken},   // a record in the bin still holds its code
      {"Nový", "DVD-7", 99, RecordCheck::CodeTaken},  // an index outside is a new record
  };
  for (const Case& c : cases) {
    EXPECT_EQ(checkRecord(catalogue, c.title, c.code, c.index), c.expected)
        << c.title << "/" << c.code << "/" << c.index;
  }
}

TEST_F(RecordStoreTest, AnEditedRecordIsReplacedAndKeepsItsIdentity) {
  TNMediaItem working;
  ASSERT_TRUE(working.copyFrom(catalogue.record(1), true));
  working.Nazev = "Jiný titul";
  working.ID = 500;  // never taken over
  working.IDPujcky = 77;
  const std::int32_t id = catalogue.record(1).ID;

  // The returned position equals the one passed in, and the count stays at 3, so the record is
  // replaced in place rather than appended.
  EXPECT_EQ(storeRecord(catalogue, working, 1, guard), 1);
  EXPECT_EQ(catalogue.count(), 3);
  EXPECT_EQ(catalogue.record(1).Nazev, TNString("Jiný titul"));
  EXPECT_EQ(catalogue.record(1).ID, id);
  // The stored record shows -1 rather than the working copy's 77, so storeRecord does not take the
  // loan link from the editor.
  EXPECT_EQ(catalogue.record(1).IDPujcky, -1);
  // The kind-specific audio part survives the replacement, so copying and storing carry the
  // record's kind data.
  EXPECT_NE(catalogue.record(1).audio(), nullptr);
  EXPECT_TRUE(catalogue.modified);
  EXPECT_TRUE(catalogue.refreshNeeded);
}

TEST_F(RecordStoreTest, ANewRecordIsAppendedWithTheNextIdentifier) {
  TNMediaItem working;
  working.resetAsNew(clock.now());
  ASSERT_TRUE(working.setKind(TNMediaItem::kKniha));
  working.Nazev = "Kniha";
  working.kniha()->PocetStran = 321;
  const std::int32_t next = catalogue.nextRecordId();

  // The clock moves to 16.3.2024 08:00:05 before stamping. Passing true to stampRecord sets both
  // Vytvoreno and Zmeneno from it, which the last two checks show against the resetAsNew time of
  // the 15th.
  clock.set({2024, 3, 16, 8, 0, 5, 0});
  stampRecord(working, true, clock);
  const std::int32_t position = storeRecord(catalogue, working, -1, guard);
  // After the three setup records the new one lands at position 3. It takes the previous
  // nextRecordId, and the counter goes up by one.
  ASSERT_EQ(position, 3);
  const TNMediaItem& stored = catalogue.record(position);
  EXPECT_EQ(stored.ID, next);
  EXPECT_EQ(catalogue.nextRecordId(), next + 1);
  EXPECT_EQ(stored.Typ, TNMediaItem::kKniha);
  ASSERT_NE(stored.kniha(), nullptr);
  EXPECT_EQ(stored.kniha()->PocetStran, 321);
  EXPECT_EQ(stored.Vytvoreno.day, 16);
  EXPECT_EQ(stored.Zmeneno, (TNDatumCas{16, 3, 2024, 8, 0, 5, 0}));
}

}  // namespace
}  // namespace velmora::editing
