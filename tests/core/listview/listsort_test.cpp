/*
 * Checks the list-sorting helpers. sortEntries must give exactly the order of a neighbour-swapping
 * pass sort for every column key, in both directions and including ties, and the header helpers
 * must choose, toggle, caption and size the sort column. Entries start in stored order, pairing
 * each record's ID with its position, and comparisons look up the record by that position. Random
 * records use few distinct values, so ties are common and stability decides the result. A TNCommon
 * built on the executable's folder supplies the collation for the text keys.
 */
#include "core/listview/listsort.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/base/tncommon.h"
#include "core/catalogue/sloupce.h"
#include "support/tempdir.h"
#include "testcatalogue.h"

namespace velmora::listview {
namespace {

using test::cp;
using test::TestCatalogue;
using Compare = std::function<int(const TNMediaItem&, const TNMediaItem&)>;

// One entry per record, holding its ID and position in catalogue order; both the reference sort
// and the tested sort start from this.
std::vector<TNJedenFiltr> storedOrder(RecordSpan records) {
  std::vector<TNJedenFiltr> entries;
  for (std::size_t i = 0; i < records.size(); ++i) {
    entries.push_back({static_cast<std::uint32_t>(records[i]->ID), static_cast<std::int32_t>(i)});
  }
  return entries;
}

// The passes the list was always sorted with: swap out-of-order neighbours, at most count + 1
// passes, until a pass swaps nothing.
void sortByPasses(std::vector<TNJedenFiltr>& entries, RecordSpan records, const Compare& compare,
                  bool ascending) {
  // Entries refer to records by position, so each position must be a valid index into records.
  const auto record = [&](const TNJedenFiltr& e) -> const TNMediaItem& {
    return *records[static_cast<std::size_t>(e.position)];
  };
  // A pass swaps only strictly out-of-order neighbours, so equal keys never cross. Descending
  // swaps when order < 0, so ties keep stored order in that direction too, rather than being
  // reversed.
  for (std::size_t pass = 0; pass <= entries.size(); ++pass) {
    bool swapped = false;
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
      const int order = compare(record(entries[i]), record(entries[i + 1]));
      if (ascending ? order > 0 : order < 0) {
        std::swap(entries[i], entries[i + 1]);
        swapped = true;
      }
    }
    // A pass without swaps means the entries are in order. Each pass moves the largest remaining
    // out-of-place entry to its final slot, so count + 1 passes are always enough.
    if (!swapped) {
      break;
    }
  }
}

template <class T>
int threeWay(T a, T b) {
  // Uses only operator<, giving -1, 1 or 0 with the same sign convention as the collation and date
  // compares.
  return a < b ? -1 : (b < a ? 1 : 0);
}

class ListSortTest : public testing::Test {
 protected:
  ListSortTest() : common_(test::executableFolder()) {}

  [[nodiscard]] const Collation& collation() const { return common_.collation(); }

  // The key of every column by its name, straight from the table of keys.
  [[nodiscard]] std::map<std::string, Compare> keys() const {
    const Collation& order = collation();
    // Text keys compare the field with the collation, and date keys use TNDatumCas::compare.
    const auto text = [&order](TNString TNMediaItem::*field) -> Compare {
      return [&order, field](const TNMediaItem& a, const TNMediaItem& b) {
        return order.compare(a.*field, b.*field);
      };
    };
    const auto date = [](TNDatumCas TNMediaItem::*field) -> Compare {
      return [field](const TNMediaItem& a, const TNMediaItem& b) {
        return TNDatumCas::compare(a.*field, b.*field);
      };
    };
    // Columns without a key compare all records as equal, so sorting by them must leave stored
    // order unchanged.
    const auto none = [](const TNMediaItem&, const TNMediaItem&) { return 0; };
    using R = TNMediaItem;
    // slNazev2 sorts by Nazev just like slNazev. slRokVydani compares only DatumVydani.year, so
    // records with the same year tie whatever their day.
    return {
        {"slID", [](const R& a, const R& b) { return threeWay(a.ID, b.ID); }},
        {"slTyp", [](const R& a, const R& b) { return threeWay(a.Typ, b.Typ); }},
        {"slKod", text(&R::Kod)},
        {"slNazev", text(&R::Nazev)},
        {"slNazev2", text(&R::Nazev)},
        {"slPuvodniNazev", text(&R::PuvodniNazev)},
        {"slInterpret", text(&R::Interpret)},
        {"slDatumPorizeni", date(&R::DatumPorizeni)},
        {"slPorizovaciCena",
         [](const R& a, const R& b) { return threeWay(a.PorizovaciCena, b.PorizovaciCena); }},
        {"slDatumVydani", date(&R::DatumVydani)},
        {"slRokVydani",
         [](const R& a, const R& b) { return threeWay(a.DatumVydani.year, b.DatumVydani.year); }},
        {"slJazyk", text(&R::Jazyk)},
        {"slZeme", text(&R::ZemePuvodu)},
        {"slOriginal", [](const R& a, const R& b) { return threeWay(a.Original, b.Original); }},
        {"slHodnoceni", [](const R& a, const R& b) { return threeWay(a.Hodnoceni, b.Hodnoceni); }},
        {"slPujcovne", [](const R& a, const R& b) { return threeWay(a.Pujcovne, b.Pujcovne); }},
        {"slHomepage", text(&R::Homepage)},
        {"slFanClubHomepage", text(&R::FanClubHomepage)},
        {"slEAN", text(&R::EAN)},
        {"slMamShlednuto",
         [](const R& a, const R& b) { return threeWay(a.MamShlednuto, b.MamShlednuto); }},
        {"slUmisteni", text(&R::Umisteni)},
        {"slVytvoreno", date(&R::Vytvoreno)},
        {"slZmeneno", date(&R::Zmeneno)},
        {"slNahled", none},
        {"slPujceno", none},
        {"slPujceno2", none},
        {"slPujcujici", none},
    };
  }

