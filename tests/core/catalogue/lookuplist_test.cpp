/*
 * Tests the lookup lists of ids and names: the default fills of categories, regions, sounds,
 * subtitles and keywords, and lookup by id and by name with case folding and optional adding. It
 * also covers copies that are edited independently and a sort checked against a plain pass sort
 * that keeps equal names in order. Ids come from a counter that neither removing nor refilling
 * sets back. The stream holds a version, a count, the next id and the entries, and a stream that
 * fails to read leaves the list as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/base/tncommon.h"
#include "core/catalogue/mediakategorie.h"
#include "core/catalogue/mediakeywords.h"
#include "core/catalogue/mediavideoregiony.h"
#include "core/catalogue/mediavideotitulky.h"
#include "core/catalogue/mediavideozvuky.h"
#include "protocol/cp1250.h"
#include "support/tempdir.h"

namespace velmora {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Test names are written as UTF-8 here and turned into CP1250 bytes, the form the lists hold.
std::string cp(const char* utf8) {
  return cp1250::fromUtf8(utf8).bytes;
}

// Converts back to UTF-8 so that expectations and failures show readable names.
std::string utf8(const TNString& text) {
  return cp1250::toUtf8(text.view());
}

std::vector<std::string> names(const TNLookupList& list) {
  std::vector<std::string> out;
  for (const auto& entry : list.entries()) {
    out.push_back(utf8(entry.name));
  }
  return out;
}

std::vector<std::int32_t> ids(const TNLookupList& list) {
  std::vector<std::int32_t> out;
  for (const auto& entry : list.entries()) {
    out.push_back(entry.id);
  }
  return out;
}

// Gives 1 to last in order, or an empty vector when last is below 1.
std::vector<std::int32_t> oneTo(std::int32_t last) {
  std::vector<std::int32_t> out;
  for (std::int32_t i = 1; i <= last; ++i) {
    out.push_back(i);
  }
  return out;
}

class LookupListTest : public testing::Test {
 protected:
  // Built from the folder of the test executable; its collation is the sort order used by every
  // test here.
  const TNCommon common{test::executableFolder()};
  // A reference into common, which is declared first and so initialised before it.
  const Collation& order = common.collation();
};

TEST_F(LookupListTest, CategoriesAreNumberedInTableOrderThenSorted) {
  TNMediaKategorie categories;
  EXPECT_EQ(categories.count(), 0) << "a new list is empty until it is reset";
  ASSERT_TRUE(categories.resetToDefaults(order));
  ASSERT_EQ(categories.count(), 77);
  EXPECT_EQ(categories.nextId(), 78);
  EXPECT_EQ(utf8(categories.entry(0).name), "Akční");
  // The first entry after sorting carries id 30, so ids follow the table order while positions
  // follow the sort.
  EXPECT_EQ(categories.entry(0).id, 30);
  EXPECT_EQ(utf8(categories.entry(76).name), "Životopisný");
  EXPECT_EQ(categories.entry(76).id, 54);
  // Each neighbouring pair must be equal or in collation order.
  for (std::int32_t i = 0; i + 1 < categories.count(); ++i) {
    const auto& a = categories.entry(i).name;
    const auto& b = categories.entry(i + 1).name;
    EXPECT_TRUE(a == b || order.compare(a, b) < 0) << utf8(a) << " / " << utf8(b);
  }
  // The sorted ids must be exactly 1 to 77, with no gaps and no repeats.
  auto sorted = ids(categories);
  std::ranges::sort(sorted);
  EXPECT_EQ(sorted, oneTo(77));
  EXPECT_EQ(utf8(*categories.nameOf(1)), "Blues");
  EXPECT_EQ(utf8(*categories.nameOf(50)), "Thiller");
  EXPECT_EQ(utf8(*categories.nameOf(77)), "Počítače");

  // Equal names keep the order they were added in.
  const auto sport = categories.findByName("Sport", false);
  ASSERT_GE(sport, 0);
  EXPECT_EQ(categories.idAt(sport), 47);
  EXPECT_EQ(categories.idAt(sport + 1), 69);
  EXPECT_EQ(categories.idAt(sport + 2), 74);

  // A later fill of the same list goes on counting.
  ASSERT_TRUE(categories.resetToDefaults(order));
  EXPECT_EQ(categories.count(), 77);
  // The second fill numbers from 78, so the first entry now has 77 + 30 = 107 and the counter ends
  // at 78 + 77 = 155.
  EXPECT_EQ(categories.entry(0).id, 77 + 30);
  EXPECT_EQ(categories.nextId(), 155);
}

TEST_F(LookupListTest, OtherListsKeepOrSortTheirDefaults) {
  TNMediaVideoRegiony regions;
  TNMediaVideoZvuky sounds;
  TNMediaVideoTitulky subtitles;
  TNMediaKeyWords keywords;
  ASSERT_TRUE(regions.resetToDefaults(order));
  ASSERT_TRUE(sounds.resetToDefaults(order));
  ASSERT_TRUE(subtitles.resetToDefaults(order));
  ASSERT_TRUE(keywords.resetToDefaults(order));

  // Regions and sounds come back numbered 1 onward in position order, so their defaults are not
  // sorted.
  EXPECT_EQ(ids(regions), oneTo(8));
  EXPECT_EQ(names(regions).front(), "0. Všechny");
  EXPECT_EQ(names(regions)[2], "2. Západní Evropa, Japonsko, jižní Afrika");
  EXPECT_EQ(names(regions).back(), "Bez regionů");

  EXPECT_EQ(ids(sounds), oneTo(18));
  EXPECT_EQ(names(sounds).front(), "DTS česky");
  EXPECT_EQ(names(sounds)[12], "DTS německy");
  EXPECT_EQ(names(sounds).back(), "2ch polsky");

  EXPECT_EQ(names(subtitles),
            (std::vector<std::string>{"anglické", "bulharské", "české", "francouzské", "italské",
                                      "německé", "polské", "slovenské"}));
  // Subtitles are sorted by name, and their ids keep the table order, so "české" was first and
  // "anglické" second.
  EXPECT_EQ(ids(subtitles), (std::vector<std::int32_t>{2, 4, 1, 5, 8, 6, 7, 3}));
  EXPECT_EQ(subtitles.nextId(), 9);

  EXPECT_EQ(keywords.count(), 0);
  EXPECT_EQ(keywords.nextId(), 1);
}

TEST_F(LookupListTest, FindsByIdAndByNameAndAddsWhenAsked) {
  TNMediaKategorie categories;
  ASSERT_TRUE(categories.resetToDefaults(order));
  const auto sport = categories.findByName("Sport", false);
  // The name is found, so passing true adds nothing.
  EXPECT_EQ(categories.findByName("sport", true), sport) << "letters match without case";
  EXPECT_EQ(categories.findByName("SPORT", true), sport);
  EXPECT_EQ(categories.count(), 77) << "nothing was added";
  // "ČESKÝ" is not found but "ČESKý" is, so the accented capital Ý is not folded to ý.
  EXPECT_EQ(categories.findByName(cp("ČESKÝ"), false), -1) << "accented letters must be equal";
  EXPECT_EQ(categories.findByName(cp("ČESKý"), false), categories.findById(32));
  EXPECT_EQ(categories.findByName("Sport ", false), -1) << "the length must be equal";
  EXPECT_EQ(categories.findByName("", false), -1);

  const auto added = categories.findByName(cp("Nová"), true);
  // Not found with adding on, so the name is appended unsorted at position 77 and takes id 78.
  EXPECT_EQ(added, 77);
  EXPECT_EQ(categories.idAt(added), 78);
  EXPECT_EQ(categories.nextId(), 79);
  EXPECT_EQ(categories.findByName(cp("nOVá"), true), added);

  EXPECT_EQ(categories.findById(78), added);
  EXPECT_EQ(categories.findById(500), -1);
  EXPECT_EQ(categories.nameOf(500), nullptr) << "an unknown id shows no name";
  // Positions outside 0 to count - 1 give id -1; 78 is past the last position, 77.
  EXPECT_EQ(categories.idAt(-1), -1);
  EXPECT_EQ(categories.idAt(78), -1);

  ASSERT_TRUE(categories.remove(added));
  EXPECT_EQ(categories.findById(78), -1);
  // Id 78 was removed, yet the next add gets 79.
  EXPECT_EQ(categories.idAt(categories.add("Znovu")), 79) << "ids are never reused";
  EXPECT_FALSE(categories.remove(categories.count()));
  EXPECT_FALSE(categories.swap(0, -1));
  const auto first = categories.idAt(0);
  ASSERT_TRUE(categories.swap(0, 1));
  EXPECT_EQ(categories.idAt(1), first);
}

TEST_F(LookupListTest, EditingCopyIsIndependent) {
  TNMediaVideoZvuky stored;
  ASSERT_TRUE(stored.resetToDefaults(order));
  const TNMediaVideoZvuky before = stored;

  TNMediaVideoZvuky copy;
  ASSERT_TRUE(copy.copyFrom(stored));
  EXPECT_EQ(copy, stored);
  ASSERT_TRUE(copy.entry(0).name.assign("Jiný"));
  copy.entry(0).spare = 5;
  // The copy held 18 entries, so "Mono" lands at position 18 and takes id 19, moving the counter
  // to 20.
  EXPECT_EQ(copy.add("Mono"), 18);
  ASSERT_TRUE(copy.remove(3));
  EXPECT_EQ(stored, before) << "editing the copy leaves the stored list alone";

  ASSERT_TRUE(stored.copyFrom(copy));
  EXPECT_EQ(stored, copy);
  EXPECT_EQ(stored.nextId(), 20) << "the counter comes back with the entries";
  EXPECT_EQ(stored.entry(0).spare, 5);
}

// The sort the lists were always sorted with.
void sortByPasses(std::vector<TNLookupEntry>& entries, const Collation& order) {
  // Repeats passes of neighbour swaps until a pass swaps nothing; only a strictly greater pair is
  // swapped, so equal names never change places.
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
      if (order.compare(entries[i].name, entries[i + 1].name) > 0) {
        std::swap(entries[i], entries[i + 1]);
        swapped = true;
      }
    }
  }
}

TEST_F(LookupListTest, SortGivesTheOrderOfThePassesOnRandomNames) {
  // A table that knows only a few letters: every other letter compares equal to all the
  // others, so many different names are equal and only stability decides their order.
  std::array<std::uint8_t, Collation::kTableSize> partial{};
  // Position 0 gets 0 and the following positions the bytes of these letters; every later position
  // repeats 'a'.
  const std::string known = cp(" aAáb");
  partial[0] = 0;
  for (std::size_t i = 0; i < known.size(); ++i) {
    partial[i + 1] = static_cast<std::uint8_t>(known[i]);
  }
  for (std::size_t i = known.size() + 1; i < partial.size(); ++i) {
    partial[i] = static_cast<std::uint8_t>('a');  // repeats do not change the first position
  }
  const Collation partialOrder(partial);

  const std::string letters = cp("aAábBcčČ ");
  // A fixed seed gives the same names on every run.
  std::mt19937 random(1250);
  std::uniform_int_distribution<std::size_t> letter(0, letters.size() - 1);
  // Lengths start at 0, so empty names are among the names.
  std::uniform_int_distribution<int> length(0, 3);
  for (const Collation* table : {&order, &partialOrder}) {
    // Counts 0, 1 and 2 cover lists too short to need a swap; 1000 names of up to three letters
    // from nine give many equal names.
    for (const int count : {0, 1, 2, 20, 60, 300, 1000}) {
      TNMediaKeyWords list;
      for (int i = 0; i < count; ++i) {
        std::string name;
        for (int n = length(random); n > 0; --n) {
          name += letters[letter(random)];
        }
        ASSERT_GE(list.add(name), 0);
      }
      // The entries are copied in insertion order before the list sorts itself.
      std::vector<TNLookupEntry> expected(list.entries().begin(), list.entries().end());
      sortByPasses(expected, *table);
      list.sort(*table);
      // Whole entries are compared, ids included, so two equal names in the wrong order fail even
      // though the names match.
      EXPECT_TRUE(std::ranges::equal(list.entries(), expected))
          << count << " names, table " << (table == &order ? "shipped" : "partial");
    }
  }
}

TEST_F(LookupListTest, StreamIsByteExactAndReadsBackIntoAnyList) {
  TNMediaKeyWords keywords;
  ASSERT_EQ(keywords.add(cp("Kč")), 0);
  ASSERT_EQ(keywords.add("x"), 1);
  ASSERT_EQ(keywords.add(""), 2);
  ASSERT_TRUE(keywords.remove(1));
  MemoryWriter out;
  ASSERT_TRUE(keywords.write(out));
  // Each entry is a 4-byte id followed by the name with a 1-byte length; id 2 was removed, yet the
  // next id stays at 4.
  const Bytes expected{0x01, 0x00,                                // version
                       0x02, 0x00, 0x00, 0x00,                    // count
                       0x04, 0x00, 0x00, 0x00,                    // next id
                       0x01, 0x00, 0x00, 0x00, 0x02, 0xB4, 0x17,  // 1 "Kč"
                       0x03, 0x00, 0x00, 0x00, 0x00};             // 3 ""
  EXPECT_EQ(out.bytes(), expected);

  // Reading replaces whatever the list held, defaults included.
  TNMediaVideoRegiony regions;
  ASSERT_TRUE(regions.resetToDefaults(order));
  MemoryReader in(out.bytes());
  ASSERT_TRUE(regions.read(in));
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(ids(regions), (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(names(regions), (std::vector<std::string>{"Kč", ""}));
  EXPECT_EQ(regions.nextId(), 4);
}

TEST_F(LookupListTest, WriterCutsNamesToTheirLengthByte) {
  TNMediaKeyWords keywords;
  ASSERT_EQ(keywords.add(std::string(300, 'n')), 0);
  MemoryWriter out;
  ASSERT_TRUE(keywords.write(out));
  // 10 header bytes (2 for the version, 4 for the count, 4 for the next id), then 4 for the id, 1
  // for the length and 255 name bytes: 270 in all.
  ASSERT_EQ(out.bytes().size(), 10u + 4u + 1u + 255u);
  // Byte 14 is the name's length byte, so the name is cut to 255 bytes.
  EXPECT_EQ(out.bytes()[14], 0xFF);
  TNMediaKeyWords back;
  MemoryReader in(out.bytes());
  ASSERT_TRUE(back.read(in));
  EXPECT_EQ(back.entry(0).name.view(), std::string(255, 'n'));
}

TEST_F(LookupListTest, DamagedStreamsFailAndLeaveTheListAlone) {
  TNMediaKategorie written;
  ASSERT_TRUE(written.resetToDefaults(order));
  MemoryWriter out;
  ASSERT_TRUE(written.write(out));
  const Bytes good = out.bytes();

  // The stream was written by categories and is read by subtitles, since all these lists share one
  // stream form.
  TNMediaVideoTitulky list;
  ASSERT_TRUE(list.resetToDefaults(order));
  const TNMediaVideoTitulky before = list;
  // A rejected read must return false, leave the reader not ok, and leave the list equal to its
  // state before.
  const auto expectRejected = [&](const Bytes& bytes, const std::string& what) {
    MemoryReader in(bytes);
    EXPECT_FALSE(list.read(in)) << what;
    EXPECT_FALSE(in.ok()) << what;
    EXPECT_EQ(list, before) << what;
  };

  // Every prefix of the good stream, the empty one included, must fail.
  for (std::size_t size = 0; size < good.size(); ++size) {
    expectRejected(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)),
                   "cut to " + std::to_string(size) + " bytes");
  }
  auto wrongVersion = good;
  wrongVersion[0] = 2;
  expectRejected(wrongVersion, "version 2");
  auto negative = good;
  // Bytes 2 to 5 hold the count after the 2-byte version; all 0xFF reads as -1.
  negative[2] = negative[3] = negative[4] = negative[5] = 0xFF;
  expectRejected(negative, "count -1");
  auto huge = good;
  huge[2] = huge[3] = huge[4] = 0xFF;
  huge[5] = 0x7F;
  expectRejected(huge, "count 2^31 - 1");
  auto oneTooMany = good;
  // The count 77 fits in its low byte, so 78 claims one entry beyond those written.
  oneTooMany[2] = 78;
  expectRejected(oneTooMany, "one entry more than the stream holds");
}

TEST_F(LookupListTest, CounterAtItsEndGivesNoMoreIds) {
  // Version 1, count 0 and next id 0x7FFFFFFF, with no entries.
  const Bytes bytes{0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x7F};
  TNMediaKeyWords keywords;
  MemoryReader in(bytes);
  ASSERT_TRUE(keywords.read(in));
  EXPECT_EQ(keywords.nextId(), INT32_MAX);
  // With the counter at INT32_MAX, add returns -1, and findByName with adding on also returns -1
  // and adds nothing.
  EXPECT_EQ(keywords.add("a"), -1);
  EXPECT_EQ(keywords.findByName("a", true), -1);
  EXPECT_EQ(keywords.count(), 0);
}

}  // namespace
}  // namespace velmora
