/*
 * Tests TNSloupce column sets. The checks cover the main defaults of each view type, the loan
 * defaults, the id counter that keeps running across restores, and the byte-exact version 2
 * stream. They also cover reading version 1 streams, rejecting damaged streams without touching
 * the set, clamping on write, and working copies. Stored texts are CP1250, so names, captions and
 * descriptions are converted to UTF-8 before being compared with literals.
 */
#include "core/catalogue/sloupce.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "protocol/cp1250.h"

namespace velmora {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string utf8(const TNString& text) {
  return cp1250::toUtf8(text.view());
}

// Collects the UTF-8 names of the columns the predicate picks, in the set's own order, so the
// expected lists also check column order.
std::vector<std::string> namesWhere(const TNSloupce& set, bool (*pick)(const TNSloupec&)) {
  std::vector<std::string> out;
  for (const auto& column : set.columns()) {
    if (pick(column)) {
      out.push_back(utf8(column.name));
    }
  }
  return out;
}

bool any(const TNSloupec&) {
  return true;
}
bool shown(const TNSloupec& c) {
  return c.visible;
}
bool sortedColumn(const TNSloupec& c) {
  return c.sorted;
}
bool fixedWidth(const TNSloupec& c) {
  return !c.resizable;
}
bool notSortable(const TNSloupec& c) {
  return !c.sortable;
}
bool rightAligned(const TNSloupec& c) {
  return !c.leftAligned;
}

// Twenty-seven columns with ids 1 to 27, which leaves the counter at 28 after a restore into an
// empty set.
const std::vector<std::string> kMainNames = {"slID",
                                             "slTyp",
                                             "slNahled",
                                             "slKod",
                                             "slNazev",
                                             "slNazev2",
                                             "slPuvodniNazev",
                                             "slInterpret",
                                             "slDatumPorizeni",
                                             "slPorizovaciCena",
                                             "slDatumVydani",
                                             "slRokVydani",
                                             "slJazyk",
                                             "slZeme",
                                             "slOriginal",
                                             "slHodnoceni",
                                             "slPujceno",
                                             "slPujceno2",
                                             "slPujcovne",
                                             "slPujcujici",
                                             "slHomepage",
                                             "slFanClubHomepage",
                                             "slEAN",
                                             "slMamShlednuto",
                                             "slUmisteni",
                                             "slVytvoreno",
                                             "slZmeneno"};

TEST(SloupceTest, MainDefaultsOfEveryViewType) {
  // View types 0, 1 and 3 show the same eight columns. Type 2 shows Pujcovne and Pujcujici in
  // place of Original and Hodnoceni.
  const std::vector<std::vector<std::string>> visible = {
      {"slTyp", "slNahled", "slNazev", "slInterpret", "slRokVydani", "slOriginal", "slHodnoceni",
       "slPujceno"},
      {"slTyp", "slNahled", "slNazev", "slInterpret", "slRokVydani", "slOriginal", "slHodnoceni",
       "slPujceno"},
      {"slTyp", "slNahled", "slNazev", "slInterpret", "slRokVydani", "slPujceno", "slPujcovne",
       "slPujcujici"},
      {"slTyp", "slNahled", "slNazev", "slInterpret", "slRokVydani", "slOriginal", "slHodnoceni",
       "slPujceno"},
  };
  for (int type = 0; type < TNSloupce::kViewTypes; ++type) {
    SCOPED_TRACE("view type " + std::to_string(type));
    TNSloupce set;
    ASSERT_TRUE(set.restoreDefaults(type));
    EXPECT_EQ(namesWhere(set, any), kMainNames);
    EXPECT_EQ(set.column(0).id, 1u);
    EXPECT_EQ(set.column(26).id, 27u);
    EXPECT_EQ(set.nextId(), 28u);
    // visible has four entries and is indexed by type, so kViewTypes must not exceed four.
    EXPECT_EQ(namesWhere(set, shown), visible[static_cast<std::size_t>(type)]);
    EXPECT_EQ(namesWhere(set, sortedColumn), std::vector<std::string>{"slNazev"});
    EXPECT_EQ(namesWhere(set, fixedWidth), (std::vector<std::string>{"slTyp", "slNahled"}));
    EXPECT_EQ(namesWhere(set, notSortable),
              (std::vector<std::string>{"slNahled", "slPujceno", "slPujceno2", "slPujcujici"}));
    EXPECT_EQ(namesWhere(set, rightAligned),
              (std::vector<std::string>{"slID", "slDatumPorizeni", "slPorizovaciCena",
                                        "slDatumVydani", "slRokVydani", "slHodnoceni", "slPujceno",
                                        "slPujceno2", "slPujcovne", "slEAN", "slMamShlednuto",
                                        "slUmisteni", "slVytvoreno", "slZmeneno"}));
    for (const auto& column : set.columns()) {
      EXPECT_TRUE(column.ascending);
      EXPECT_EQ(column.minRowHeight, column.name.view() == "slTyp"      ? 22
                                     : column.name.view() == "slNahled" ? 44
                                                                        : 0);
    }

    const auto& typ = set.column(set.find("slTyp"));
    EXPECT_TRUE(typ.caption.empty());
    EXPECT_EQ(typ.width, 22);
    const auto& nahled = set.column(set.find("slNahled"));
    EXPECT_EQ(nahled.caption.view(), cp1250::fromUtf8("Náhled").bytes) << "stored texts are 1250";
    EXPECT_EQ(nahled.lines, 0);
    const auto& shlednuto = set.column(set.find("slMamShlednuto"));
    EXPECT_EQ(utf8(shlednuto.description),
              "Informace, zda máte médium poslechnuté, shlédnuté nebo přečtené");

    // View type 1 swaps Nazev and Nazev2: their captions and line counts change places, and so do
    // the descriptions and line counts of Pujceno and Pujceno2.
    const bool view1 = type == 1;
    const auto& nazev = set.column(set.find("slNazev"));
    const auto& nazev2 = set.column(set.find("slNazev2"));
    EXPECT_EQ(utf8(nazev.caption), view1 ? "Název" : "Název/Původní");
    EXPECT_EQ(nazev.lines, view1 ? 1 : 2);
    EXPECT_EQ(nazev.width, 160);
    EXPECT_EQ(utf8(nazev2.caption), view1 ? "Název/Původní" : "Název");
    EXPECT_EQ(nazev2.lines, view1 ? 2 : 1);
    const auto& pujceno = set.column(set.find("slPujceno"));
    const auto& pujceno2 = set.column(set.find("slPujceno2"));
    EXPECT_EQ(utf8(pujceno.description), view1 ? "Půjčeno od" : "Půjčeno od - do");
    EXPECT_EQ(pujceno.lines, view1 ? 1 : 2);
    EXPECT_EQ(utf8(pujceno2.description), view1 ? "Půjčeno od - do" : "Půjčeno od");
    EXPECT_EQ(pujceno2.lines, view1 ? 2 : 1);
  }
}

// The first restore uses ids 1 to 27. The second clears the set but keeps counting, so it gets 28
// to 54 and leaves 55.
TEST(SloupceTest, RestoringKeepsCountingAndTheFifthSetStaysEmpty) {
  TNSloupce set;
  ASSERT_TRUE(set.restoreDefaults(2));
  ASSERT_TRUE(set.restoreDefaults(0));
  EXPECT_EQ(set.count(), 27);
  EXPECT_EQ(set.column(0).id, 28u) << "clearing does not reset the counter";
  EXPECT_EQ(set.nextId(), 55u);
  // Types 4 and -1 still report success but leave the set empty and the counter unchanged.
  ASSERT_TRUE(set.restoreDefaults(4));
  EXPECT_EQ(set.count(), 0);
  EXPECT_EQ(set.nextId(), 55u);
  ASSERT_TRUE(set.restoreDefaults(-1));
  EXPECT_EQ(set.count(), 0);
}

// Twenty-six loan columns with ids 1 to 26, so the counter ends at 27.
TEST(SloupceTest, LoanDefaults) {
  TNSloupce set;
  ASSERT_TRUE(set.restoreLoanDefaults());
  EXPECT_EQ(namesWhere(set, any), (std::vector<std::string>{"slID",
                                                            "slTyp",
                                                            "slKod",
                                                            "slNazev",
                                                            "slPuvodniNazev",
                                                            "slInterpret",
                                                            "slDatumVydani",
                                                            "slRokVydani",
                                                            "slPujcenoDne",
                                                            "slMaVratitDne",
                                                            "slVracenoDne",
                                                            "slCenaPujcky",
                                                            "slCenaPujckyZaplacena",
                                                            "slCeleJmeno",
                                                            "slCisloPrukazu",
                                                            "slUlice",
                                                            "slPSC",
                                                            "slObec",
                                                            "slOkres",
                                                            "slKraj",
                                                            "slStat",
                                                            "slTelefon",
                                                            "slPevnaLinka",
                                                            "slEmail",
                                                            "slVytvoreno",
                                                            "slZmeneno"}));
  EXPECT_EQ(
      namesWhere(set, shown),
      (std::vector<std::string>{"slTyp", "slNazev", "slPujcenoDne", "slMaVratitDne", "slVracenoDne",
                                "slCenaPujcky", "slCeleJmeno", "slCisloPrukazu"}));
  EXPECT_EQ(namesWhere(set, sortedColumn), std::vector<std::string>{"slNazev"});
  EXPECT_EQ(namesWhere(set, fixedWidth), std::vector<std::string>{"slTyp"});
  EXPECT_EQ(namesWhere(set, notSortable),
            (std::vector<std::string>{"slOkres", "slKraj", "slStat", "slTelefon", "slPevnaLinka",
                                      "slEmail"}));
  const auto& typ = set.column(set.find("slTyp"));
  EXPECT_EQ(utf8(typ.description), "Typ média");
  EXPECT_EQ(typ.minRowHeight, 22);
  EXPECT_EQ(set.column(set.find("slNazev")).width, 185);
  EXPECT_EQ(utf8(set.column(set.find("slCisloPrukazu")).caption), "Průkaz č.");
  // Alignment does not follow the field's meaning: Obec is right-aligned while PSC is
  // left-aligned.
  EXPECT_FALSE(set.column(set.find("slObec")).leftAligned);
  EXPECT_TRUE(set.column(set.find("slPSC")).leftAligned);
  EXPECT_EQ(set.column(set.find("slEmail")).lines, 2);
  EXPECT_EQ(set.column(set.find("slZmeneno")).lines, 1);
  EXPECT_EQ(set.nextId(), 27u);
}

// One column with every field away from its default, and the stream it makes.
TNSloupce smallSet() {
  TNSloupce set;
  TNSloupec column;
  column.name = "slNazev";
  column.caption = TNString(std::string_view(cp1250::fromUtf8("Kč").bytes));
  column.width = 300;
  column.visible = true;
  column.resizable = false;
  column.leftAligned = true;
  column.minRowHeight = 22;
  column.lines = 2;
  column.sortable = true;
  EXPECT_EQ(set.add(column), 0);
  set.column(0).sorted = true;
  set.column(0).ascending = false;
  return set;
}

// Version 2 adds the minimum row height, the line count and the three sort flags after the fields
// a version 1 column has.
const Bytes kSmallSetV2 = {
    0x02, 0x00,                                      // version
    0x01, 0x00, 0x00, 0x00,                          // count
    0x02, 0x00, 0x00, 0x00,                          // next id
    0x01, 0x00, 0x00, 0x00,                          // id
    0x07, 0x8C, 0x93, 0xB1, 0x9E, 0x85, 0x9A, 0x89,  // "slNazev"
    0x02, 0xB4, 0x17,                                // "Kč"
    0x00,                                            // no description
    0x2C, 0x01,                                      // width 300
    0x01, 0x00, 0x01,                                // visible, fixed, left
    0x16, 0x00, 0x02,                                // min row height 22, 2 lines
    0x01, 0x01, 0x00,                                // sortable, sorted, descending
};

TEST(SloupceTest, VersionTwoStreamIsByteExactAndReadsBack) {
  const auto set = smallSet();
  MemoryWriter out;
  ASSERT_TRUE(set.write(out));
  EXPECT_EQ(out.bytes(), kSmallSetV2);

  TNSloupce back;
  // Reading into a filled set replaces all of its columns and its counter, so back must equal the
  // one-column set.
  ASSERT_TRUE(back.restoreDefaults(0));
  MemoryReader in(out.bytes());
  ASSERT_TRUE(back.read(in));
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(back, set);

  TNSloupce defaults;
  ASSERT_TRUE(defaults.restoreDefaults(3));
  MemoryWriter full;
  ASSERT_TRUE(defaults.write(full));
  MemoryReader fullIn(full.bytes());
  // A full default set also reads back equal, counter included.
  ASSERT_TRUE(back.read(fullIn));
  EXPECT_EQ(back, defaults) << "identical, counter included";
}

TEST(SloupceTest, VersionOneColumnsKeepTheDefaultsOfTheMissingFields) {
  const Bytes v1 = {
      0x01, 0x00,                    // version 1
      0x02, 0x00, 0x00, 0x00,        // count
      0x09, 0x00, 0x00, 0x00,        // next id
      0x04, 0x00, 0x00, 0x00,        // id 4
      0x01, 0x9E, 0x00, 0x00,        // "a", no caption, no description
      0x3C, 0x00, 0x02, 0x00, 0x00,  // width 60, visible (any non-zero), fixed, right
      0x07, 0x00, 0x00, 0x00,        // id 7
      0x00, 0x00, 0x00,              // three empty texts
      0x00, 0x00, 0x01, 0x01, 0x01,  // width 0, hidden, resizable, left
  };
  // The set read into already holds a column, which must be replaced rather than kept.
  TNSloupce set = smallSet();
  MemoryReader in(v1);
  ASSERT_TRUE(set.read(in));
  EXPECT_EQ(in.remaining(), 0u);
  ASSERT_EQ(set.count(), 2);
  EXPECT_EQ(set.nextId(), 9u);
  const auto& first = set.column(0);
  EXPECT_EQ(first.id, 4u);
  EXPECT_EQ(first.name.view(), "a");
  EXPECT_EQ(first.width, 60);
  EXPECT_TRUE(first.visible);
  EXPECT_FALSE(first.resizable);
  EXPECT_FALSE(first.leftAligned);
  // The fields that a version 1 column lacks take their defaults: no minimum height, no lines,
  // sortable, unsorted and ascending.
  for (const auto& column : set.columns()) {
    EXPECT_EQ(column.minRowHeight, 0);
    EXPECT_EQ(column.lines, 0);
    EXPECT_TRUE(column.sortable);
    EXPECT_FALSE(column.sorted);
    EXPECT_TRUE(column.ascending);
  }
  EXPECT_EQ(set.column(1).id, 7u);
}

TEST(SloupceTest, DamagedStreamsFailAndLeaveTheSetAlone) {
  TNSloupce set;
  ASSERT_TRUE(set.restoreLoanDefaults());
  const TNSloupce before = set;
  // A rejected stream must fail the read, leave the reader not ok and leave the set equal to its
  // earlier copy.
  const auto expectRejected = [&](const Bytes& bytes, const std::string& what) {
    MemoryReader in(bytes);
    EXPECT_FALSE(set.read(in)) << what;
    EXPECT_FALSE(in.ok()) << what;
    EXPECT_EQ(set, before) << what;
  };

  for (std::size_t size = 0; size < kSmallSetV2.size(); ++size) {
    expectRejected(
        Bytes(kSmallSetV2.begin(), kSmallSetV2.begin() + static_cast<std::ptrdiff_t>(size)),
        "cut to " + std::to_string(size) + " bytes");
  }
  for (const int version : {0, 3, 0xFF}) {
    auto bytes = kSmallSetV2;
    // Only the low byte of the version is replaced, so 0xFF stands for version 255.
    bytes[0] = static_cast<std::uint8_t>(version);
    expectRejected(bytes, "version " + std::to_string(version));
  }
  auto negative = kSmallSetV2;
  // The count occupies bytes 2 to 5 little-endian. All four set to 0xFF make -1, and 0x7F in the
  // top byte makes the largest positive count.
  negative[2] = negative[3] = negative[4] = negative[5] = 0xFF;
  expectRejected(negative, "count -1");
  auto huge = kSmallSetV2;
  huge[2] = huge[3] = huge[4] = 0xFF;
  huge[5] = 0x7F;
  expectRejected(huge, "count 2^31 - 1");
  auto two = kSmallSetV2;
  two[2] = 2;
  expectRejected(two, "a second column missing");
}

// The second add of the same column object returns index 1, so equal columns are not merged. Each
// value is clamped to the range of its stored field: 300 characters to 255, widths to 0..65535,
// minimum height to 0..65535 and lines to 0..255.
TEST(SloupceTest, WriterKeepsEveryFieldWithinItsRoom) {
  TNSloupce set;
  TNSloupec column;
  column.caption = TNString(std::string(300, 'c'));
  column.width = 70000;
  column.minRowHeight = -3;
  column.lines = 300;
  ASSERT_EQ(set.add(column), 0);
  column.width = -5;
  column.minRowHeight = 65536;
  column.lines = -1;
  ASSERT_EQ(set.add(column), 1);
  MemoryWriter out;
  ASSERT_TRUE(set.write(out));

  TNSloupce back;
  MemoryReader in(out.bytes());
  ASSERT_TRUE(back.read(in));
  ASSERT_EQ(back.count(), 2);
  EXPECT_EQ(back.column(0).caption.view(), std::string(255, 'c'));
  EXPECT_EQ(back.column(0).width, 65535);
  EXPECT_EQ(back.column(0).minRowHeight, 0);
  EXPECT_EQ(back.column(0).lines, 255);
  EXPECT_EQ(back.column(1).width, 0);
  EXPECT_EQ(back.column(1).minRowHeight, 65535);
  EXPECT_EQ(back.column(1).lines, 0);
}

TEST(SloupceTest, WorkingCopyIsIndependent) {
  TNSloupce stored;
  ASSERT_TRUE(stored.restoreDefaults(0));
  const TNSloupce before = stored;
  TNSloupce working;
  ASSERT_TRUE(working.copyFrom(stored));
  EXPECT_EQ(working, stored);
  working.column(0).visible = true;
  // Swapping indexes 1 and 2 moves slNahled to index 1. Index 27 is past the last of the 27
  // columns, so that swap fails and changes nothing.
  ASSERT_TRUE(working.swap(1, 2));
  EXPECT_FALSE(working.swap(0, 27));
  // The working copy shares nothing with the stored set, so editing it leaves the stored set as it
  // was.
  EXPECT_EQ(stored, before);
  ASSERT_TRUE(stored.copyFrom(working));
  EXPECT_EQ(stored.column(1).name.view(), "slNahled");
  EXPECT_TRUE(stored.column(0).visible);
}

}  // namespace
}  // namespace velmora
