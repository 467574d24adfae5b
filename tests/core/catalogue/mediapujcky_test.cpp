/*
 * Tests the loan register (TNMediaPujcky) and its single loan record (TNMediaPujcka) against a
 * byte layout built by hand with Encoder, independent of the register's own writer. Most tests
 * build a stream, read it with read(in, fileVersion), inspect the loans, then write the register
 * back and read it again. The register's id counter and its column set travel in the header, and
 * the tests expect both to survive clearing and the file. Damaged input must fail without large
 * allocations. Out-of-range values must be clamped, not wrapped, when written.
 */
#include "core/catalogue/mediapujcky.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "allocationprobe.h"
#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"

namespace velmora {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Encodes the register's layout field by field, independently of the loan writer.
class Encoder {
 public:
  // Every integer is written least significant byte first, so u16(3) gives 0x03, 0x00.
  Encoder& u8(int v) { return put(v, 1); }
  Encoder& u16(int v) { return put(v, 2); }
  // A negative id goes out as its two's-complement bit pattern, so i32(-1) gives four 0xFF bytes.
  Encoder& i32(std::int32_t v) { return put(static_cast<std::uint32_t>(v), 4); }
  Encoder& text(std::string_view s, int bits) {
    // The length prefix takes bits / 8 bytes: 8 gives a one-byte length, 16 a two-byte one.
    put(static_cast<std::uint32_t>(s.size()), bits / 8);
    for (const char c : s) {
      // Each character is stored as 255 minus its byte value, so 0x41 becomes 0xBE; a byte above
      // 127 is complemented the same way.
      bytes.push_back(static_cast<std::uint8_t>(255 - static_cast<std::uint8_t>(c)));
    }
    return *this;
  }
  // A moment takes seven bytes, in order day, month, two-byte year, hour, minute and second. Any
  // further field of TNDatumCas is not encoded.
  Encoder& moment(const TNDatumCas& d) {
    return u8(d.day).u8(d.month).u16(d.year).u8(d.hour).u8(d.minute).u8(d.second);
  }
  // The column set is encoded by the real TNSloupce writer, so only the loan part of the layout is
  // spelled out in this test.
  Encoder& columns(const TNSloupce& set) {
    MemoryWriter out;
    EXPECT_TRUE(set.write(out));
    bytes.insert(bytes.end(), out.bytes().begin(), out.bytes().end());
    return *this;
  }

  Bytes bytes;

