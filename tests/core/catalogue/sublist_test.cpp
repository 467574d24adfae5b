/*
 * Tests the behaviour of the catalogue's item lists (book chapters, covers, audio and video media
 * with their tracks, and cast) in memory and on file. In memory they cover add, remove, swap,
 * resize, clear and deep copy. On file a list is a 2-byte version and a 4-byte count, followed by
 * each item in turn. Round trips go through MemoryWriter and MemoryReader, and rewriting the
 * result must give the same bytes. The last test gives the reader a text arena, which makes a read
 * list stay in its stored form until something accesses it.
 */
#include "core/catalogue/sublist.h"

#include <gtest/gtest.h>

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/base/textarena.h"
#include "core/catalogue/mediaaudiomedia.h"
#include "core/catalogue/mediaknihakapitoly.h"
#include "core/catalogue/mediaobaly.h"
#include "core/catalogue/mediavideomedia.h"
#include "core/catalogue/mediavideopostavy.h"

namespace velmora {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Collects each chapter's Nazev as a std::string in list order, so a test can check the whole list
// with one vector comparison.
std::vector<std::string> names(const TNMediaKnihaKapitoly& chapters) {
  std::vector<std::string> result;
  for (const auto& chapter : chapters) {
    result.push_back(chapter.Nazev.str());
  }
  return result;
}

// Builds one chapter per title, keeping the given order; add() returns the new item's index, and
// that index is used at once to set its Nazev.
TNMediaKnihaKapitoly chapters(std::initializer_list<const char*> titles) {
  TNMediaKnihaKapitoly list;
  for (const char* title : titles) {
    list[list.add()].Nazev = title;
  }
  return list;
}

// Writes a default-constructed Item to a fresh writer and returns how many bytes it took; a failed
// write is recorded without stopping the test.
template <class Item>
std::size_t emptyItemSize() {
  MemoryWriter out;
  EXPECT_TRUE(Item{}.write(out));
  return out.bytes().size();
}

// The bound a stored count is checked against must be the real size of the smallest item:
// larger, and a sound list fails to load; smaller, and the guard lets more through.
TEST(SubListTest, MinimumItemSizesMatchAnEmptyItemOnFile) {
  EXPECT_EQ(emptyItemSize<TNMediaAudioMedium>(), TNMediaAudioMedium::kMinFileSize);
  EXPECT_EQ(emptyItemSize<TNMediaAudioStopa>(), TNMediaAudioStopa::kMinFileSize);
  EXPECT_EQ(emptyItemSize<TNMediaVideoMedium>(), TNMediaVideoMedium::kMinFileSize);
  EXPECT_EQ(emptyItemSize<TNMediaVideoStopa>(), TNMediaVideoStopa::kMinFileSize);
  EXPECT_EQ(emptyItemSize<TNMediaVideoPostava>(), TNMediaVideoPostava::kMinFileSize);
  EXPECT_EQ(emptyItemSize<TNMediaKnihaKapitola>(), TNMediaKnihaKapitola::kMinFileSize);
  EXPECT_EQ(emptyItemSize<TNMediaObal>(), TNMediaObal::kMinFileSize);
}

TEST(SubListTest, EmptyListOnFile) {
  MemoryWriter out;
  ASSERT_TRUE(TNMediaVideoPostavy{}.write(out));
  // The empty list is version 1 as two little-endian bytes, then a count of 0 as four bytes: six
  // bytes and no items.
  EXPECT_EQ(out.bytes(), (Bytes{0x01, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

TEST(SubListTest, CoverOnFile) {
  TNMediaObaly covers;
  ASSERT_EQ(covers.add(), 0);
  ASSERT_EQ(covers.add(), 1);
  covers[0].Soubor = "a";
  // The explicit length of 2 keeps the leading zero byte, which a plain C string would end at; the
  // expected bytes show that this thumbnail gets a 4-byte length and is stored uncomplemented.
  covers[0].Nahled = TNString(std::string_view("\x00\xD8", 2));
  covers[1].Poznamka = "b";
  MemoryWriter out;
  ASSERT_TRUE(covers.write(out));
  // Each other text is a 2-byte length and complemented bytes: 'a' is 0x61, so 255 - 0x61 gives
  // 0x9E, and 'b' gives 0x9D. An empty text is only its zero length.
  EXPECT_EQ(out.bytes(), (Bytes{
                             0x01, 0x00, 0x02, 0x00, 0x00, 0x00,  // version, count
                             0x01, 0x00, 0x9E,                    // Soubor "a", complemented
                             0x02, 0x00, 0x00, 0x00, 0x00, 0xD8,  // Nahled as it is
                             0x00, 0x00, 0x00, 0x00,              // Nazev, Poznamka
                             0x00, 0x00,                          // second: Soubor
                             0x00, 0x00, 0x00, 0x00,              // no thumbnail: length 0
                             0x00, 0x00, 0x01, 0x00, 0x9D,        // Nazev, Poznamka "b"
                         }));
  MemoryReader in(out.bytes());
  TNMediaObaly back;
  ASSERT_TRUE(back.read(in));
  ASSERT_EQ(back.count(), 2);
  // Equality here shows the embedded zero byte survived reading.
  EXPECT_EQ(back[0].Nahled, covers[0].Nahled);
  EXPECT_TRUE(back[1].Nahled.empty());
  EXPECT_EQ(back[1].Poznamka.view(), "b");
}

// Removing index 0 of three shifts the rest down. Indexes outside 0 to count-1 (here 2 and -1)
// return false and change nothing, and swapping an item with itself succeeds as a no-op.
TEST(SubListTest, AddRemoveAndSwap) {
  auto list = chapters({"one", "two", "three"});
  ASSERT_TRUE(list.remove(0));
  EXPECT_EQ(names(list), (std::vector<std::string>{"two", "three"}));
  EXPECT_FALSE(list.remove(2));
  EXPECT_FALSE(list.remove(-1));

  ASSERT_TRUE(list.swap(0, 1));
  EXPECT_EQ(names(list), (std::vector<std::string>{"three", "two"}));
  ASSERT_TRUE(list.swap(1, 1));
  EXPECT_EQ(names(list), (std::vector<std::string>{"three", "two"}));
  EXPECT_FALSE(list.swap(0, 2));
  EXPECT_EQ(names(list), (std::vector<std::string>{"three", "two"}));

  // add() appends at index count, 2 here, and the new item has an empty title and number 0.
  EXPECT_EQ(list.add(), 2);
  EXPECT_TRUE(list[2].Nazev.empty());
  EXPECT_EQ(list[2].Cislo, 0);

  // After clear, indexes start again from 0.
  list.clear();
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.add(), 0);
}

TEST(SubListTest, ResizeGrowsWithEmptyItemsAndShrinksFromTheEnd) {
  auto list = chapters({"one", "two", "three"});
  // Growing from 3 to 5 appends two empty items, and shrinking to 1 drops items from the end; a
  // negative size fails and leaves the count at 1.
  ASSERT_TRUE(list.resize(5));
  EXPECT_EQ(names(list), (std::vector<std::string>{"one", "two", "three", "", ""}));
  ASSERT_TRUE(list.resize(1));
  EXPECT_EQ(names(list), (std::vector<std::string>{"one"}));
  EXPECT_FALSE(list.resize(-1));
  EXPECT_EQ(list.count(), 1);
}

// The target starts with three items and must end with the source's one, so copyFrom replaces the
// whole list rather than merging into it.
TEST(SubListTest, CopyIsDeepAndTakesTheOthersCount) {
  TNMediaAudioMedia media;
  media[media.add()].Nazev = "CD 1";
  // This reference is into the source medium, so the edits further down change the source only.
  auto& tracks = media[0].Stopy;
  tracks[tracks.add()].Nazev = "Intro";
  tracks[tracks.add()].DelkaMinuty = 4;

  TNMediaAudioMedia copy;
  ASSERT_TRUE(copy.resize(3));
  copy[2].Nazev = "gone";
  ASSERT_TRUE(copy.copyFrom(media));
  ASSERT_EQ(copy.count(), 1);
  ASSERT_EQ(copy[0].Stopy.count(), 2);
  EXPECT_EQ(copy[0].Nazev.view(), "CD 1");
  EXPECT_EQ(copy[0].Stopy[0].Nazev.view(), "Intro");
  EXPECT_EQ(copy[0].Stopy[1].DelkaMinuty, 4);

  // Renaming and removing source tracks after the copy leaves the copy's tracks alone, which shows
  // nested lists are copied and not shared.
  tracks[0].Nazev = "changed";
  ASSERT_TRUE(tracks.remove(1));
  EXPECT_EQ(copy[0].Stopy[0].Nazev.view(), "Intro");
  EXPECT_EQ(copy[0].Stopy.count(), 2);

  // Copying an empty list still succeeds and empties the target.
  ASSERT_TRUE(copy.copyFrom(TNMediaAudioMedia{}));
  EXPECT_TRUE(copy.empty());
}

// Two media are built, the second with two tracks; a DatovyTok of -1 checks that a negative value
// survives the trip.
TEST(SubListTest, NestedListsRoundTrip) {
  TNMediaVideoMedia media;
  for (int m = 0; m < 2; ++m) {
    auto& medium = media[media.add()];
    medium.Typ = 4;
    medium.Oznaceni = TNString("DVD " + std::to_string(m + 1));
    for (int t = 0; t <= m; ++t) {
      auto& track = medium.Stopy[medium.Stopy.add()];
      track.Nazev = TNString("track " + std::to_string(t));
      track.Popis = "about";
      track.DatovyTok = -1;
      track.FormatObrazu = 2;
    }
  }
  MemoryWriter out;
  ASSERT_TRUE(media.write(out));
  MemoryReader in(out.bytes());
  TNMediaVideoMedia back;
  ASSERT_TRUE(back.read(in));
  // Nothing is left unread, so the reader stops exactly at the end of the nested lists.
  EXPECT_EQ(in.remaining(), 0u);
  ASSERT_EQ(back.count(), 2);
  ASSERT_EQ(back[1].Stopy.count(), 2);
  EXPECT_EQ(back[1].Oznaceni.view(), "DVD 2");
  EXPECT_EQ(back[1].Stopy[1].Nazev.view(), "track 1");
  EXPECT_EQ(back[1].Stopy[1].DatovyTok, -1);
  EXPECT_EQ(back[1].Stopy[1].FormatObrazu, 2);
  MemoryWriter again;
  ASSERT_TRUE(back.write(again));
  // Writing the read list again gives the same bytes, so reading keeps everything the writer put
  // out.
  EXPECT_EQ(again.bytes(), out.bytes());
}

TEST(SubListTest, WrongVersionFailsAndKeepsTheList) {
  auto stored = chapters({"new"});
  MemoryWriter out;
  ASSERT_TRUE(stored.write(out));
  Bytes bytes = out.bytes();
  // Byte 0 is the low byte of the version, so this makes the stored version 2.
  bytes[0] = 0x02;

  auto list = chapters({"kept", "also kept"});
  MemoryReader in(bytes);
  // The read fails, the reader's ok state goes false, and the target list keeps its earlier items.
  EXPECT_FALSE(list.read(in));
  EXPECT_FALSE(in.ok());
  EXPECT_EQ(names(list), (std::vector<std::string>{"kept", "also kept"}));
}

TEST(SubListTest, FlagsReadAsOneForAnyNonZeroByte) {
  // Version 1 and count 1 are followed by one cast item, whose HlavniRole byte is 0x7F and whose
  // last byte, 3, is its Typ.
  const Bytes bytes{0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x7F, 0x00, 0x00, 0x03};
  MemoryReader in(bytes);
  TNMediaVideoPostavy cast;
  ASSERT_TRUE(cast.read(in));
  ASSERT_EQ(cast.count(), 1);
  EXPECT_EQ(cast[0].HlavniRole, 1);
  EXPECT_EQ(cast[0].Typ, 3);
}

// Read from a catalogue file (a reader with a text arena), a list is checked, kept as the file
// holds it and made on first access; it is written back as read, copies and moves keep it, and a
// damaged list is still found at once.
TEST(SubListTest, ListsOfAnOpenedCatalogueAreKeptAsStoredUntilLookedAt) {
  TNMediaAudioMedia media;
  {
    const int at = media.add();
    media[at].Nazev = "CD 1";
    media[at].Stopy[media[at].Stopy.add()].Nazev = "Stopa";
    media[media.add()].Oznaceni = "CD 2";
  }
  MemoryWriter out;
  ASSERT_TRUE(media.write(out));
  // A marker byte after the list shows where reading stops.
  out.u8(0x77);  // what follows the list
  const Bytes file = out.bytes();

  TextArena arena;
  TNMediaAudioMedia kept;
  MemoryReader in(file);
  in.setTextArena(&arena);
  // With an arena set, the list is kept as stored (keptAsStored) and its count is still known at
  // once.
  ASSERT_TRUE(kept.read(in));
  EXPECT_EQ(in.u8(), 0x77) << "reading goes on right after the list";
  EXPECT_TRUE(kept.keptAsStored());
  EXPECT_EQ(kept.count(), 2);

  MemoryWriter again;
  ASSERT_TRUE(kept.write(again));
  // A kept list writes back the file bytes unchanged, everything but the marker.
  EXPECT_EQ(again.bytes(), Bytes(file.begin(), file.end() - 1));

  TNMediaAudioMedia copy;
  // Copying from a kept list makes that list build its items, so it stops being kept as stored.
  ASSERT_TRUE(copy.copyFrom(kept));
  EXPECT_FALSE(kept.keptAsStored());
  EXPECT_EQ(copy[0].Nazev, TNString("CD 1"));
  EXPECT_EQ(copy[0].Stopy[0].Nazev, TNString("Stopa"));
  EXPECT_EQ(copy[1].Oznaceni, TNString("CD 2"));

  TNMediaAudioMedia second;
  MemoryReader secondIn(file);
  secondIn.setTextArena(&arena);
  ASSERT_TRUE(second.read(secondIn));
  // A move leaves the source with no items and the target with readable contents.
  TNMediaAudioMedia moved(std::move(second));
  EXPECT_EQ(second.count(), 0);  // NOLINT(bugprone-use-after-move): the state after a move
  EXPECT_EQ(moved.count(), 2);
  EXPECT_EQ(moved[1].Oznaceni, TNString("CD 2"));

  // A track list cut short inside the first medium fails the read as it always did.
  for (std::size_t cut = 6; cut + 1 < file.size(); cut += 3) {
    // Every prefix shorter than the list, from 6 bytes in steps of 3, must fail when read, even
    // though a kept list is otherwise only built on first access.
    const Bytes shortened(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut));
    MemoryReader damaged(shortened);
    damaged.setTextArena(&arena);
    TNMediaAudioMedia none;
    EXPECT_FALSE(none.read(damaged)) << cut;
    EXPECT_FALSE(damaged.ok()) << cut;
  }
}

}  // namespace
}  // namespace velmora
