#include "core/listview/tabs.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/base/tncommon.h"
#include "core/catalogue/sloupce.h"
#include "core/listview/searchmark.h"
#include "support/tempdir.h"
#include "testcatalogue.h"

namespace velmora::listview {
namespace {

using test::TestCatalogue;

std::vector<std::int32_t> positionsOf(const TNFiltr& filter) {
  std::vector<std::int32_t> positions;
  for (const TNJedenFiltr& entry : filter.entries) {
    positions.push_back(entry.position);
  }
  return positions;
}

TEST(TabsTest, EachRecordBelongsToTheTabsOfItsFlags) {
  struct Case {
    bool wish, deleted, hit;
    std::array<bool, kTabCount> withResult;
  };
  const Case cases[] = {
      {false, false, false, {true, false, false, false}},
      {true, false, false, {false, true, false, false}},
      {false, true, false, {false, false, true, false}},
      {true, true, false, {false, false, true, false}},  // the bin wins over the wish list
      {false, false, true, {true, false, false, true}},
      {true, false, true, {false, true, false, true}},
      {false, true, true, {false, false, true, false}},  // a deleted hit is not listed as a hit
  };
  for (const Case& c : cases) {
    TNMediaItem record;
    record.NaSeznamuPrani = c.wish ? 1 : 0;
    record.Smazano = c.deleted ? 1 : 0;
    setSearchMark(record, c.hit);
    for (int tab = 0; tab < kTabCount; ++tab) {
      const auto at = static_cast<std::size_t>(tab);
      EXPECT_EQ(belongsToTab(record, tab, true), c.withResult[at])
          << "wish " << c.wish << " deleted " << c.deleted << " hit " << c.hit << " tab " << tab;
      // Without a search result the search tab lists nothing; the others do not care.
      EXPECT_EQ(belongsToTab(record, tab, false), tab != kTabHledani && c.withResult[at]);
    }
  }
  EXPECT_FALSE(belongsToTab(TNMediaItem{}, 4, true));
  EXPECT_FALSE(belongsToTab(TNMediaItem{}, -1, true));
}

class TabRebuildTest : public testing::Test {
 protected:
  TabRebuildTest() : common_(test::executableFolder()) {
    EXPECT_TRUE(columns_.restoreDefaults(0));
    // Equal titles: the sort keeps the order in which the rebuild took the records.
    catalogue_.add(TNMediaItem::kAudio, "x");
    catalogue_.add(TNMediaItem::kVideo, "x").Pujceno = 1;
    catalogue_.add(TNMediaItem::kKniha, "x").NaSeznamuPrani = 1;
    catalogue_.add(TNMediaItem::kVideo, "x").NaSeznamuPrani = 1;
    catalogue_.add(TNMediaItem::kNoKind, "x");
    catalogue_.add(TNMediaItem::kKniha, "x").Pujceno = 1;
    catalogue_.add(TNMediaItem::kVideo, "x");
  }

  std::vector<std::int32_t> rebuild(TNFiltr& filter, int tab, bool resultPresent = false) {
    filter.needsRebuild = true;
    EXPECT_EQ(
        rebuildTab(filter, tab, catalogue_.span(), resultPresent, columns_, common_.collation()),
        RebuildResult::Rebuilt);
    EXPECT_FALSE(filter.needsRebuild);
    return positionsOf(filter);
  }