 private:
  // Bits above the n lowest bytes are dropped, so put(0x12345, 2) gives 0x45, 0x23.
  Encoder& put(std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) {
      bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    return *this;
  }
};

// The fixed time of 9:30:15 makes a moment compare unequal to a date-only value. This checks that
// the time survives the file.
TNDatumCas moment(int day, int month, int year) {
  TNDatumCas d;
  d.day = static_cast<std::uint16_t>(day);
  d.month = static_cast<std::uint16_t>(month);
  d.year = static_cast<std::uint16_t>(year);
  d.hour = 9;
  d.minute = 30;
  d.second = 15;
  return d;
}

// Eleven texts follow the full name of every loan. The reading test checks only the first as Ulice
// and the last as Poznamka. The fee offset test relies on the count of eleven.
const std::vector<std::string> kAddress = {"Ulice 5",     "123 45", "Obec",       "Okres",
                                           "Kraj",        "Stat",   "Pevna",      "OP 1234",
                                           "777 123 456", "a@b.cz", "Pozn\xE1mka"};

// One loan as the given register version stores it.
void encodeLoan(Encoder& e, int version) {
  // Loan id 7, then a two-byte type of 2.
  e.i32(7).u16(2);
  // Version 1 has no code field, so reading it leaves Kod empty.
  if (version >= 2) {
    e.text("K-1", 8);
  }
  // Only version 1 stores the title and the original title with a two-byte length.
  e.text("N\xE1zev", version == 1 ? 16 : 8);
  e.text("Original", version == 1 ? 16 : 8);
  e.text("Interpret", 8);
  e.moment(moment(1, 2, 2003)).moment(moment(4, 5, 2020)).moment(moment(6, 7, 2020));
  // Only version 3 carries the returned flag. In older versions Vraceno reads as 0 even though a
  // returned date follows.
  if (version == 3) {
    e.u8(5);  // any non-zero byte is returned
  }
  // Returned date, fee 1250, paid 600 and the full name, whose length is two bytes in every
  // version.
  e.moment(moment(8, 9, 2020)).u16(1250).u16(600).text("Jan Nov\xE1k", 16);
  for (const auto& text : kAddress) {
    e.text(text, 8);
  }
}

// A set that differs from the loan defaults, so the reading test can tell a kept column set from a
// replaced one.
TNSloupce customColumns() {
  TNSloupce set;
  TNSloupec column;
  column.name = "slVlastni";
  column.width = 99;
  EXPECT_EQ(set.add(column), 0);
  return set;
}

TNSloupce loanDefaults() {
  TNSloupce set;
  EXPECT_TRUE(set.restoreLoanDefaults());
  return set;
}

// Column ids go on from the set's counter; the names tell which columns a set holds.
std::vector<std::string> names(const TNSloupce& set) {
  std::vector<std::string> result;
  for (const auto& column : set.columns()) {
    result.push_back(column.name.str());
  }
  return result;
}

// Writing also sets the register's version to 3, whatever version was read.
Bytes written(TNMediaPujcky& loans) {
  MemoryWriter out;
  EXPECT_TRUE(loans.write(out));
  return out.bytes();
}

// A fresh loan has id -1 and zeroed dates. reset puts all three loan dates on the given day at
// 12:00:00, dropping the given time, clears the release date, text and flags, and sets the id back
// to -1.
TEST(MediaPujckaTest, NewResetAndCopy) {
  const TNMediaPujcka fresh;
  EXPECT_EQ(fresh.ID, -1);
  EXPECT_EQ(fresh.PujcenoDne, TNDatumCas{});

  TNMediaPujcka loan;
  loan.ID = 12;
  loan.Nazev = "Stary";
  loan.Vraceno = 1;
  loan.reset({2024, 5, 17, 18, 45, 3, 0});
  const TNDatumCas today{17, 5, 2024, 12, 0, 0, 0};
  EXPECT_EQ(loan.PujcenoDne, today);
  EXPECT_EQ(loan.MaVratitDne, today);
  EXPECT_EQ(loan.VracenoDne, today);
  EXPECT_EQ(loan.DatumVydani, TNDatumCas{});
  EXPECT_EQ(loan.ID, -1);
  EXPECT_TRUE(loan.Nazev.empty());
  EXPECT_EQ(loan.Vraceno, 0);

  TNMediaPujcka source;
  source.ID = 3;
  source.Nazev = "Kniha";
  source.Pujcovne = 1250;
  TNMediaPujcka target;
  target.ID = 9;
  // With false, copyFrom copies everything but the id, so target keeps 9. With true it copies the
  // id too, and the two loans compare equal.
  ASSERT_TRUE(target.copyFrom(source, false));
  EXPECT_EQ(target.ID, 9);
  EXPECT_EQ(target.Nazev.view(), "Kniha");
  EXPECT_EQ(target.Pujcovne, 1250);
  ASSERT_TRUE(target.copyFrom(source, true));
  EXPECT_EQ(target, source);
}

// add returns the new loan's index, while ids start at 1 and come from a counter. For example,
// after two adds the second loan (index 1) has id 2, and the counter stands at 3.
TEST(MediaPujckyTest, IdentifiersComeFromTheCounterThatSurvivesEmptyingAndTheFile) {
  TNMediaPujcky loans;
  EXPECT_EQ(loans.add(), 0);
  EXPECT_EQ(loans.add(), 1);
  EXPECT_EQ(loans.loan(1).ID, 2);
  EXPECT_EQ(loans.findById(2), 1);
  EXPECT_EQ(loans.findById(3), -1);
  // Clearing empties the register and restores the loan default columns, but it keeps the counter
  // at 3.
  ASSERT_TRUE(loans.clear());
  EXPECT_EQ(loans.count(), 0);
  EXPECT_EQ(loans.columns(), loanDefaults());

  // An empty register on file: version, no loans, the counter, the columns.
  Encoder expected;
  // Header: version 3, count 0, next id 3, then the columns.
  expected.u16(3).i32(0).i32(3).columns(loanDefaults());
  const Bytes bytes = written(loans);
  EXPECT_EQ(bytes, expected.bytes);

  MemoryReader in(bytes);
  TNMediaPujcky back;
  // File version 2 restores the counter, so the next add gives id 3.
  ASSERT_TRUE(back.read(in, 2));
  EXPECT_EQ(back.loan(back.add()).ID, 3) << "not 1: identifiers are never reused";
}

// removeMarked returns how many loans it removed. Each removed slot is filled by the current last
// loan: removing index 0 of ids 1, 2, 3 leaves 3, 2.
TEST(MediaPujckyTest, RemoveMarkedFillsGapsFromTheBack) {
  TNMediaPujcky loans;
  for (int i = 0; i < 3; ++i) {
    ASSERT_GE(loans.add(), 0);
  }
  loans.loan(0).OznacenoKOdstraneni = 1;
  EXPECT_EQ(loans.removeMarked(), 1);
  ASSERT_EQ(loans.count(), 2);
  EXPECT_EQ(loans.loan(0).ID, 3);
  EXPECT_EQ(loans.loan(1).ID, 2);

  for (int i = 0; i < 4; ++i) {
    ASSERT_GE(loans.add(), 0);
  }
  for (int i = 0; i < loans.count(); ++i) {
    loans.loan(i).OznacenoKOdstraneni = 1;
  }
  // Two kept loans plus four new ones make six, all marked, so all six go.
  EXPECT_EQ(loans.removeMarked(), 6);
  EXPECT_EQ(loans.count(), 0);
}

// After swapping, index 0 holds the returned loan (id 2) and index 1 the open one. swap fails when
// an index is outside the count.
TEST(MediaPujckyTest, SwapAndFilters) {
  TNMediaPujcky loans;
  ASSERT_GE(loans.add(), 0);
  ASSERT_GE(loans.add(), 0);
  loans.loan(1).Vraceno = 1;
  EXPECT_TRUE(loans.swap(0, 1));
  EXPECT_EQ(loans.loan(0).ID, 2);
  EXPECT_FALSE(loans.swap(0, 2));

  struct Case {
    int mode;
    bool open;
    bool returned;
  };
  // Filter mode 0 matches every loan, 1 only open ones and 2 only returned ones. Any other mode,
  // such as 7 or -1, also matches every loan.
  for (const Case c : {Case{0, true, true}, Case{1, true, false}, Case{2, false, true},
                       Case{7, true, true}, Case{-1, true, true}}) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(loans.matchesFilter(1, c.mode), c.open);
    EXPECT_EQ(loans.matchesFilter(0, c.mode), c.returned);
  }
  // An index outside 0..count-1 never matches.
  EXPECT_FALSE(loans.matchesFilter(2, 0));
  EXPECT_FALSE(loans.matchesFilter(-1, 0));
}

