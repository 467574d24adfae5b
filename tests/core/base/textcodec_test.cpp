/*
 * Tests the text helpers: conversion between UTF-8 and the cp1250 code page, the byte collation
 * table and the sort keys built from it, money amounts held as hundredths, and the file helpers of
 * TNCommon. The collation tests load the table shipped next to the test executable through a
 * shared fixture. A default Collation, and a TNCommon pointed at an empty folder, show what
 * happens without a table.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <fstream>

#include "core/base/collation.h"
#include "core/base/money.h"
#include "core/base/tncommon.h"
#include "protocol/cp1250.h"
#include "support/tempdir.h"

namespace velmora {
namespace {

TEST(Cp1250Test, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) {
    all.push_back(static_cast<char>(b));
  }
  // Converting all 256 bytes to UTF-8 and back must neither lose nor report any byte.
  const auto back = cp1250::fromUtf8(cp1250::toUtf8(all));
  EXPECT_EQ(back.unmappable, 0u);
  EXPECT_EQ(back.bytes, all);
}

TEST(Cp1250Test, CzechLettersHaveTheirStandardBytes) {
  const auto encoded = cp1250::fromUtf8("Šťáva ž € „“");
  EXPECT_EQ(encoded.unmappable, 0u);
  EXPECT_EQ(encoded.bytes, "\x8A\x9D\xE1va \x9E \x80 \x84\x93");
}

TEST(Cp1250Test, CharactersOutsideTheCodePageAreReportedNotDropped) {
  const auto encoded = cp1250::fromUtf8(
      "a\xE2\x82\xBD"
      "b\xF0\x9F\x8E\xB5"
      "c\xFF"
      "d");  // ₽ 🎵 bad byte
  // Each of the three unconvertible inputs, the invalid byte included, becomes one question mark
  // and adds one to the count.
  EXPECT_EQ(encoded.bytes, "a?b?c?d");
  EXPECT_EQ(encoded.unmappable, 3u);
  EXPECT_FALSE(cp1250::fromUnicode(U'ß' + 1).has_value());
  EXPECT_EQ(cp1250::fromUtf8("\xC3").unmappable, 1u) << "a truncated sequence";
  EXPECT_EQ(cp1250::fromUtf8("\xC0\x80").unmappable, 1u) << "an overlong zero";
}

class CollationTest : public testing::Test {
 protected:
  static std::string cp(const char* utf8) { return cp1250::fromUtf8(utf8).bytes; }
  // common is declared before order and so is built first; order refers to the table it owns and
  // stays valid while the fixture lives.
  const TNCommon common{test::executableFolder()};
  const Collation& order = common.collation();
};

TEST_F(CollationTest, ShippedTableHoldsEveryByteOnceWithZeroFirst) {
  std::array<int, 256> seen{};
  for (std::size_t i = 0; i < 256; ++i) {
    // Counts each table entry; a table that is a permutation of the bytes gives every count
    // exactly one.
    ++seen[order.table()[i]];
  }
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(seen[static_cast<std::size_t>(b)], 1) << "byte " << b;
  }
  EXPECT_EQ(order.position(0), 0);
}

TEST_F(CollationTest, CzechAlphabeticalOrder) {
  const char* sorted[] = {"",  "0", "9", "A", "a", "Á", "á", "b", "c", "č", "d", "ď",
                          "e", "é", "ě", "h", "i", "í", "n", "ň", "o", "ó", "r", "ř",
                          "s", "š", "t", "ť", "u", "ú", "ů", "y", "ý", "z", "ž"};
  // Each neighbouring pair is checked in both directions, so compare must be antisymmetric as well
  // as ordered.
  for (std::size_t i = 1; i < std::size(sorted); ++i) {
    EXPECT_LT(order.compare(cp(sorted[i - 1]), cp(sorted[i])), 0)
        << sorted[i - 1] << " < " << sorted[i];
    EXPECT_GT(order.compare(cp(sorted[i]), cp(sorted[i - 1])), 0);
  }
  EXPECT_LT(order.compare(cp("Čapek"), cp("Dvořák")), 0);
  EXPECT_LT(order.compare(cp("cesta"), cp("čas")), 0);
  EXPECT_LT(order.compare(cp("Kino 2"), cp("Kino A")), 0) << "digits before letters";
  EXPECT_LT(order.compare(cp("a b"), cp("ab")), 0) << "blank before letters";
}

TEST_F(CollationTest, PrefixSortsFirstAndEqualTextsCompareEqual) {
  EXPECT_LT(order.compare("abc", "abcd"), 0);
  EXPECT_GT(order.compare("abcd", "abc"), 0);
  EXPECT_EQ(order.compare("abc", "abc"), 0);
  EXPECT_EQ(order.compare("", ""), 0);
}

// Sort keys order texts exactly as compare does: every pair of a set of texts with the awkward
// cases (prefixes, equal texts, the empty text, accents, bytes missing from the compared part of
// the table), with and without the shipped table.
TEST_F(CollationTest, SortKeysOrderAsCompareDoes) {
  std::vector<std::string> texts = {
      "",          "a",     "A",     "ab",           "abc",    "abd",     "abcd",    "b",
      "zz",        "aaa",   "a b",   "ab ",          "Kino 2", "Kino A",  cp("čas"), cp("cesta"),
      cp("Čapek"), cp("ž"), cp("Ž"), "\x7F\x80\x81", "\xFF",   "\xFE\xFF"};
  std::mt19937 random(5);
  for (int i = 0; i < 200; ++i) {
    std::string text(random() % 6, ' ');
    for (char& c : text) {
      c = static_cast<char>(1 + random() % 255);  // no zero bytes
    }
    texts.push_back(text);
  }
  const Collation none;
  for (const Collation* collation : {&order, &none}) {
    std::vector<std::string> keys;
    for (const std::string& text : texts) {
      std::string key;
      collation->appendKey(text, key);
      keys.push_back(key);
    }
    for (std::size_t a = 0; a < texts.size(); ++a) {
      for (std::size_t b = 0; b < texts.size(); ++b) {
        const int expected = collation->compare(texts[a], texts[b]);
        const int got = Collation::compareKeys(keys[a], keys[b]);
        // Only the signs are compared, since compare and compareKeys may return any magnitude.
        ASSERT_EQ((got > 0) - (got < 0), (expected > 0) - (expected < 0))
            << a << " vs " << b << (collation == &none ? " without a table" : "");
      }
    }
  }
}

TEST(CollationWithoutTableTest, OnlyLengthsDecide) {
  const Collation none;
  EXPECT_EQ(none.compare("abc", "xyz"), 0);
  // The terminator has position 0 and every other byte -1, so the shorter text sorts last.
  EXPECT_GT(none.compare("zz", "aaa"), 0);
  EXPECT_LT(none.compare("aaa", "zz"), 0);
  test::TempDir empty;
  // With no table file in the folder, TNCommon's collation behaves like the default one, so two
  // texts of equal length compare equal.
  const TNCommon withoutFile(empty.path());
  EXPECT_EQ(withoutFile.collation().compare("b", "a"), 0);
}

TEST(MoneyTest, SplitJoinAndFormat) {
  // Amounts are held in hundredths: 12 whole and 5 hundredths join to 12 * 100 + 5 = 1205, and
  // split back the same way.
  EXPECT_EQ(joinMoney(12, 5), 1205);
  const auto parts = splitMoney(1205);
  EXPECT_EQ(parts.whole, 12);
  EXPECT_EQ(parts.hundredths, 5);
  EXPECT_EQ(formatMoney(1205), "12,05 Kč");
  EXPECT_EQ(formatMoney(1999), "19,99 Kč");
  EXPECT_EQ(formatMoney(0), "0,00 Kč");
}

TEST(MoneyTest, DigitsToNumberSkipsEverythingElse) {
  EXPECT_EQ(digitsToNumber(cp1250::fromUtf8("1 234 Kč").bytes), 1234);
  EXPECT_EQ(digitsToNumber("abc"), 0);
  EXPECT_EQ(digitsToNumber("-5"), 5);
  // Forty nines exceed the int64 range, so the result saturates at INT64_MAX instead of wrapping.
  EXPECT_EQ(digitsToNumber(std::string(40, '9')), INT64_MAX);
}

TEST(TNCommonTest, FileExistsRecordsTheSize) {
  test::TempDir dir;
  TNCommon common(dir.path());
  const auto file = dir / "f.bin";
  std::ofstream(file, std::ios::binary) << "12345";
  // fileExists also stores the size it found for lastFileSize; the static fileSize gives 0 for a
  // missing file.
  EXPECT_TRUE(common.fileExists(file));
  EXPECT_EQ(common.lastFileSize(), 5);
  EXPECT_FALSE(common.fileExists(dir / "none"));
  EXPECT_EQ(TNCommon::fileSize(file), 5);
  EXPECT_EQ(TNCommon::fileSize(dir / "none"), 0);
  // temporaryFolder returns the Temp subfolder of the given path and creates it.
  const auto temp = TNCommon::temporaryFolder(dir.path());
  EXPECT_EQ(temp, dir / "Temp");
  EXPECT_TRUE(std::filesystem::is_directory(temp));
}

}  // namespace
}  // namespace velmora