  TNCommon common_;
};

// Few distinct values per field, so that most keys repeat and ties decide the order.
void fillRandomly(TNMediaItem& record, std::mt19937& random) {
  // Case and accent variants of the same letters make the collation, not byte order, decide; the
  // empty string is among them.
  const std::vector<TNString> texts = {cp(""),    cp("a"),   cp("A"), cp("á"), cp("b"),
                                       cp("ab"),  cp("Ab"),  cp("č"), cp("c"), cp("ch"),
                                       cp("abc"), cp("Ábc"), cp("z"), cp("ž")};
  const auto pick = [&random](std::size_t n) { return random() % n; };
  const auto text = [&] { return texts[pick(texts.size())]; };
  const auto date = [&] {
    TNDatumCas value;
    value.day = static_cast<std::uint16_t>(1 + pick(3));
    value.month = static_cast<std::uint16_t>(1 + pick(2));
    // About a third of the dates get year 0; the rest fall between 1999 and 2001.
    value.year = static_cast<std::uint16_t>(pick(3) == 0 ? 0 : 1999 + pick(3));
    value.hour = static_cast<std::uint16_t>(11 + pick(2));
    value.minute = static_cast<std::uint16_t>(pick(2));
    value.second = static_cast<std::uint16_t>(pick(2));
    return value;
  };
  const auto number = [&](int low, int high) {
    std::uniform_int_distribution<std::int32_t> values(low, high);
    return values(random);
  };
  // IDs include negative and repeated values, so slID has ties too.
  record.ID = number(-2, 5);
  record.Typ = number(1, 3);
  record.Kod = text();
  record.Nazev = text();
  record.PuvodniNazev = text();
  record.Interpret = text();
  record.DatumPorizeni = date();
  record.PorizovaciCena = number(-3, 3);
  record.DatumVydani = date();
  record.Jazyk = text();
  record.ZemePuvodu = text();
  record.Original = number(0, 2);
  record.Hodnoceni = number(0, 3);
  record.Pujcovne = number(-1, 2);
  record.Homepage = text();
  record.FanClubHomepage = text();
  record.EAN = text();
  record.MamShlednuto = static_cast<std::uint8_t>(number(0, 1));
  record.Umisteni = text();
  record.Vytvoreno = date();
  record.Zmeneno = date();
}

TEST_F(ListSortTest, EveryColumnSortsExactlyLikeThePasses) {
  // A fixed seed gives the same records on every run, so a failure can be repeated.
  std::mt19937 random(77);
  const auto keyTable = keys();
  // Sizes on both sides of the sort's insertion runs and merges.
  for (const int count : {1, 2, 23, 25, 97, 600}) {
    TestCatalogue catalogue;
    for (int i = 0; i < count; ++i) {
      fillRandomly(catalogue.add(TNMediaItem::kAudio), random);
    }
    // For each column and direction both sorts start from stored order. The first difference fails
    // the test and names the column, the direction and the record count.
    for (const auto& [name, compare] : keyTable) {
      for (const bool ascending : {true, false}) {
        auto expected = storedOrder(catalogue.span());
        sortByPasses(expected, catalogue.span(), compare, ascending);
        auto actual = storedOrder(catalogue.span());
        sortEntries(actual, catalogue.span(), sortKeyOf(name), ascending, collation());
        ASSERT_EQ(actual, expected)
            << name << (ascending ? " ascending, " : " descending, ") << count << " records";
      }
    }
  }
}

TEST_F(ListSortTest, TiesKeepTheStoredOrderInBothDirections) {
  TestCatalogue catalogue;
  // Title a sits at positions 1, 4 and 6, b at 0 and 3, B at 2, and č at 5.
  for (const char* title : {"b", "a", "B", "b", "a", "č", "a"}) {
    catalogue.add(TNMediaItem::kVideo, title);
  }
  const auto titles = [&](const std::vector<TNJedenFiltr>& entries) {
    std::vector<std::int32_t> positions;
    positions.reserve(entries.size());
    for (const auto& entry : entries) {
      positions.push_back(entry.position);
    }
    return positions;
  };
  auto up = storedOrder(catalogue.span());
  sortEntries(up, catalogue.span(), SortKey::Nazev, true, collation());
  auto down = storedOrder(catalogue.span());
  sortEntries(down, catalogue.span(), SortKey::Nazev, false, collation());
  // Whether B sorts before b depends on the collation, so both expected orders are written out. In
  // either one the a entries come as 1, 4, 6 in both directions, not reversed.
  const int b = collation().compare(cp("b"), cp("B"));
  ASSERT_NE(b, 0) << "the shipped order tells b from B";
  if (b > 0) {  // B sorts before b
    EXPECT_EQ(titles(up), (std::vector<std::int32_t>{1, 4, 6, 2, 0, 3, 5}));
    EXPECT_EQ(titles(down), (std::vector<std::int32_t>{5, 0, 3, 2, 1, 4, 6}));
  } else {
    EXPECT_EQ(titles(up), (std::vector<std::int32_t>{1, 4, 6, 0, 3, 2, 5}));
    EXPECT_EQ(titles(down), (std::vector<std::int32_t>{5, 2, 0, 3, 1, 4, 6}));
  }

  // All keys equal: catalogue order, whichever direction.
  TestCatalogue same;
  // Sixty equal titles, enough for the sort to go past short runs into merging, must come back in
  // stored order.
  for (int i = 0; i < 60; ++i) {
    same.add(TNMediaItem::kKniha, "stejné");
  }
  for (const bool ascending : {true, false}) {
    auto entries = storedOrder(same.span());
    sortEntries(entries, same.span(), SortKey::Nazev, ascending, collation());
    EXPECT_EQ(entries, storedOrder(same.span()));
  }
}

TEST_F(ListSortTest, WithoutASortedColumnTheTitleSortsAscending) {
  TNSloupce columns;
  ASSERT_TRUE(columns.restoreDefaults(0));
  for (std::int32_t i = 0; i < columns.count(); ++i) {
    columns.column(i).sorted = false;
    columns.column(i).ascending = false;
  }
  // -1 means no column is sorted; ensureSortColumn then marks slNazev sorted and ascending and
  // returns its position.
  EXPECT_EQ(sortColumnPosition(columns), -1);
  const std::int32_t title = columns.find("slNazev");
  EXPECT_EQ(ensureSortColumn(columns), title);
  EXPECT_TRUE(columns.column(title).sorted);
  EXPECT_TRUE(columns.column(title).ascending);

  // Several sorted columns: the last one in set order is the sort column.
  const std::int32_t year = columns.find("slRokVydani");
  columns.column(year).sorted = true;
  EXPECT_EQ(sortColumnPosition(columns), year);
}

// Captions of the header sections, in order.
std::vector<std::string> captions(TNSloupce& columns) {
  std::vector<std::string> result;
  for (const HeaderSection& section : headerSections(columns)) {
    result.push_back(section.caption);
  }
  return result;
}

// A sorted column's caption ends in + when ascending and - when descending; other captions get no
// sign.
TEST_F(ListSortTest, HeaderClicksChangeTheSort) {
  TNSloupce columns;
  ASSERT_TRUE(columns.restoreDefaults(0));
  // View 0 shows: slTyp, slNahled, slNazev, slInterpret, slRokVydani, slOriginal, slHodnoceni,
  // slPujceno.
  const std::vector<std::string> initial = {"",    "Náhled", "Název/Původní+", "Interpret",
                                            "Rok", "Orig.",  "Hodnocení",      "Půjčeno"};
  EXPECT_EQ(captions(columns), initial);

  // The sort column twice: descending, then back to ascending.
  EXPECT_TRUE(headerClick(columns, 2));
  EXPECT_EQ(captions(columns)[2], "Název/Původní-");
  EXPECT_TRUE(headerClick(columns, 2));
  EXPECT_EQ(captions(columns), initial);

  // Another column becomes the only sorted one in the direction it last had.
  const std::int32_t year = columns.find("slRokVydani");
  // The ascending flag is cleared beforehand, so the click must keep this stored direction instead
  // of resetting it.
  columns.column(year).ascending = false;
  EXPECT_TRUE(headerClick(columns, 4));
  EXPECT_EQ(sortColumnPosition(columns), year);
  EXPECT_FALSE(columns.column(columns.find("slNazev")).sorted);
  EXPECT_FALSE(columns.column(year).ascending);
  EXPECT_EQ(captions(columns)[2], "Název/Původní");
  EXPECT_EQ(captions(columns)[4], "Rok-");

  // Back to the title: it kept its own direction (ascending).
  EXPECT_TRUE(headerClick(columns, 2));
  EXPECT_EQ(captions(columns)[2], "Název/Původní+");
  EXPECT_EQ(captions(columns)[4], "Rok");

  // The preview and loan columns are not sortable; a section past the end is no column.
  EXPECT_FALSE(headerClick(columns, 1));
  EXPECT_FALSE(headerClick(columns, 7));
  EXPECT_FALSE(headerClick(columns, 8));
  EXPECT_EQ(sortColumnPosition(columns), columns.find("slNazev"));

  const auto sections = headerSections(columns);
  // Section 0 (slTyp) has a fixed width yet stays clickable; section 2 carries the column position
  // of slNazev and a default width of 160.
  EXPECT_TRUE(sections[0].fixedWidth);  // slTyp
  EXPECT_TRUE(sections[0].clickable);
  EXPECT_FALSE(sections[1].clickable);  // slNahled
  EXPECT_FALSE(sections[2].fixedWidth);
  EXPECT_EQ(sections[2].width, 160);
  EXPECT_EQ(sections[2].column, columns.find("slNazev"));
}

TEST_F(ListSortTest, FitsTheWidestResizableColumnToTheHeader) {
  TNSloupce columns;
  ASSERT_TRUE(columns.restoreDefaults(0));
  const std::int32_t title = columns.find("slNazev");
  // Visible in view 0 besides the title: 22 + 44 + 100 + 40 + 50 + 70 + 60 = 386 pixels.
  ASSERT_TRUE(fitToHeaderWidth(columns, 800));
  // The widest resizable visible column gets the header width minus 17 minus the other visible
  // columns: 800 - 17 - 386 = 397. With 300, the same sum is negative, so the width stops at
  // kMinFittedWidth.
  EXPECT_EQ(columns.column(title).width, 800 - 17 - 386);
  // A header narrower than the other columns leaves the title at the lower bound.
  ASSERT_TRUE(fitToHeaderWidth(columns, 300));
  EXPECT_EQ(columns.column(title).width, kMinFittedWidth);

  // A tie goes to the first column; a column of width 0 is never chosen.
  const std::int32_t interpret = columns.find("slInterpret");
  // With slNazev and slInterpret both at 100, the title wins the tie and becomes 900 - 17 - 386 =
  // 497, while slInterpret keeps 100.
  columns.column(title).width = 100;
  ASSERT_TRUE(fitToHeaderWidth(columns, 900));
  EXPECT_EQ(columns.column(title).width, 900 - 17 - 386);
  EXPECT_EQ(columns.column(interpret).width, 100);

  // With every resizable column at width 0 there is nothing to widen, so the call returns false
  // and leaves the columns equal to the copy.
  for (std::int32_t i = 0; i < columns.count(); ++i) {
    if (columns.column(i).resizable) {
      columns.column(i).width = 0;
    }
  }
  TNSloupce before;
  ASSERT_TRUE(before.copyFrom(columns));
  EXPECT_FALSE(fitToHeaderWidth(columns, 800));
  EXPECT_EQ(columns, before);
}

TEST_F(ListSortTest, SectionWidthsGoBackIntoTheVisibleColumns) {
  TNSloupce columns;
  ASSERT_TRUE(columns.restoreDefaults(0));
  // One width per visible section, in view 0's order; a vector of another length is refused and
  // returns false.
  const std::vector<std::int32_t> widths = {22, 44, 200, 90, 41, 51, 71, 61};
  ASSERT_TRUE(applySectionWidths(columns, widths));
  std::vector<std::int32_t> shown;
  for (const HeaderSection& section : headerSections(columns)) {
    shown.push_back(section.width);
  }
  EXPECT_EQ(shown, widths);
  EXPECT_EQ(columns.column(columns.find("slID")).width, 60);  // hidden columns keep theirs
  EXPECT_FALSE(applySectionWidths(columns, std::vector<std::int32_t>{1, 2}));
}

}  // namespace
}  // namespace velmora::listview
