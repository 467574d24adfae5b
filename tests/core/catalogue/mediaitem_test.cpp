/*
 * Tests for TNMediaItem: its new-record values, reset, switching kinds, resizing its identifier
 * arrays, its binary layout for file versions 1 and 2, copying, text search, failure on damaged
 * input, and clamping of values on write. Most tests fill a record with fillEveryField, turn it
 * into bytes with bytesOf, read those bytes into a fresh record through MemoryReader, and compare
 * the bytes again. The byte comparison covers every written field at once. A few fields are
 * checked one by one where they have a rule of their own. DamagedRecordTest finds count fields by
 * marker values and corrupts them, and uses AllocationProbe to check that reading fails before any
 * large allocation.
 */
#include "core/catalogue/mediaitem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>

#include "allocationprobe.h"
#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "protocol/cp1250.h"
#include "samplerecords.h"

namespace velmora {
namespace {

using test::bytesOf;
using test::fillEveryField;
using test::offsetOf;
using Bytes = std::vector<std::uint8_t>;

// Each int is cast to its low 8 bits, so byte tables can be written as plain integer literals.
Bytes hex(std::initializer_list<int> values) {
  Bytes bytes;
  for (const int v : values) {
    bytes.push_back(static_cast<std::uint8_t>(v));
  }
  return bytes;
}

// Writes the value little-endian, lowest byte first: 0x7FFFFFFF at offset 10 gives FF FF FF 7F at
// offsets 10 to 13. at() throws std::out_of_range rather than growing the vector if the four bytes
// would run past the end.
void putU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    bytes.at(at + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

// Turns a UTF-8 literal into the code page 1250 bytes the record stores, so tests can spell
// non-ASCII text readably.
TNString cp(const char* utf8) {
  return TNString(cp1250::fromUtf8(utf8).bytes);
}

// A default record has no kind and no kind part, 255 in each reserved word, and -1 in the unset
// identifiers.
TEST(MediaItemTest, NewRecordValues) {
  const TNMediaItem record;
  // The four timestamps are compared with a default TNDatumCas, not with a literal, so this test
  // follows that type's default.
  const TNDatumCas newMoment;  // 1.1.1980 12:00:00
  EXPECT_EQ(record.ID, 0);
  EXPECT_EQ(record.Typ, TNMediaItem::kNoKind);
  EXPECT_EQ(record.audio(), nullptr);
  EXPECT_EQ(record.video(), nullptr);
  EXPECT_EQ(record.kniha(), nullptr);
  EXPECT_EQ(record.Rezerva1, (std::array<std::uint32_t, 3>{255, 255, 255}));
  EXPECT_EQ(record.PovolitOdeslaniNaInternet, 1);
  EXPECT_EQ(record.IDZaznamu, -1);
  EXPECT_EQ(record.Odeslano, 1);
  EXPECT_EQ(record.IDPujcky, -1);
  EXPECT_EQ(record.Vytvoreno, newMoment);
  EXPECT_EQ(record.Zmeneno, newMoment);
  EXPECT_EQ(record.DatumPorizeni, newMoment);
  EXPECT_EQ(record.DatumVydani, newMoment);
}

// The record is filled first, so every cleared field shows that resetAsNew really cleared it.
TEST(MediaItemTest, ResetAsNewClearsEverythingAndTakesTheClock) {
  TNMediaItem record;
  fillEveryField(record, TNMediaItem::kVideo, 1);
  const CivilDateTime now{2024, 2, 29, 17, 45, 12, 300};
  record.resetAsNew(now);

  EXPECT_EQ(record.Typ, 0);
  EXPECT_EQ(record.video(), nullptr);
  EXPECT_TRUE(record.Obaly.empty());
  EXPECT_TRUE(record.Kategorie.empty());
  EXPECT_EQ(record.Kategorie.capacity(), 0u) << "arrays are freed, not just emptied";
  EXPECT_EQ(record.OznacenoKOdstraneni, 0);
  EXPECT_EQ(record.Nalezeno, 0);
  // Vytvoreno takes the clock whole, down to the millisecond, while DatumPorizeni keeps only the
  // date and gets 12:00:00.0.
  EXPECT_EQ(record.Vytvoreno, (TNDatumCas{29, 2, 2024, 17, 45, 12, 300}));
  EXPECT_EQ(record.DatumPorizeni, (TNDatumCas{29, 2, 2024, 12, 0, 0, 0})) << "today";
  EXPECT_EQ(record.DatumVydani, (TNDatumCas{1, 1, 0, 12, 0, 0, 0})) << "release date not set";

  // Only the three dates taken from the clock are copied onto a default record. The byte
  // comparison therefore also requires Zmeneno to go back to its default.
  TNMediaItem expected;
  expected.Vytvoreno = record.Vytvoreno;
  expected.DatumPorizeni = record.DatumPorizeni;
  expected.DatumVydani = record.DatumVydani;
  EXPECT_EQ(bytesOf(record), bytesOf(expected)) << "every other field has its new value";
}

// setKind builds a new, empty part on every call, even for the kind already set. kNoKind drops the
// part.
TEST(MediaItemTest, SetKindReplacesThePart) {
  TNMediaItem record;
  ASSERT_TRUE(record.setKind(TNMediaItem::kKniha));
  ASSERT_NE(record.kniha(), nullptr);
  record.kniha()->ISBN = "80-1";
  ASSERT_TRUE(record.setKind(TNMediaItem::kKniha));
  EXPECT_TRUE(record.kniha()->ISBN.empty()) << "a new, empty part even for the same kind";
  ASSERT_TRUE(record.setKind(TNMediaItem::kAudio));
  EXPECT_EQ(record.kniha(), nullptr);
  EXPECT_NE(record.audio(), nullptr);
  ASSERT_TRUE(record.setKind(TNMediaItem::kNoKind));
  EXPECT_EQ(record.audio(), nullptr);

  ASSERT_TRUE(record.setKind(TNMediaItem::kVideo));
  // 4 and -1 lie just past both ends of the kinds 0 to 3. A refused call returns false and keeps
  // the kind and part it had before.
  EXPECT_FALSE(record.setKind(4));
  EXPECT_FALSE(record.setKind(-1));
  EXPECT_EQ(record.Typ, TNMediaItem::kVideo);
  EXPECT_NE(record.video(), nullptr);
}

// Growing pads with zeros, shrinking keeps the front elements, and a negative size is refused and
// leaves the contents as they were.
TEST(MediaItemTest, ResizeIdentifierArrays) {
  TNMediaItem record;
  record.Kategorie = {7, 8, 9};
  ASSERT_TRUE(record.resizeKategorie(5));
  EXPECT_EQ(record.Kategorie, (std::vector<std::int32_t>{7, 8, 9, 0, 0}));
  ASSERT_TRUE(record.resizeKategorie(1));
  EXPECT_EQ(record.Kategorie, (std::vector<std::int32_t>{7}));
  EXPECT_FALSE(record.resizeKategorie(-1));
  EXPECT_EQ(record.Kategorie, (std::vector<std::int32_t>{7}));
  ASSERT_TRUE(record.resizeKeywords(2));
  EXPECT_EQ(record.Keywords, (std::vector<std::int32_t>{0, 0}));
  EXPECT_FALSE(record.resizeKeywords(-5));

  TNMediaVideo video;
  ASSERT_TRUE(video.resizeRegiony(2));
  ASSERT_TRUE(video.resizeZvuky(3));
  ASSERT_TRUE(video.resizeTitulky(1));
  // The three video arrays are sized separately: 2 + 3 + 1 gives 6.
  EXPECT_EQ(video.Regiony.size() + video.Zvuky.size() + video.Titulky.size(), 6u);
  EXPECT_FALSE(video.resizeTitulky(-1));
}

// A small audio record with one cover, field by field as it lies in a version-2 file.
TEST(MediaItemTest, WritesVersionTwoByteForByteAndReadsItBack) {
  // The record is first checked byte for byte against the table. Then the table is read back as
  // version 2.
  TNMediaItem record;
  record.ID = 7;
  record.NaSeznamuPrani = 1;
  record.Vytvoreno = TNDatumCas{5, 3, 2007, 14, 30, 15, 0};
  ASSERT_TRUE(record.setKind(TNMediaItem::kAudio));
  record.MamShlednuto = 1;
  record.Nazev = cp("Kč");
  record.PorizovaciCena = 1205;
  // Only the year is changed, so the day and month of DatumVydani keep their defaults.
  record.DatumVydani.year = 0;
  record.Popis = "A";
  record.Original = 2;
  record.Hodnoceni = 100;
  record.Kategorie = {30};
  record.Pujceno = 1;
  record.IDPujcky = 5;
  record.Pujcovne = 1250;
  // add() returns the index of the new cover, 0 for the first.
  ASSERT_EQ(record.Obaly.add(), 0);
  // The explicit length 2 keeps the 0xFF byte as binary thumbnail data.
  record.Obaly[0].Nahled = TNString(std::string_view("\x01\xFF", 2));
  record.audio()->OchranaProtiKopirovani = 1;

  // Every byte of the record in file order. Any field the writer adds, moves or resizes changes
  // this table.
  const Bytes expected = hex({
      0x07, 0x00, 0x00, 0x00,                          // ID
      0x00,                                            // Smazano
      0x01,                                            // NaSeznamuPrani
      0x05, 0x03, 0xD7, 0x07, 0x0E, 0x1E, 0x0F,        // Vytvoreno 5.3.2007 14:30:15
      0x01, 0x01, 0xBC, 0x07, 0x0C, 0x00, 0x00,        // Zmeneno 1.1.1980 12:00:00
      0x01, 0x00,                                      // Typ
      0x01,                                            // MamShlednuto
      0x00,                                            // Kod
      0xFF, 0xFF, 0xFF,                                // Rezerva1
      0x02, 0xB4, 0x17,                                // Nazev "Kč", complemented
      0x00, 0x00,                                      // PuvodniNazev, Interpret
      0x01, 0x01, 0xBC, 0x07,                          // DatumPorizeni
      0xB5, 0x04,                                      // PorizovaciCena 1205
      0x01, 0x01, 0x00, 0x00,                          // DatumVydani, year 0
      0x00, 0x00,                                      // Jazyk, ZemePuvodu
      0x00, 0x00,                                      // Poznamka
      0x01, 0x00, 0xBE,                                // Popis "A"
      0x00,                                            // EAN
      0x02,                                            // Original
      0x00,                                            // Rezerva2
      0x01,                                            // PovolitOdeslaniNaInternet
      0x64,                                            // Hodnoceni 100
      0x00,                                            // Rezerva3
      0xFF, 0xFF, 0xFF, 0xFF,                          // IDZaznamu -1
      0x01, 0x00, 0x00, 0x00,                          // Odeslano
      0x00, 0x00, 0x00, 0x00,                          // Rezerva4
      0x01, 0x00, 0x00, 0x00, 0x1E, 0x00, 0x00, 0x00,  // Kategorie {30}
      0x00, 0x00, 0x00, 0x00,                          // Keywords
      0x01,                                            // Pujceno
      0x05, 0x00, 0x00, 0x00,                          // IDPujcky
      0xE2, 0x04,                                      // Pujcovne 1250
      0x01, 0x00, 0x01, 0x00, 0x00, 0x00,              // cover list: version 1, one cover
      0x00, 0x00,                                      //   Soubor
      0x02, 0x00, 0x00, 0x00, 0x01, 0xFF,              //   Nahled, not complemented
      0x00, 0x00, 0x00, 0x00,                          //   Nazev, Poznamka
      0x00, 0x00, 0x00,                                // Homepage, FanClubHomepage, Umisteni
      0x01,                                            // audio part present
      0x00, 0x00, 0x00,                                // Vydavatel, WwwStrankyVydavatele, OSA
      0x01,                                            // OchranaProtiKopirovani
      0x00, 0x00,                                      // RezervaText1, RezervaText2
      0x01, 0x00, 0x00, 0x00, 0x00, 0x00,              // no media
  });
  ASSERT_EQ(bytesOf(record), expected);

  MemoryReader in(expected);
  TNMediaItem back;
  ASSERT_TRUE(back.read(in, 2));
  // Nothing is left over, so read consumed exactly the bytes that write produced.
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(back.ID, 7);
  EXPECT_EQ(back.Nazev, record.Nazev);
  EXPECT_EQ(back.Vytvoreno, record.Vytvoreno);
  EXPECT_EQ(back.PorizovaciCena, 1205);
  EXPECT_EQ(back.Hodnoceni, 100);
  EXPECT_EQ(back.Original, 2);
  EXPECT_EQ(back.IDZaznamu, -1);
  EXPECT_EQ(back.IDPujcky, 5);
  ASSERT_EQ(back.Obaly.count(), 1);
  EXPECT_EQ(back.Obaly[0].Nahled.view(), std::string_view("\x01\xFF", 2));
  ASSERT_NE(back.audio(), nullptr);
  EXPECT_EQ(back.audio()->OchranaProtiKopirovani, 1);
  // Writing the read record again must give the same bytes, which also covers the fields not
  // checked one by one above.
  EXPECT_EQ(bytesOf(back), expected);
}

// One round trip for each of the kinds 0 to 3.
TEST(MediaItemTest, EveryKindSurvivesARoundTrip) {
  for (const int kind : {0, 1, 2, 3}) {
    SCOPED_TRACE(kind);
    TNMediaItem record;
    fillEveryField(record, kind, 1);
    const Bytes bytes = bytesOf(record);
    Bytes followed = bytes;
    // A trailing 0xAA byte that read must leave alone, proving it stops at the end of its own
    // record.
    followed.push_back(0xAA);

    MemoryReader in(followed);
    TNMediaItem back;
    ASSERT_TRUE(back.read(in, 2));
    EXPECT_EQ(in.remaining(), 1u) << "reads exactly its own bytes";
    EXPECT_EQ(bytesOf(back), bytes);
  }
}

// IDPujcky is written only when Pujceno is nonzero, so a lent record is exactly four bytes longer.
TEST(MediaItemTest, LoanIdentifierIsOnFileOnlyWhileLent) {
  TNMediaItem record;
  record.IDPujcky = 9;
  // 0x0201 is written little-endian as 01 02 and serves as a marker for where Pujcovne lies.
  record.Pujcovne = 0x0201;
  const Bytes notLent = bytesOf(record);
  record.Pujceno = 1;
  const Bytes lent = bytesOf(record);
  ASSERT_EQ(lent.size(), notLent.size() + 4);

  // The byte after Pujceno is the first of Pujcovne.
  const std::size_t fee = offsetOf(notLent, {0x01, 0x02});
  EXPECT_EQ(notLent[fee - 1], 0x00);
  // In the lent record the sequence starts at the Pujceno byte (fee - 1), with IDPujcky 9 between
  // it and the fee.
  EXPECT_EQ(offsetOf(lent, {0x01, 0x09, 0x00, 0x00, 0x00, 0x01, 0x02}), fee - 1);

  MemoryReader in(notLent);
  TNMediaItem back;
  ASSERT_TRUE(back.read(in, 2));
  // No identifier is on file, so read gives -1, the new-record value.
  EXPECT_EQ(back.IDPujcky, -1);
  EXPECT_EQ(back.Pujcovne, 0x0201);
}

// Version 1 omits the newer fields. Reading it must give new-record values for them and keep the
// rest.
TEST(MediaItemTest, VersionOneLeavesOutTheNewerFields) {
  TNMediaItem book;
  fillEveryField(book, TNMediaItem::kKniha, 1);
  const Bytes v1 = bytesOf(book, 1);
  EXPECT_LT(v1.size(), bytesOf(book, 2).size());
  // The kind part comes last, so the final byte is the kind byte.
  EXPECT_EQ(v1.back(), 0x00) << "a kind part of version 1 is the single byte 0";

  TNMediaItem back;
  // Filled with another kind and version 2, so any stale value left behind by read would show.
  fillEveryField(back, TNMediaItem::kAudio, 2);  // nothing of this may survive the read
  // Time parts are changed as well. The comparisons below require read to overwrite them from the
  // version-1 dates.
  back.Vytvoreno.millisecond = 9;
  back.DatumPorizeni.hour = 3;
  back.DatumVydani.minute = 7;
  MemoryReader in(v1);
  ASSERT_TRUE(back.read(in, 1));
  EXPECT_EQ(in.remaining(), 0u);

  const TNMediaItem fresh;
  EXPECT_EQ(back.Typ, TNMediaItem::kKniha);
  ASSERT_NE(back.kniha(), nullptr);
  EXPECT_TRUE(back.kniha()->ISBN.empty());
  EXPECT_TRUE(back.kniha()->Kapitoly.empty());
  EXPECT_EQ(back.MamShlednuto, fresh.MamShlednuto);
  EXPECT_EQ(back.PorizovaciCena, 0);
  EXPECT_TRUE(back.Popis.empty());
  EXPECT_EQ(back.Odeslano, fresh.Odeslano);
  EXPECT_EQ(back.Rezerva4, fresh.Rezerva4);
  EXPECT_TRUE(back.Obaly.empty());
  EXPECT_TRUE(back.Umisteni.empty());
  EXPECT_EQ(back.OznacenoKOdstraneni, 0);
  EXPECT_EQ(back.Nalezeno, 0);
  // What version 1 keeps comes back.
  EXPECT_EQ(back.Nazev, book.Nazev);
  EXPECT_EQ(back.Poznamka, book.Poznamka);
  EXPECT_EQ(back.FanClubHomepage, book.FanClubHomepage);
  EXPECT_EQ(back.Kategorie, book.Kategorie);
  EXPECT_EQ(back.Keywords, book.Keywords);
  EXPECT_EQ(back.IDPujcky, book.IDPujcky);
  EXPECT_EQ(back.Pujcovne, book.Pujcovne);
  EXPECT_EQ(back.Vytvoreno, book.Vytvoreno);
  EXPECT_EQ(back.DatumPorizeni, book.DatumPorizeni);
  EXPECT_EQ(back.DatumVydani, book.DatumVydani);
  // Writing the result again as version 1 gives the input exactly.
  EXPECT_EQ(bytesOf(back, 1), v1);

  // Version 1 never stored kind data, whatever its kind byte says.
  Bytes marked = v1;
  marked.back() = 0x01;
  MemoryReader markedIn(marked);
  ASSERT_TRUE(back.read(markedIn, 1));
  // Nothing is left after the byte 1, so no kind part was parsed after it.
  EXPECT_EQ(markedIn.remaining(), 0u);
}

// Each check takes the last bytes of a record. Umisteni is written last in version 2, and
// FanClubHomepage last in version 1, which has no Umisteni.
TEST(MediaItemTest, KindPartOnFile) {
  TNMediaItem record;
  record.FanClubHomepage = "F";  // complemented: 01 B9
  record.Umisteni = "U";         // complemented: 01 AA
  // Returns the last n bytes and expects n to be no larger than the size.
  const auto tail = [](const Bytes& bytes, std::size_t n) {
    return Bytes(bytes.end() - static_cast<std::ptrdiff_t>(n), bytes.end());
  };

  // Kind 0 writes no part at all, in either version.
  EXPECT_EQ(tail(bytesOf(record, 2), 2), hex({0x01, 0xAA}));
  EXPECT_EQ(tail(bytesOf(record, 1), 2), hex({0x01, 0xB9}));

  // Version 1: one byte 0 for any kind, filled or not.
  fillEveryField(record, TNMediaItem::kVideo, 1);
  // fillEveryField overwrote FanClubHomepage, so it is set again to keep the known tail bytes.
  record.FanClubHomepage = "F";
  EXPECT_EQ(tail(bytesOf(record, 1), 3), hex({0x01, 0xB9, 0x00}));

  // Version 2: a byte 1, then the part.
  record.Umisteni = "U";
  const Bytes full = bytesOf(record, 2);
  // The video part is written alone to get the exact bytes that must follow the presence byte. The
  // tail is those bytes plus 3: the two Umisteni bytes and the presence byte.
  MemoryWriter part;
  ASSERT_TRUE(record.video()->write(part));
  EXPECT_EQ(tail(full, part.bytes().size() + 3), [&] {
    Bytes b = hex({0x01, 0xAA, 0x01});
    b.insert(b.end(), part.bytes().begin(), part.bytes().end());
    return b;
  }());

  // A kind changed without its part writes the byte 0, which reads as an empty part.
  record.Typ = TNMediaItem::kKniha;
  const Bytes mismatched = bytesOf(record, 2);
  EXPECT_EQ(tail(mismatched, 3), hex({0x01, 0xAA, 0x00}));
  TNMediaItem back;
  MemoryReader in(mismatched);
  // Reading the byte 0 for a book gives an empty book part, not a null one.
  ASSERT_TRUE(back.read(in, 2));
  ASSERT_NE(back.kniha(), nullptr);
  EXPECT_TRUE(back.kniha()->ISBN.empty());
}

TEST(MediaItemTest, VersionTwoKindByteZeroGivesAnEmptyPart) {
  TNMediaItem record;
  fillEveryField(record, TNMediaItem::kNoKind, 1);
  Bytes bytes = bytesOf(record, 2);
  // The offset of Typ is the sum of the sizes before it: ID 4, Smazano 1, NaSeznamuPrani 1,
  // Vytvoreno 7 and Zmeneno 7, which gives 20.
  const std::size_t typ = 4 + 1 + 1 + 7 + 7;
  ASSERT_EQ(bytes[typ], 0x00);
  // Kind 0 wrote no presence byte, so after switching to video a byte 0 is appended where the part
  // would start.
  bytes[typ] = TNMediaItem::kVideo;
  bytes.push_back(0x00);

  TNMediaItem back;
  MemoryReader in(bytes);
  ASSERT_TRUE(back.read(in, 2));
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(back.Typ, TNMediaItem::kVideo);
  ASSERT_NE(back.video(), nullptr);
  EXPECT_TRUE(back.video()->Distributor.empty());
  EXPECT_TRUE(back.video()->Media.empty());
  // Fields outside the kind part come through unchanged.
  EXPECT_EQ(back.Nazev, record.Nazev);

  // A kind the program does not know has no part and no kind byte; it is carried as it is.
  bytes.pop_back();
  // Kind 9 with the appended byte removed. The read consumes all the bytes, so no presence byte is
  // expected for an unknown kind, and writing again keeps the 9.
  bytes[typ] = 9;
  MemoryReader unknownIn(bytes);
  ASSERT_TRUE(back.read(unknownIn, 2));
  EXPECT_EQ(unknownIn.remaining(), 0u);
  EXPECT_EQ(back.Typ, 9);
  EXPECT_EQ(back.video(), nullptr);
  EXPECT_EQ(bytesOf(back, 2), bytes);
}

// Versions 0 and 3 are refused before any output: write returns false and leaves the writer empty
// and not ok.
TEST(MediaItemTest, OtherFormatVersionsAreRefused) {
  TNMediaItem record;
  for (const int version : {0, 3}) {
    MemoryWriter out;
    EXPECT_FALSE(record.write(out, version));
    EXPECT_FALSE(out.ok());
    EXPECT_TRUE(out.bytes().empty());
  }
  const Bytes bytes = bytesOf(record);
  MemoryReader in(bytes);
  EXPECT_FALSE(record.read(in, 3));
  // A refused read leaves the reader at position 0.
  EXPECT_EQ(in.position(), 0u);
}

// The source and targets are filled with different kinds and versions, so any field the copy skips
// would show.
TEST(MediaItemTest, CopyWithAndWithoutIdentity) {
  for (const int kind : {0, 1, 2, 3}) {
    SCOPED_TRACE(kind);
    TNMediaItem source;
    fillEveryField(source, kind, 1);

    TNMediaItem twin;
    fillEveryField(twin, (kind + 1) % 4, 2);
    // These two are cleared before copying. They are compared separately from the bytes, so
    // copyFrom must carry them too.
    twin.OznacenoKOdstraneni = 0;
    twin.Nalezeno = 0;
    ASSERT_TRUE(twin.copyFrom(source, true));
    EXPECT_EQ(bytesOf(twin), bytesOf(source));
    EXPECT_EQ(twin.OznacenoKOdstraneni, source.OznacenoKOdstraneni);
    EXPECT_EQ(twin.Nalezeno, source.Nalezeno);

    TNMediaItem working;
    fillEveryField(working, (kind + 2) % 4, 2);
    working.ID = 77;
    working.IDPujcky = 88;
    // With false, copyFrom keeps the target's ID and IDPujcky.
    ASSERT_TRUE(working.copyFrom(source, false));
    EXPECT_EQ(working.ID, 77);
    EXPECT_EQ(working.IDPujcky, 88);
    // Setting both back to the source values lets one byte comparison check that every other field
    // was copied.
    working.ID = source.ID;
    working.IDPujcky = source.IDPujcky;
    EXPECT_EQ(bytesOf(working), bytesOf(source)) << "everything else is copied";
  }
}

// A deep copy must not change when nested tracks, covers, arrays or the kind of the source change
// afterwards.
TEST(MediaItemTest, CopyIsDeep) {
  TNMediaItem source;
  fillEveryField(source, TNMediaItem::kAudio, 1);
  TNMediaItem copy;
  ASSERT_TRUE(copy.copyFrom(source, true));
  const Bytes before = bytesOf(copy);

  // This relies on fillEveryField giving the audio part at least two media with at least two
  // tracks.
  source.audio()->Media[1].Stopy[1].Nazev = "changed";
  source.Obaly[0].Nahled = "changed";
  source.Kategorie[0] = 1000;
  ASSERT_TRUE(source.setKind(TNMediaItem::kNoKind));
  EXPECT_EQ(bytesOf(copy), before);
  // Copying onto itself must not clear the data before it is read.
  ASSERT_TRUE(copy.copyFrom(copy, true)) << "copying onto itself changes nothing";
  EXPECT_EQ(bytesOf(copy), before);
}

TEST(MediaItemTest, ContainsTextInTheChosenField) {
  TNMediaItem record;
  // Selector 1 to 7 picks one of these fields in this order, and 0 searches them all.
  TNString* fields[] = {&record.Nazev,    &record.PuvodniNazev, &record.Interpret, &record.Popis,
                        &record.Poznamka, &record.Jazyk,        &record.ZemePuvodu};
  for (int i = 0; i < 7; ++i) {
    *fields[i] = TNString("<" + std::to_string(i + 1) + ">");
  }
  record.EAN = "<8>";  // not a searched field
  // Each field holds its own marker "<i>", so a hit shows which field was searched. For example,
  // "<3>" is found only with selector 3 or 0, while 8 matches nothing.
  for (int field = 1; field <= 7; ++field) {
    const std::string needle = "<" + std::to_string(field) + ">";
    SCOPED_TRACE(needle);
    for (int selector = 0; selector <= 8; ++selector) {
      EXPECT_EQ(record.containsText(needle, selector), selector == field || selector == 0)
          << "selector " << selector;
    }
  }
  EXPECT_FALSE(record.containsText("<8>", TNMediaItem::AllTextFields));
  // A negative selector finds nothing.
  EXPECT_FALSE(record.containsText("<1>", -1));
}

// Only ASCII letters are case-folded. "ČAJ O páté" finds "Čaj o páté" because Č matches itself
// exactly, while "ČAJ O PÁTÉ" fails because Á and É are not folded to á and é. "caj" fails too,
// since diacritics are not stripped. An empty needle is never found.
TEST(MediaItemTest, ContainsTextFoldsOnlyAsciiLetters) {
  TNMediaItem record;
  record.Nazev = cp("Čaj o páté");
  record.Poznamka = "xABCx";
  struct Case {
    const char* needle;  // UTF-8
    int field;
    bool found;
  };
  const Case cases[] = {
      {"abc", TNMediaItem::AllTextFields, true},
      {"abc", TNMediaItem::FieldPoznamka, true},
      {"abc", TNMediaItem::FieldNazev, false},
      {"ČAJ O páté", TNMediaItem::FieldNazev, true},
      {"ČAJ O PÁTÉ", TNMediaItem::FieldNazev, false},
      {"čaj", TNMediaItem::FieldNazev, false},
      {"caj", TNMediaItem::FieldNazev, false},
      {"páté", TNMediaItem::FieldNazev, true},
      {"", TNMediaItem::AllTextFields, false},
      {"Čaj o páté!", TNMediaItem::FieldNazev, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.needle);
    // Needles go through cp first, so they are compared in the same encoding as the stored text.
    EXPECT_EQ(record.containsText(cp(c.needle).view(), c.field), c.found);
  }
}

// Built once: a record of each kind with markers in numbers, to find where a count lies.
class DamagedRecordTest : public ::testing::Test {
 protected:
  // Puts distinctive values next to each count field and clears the texts around them. This gives
  // each count a fixed offset from a marker that offsetOf can find.
  static TNMediaItem marked(std::int32_t kind) {
    TNMediaItem record;
    fillEveryField(record, kind, 1);
    record.Kategorie = {0x0A0B0C0D};
    record.Keywords = {0x1A1B1C1D};
    record.Obaly[0].Soubor.clear();
    // Soubor was cleared just above, so the cover count lies a fixed distance before this
    // four-byte thumbnail marker.
    record.Obaly[0].Nahled = TNString(std::string_view("\xC0\xFF\xEE\x42", 4));
    if (auto* audio = record.audio()) {
      auto& medium = audio->Media[0];
      // The four one-byte values 0x50 to 0x53, followed by cleared texts, locate the track list
      // count of the first medium.
      medium.Typ = 0x50;
      medium.Rezerva1 = 0x51;
      medium.Rezerva2 = 0x52;
      medium.Rezerva3 = 0x53;
      medium.Oznaceni.clear();
      medium.Nazev.clear();
      medium.Obsah.clear();
      medium.RezervaText.clear();
    }
    if (auto* video = record.video()) {
      video->Regiony = {0x2A2B2C2D};
    }
    if (auto* kniha = record.kniha()) {
      // Searched for as 3C 3D 3A 3B: two little-endian 16-bit values side by side.
      kniha->Kapitoly[0].Cislo = 0x3D3C;
      kniha->Kapitoly[0].OdStranky = 0x3B3A;
    }
    return record;
  }

  // Reads bytes as a record under an allocation probe; the read must fail and damage the source.
  static void expectDamaged(const Bytes& bytes) {
    MemoryReader in(bytes);
    TNMediaItem record;
    // The probe records the largest allocation made while it lives. A limit of 64 KiB shows that
    // no count was trusted before it was checked against the input.
    test::AllocationProbe probe;
    EXPECT_FALSE(record.read(in, 2));
    // The reader itself must be left in its failed state, not just the read return false.
    EXPECT_FALSE(in.ok());
    EXPECT_LT(probe.largest(), 64u * 1024) << "allocated for a count the file cannot hold";
  }
};

// Every strict prefix of a valid record, for both versions and all kinds, must fail and leave the
// reader not ok.
TEST_F(DamagedRecordTest, EveryTruncationFails) {
  for (const int version : {1, 2}) {
    for (const int kind : {0, 1, 2, 3}) {
      SCOPED_TRACE(testing::Message() << "version " << version << ", kind " << kind);
      TNMediaItem record;
      fillEveryField(record, kind, 1);
      const Bytes bytes = bytesOf(record, version);
      for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        const Bytes head(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        MemoryReader in(head);
        TNMediaItem back;
        if (back.read(in, version) || in.ok()) {
          ADD_FAILURE() << "a record cut after " << cut << " of " << bytes.size()
                        << " bytes was read";
          // Stops at the first bad cut so one fault gives one message.
          break;
        }
      }
    }
  }
}

TEST_F(DamagedRecordTest, CountsAndLengthsTheFileCannotHoldFailBeforeAllocating) {
  const Bytes book = bytesOf(marked(TNMediaItem::kKniha));
  const Bytes video = bytesOf(marked(TNMediaItem::kVideo));
  const Bytes audio = bytesOf(marked(TNMediaItem::kAudio));
  // Each count is the four bytes just before its single marked element.
  const std::size_t categories = offsetOf(book, {0x0D, 0x0C, 0x0B, 0x0A}) - 4;
  const std::size_t keywords = offsetOf(book, {0x1D, 0x1C, 0x1B, 0x1A}) - 4;
  const std::size_t thumbnail = offsetOf(book, {0xC0, 0xFF, 0xEE, 0x42}) - 4;
  // Step back over the empty Soubor (2 bytes) and the cover count (4 bytes).
  const std::size_t covers = thumbnail - 2 - 4;  // before the first cover's Soubor
  const std::size_t chapters = offsetOf(book, {0x3C, 0x3D, 0x3A, 0x3B}) - 4;
  const std::size_t regions = offsetOf(video, {0x2D, 0x2C, 0x2B, 0x2A}) - 4;
  // Past the four marker bytes, the added lengths skip the fixed fields and cleared texts up to
  // the track list count.
  const std::size_t tracks = offsetOf(audio, {0x50, 0x51, 0x52, 0x53}) + 4 + 3 + 2 + 2;
  // Each list count must follow a version byte 1. This check confirms the computed offsets before
  // they are damaged.
  ASSERT_EQ(book[covers - 2], 0x01) << "cover list version";
  ASSERT_EQ(book[chapters - 2], 0x01) << "chapter list version";
  ASSERT_EQ(audio[tracks - 2], 0x01) << "track list version";

  struct Case {
    const char* what;
    const Bytes& bytes;
    std::size_t at;
    std::uint32_t value;
  };
  // 0xFFFFFFFF and 0x80000000 read as negative when signed. The other values exceed the bytes that
  // remain.
  const Case cases[] = {
      {"negative category count", book, categories, 0xFFFFFFFF},
      {"huge category count", book, categories, 0x7FFFFFFF},
      {"keyword count past the end", book, keywords, 1000000},
      {"huge cover count", book, covers, 0x7FFFFFFF},
      {"negative cover count", book, covers, 0x80000000},
      {"huge thumbnail length", book, thumbnail, 0xFFFFFFF0},
      {"thumbnail one byte past the end", book, thumbnail,
       static_cast<std::uint32_t>(book.size() - thumbnail - 4 + 1)},
      {"huge chapter count", book, chapters, 0x40000000},
      {"huge region count", video, regions, 0x7FFFFFFF},
      {"huge nested track count", audio, tracks, 0x7FFFFFFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes damaged = c.bytes;
    putU32(damaged, c.at, c.value);
    expectDamaged(damaged);
  }
}

// A list version of 2 or 0 in place of 1 must make the whole read fail.
TEST_F(DamagedRecordTest, ListVersionOtherThanOneFailsTheRecord) {
  const Bytes book = bytesOf(marked(TNMediaItem::kKniha));
  const Bytes audio = bytesOf(marked(TNMediaItem::kAudio));
  // This is the earlier cover count offset minus 2, which is the list version before it.
  const std::size_t covers = offsetOf(book, {0xC0, 0xFF, 0xEE, 0x42}) - 4 - 2 - 4 - 2;
  const std::size_t chapters = offsetOf(book, {0x3C, 0x3D, 0x3A, 0x3B}) - 4 - 2;
  const std::size_t tracks = offsetOf(audio, {0x50, 0x51, 0x52, 0x53}) + 4 + 3 + 2;
  // Pointers are used because the vectors are large. Each pair is a record and an offset to
  // damage.
  for (const auto& [bytes, at] :
       {std::pair{&book, covers}, std::pair{&book, chapters}, std::pair{&audio, tracks}}) {
    SCOPED_TRACE(at);
    Bytes damaged = *bytes;
    ASSERT_EQ(damaged.at(at), 0x01);
    damaged[at] = 0x02;
    expectDamaged(damaged);
    damaged[at] = 0x00;
    expectDamaged(damaged);
  }
}

// Values the fields cannot hold are clamped (numbers) or cut (texts) on the way out; the file
// keeps its layout and the record in memory keeps its value.
TEST(MediaItemWriteTest, OutOfRangeValuesAreClampedOrCut) {
  // set changes one field, and get reads it back as int64. stored is the value after a round trip,
  // and extraBytes is the growth over a plain record of the same kind, including any list items
  // that set adds.
  struct Case {
    const char* what;
    std::int32_t kind;
    std::function<void(TNMediaItem&)> set;
    std::function<std::int64_t(const TNMediaItem&)> get;
    std::int64_t stored;     // what reading the file gives
    std::size_t extraBytes;  // how much longer the record is than with an empty value
  };
  const std::string t1(300, 'a');
  const std::string t2(70000, 'b');
  const Case cases[] = {
      {"T1 title", 0, [&](TNMediaItem& r) { r.Nazev = TNString(t1); },
       [](const TNMediaItem& r) { return std::int64_t{r.Nazev.length()}; }, 255, 255},
      {"T2 note", 0, [&](TNMediaItem& r) { r.Poznamka = TNString(t2); },
       [](const TNMediaItem& r) { return std::int64_t{r.Poznamka.length()}; }, 65535, 65535},
      {"T1 kind part text", 2, [&](TNMediaItem& r) { r.video()->Scenar = TNString(t1); },
       [](const TNMediaItem& r) { return std::int64_t{r.video()->Scenar.length()}; }, 255, 255},
      {"T2 track description", 1,
       [&](TNMediaItem& r) {
         // An ASSERT inside a void lambda returns only from the lambda, not from the test.
         ASSERT_EQ(r.audio()->Media.add(), 0);
         ASSERT_EQ(r.audio()->Media[0].Stopy.add(), 0);
         r.audio()->Media[0].Stopy[0].Popis = TNString(t2);
       },
       [](const TNMediaItem& r) {
         return std::int64_t{r.audio()->Media[0].Stopy[0].Popis.length()};
       },
       65535, 65535 + 15 + 21},
      {"price", 0, [](TNMediaItem& r) { r.PorizovaciCena = 100000; },
       [](const TNMediaItem& r) { return std::int64_t{r.PorizovaciCena}; }, 65535, 0},
      {"negative price", 0, [](TNMediaItem& r) { r.PorizovaciCena = -5; },
       [](const TNMediaItem& r) { return std::int64_t{r.PorizovaciCena}; }, 0, 0},
      {"rental fee", 0, [](TNMediaItem& r) { r.Pujcovne = 65536; },
       [](const TNMediaItem& r) { return std::int64_t{r.Pujcovne}; }, 65535, 0},
      {"rating", 0, [](TNMediaItem& r) { r.Hodnoceni = 300; },
       [](const TNMediaItem& r) { return std::int64_t{r.Hodnoceni}; }, 255, 0},
      {"reserved byte", 0, [](TNMediaItem& r) { r.Rezerva1[1] = 1000; },
       [](const TNMediaItem& r) { return std::int64_t{r.Rezerva1[1]}; }, 255, 0},
      {"book pages", 3, [](TNMediaItem& r) { r.kniha()->PocetStran = 70000; },
       [](const TNMediaItem& r) { return std::int64_t{r.kniha()->PocetStran}; }, 65535, 0},
      {"track of 300 minutes", 1,
       [](TNMediaItem& r) {
         ASSERT_EQ(r.audio()->Media.add(), 0);
         ASSERT_EQ(r.audio()->Media[0].Stopy.add(), 0);
         r.audio()->Media[0].Stopy[0].DelkaMinuty = 300;
       },
       [](const TNMediaItem& r) { return std::int64_t{r.audio()->Media[0].Stopy[0].DelkaMinuty}; },
       255, 15 + 21},
      {"chapter page", 3,
       [](TNMediaItem& r) {
         ASSERT_EQ(r.kniha()->Kapitoly.add(), 0);
         r.kniha()->Kapitoly[0].OdStranky = 123456;
       },
       [](const TNMediaItem& r) { return std::int64_t{r.kniha()->Kapitoly[0].OdStranky}; }, 65535,
       11},
      {"video track of 300 minutes", 2,
       [](TNMediaItem& r) {
         ASSERT_EQ(r.video()->Media.add(), 0);
         ASSERT_EQ(r.video()->Media[0].Stopy.add(), 0);
         r.video()->Media[0].Stopy[0].Delka = 300;
       },
       [](const TNMediaItem& r) { return std::int64_t{r.video()->Media[0].Stopy[0].Delka}; }, 255,
       13 + 21},
      {"negative character type", 2,
       [](TNMediaItem& r) {
         ASSERT_EQ(r.video()->Postavy.add(), 0);
         r.video()->Postavy[0].Typ = -1;
       },
       [](const TNMediaItem& r) { return std::int64_t{r.video()->Postavy[0].Typ}; }, 0, 4},
  };
  // A plain record of the same kind is the size baseline. Clamped numbers keep their width: a
  // price of 100000 is written as 65535 and -5 as 0, with no change in size.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TNMediaItem plain;
    ASSERT_TRUE(plain.setKind(c.kind));
    TNMediaItem record;
    ASSERT_TRUE(record.setKind(c.kind));
    c.set(record);
    const std::int64_t inMemory = c.get(record);

    MemoryWriter out;
    ASSERT_TRUE(record.write(out, 2));
    EXPECT_EQ(out.bytes().size(), bytesOf(plain).size() + c.extraBytes);
    // The clamping happens only in the written bytes. The record in memory keeps 100000, for
    // example.
    EXPECT_EQ(c.get(record), inMemory) << "writing leaves the record alone";

    MemoryReader in(out.bytes());
    TNMediaItem back;
    ASSERT_TRUE(back.read(in, 2));
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(c.get(back), c.stored);
  }
}

// A 256-byte title, 254 x followed by "yz", comes back as its first 255 bytes, so the y stays and
// the z is dropped.
TEST(MediaItemWriteTest, CutTextKeepsItsBeginning) {
  TNMediaItem record;
  std::string title(254, 'x');
  title += "yz";
  record.Nazev = TNString(title);
  const Bytes bytes = bytesOf(record);
  MemoryReader in(bytes);
  TNMediaItem back;
  ASSERT_TRUE(back.read(in, 2));
  EXPECT_EQ(back.Nazev.view(), std::string_view(title).substr(0, 255));
}

TEST(MediaItemTest, RecordsAreLeanToMove) {
  // A nothrow move lets vector growth move records rather than copy them. Copying is not allowed
  // at all.
  static_assert(std::is_nothrow_move_constructible_v<TNMediaItem>);
  static_assert(!std::is_copy_constructible_v<TNMediaItem>);
  TNMediaItem record;
  fillEveryField(record, TNMediaItem::kVideo, 1);
  const Bytes before = bytesOf(record);
  std::vector<TNMediaItem> records;
  records.push_back(std::move(record));
  // emplace_back may reallocate and move records[0], which must then keep its bytes.
  records.emplace_back();
  EXPECT_EQ(bytesOf(records[0]), before);
}

}  // namespace
}  // namespace velmora