// Every register version is read under both file versions. The header gives count 1 and next id 8,
// and the column set appears only from register version 2 on.
TEST(MediaPujckyTest, ReadsRegisterVersionsOneToThree) {
  for (const int version : {1, 2, 3}) {
    for (const int fileVersion : {1, 2}) {
      SCOPED_TRACE(testing::Message() << "register " << version << ", file " << fileVersion);
      Encoder e;
      e.u16(version).i32(1).i32(8);
      if (version >= 2) {
        e.columns(customColumns());
      }
      encodeLoan(e, version);

      MemoryReader in(e.bytes);
      TNMediaPujcky loans;
      ASSERT_TRUE(loans.read(in, fileVersion));
      EXPECT_EQ(in.remaining(), 0u);
      EXPECT_EQ(loans.version(), version);
      EXPECT_EQ(loans.nextId(), 8);
      // Columns of an older register are replaced in a current file; version 1 has none.
      const bool keepsColumns = version == 3 || (version == 2 && fileVersion == 1);
      EXPECT_EQ(names(loans.columns()), names(keepsColumns ? customColumns() : loanDefaults()));

      ASSERT_EQ(loans.count(), 1);
      const TNMediaPujcka& loan = loans.loan(0);
      EXPECT_EQ(loan.ID, 7);
      EXPECT_EQ(loan.Typ, 2);
      EXPECT_EQ(loan.Kod.view(), version == 1 ? "" : "K-1");
      EXPECT_EQ(loan.Nazev.view(), "N\xE1zev");
      EXPECT_EQ(loan.PuvodniNazev.view(), "Original");
      EXPECT_EQ(loan.Interpret.view(), "Interpret");
      EXPECT_EQ(loan.DatumVydani, moment(1, 2, 2003));
      EXPECT_EQ(loan.PujcenoDne, moment(4, 5, 2020));
      EXPECT_EQ(loan.MaVratitDne, moment(6, 7, 2020));
      EXPECT_EQ(loan.Vraceno, version == 3 ? 1 : 0) << "whatever the date returned";
      EXPECT_EQ(loan.VracenoDne, moment(8, 9, 2020));
      EXPECT_EQ(loan.Pujcovne, 1250);
      EXPECT_EQ(loan.Splaceno, 600);
      EXPECT_EQ(loan.CeleJmeno.view(), "Jan Nov\xE1k");
      EXPECT_EQ(loan.Poznamka.view(), kAddress.back());
      EXPECT_EQ(loan.Ulice.view(), kAddress.front());

      // Written back, it is the current version whatever it was.
      const Bytes bytes = written(loans);
      EXPECT_EQ(loans.version(), 3);
      // The version goes out little-endian, so its low byte, 3, comes first.
      EXPECT_EQ(bytes[0], 3);
      MemoryReader reread(bytes);
      TNMediaPujcky back;
      ASSERT_TRUE(back.read(reread, 2));
      // The loan read back from the current layout equals the one read from the older layout.
      EXPECT_EQ(back.loan(0), loan);
    }
  }
}

