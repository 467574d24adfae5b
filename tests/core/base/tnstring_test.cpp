/*
 * Tests TNString, a byte string in the cp1250 code page that keeps two zero bytes after its text.
 * Covered are sizing, copying and moving, search with optional ASCII-only case folding, removal of
 * Czech diacritics, and its length-prefixed binary forms. Texts read through a MemoryReader that
 * has a TextArena stay in the arena until the string is changed or copied; then the string takes
 * its own block.
 */
#include "core/base/tnstring.h"

#include <gtest/gtest.h>

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/base/textarena.h"
#include "protocol/cp1250.h"

namespace velmora {
namespace {

std::vector<std::uint8_t> bytesOf(std::initializer_list<int> values) {
  std::vector<std::uint8_t> bytes;
  for (int v : values) {
    bytes.push_back(static_cast<std::uint8_t>(v));
  }
  return bytes;
}

TNString cp(const char* utf8) {
  return TNString(cp1250::fromUtf8(utf8).bytes);
}

TEST(TNStringTest, NewAndResizedStringsKeepTwoTerminators) {
  TNString s;
  EXPECT_EQ(s.length(), 0);
  EXPECT_EQ(s.c_str()[0], '\0');
  s.assign("abc");
  // Growing pads with zero bytes that count in the length, and the two terminators follow them.
  ASSERT_TRUE(s.resize(5));
  EXPECT_EQ(s.view(), std::string_view("abc\0\0", 5));
  EXPECT_EQ(s.c_str()[5], '\0');
  EXPECT_EQ(s.c_str()[6], '\0');
  ASSERT_TRUE(s.resize(2));
  EXPECT_EQ(s.view(), "ab");
  EXPECT_EQ(s.c_str()[2], '\0');
  // A negative size is refused and leaves the text as it was.
  EXPECT_FALSE(s.resize(-1));
  EXPECT_EQ(s.view(), "ab");
}

TEST(TNStringTest, LongAndShortTextsKeepTheirLength) {
  // Lengths below 255 are kept in one byte, longer ones in four more: both sides of the change.
  for (const std::size_t length : {1U, 254U, 255U, 256U, 70000U}) {
    std::string text(length, 'x');
    text.back() = 'y';
    TNString s(text);
    EXPECT_EQ(s.length(), static_cast<std::int32_t>(length));
    EXPECT_EQ(s.view(), text);
    EXPECT_EQ(s.c_str()[length], '\0');
    EXPECT_EQ(s.c_str()[length + 1], '\0');
    ASSERT_TRUE(s.resize(static_cast<std::int32_t>(length + 1)));
    EXPECT_EQ(s.view().substr(0, length), text) << "grown past 255 or not, the text stays";
  }
}

TEST(TNStringTest, AMovedFromStringIsEmpty) {
  TNString a("text");
  TNString b(std::move(a));
  EXPECT_EQ(b.view(), "text");
  EXPECT_EQ(a.length(), 0);  // NOLINT(bugprone-use-after-move): the state after a move is defined
  EXPECT_STREQ(a.c_str(), "");
  // The moved-from string is still usable: resize fills it with zero bytes.
  EXPECT_TRUE(a.resize(2));
  EXPECT_EQ(a.view(), std::string_view("\0\0", 2));
}

TEST(TNStringTest, AssignNullLeavesStringAndFails) {
  TNString s("keep");
  EXPECT_FALSE(s.assign(static_cast<const char*>(nullptr)));
  EXPECT_EQ(s.view(), "keep");
}

TEST(TNStringTest, CopiesAreBinarySafe) {
  TNString a(std::string_view("a\0b", 3));
  TNString b;
  b.assign(a);
  // The length comes from the stored count, not from the first zero byte.
  EXPECT_EQ(b.length(), 3);
  EXPECT_EQ(b.view(), std::string_view("a\0b", 3));
}

TEST(TNStringTest, ClearEmptiesTheString) {
  TNString s("x");
  s.clear();
  EXPECT_EQ(s.length(), 0);
  EXPECT_TRUE(s.empty());
  EXPECT_STREQ(s.c_str(), "");
}

TEST(TNStringTest, FindFollowsTheCaseRule) {
  struct Case {
    const char* hay;
    const char* needle;
    int start;
    bool returnEnd;
    bool caseSensitive;
    int expected;
    int found;
  };
  const Case cases[] = {
      {"Hello World", "World", 0, false, true, 6, 1},
      {"Hello World", "World", 0, true, true, 11, 1},
      {"Hello World", "world", 0, false, true, 0, 0},
      {"Hello World", "WORLD", 0, false, false, 6, 1},
      {"abcabc", "abc", 1, false, true, 3, 1},
      {"abc", "", 0, false, true, 0, 0},
      {"abc", "abcd", 0, false, true, 0, 0},
      {"abc", "bc", 2, false, true, 0, 0},
  };
  for (const auto& c : cases) {
    TNString s(c.hay);
    // found starts at the opposite of the expected value, so the check proves that find writes it.
    bool found = !c.found;
    // find returns the start of the match, or with returnEnd the place after it (6 + 5 = 11). It
    // returns 0 and clears found on a miss, for an empty needle, and when the only match starts
    // before start.
    EXPECT_EQ(s.find(c.needle, c.start, c.returnEnd, c.caseSensitive, &found), c.expected)
        << c.hay << " / " << c.needle;
    EXPECT_EQ(found, c.found != 0) << c.hay << " / " << c.needle;
  }
}

TEST(TNStringTest, CaseInsensitiveFindFoldsOnlyAscii) {
  const TNString s = cp("ČESKÝ film");
  bool found = true;
  s.find(cp1250::fromUtf8("český").bytes, 0, false, false, &found);
  EXPECT_FALSE(found) << "accented capitals must not fold";
  found = true;
  // Folding is ASCII-only, so a needle whose accented letter differs from the text only in case
  // still misses.
  s.find(cp1250::fromUtf8("ČESKý").bytes, 0, false, false, &found);
  EXPECT_FALSE(found);
  EXPECT_EQ(s.find("FILM", 0, false, false, &found), 6);
  EXPECT_TRUE(found);
}

TEST(TNStringTest, StripDiacriticsMapsEveryCzechLetter) {
  TNString s = cp("áčďéěíňóřšťúůýž ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ äöüß");
  // Only Czech accented letters are replaced; the German letters in the text stay as they were.
  s.stripDiacritics();
  EXPECT_EQ(cp1250::toUtf8(s.view()), "acdeeinorstuuyz ACDEEINORSTUUYZ äöüß");
}

TEST(TNStringTest, WritesTheDocumentedBytes) {
  MemoryWriter out;
  ASSERT_TRUE(cp("Kč").writeText(out, 8));
  // A length byte of 2 comes first, then two bytes for the text.
  EXPECT_EQ(out.bytes(), bytesOf({0x02, 0xB4, 0x17}));

  MemoryWriter empty;
  ASSERT_TRUE(TNString().writeText(empty, 8));
  EXPECT_EQ(empty.bytes(), bytesOf({0x00}));

  MemoryWriter plain;
  // A 24-bit prefix is three little-endian bytes, 2, 0, 0, before the text.
  ASSERT_TRUE(TNString("AB").write(plain, true, 24, false, false));
  EXPECT_EQ(plain.bytes(), bytesOf({0x02, 0x00, 0x00, 'A', 'B'}));
}

TEST(TNStringTest, LengthLimitCutsUnlessForcedFull) {
  MemoryWriter cut;
  ASSERT_TRUE(TNString("abcdef").write(cut, true, 8, false, false, 3));
  EXPECT_EQ(cut.bytes(), bytesOf({3, 'a', 'b', 'c'}));
  MemoryWriter full;
  // A limit of 3 cuts the text and its length to 3; with the forcing flag all six bytes follow the
  // length byte, 7 bytes in all.
  ASSERT_TRUE(TNString("abcdef").write(full, true, 8, true, false, 3));
  EXPECT_EQ(full.bytes().size(), 7u);
}

TEST(TNStringTest, RefusesLengthsThePrefixCannotHold) {
  TNString longText(std::string(256, 'x'));
  MemoryWriter out;
  // 256 does not fit an 8-bit prefix, so the write fails, marks the writer failed and leaves it
  // empty.
  EXPECT_FALSE(longText.writeText(out, 8));
  EXPECT_FALSE(out.ok());
  EXPECT_TRUE(out.bytes().empty());

  MemoryWriter odd;
  // A 12-bit prefix with the last flag set is refused before anything is written.
  EXPECT_FALSE(TNString("a").write(odd, true, 12, false, true));
  EXPECT_TRUE(odd.bytes().empty());

  MemoryWriter wide;
  EXPECT_TRUE(longText.writeText(wide, 16));
}

TEST(TNStringTest, ReadsWhatItWroteForEveryPrefixWidth) {
  const TNString text = cp("Příliš žluťoučký kůň");
  for (int bits : {8, 16, 24, 32}) {
    MemoryWriter out;
    ASSERT_TRUE(text.writeText(out, bits));
    MemoryReader in(out.bytes());
    TNString back;
    ASSERT_TRUE(back.readText(in, bits)) << bits;
    // A remaining count of 0 shows the read took exactly the prefix and the text, whatever the
    // prefix width.
    EXPECT_EQ(back, text) << bits;
    EXPECT_EQ(in.remaining(), 0u);
  }
}

TEST(TNStringTest, ReadOfFixedLengthAndPastTheEnd) {
  const auto bytes = bytesOf({'a', 'b', 'c'});
  MemoryReader in(bytes);
  TNString s;
  ASSERT_TRUE(s.read(in, false, 8, false, 2));
  EXPECT_EQ(s.view(), "ab");
  // Only one byte is left for a length of 2, so the read fails and the reader records the failure.
  EXPECT_FALSE(s.read(in, false, 8, false, 2));
  EXPECT_FALSE(in.ok());
}

TEST(TNStringTest, HugeLengthPrefixFailsBeforeAllocating) {
  const auto bytes = bytesOf({0xFF, 0xFF, 0xFF, 0x7F, 'x'});
  MemoryReader in(bytes);
  TNString s("old");
  // The 32-bit prefix 0x7FFFFFFF is far beyond the single byte that follows, so the read fails.
  EXPECT_FALSE(s.readText(in, 32));
  EXPECT_FALSE(in.ok());
}

// Texts read from a file can be kept in the catalogue's arena; a string that changes, and every
// copy, takes a block of its own, so the arena is never written and nothing outlives it.
TEST(TNStringTest, ArenaTextsAreSharedUntilChanged) {
  const std::vector<std::uint8_t> file = bytesOf({3, 0xB4, 0x9B, 0x9A, 2, 0x9E, 0x9D});  // Kde, ab
  TextArena arena;
  TNString kept;
  TNString changed;
  {
    MemoryReader in(file);
    in.setTextArena(&arena);
    ASSERT_TRUE(kept.readText(in, 8));
    // The reader ends with this scope, but the texts it read stay in the arena, which still lives.
    ASSERT_TRUE(changed.readText(in, 8));
  }
  EXPECT_TRUE(kept.inArena());
  EXPECT_EQ(kept.view(), "Kde");
  EXPECT_EQ(kept.c_str()[3], '\0');
  EXPECT_EQ(kept.c_str()[4], '\0');

  TNString copy = kept;
  EXPECT_FALSE(copy.inArena());
  EXPECT_EQ(copy.view(), "Kde");
  TNString moved = std::move(copy);
  EXPECT_EQ(moved.view(), "Kde");

  const char* before = changed.c_str();
  // Writing through data() first moves the text to its own block, so the arena bytes that before
  // points to are unchanged.
  changed.data()[0] = 'x';
  EXPECT_FALSE(changed.inArena());
  EXPECT_EQ(changed.view(), "xb");
  EXPECT_EQ(std::string_view(before, 2), "ab") << "the arena text stays as read";
  // Resizing also moves the text out of the arena, padding with zero bytes.
  ASSERT_TRUE(kept.resize(5));
  EXPECT_FALSE(kept.inArena());
  EXPECT_EQ(kept.view(), std::string_view("Kde\0\0", 5));

  // Without an arena a text gets a block of its own.
  MemoryReader plain(file);
  TNString own;
  ASSERT_TRUE(own.readText(plain, 8));
  EXPECT_FALSE(own.inArena());
  EXPECT_EQ(own.view(), "Kde");
}

}  // namespace
}  // namespace velmora
