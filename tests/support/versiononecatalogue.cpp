/*
 * Writes by hand the byte image of a catalogue in the file's first format version, for tests that
 * load old files. It writes a header, the record count and the next id, fixed texts and two fixed
 * moments, and a single column named slStary, then the given loans, categories, keywords and
 * records. Every write step is checked with a non-fatal EXPECT, so a failure marks the test as
 * failed but the function still returns whatever bytes were written.
 */
#include "versiononecatalogue.h"

#include <gtest/gtest.h>

#include "core/base/binarywriter.h"
#include "core/base/fileheader.h"
#include "core/catalogue/sloupce.h"
#include "protocol/cp1250.h"

namespace velmora::test {
namespace {

void text(BinaryWriter& out, std::string_view utf8, int bits) {
  // The UTF-8 text is first converted to CP1250, a single-byte encoding, so a Czech letter such as
  // "á" becomes one byte.
  EXPECT_TRUE(TNString(std::string_view(cp1250::fromUtf8(utf8).bytes)).writeText(out, bits));
}

void moment(BinaryWriter& out, int day, int month, int year, int hour, int minute, int second) {
  TNDatumCas d;
  d.day = static_cast<std::uint16_t>(day);
  d.month = static_cast<std::uint16_t>(month);
  d.year = static_cast<std::uint16_t>(year);
  d.hour = static_cast<std::uint16_t>(hour);
  d.minute = static_cast<std::uint16_t>(minute);
  d.second = static_cast<std::uint16_t>(second);
  d.writeDateTime(out);
}

}  // namespace

std::vector<std::uint8_t> versionOneCatalogue(const std::vector<const TNMediaItem*>& records,
                                              TNMediaPujcky& loans,
                                              const TNMediaKategorie& kategorie,
                                              const TNMediaKeyWords& keyWords,
                                              std::int32_t nextId) {
  MemoryWriter out;
  writeFileHeader(out, "TavoMediaList", 1, 4);
  out.i32(static_cast<std::int32_t>(records.size()));
  out.i32(nextId);
  text(out, "Velmora", 8);
  moment(out, 2, 3, 2001, 4, 5, 6);
  moment(out, 3, 4, 2002, 5, 6, 7);
  text(out, "Stará databáze", 8);
  text(out, "Jan", 8);
  out.u8(0);
  text(out, "", 8);
  text(out, "Poznámka", 16);
  TNSloupce columns;
  TNSloupec old;
  old.name = "slStary";
  // Adding to a fresh column set must place the column at index 0.
  EXPECT_EQ(columns.add(old), 0);
  EXPECT_TRUE(columns.write(out));
  EXPECT_TRUE(loans.write(out));
  EXPECT_TRUE(kategorie.write(out));
  EXPECT_TRUE(keyWords.write(out));
  for (const TNMediaItem* record : records) {
    EXPECT_TRUE(record->write(out, 1));
  }
  EXPECT_TRUE(out.ok());
  return out.bytes();
}

}  // namespace velmora::test