TEST(MediaPujckyTest, UnknownVersionsAndImpossibleCountsAreDamage) {
  // A read passes only if it fails and the reader reports a failure. The probe also requires that
  // no single allocation reached 64 KiB, so a count larger than the stream can hold must not be
  // used to reserve memory.
  const auto fails = [](const Bytes& bytes) {
    MemoryReader in(bytes);
    TNMediaPujcky loans;
    test::AllocationProbe probe;
    const bool read = loans.read(in, 2);
    EXPECT_LT(probe.largest(), 64u * 1024) << "allocated for a count the file cannot hold";
    return !read && in.failed();
  };
  for (const int version : {0, 4, 0xFFFF}) {
    Encoder e;
    e.u16(version).i32(0).i32(1).columns(loanDefaults());
    EXPECT_TRUE(fails(e.bytes)) << version;
  }
  // Count 2 is followed by only one encoded loan, so reading the second loan runs out of bytes.
  for (const std::int32_t count : {-1, INT32_MIN, INT32_MAX, 2}) {
    Encoder e;
    e.u16(3).i32(count).i32(1).columns(loanDefaults());
    encodeLoan(e, 3);
    EXPECT_TRUE(fails(e.bytes)) << count;
  }

  Encoder whole;
  whole.u16(3).i32(1).i32(8).columns(loanDefaults());
  encodeLoan(whole, 3);
  // Every strict prefix of a valid register, the empty stream included, must be rejected.
  for (std::size_t cut = 0; cut < whole.bytes.size(); ++cut) {
    EXPECT_TRUE(fails(Bytes(whole.bytes.begin(), whole.bytes.begin() + static_cast<long>(cut))))
        << cut;
  }
}

// Written values that do not fit their field are clamped. The fee 70000 and the type 0x10003
// become 65535, not their low two bytes (4464 and 3), and the paid amount -5 becomes 0.
TEST(MediaPujckyTest, ValuesAreKeptWithinTheirFields) {
  TNMediaPujcky loans;
  TNMediaPujcka& loan = loans.loan(loans.add());
  loan.Pujcovne = 70000;  // 700,00 Kc: more than 2 bytes hold
  loan.Splaceno = -5;
  loan.Typ = 0x10003;
  loan.Nazev = TNString(std::string(300, 'n'));
  loan.Poznamka = TNString(std::string(256, 'p'));
  loan.CeleJmeno = TNString(std::string(1000, 'c'));

  const Bytes bytes = written(loans);
  MemoryReader in(bytes);
  TNMediaPujcky back;
  ASSERT_TRUE(back.read(in, 2));
  ASSERT_EQ(back.count(), 1);
  EXPECT_EQ(back.loan(0).Pujcovne, 65535) << "clamped, not cut to its low bytes";
  EXPECT_EQ(back.loan(0).Splaceno, 0);
  EXPECT_EQ(back.loan(0).Typ, 65535);
  // Texts with a one-byte length are cut to 255 characters; the full name's two-byte length keeps
  // all 1000.
  EXPECT_EQ(back.loan(0).Nazev.view(), std::string(255, 'n'));
  EXPECT_EQ(back.loan(0).Poznamka.view(), std::string(255, 'p'));
  EXPECT_EQ(back.loan(0).CeleJmeno.view(), std::string(1000, 'c')) << "a 2-byte length";
  EXPECT_EQ(loan.Nazev.length(), 300) << "the loan in memory is not changed";
}

TEST(MediaPujckyTest, FeeOfTwelveCrownsFiftyIsStoredAsHundredths) {
  TNMediaPujcky loans;
  loans.loan(loans.add()).Pujcovne = 12 * 100 + 50;
  const Bytes bytes = written(loans);
  // Behind the fee: the paid amount, the empty full name (2-byte length) and eleven empty texts.
  const std::size_t fee = bytes.size() - 11 - 2 - 2 - 2;
  // 12 * 100 + 50 = 1250 = 0x04E2, and the low byte 0xE2 comes first.
  EXPECT_EQ(bytes[fee], 0xE2);
  EXPECT_EQ(bytes[fee + 1], 0x04);
}

}  // namespace
}  // namespace velmora
