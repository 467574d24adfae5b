/*
 * Tests TNDatumCas, a date and time held as seven 16-bit parts. Covered are its default value, the
 * checks that replace out-of-range parts, the part-by-part comparison, and its binary forms
 * written with MemoryWriter and read back with MemoryReader.
 */
#include "core/base/tndatumcas.h"

#include <gtest/gtest.h>

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"

namespace velmora {
namespace {

TNDatumCas at(int d, int m, int y, int h = 12, int mi = 0, int s = 0, int ms = 0) {
  return TNDatumCas{static_cast<std::uint16_t>(d),  static_cast<std::uint16_t>(m),
                    static_cast<std::uint16_t>(y),  static_cast<std::uint16_t>(h),
                    static_cast<std::uint16_t>(mi), static_cast<std::uint16_t>(s),
                    static_cast<std::uint16_t>(ms)};
}

TEST(TNDatumCasTest, NewValueIsNoonOnFirstOfJanuary1980) {
  const TNDatumCas d;
  EXPECT_EQ(d, at(1, 1, 1980, 12, 0, 0, 0));
  TNDatumCas changed = at(5, 6, 2000, 3, 4, 5, 6);
  changed.reset();
  EXPECT_EQ(changed, d);
}

TEST(TNDatumCasTest, ChecksReplaceOutOfRangeParts) {
  struct Case {
    TNDatumCas in;
    TNDatumCas out;
  };
  // Each invalid part is replaced on its own. Day 29 of February stays only in leap years (2008
  // and 2000, not 1900), year 0 becomes 1980, and month 13 becomes 1 while day 31 stays, since
  // January has 31 days.
  const Case cases[] = {
      {at(31, 2, 2008), at(1, 2, 2008)}, {at(29, 2, 2008), at(29, 2, 2008)},
      {at(29, 2, 1900), at(1, 2, 1900)}, {at(29, 2, 2000), at(29, 2, 2000)},
      {at(15, 6, 0), at(15, 6, 1980)},   {at(31, 13, 2001), at(31, 1, 2001)},
      {at(0, 0, 10000), at(1, 1, 1980)},
  };
  for (const auto& c : cases) {
    TNDatumCas d = c.in;
    d.checkDate();
    EXPECT_EQ(d, c.out) << c.in.day << "." << c.in.month << "." << c.in.year;
  }
  TNDatumCas t = at(1, 1, 2000, 24, 60, 60, 999);
  t.checkTime();
  EXPECT_EQ(t, at(1, 1, 2000, 12, 0, 0, 999)) << "milliseconds are never checked";
}

TEST(TNDatumCasTest, CompareNamesTheFirstDifferingPart) {
  // compare ignores milliseconds. It returns the 1-based place of the first differing part,
  // counting from year to second, positive when the first value is later.
  EXPECT_EQ(TNDatumCas::compare(at(5, 3, 2007, 1, 2, 3, 4), at(5, 3, 2007, 1, 2, 3, 999)), 0);
  EXPECT_EQ(TNDatumCas::compare(at(5, 3, 2007), at(4, 3, 2007)), 3);
  EXPECT_EQ(TNDatumCas::compare(at(4, 3, 2007), at(5, 3, 2007)), -3);
  EXPECT_EQ(TNDatumCas::compare(at(1, 1, 2008), at(31, 12, 2007)), 1);
  EXPECT_EQ(TNDatumCas::compare(at(1, 2, 2007), at(1, 1, 2007)), 2);
  EXPECT_EQ(TNDatumCas::compare(at(1, 1, 2007, 10), at(1, 1, 2007, 11)), -4);
  EXPECT_EQ(TNDatumCas::compare(at(1, 1, 2007, 10, 5), at(1, 1, 2007, 10, 4)), 5);
  EXPECT_EQ(TNDatumCas::compare(at(1, 1, 2007, 10, 5, 1), at(1, 1, 2007, 10, 5, 2)), -6);
}

TEST(TNDatumCasTest, FileFormsAndRoundTrip) {
  const TNDatumCas d = at(24, 12, 2008, 14, 5, 9, 321);
  MemoryWriter out;
  d.writeDateTime(out);
  // Day, month, the year as two little-endian bytes (2008 = 0x07D8), then hour, minute and second;
  // milliseconds are not written.
  EXPECT_EQ(out.bytes(), (std::vector<std::uint8_t>{24, 12, 0xD8, 0x07, 14, 5, 9}));
  MemoryWriter full;
  d.writeTime(full, true, true);
  // With both flags set, the milliseconds follow the time: 321 = 0x0141, stored low byte first.
  EXPECT_EQ(full.bytes(), (std::vector<std::uint8_t>{14, 5, 9, 0x41, 0x01}));

  MemoryReader in(out.bytes());
  TNDatumCas back;
  ASSERT_TRUE(back.readDateTime(in));
  // Uses compare rather than == because the date-time form drops the milliseconds.
  EXPECT_EQ(TNDatumCas::compare(back, d), 0);
  EXPECT_FALSE(back.readDate(in)) << "past the end";
}

TEST(TNDatumCasTest, ReadingKeepsInvalidValuesAsStored) {
  const std::vector<std::uint8_t> bytes{31, 2, 0, 0};
  MemoryReader in(bytes);
  TNDatumCas d;
  ASSERT_TRUE(d.readDate(in));
  EXPECT_EQ(d.day, 31);
  EXPECT_EQ(d.year, 0);
  // toDate applies the date checks: day 31 of February becomes 1, and year 0 becomes 1980.
  EXPECT_EQ(d.toDate(), std::chrono::year_month_day(std::chrono::year(1980), std::chrono::month(2),
                                                    std::chrono::day(1)));
}

TEST(TNDatumCasTest, SetTakesTheCivilMoment) {
  TNDatumCas d;
  d.set(CivilDateTime{2026, 12, 15, 8, 30, 15, 250});
  EXPECT_EQ(d, at(15, 12, 2026, 8, 30, 15, 250));
}

}  // namespace
}  // namespace velmora
