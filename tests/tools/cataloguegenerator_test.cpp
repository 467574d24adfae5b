/*
 * Checks the catalogue generator by inspecting what it builds: each record's lookups, kind part
 * and loans, a byte-for-byte round trip through the catalogue's own writer and reader, whether the
 * seed fixes the output, the cover thumbnails, and how negative and zero counts are handled. Each
 * test builds a Generated, which runs the generator in its constructor against one shared fixed
 * clock. The test then looks at that object's list and loans, or at the bytes they save to.
 */
#include "generator/cataloguegenerator.h"

#include <gtest/gtest.h>

#include <QByteArrayView>
#include <QImage>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/base/collation.h"
#include "core/catalogue/medialist.h"
#include "core/catalogue/mediapujcky.h"
#include "support/fixedclock.h"

namespace velmora::generator {
namespace {

// One clock serves both generating and saving. Two runs with the same seed therefore write the
// same saved moment, and their files can be compared byte for byte.
const test::FixedClock kClock({2026, 12, 15, 9, 30, 0});

struct Generated {
  explicit Generated(GeneratorOptions options) {
    // The list and loans are filled in place, and made records whether the generator accepted the
    // options.
    made = generateCatalogue(options, kClock, list, loans);
  }

  std::vector<std::uint8_t> fileBytes() {
    MemoryWriter out;
    EXPECT_TRUE(list.writeFile(out, loans, kClock));
    return out.bytes();
  }

  Collation order;
  // The list is built from order, so order must stay declared above it, because members are
  // initialised in declaration order.
  TNMediaList list{order};
  TNMediaPujcky loans;
  bool made = false;
};

// Keeps only the digits, then weights them 1, 3, 1, 3 from the left. For 978-0-306-40615-7 the
// weighted sum is 100, so the number is valid. A digit count other than 13 fails whatever the sum.
bool validIsbn13(const std::string& isbn) {
  std::string digits;
  std::copy_if(isbn.begin(), isbn.end(), std::back_inserter(digits),
               [](char c) { return c >= '0' && c <= '9'; });
  int sum = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    sum += (digits[i] - '0') * (i % 2 == 0 ? 1 : 3);
  }
  return digits.size() == 13 && sum % 10 == 0;
}

TEST(CatalogueGeneratorTest, FillsEveryKindWithItsListsAndConsistentLoans) {
  // Covers are off, so every record must have an empty Obaly list.
  Generated g({.records = 300, .covers = false, .seed = 1});
  ASSERT_TRUE(g.made);
  ASSERT_EQ(g.list.count(), 300);

  std::set<std::string> codes;
  int lent = 0;
  for (const auto& record : g.list.records()) {
    const TNMediaItem& r = *record;
    SCOPED_TRACE(r.ID);
    EXPECT_FALSE(r.Nazev.empty());
    EXPECT_FALSE(r.Interpret.empty());
    // set::insert returns false as its second value when the code is already present, which flags
    // a duplicate.
    EXPECT_TRUE(codes.insert(r.Kod.str()).second) << "codes are unique";
    ASSERT_FALSE(r.Kategorie.empty());
    for (const std::int32_t id : r.Kategorie) {
      EXPECT_NE(g.list.lookups.kategorie.nameOf(id), nullptr);
    }
    for (const std::int32_t id : r.Keywords) {
      EXPECT_NE(g.list.lookups.keyWords.nameOf(id), nullptr);
    }
    EXPECT_EQ(r.Obaly.count(), 0);
    if (const TNMediaAudio* audio = r.audio()) {
      ASSERT_GE(audio->Media.count(), 1);
      EXPECT_GE(audio->Media[0].Stopy.count(), 8);
    } else if (const TNMediaVideo* video = r.video()) {
      EXPECT_GE(video->Postavy.count(), 4);
      EXPECT_EQ(video->Media.count(), 1);
      EXPECT_FALSE(video->Zvuky.empty());
    } else if (const TNMediaKniha* book = r.kniha()) {
      EXPECT_GE(book->Kapitoly.count(), 5);
      EXPECT_TRUE(validIsbn13(book->ISBN.str())) << book->ISBN.str();
    } else {
      ADD_FAILURE() << "a record without a kind part";
    }
    // A lent record must point at a loan that is still open (Vraceno is 0) and carries the same
    // code.
    if (r.Pujceno != 0) {
      ++lent;
      const std::int32_t position = g.loans.findById(r.IDPujcky);
      ASSERT_GE(position, 0);
      EXPECT_EQ(g.loans.loan(position).Vraceno, 0);
      EXPECT_EQ(g.loans.loan(position).Kod, r.Kod);
    }
  }
  EXPECT_GT(lent, 0);
  // More loans than lent records means the generator also leaves returned loans behind.
  EXPECT_GT(g.loans.count(), lent) << "some loans have come back";

  // What the generator makes is a catalogue the program reads back as it was written.
  const std::vector<std::uint8_t> bytes = g.fileBytes();
  TNMediaList back{g.order};
  TNMediaPujcky backLoans;
  MemoryReader in(bytes);
  ASSERT_EQ(back.readFile(in, "", backLoans), TNMediaList::ReadResult::Ok);
  MemoryWriter again;
  ASSERT_TRUE(back.writeFile(again, backLoans, kClock));
  // Equal bytes after reading and writing again show that the file format loses or changes nothing
  // the generator set.
  EXPECT_EQ(again.bytes(), bytes);
}

TEST(CatalogueGeneratorTest, TheSameSeedGivesTheSameCatalogue) {
  Generated first({.records = 40, .covers = true, .seed = 7});
  Generated second({.records = 40, .covers = true, .seed = 7});
  Generated other({.records = 40, .covers = true, .seed = 8});
  ASSERT_TRUE(first.made && second.made && other.made);
  EXPECT_EQ(first.fileBytes(), second.fileBytes());
  // A different seed must change the file, so the seed really drives the content.
  EXPECT_NE(first.fileBytes(), other.fileBytes());
}

TEST(CatalogueGeneratorTest, CoversAreJpegThumbnailsOfTheProgramsSize) {
  Generated g({.records = 30, .covers = true, .seed = 3});
  ASSERT_TRUE(g.made);
  for (const auto& record : g.list.records()) {
    const TNMediaItem& r = *record;
    ASSERT_EQ(r.Obaly.count(), 1);
    const std::string_view jpeg = r.Obaly[0].Nahled.view();
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(
        QByteArrayView(jpeg.data(), static_cast<qsizetype>(jpeg.size())), "JPEG"));
    // The longer side of every thumbnail is 135 pixels, whatever the picture's shape.
    EXPECT_EQ(std::max(picture.width(), picture.height()), 135);
  }
}

TEST(CatalogueGeneratorTest, RefusesANegativeCount) {
  Generated g({.records = -1, .covers = false, .seed = 1});
  // A negative count makes generation fail, while a count of zero succeeds with an empty
  // catalogue.
  EXPECT_FALSE(g.made);
  Generated none({.records = 0, .covers = false, .seed = 1});
  EXPECT_TRUE(none.made);
  EXPECT_EQ(none.list.count(), 0);
}

}  // namespace
}  // namespace velmora::generator