  TNCommon common_;
  TNSloupce columns_;
  TestCatalogue catalogue_;
};

TEST_F(TabRebuildTest, TakesTheTabsRecordsInStoredOrderThroughItsFilters) {
  std::array<TNFiltr, kTabCount> tabs;
  EXPECT_EQ(rebuild(tabs[0], 0), (std::vector<std::int32_t>{0, 1, 5, 6}));  // kind 0 never
  EXPECT_EQ(rebuild(tabs[1], 1), (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(rebuild(tabs[2], 2), (std::vector<std::int32_t>{}));
  EXPECT_EQ(rebuild(tabs[3], 3, true), (std::vector<std::int32_t>{}));

  // Each row knows its record by identifier and position.
  EXPECT_EQ(tabs[0].entries[2], (TNJedenFiltr{6, 5}));

  // "Video" on tab 0 leaves tab 1 unfiltered.
  setKindFilter(tabs[0], 2);
  EXPECT_TRUE(tabs[0].needsRebuild);
  EXPECT_EQ(rebuild(tabs[0], 0), (std::vector<std::int32_t>{1, 6}));
  EXPECT_EQ(rebuild(tabs[1], 1), (std::vector<std::int32_t>{2, 3}));

  setLentFilter(tabs[0], 1);
  EXPECT_EQ(rebuild(tabs[0], 0), (std::vector<std::int32_t>{6}));
  setKindFilter(tabs[0], 0);
  setLentFilter(tabs[0], 2);
  EXPECT_EQ(rebuild(tabs[0], 0), (std::vector<std::int32_t>{1, 5}));
  setLentFilter(tabs[0], 7);  // an unknown lent filter lets everything through
  EXPECT_EQ(rebuild(tabs[0], 0), (std::vector<std::int32_t>{0, 1, 5, 6}));

  setKindFilter(tabs[0], 3);
  setLentFilter(tabs[0], 1);
  clearFilters(tabs[0]);
  EXPECT_EQ(tabs[0].kindFilter, (std::array<bool, 3>{true, true, true}));
  EXPECT_EQ(tabs[0].lentFilter, 0);
  EXPECT_EQ(rebuild(tabs[0], 0), (std::vector<std::int32_t>{0, 1, 5, 6}));
}

TEST_F(TabRebuildTest, SearchTabListsMarkedRecordsOnlyWhileAResultIsPresent) {
  setSearchMark(catalogue_[1], true);
  setSearchMark(catalogue_[3], true);
  TNFiltr tab;
  EXPECT_EQ(rebuild(tab, kTabHledani, false), (std::vector<std::int32_t>{}));
  EXPECT_EQ(rebuild(tab, kTabHledani, true), (std::vector<std::int32_t>{1, 3}));
  // Deleting a hit takes it off the search tab.
  catalogue_[1].Smazano = 1;
  EXPECT_EQ(rebuild(tab, kTabHledani, true), (std::vector<std::int32_t>{3}));
}

TEST_F(TabRebuildTest, OnlyAFlaggedTabIsRebuilt) {
  TNFiltr tab;
  rebuild(tab, 0);
  const auto before = tab.entries;
  catalogue_[0].Smazano = 1;
  EXPECT_EQ(rebuildTab(tab, 0, catalogue_.span(), false, columns_, common_.collation()),
            RebuildResult::NotNeeded);
  EXPECT_EQ(tab.entries, before);

  std::array<TNFiltr, kTabCount> tabs;
  for (TNFiltr& each : tabs) {
    each.needsRebuild = false;
  }
  markAllForRebuild(tabs);
  for (const TNFiltr& each : tabs) {
    EXPECT_TRUE(each.needsRebuild);
  }
}

TEST(TabsTest, RestoresTheRememberedRows) {
  struct Case {
    std::int32_t selected = 0;
    std::int32_t top = 0;
    std::int32_t rows = 0;
    std::int32_t visible = 0;
    RowPlacement expected;
  };
  const Case cases[] = {
      {-1, 7, 50, 10, {-1, 0}},  // nothing was current: top of the list
      {12, 8, 50, 10, {12, 8}},  // inside: both rows come back
      {0, 0, 50, 10, {0, 0}},
      {60, 30, 50, 10, {49, 40}},  // beyond a list that got shorter: the last row, end in view
      {5, 2, 5, 10, {4, 0}},       // beyond, and every row fits
      {3, 0, 0, 10, {-1, 0}},      // an empty list has no row to select
      {12, 45, 50, 10, {12, 40}},  // a top row past the last full view is pulled back
  };
  for (const Case& c : cases) {
    const RowPlacement placement = restoreSelection(c.selected, c.top, c.rows, c.visible);
    EXPECT_EQ(placement.currentRow, c.expected.currentRow) << c.selected << "/" << c.rows;
    EXPECT_EQ(placement.topRow, c.expected.topRow) << c.selected << "/" << c.rows;
  }
}

TEST(TabsTest, NextAndPreviousTabWrap) {
  EXPECT_EQ(nextTab(0), 1);
  EXPECT_EQ(nextTab(3), 0);
  EXPECT_EQ(previousTab(0), 3);
  EXPECT_EQ(previousTab(2), 1);
}

TEST(TabsTest, HeadingIsThePrefixAndTheCatalogueTitle) {
  const TNString title = test::cp("Moje multimediální databáze");
  EXPECT_EQ(headingText(kTabDatabaze, title.view()), "Moje multimediální databáze");
  EXPECT_EQ(headingText(kTabSeznamPrani, title.view()),
            "[Seznam přání] Moje multimediální databáze");
  EXPECT_EQ(headingText(kTabSmazane, "X"), "[Smazané] X");
  EXPECT_EQ(headingText(kTabHledani, "X"), "[Hledání] X");
}

}  // namespace
}  // namespace velmora::listview
