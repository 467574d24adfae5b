/*
 * Tests how a media catalogue and its lending register are written to bytes and read back. The
 * fixture writes `list` and `loans` into an in-memory writer, then reads the bytes into `back` and
 * `backLoans` for comparison. Many tests patch single bytes at computed offsets (magic, version,
 * counters, password field, counts) to check how reading reacts: a wrong version, a password
 * prompt, damage, or raised counters. Password-verifier tests build libsodium strings directly,
 * and the last tests save to real files in a temporary folder.
 */
#include "core/catalogue/medialist.h"

#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>

#include "allocationprobe.h"
#include "core/app/uzivatel.h"
#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/base/fileheader.h"
#include "core/base/tncommon.h"
#include "core/catalogue/mediakeywords.h"
#include "core/catalogue/mediapujcky.h"
#include "core/catalogue/passwordverifier.h"
#include "protocol/cp1250.h"
#include "samplerecords.h"
#include "support/fixedclock.h"
#include "support/tempdir.h"
#include "support/versiononecatalogue.h"

namespace velmora {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Result = TNMediaList::ReadResult;
using test::bytesOf;
using test::fillEveryField;

// The catalogue stores cp1250 bytes, so UTF-8 literals are converted first to compare byte for
// byte with what it holds.
TNString cp(std::string_view utf8) {
  return TNString(std::string_view(cp1250::fromUtf8(utf8).bytes));
}

// Writes the value little-endian at `at`, for example 0x7FFFFFFF as FF FF FF 7F; `at()` throws if
// the four bytes run past the end.
void putU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) {
    bytes.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

// Reads the whole file in binary, so a failed save can be shown to leave every byte of the
// previous file.
std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The seed varies the type, code, name, release year, returned flag and fee. For example, seed 2
// gives Typ 3, Kod "K2", year 2001, Vraceno 0 and Pujcovne 1252, so two loans never compare equal.
void fillLoan(TNMediaPujcka& loan, int seed) {
  loan.Typ = 1 + seed % 3;
  loan.Kod = TNString("K" + std::to_string(seed));
  loan.Nazev = TNString("N\xE1zev " + std::to_string(seed));
  loan.PuvodniNazev = "Original";
  loan.Interpret = "Interpret";
  // The braces follow the date order shown by the first test: day, month, year, hour, minute,
  // second, then a last field.
  loan.DatumVydani = {1, 1, static_cast<std::uint16_t>(1999 + seed), 12, 0, 0, 0};
  loan.PujcenoDne = {2, 3, 2020, 4, 5, 6, 0};
  loan.MaVratitDne = {3, 4, 2020, 5, 6, 7, 0};
  loan.Vraceno = static_cast<std::uint8_t>(seed % 2);
  loan.VracenoDne = {4, 5, 2020, 6, 7, 8, 0};
  loan.Pujcovne = 1250 + seed;
  loan.Splaceno = 600;
  loan.CeleJmeno = "Jan Nov\xE1k";
  // Sets the eleven remaining texts to "t" and the seed, so each is non-empty and is written and
  // compared.
  for (TNString* text :
       {&loan.Ulice, &loan.PSC, &loan.Obec, &loan.Okres, &loan.Kraj, &loan.Stat, &loan.PevnaLinka,
        &loan.CisloPrukazu, &loan.Telefon, &loan.Email, &loan.Poznamka}) {
    *text = TNString("t" + std::to_string(seed));
  }
}

class MediaListTest : public testing::Test {
 protected:
  // Each test starts from a freshly reset catalogue stamped with the clock's time and an empty
  // register. ASSERT stops the test if either fails.
  void SetUp() override {
    ASSERT_TRUE(list.reset(clock));
    ASSERT_TRUE(loans.clear());
  }

  // Records of every kind with every field and sub-list filled, two loans, changed header,
  // lookup lists and columns.
  void fillEverything(TNMediaList& target, TNMediaPujcky& register_) {
    // One record for each of the four kinds that addRecord accepts; any other kind gives -1 (see
    // AddResizeSwapAndMark).
    for (const std::int32_t kind : {0, 1, 2, 3}) {
      const std::int32_t position = target.addRecord(kind);
      ASSERT_GE(position, 0);
      TNMediaItem& record = target.record(position);
      const std::int32_t id = record.ID;
      fillEveryField(record, kind, kind + 1);
      record.ID = id;  // keep the catalogue's own identifiers consistent with its counter
    }
    for (int seed = 1; seed <= 2; ++seed) {
      const std::int32_t position = register_.add();
      ASSERT_GE(position, 0);
      fillLoan(register_.loan(position), seed);
    }
    target.name = cp("Naše sbírka");
    target.owner = "Eva";
    target.note = cp("Poznámka\r\nna dva řádky");
    ASSERT_GE(target.lookups.keyWords.add("live"), 0);
    // The guard keeps column(3) in range if the third column set has three or fewer columns.
    if (target.columnSets[2].count() > 3) {
      target.columnSets[2].column(3).width = 333;
    }
  }

  // EXPECT rather than ASSERT so the bytes written so far still come back on failure. writeFile
  // also stamps lastSaved with the clock.
  Bytes write(TNMediaList& source, TNMediaPujcky& register_) {
    MemoryWriter out;
    EXPECT_TRUE(source.writeFile(out, register_, clock));
    return out.bytes();
  }

  // Every read goes into the same `back` and `backLoans`, so a later read in one test replaces
  // what an earlier one loaded. The password defaults to empty.
  Result read(const Bytes& bytes, std::string_view password = {}) {
    MemoryReader in(bytes);
    return back.readFile(in, password, backLoans);
  }

  TNCommon common{test::executableFolder()};
  // A fixed moment, 15 March 2024 at 10:20:30, so creation and save times are known and repeated
  // writes give identical bytes.
  test::FixedClock clock{{2024, 3, 15, 10, 20, 30, 0}};
  TNMediaList list{common.collation()};
  TNMediaPujcky loans;
  TNMediaList back{common.collation()};
  TNMediaPujcky backLoans;
};

// A new catalogue written at once must match, byte for byte, a stream built here from its parts in
// file order.
TEST_F(MediaListTest, NewCatalogueWrittenAtOnce) {
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.nextRecordId(), 1);
  EXPECT_EQ(list.formatVersion, 2);
  EXPECT_EQ(list.created, (TNDatumCas{15, 3, 2024, 10, 20, 30, 0}));
  EXPECT_EQ(list.lastSaved, TNDatumCas{});

  const Bytes bytes = write(list, loans);

  MemoryWriter expected;
  // A little-endian length of 13, the 13 magic letters, then version 2 as 0x02 0x00. The magic and
  // version take 17 bytes, and the whole header 19, so the record count starts at offset 19.
  const std::uint8_t header[] = {0x0D, 0x00, 'T', 'a', 'v', 'o',  'M',  'e',  'd', 'i',
                                 'a',  'L',  'i', 's', 't', 0x02, 0x00, 0x04, 0x00};
  expected.write(header, sizeof header);
  expected.i32(0);  // records
  expected.i32(1);  // next record identifier
  ASSERT_TRUE(TNString("Velmora").writeText(expected, 8));
  // Each moment takes seven bytes: day, month, the year little-endian (0xE8 0x07 is 2024), hour,
  // minute, second. Created and saved are equal because the write stamps the same fixed clock.
  const std::uint8_t moments[] = {15, 3, 0xE8, 0x07, 10, 20, 30, 15, 3, 0xE8, 0x07, 10, 20, 30};
  expected.write(moments, sizeof moments);  // created, saved
  ASSERT_TRUE(cp("Moje multimediální databáze").writeText(expected, 8));
  const std::uint8_t empties[] = {0, 0, 0, 0, 0};  // owner, not protected, password, note
  expected.write(empties, sizeof empties);
  // One default column set for each of the five view types, in order.
  for (int viewType = 0; viewType < 5; ++viewType) {
    TNSloupce set;
    ASSERT_TRUE(set.restoreDefaults(viewType));
    ASSERT_TRUE(set.write(expected));
  }
  // The register version 3 is the byte later tests look for two bytes before the loan count.
  expected.u16(3);  // the register: version, no loans, counter 1, its columns
  expected.i32(0);
  expected.i32(1);
  TNSloupce loanColumns;
  ASSERT_TRUE(loanColumns.restoreLoanDefaults());
  ASSERT_TRUE(loanColumns.write(expected));
  // The written lookup lists must equal a default fill, and after them the file ends.
  CatalogueLookups lookups;  // a first fill, as the new catalogue's
  ASSERT_TRUE(lookups.resetToDefaults(common.collation()));
  ASSERT_TRUE(lookups.write(expected));
  EXPECT_EQ(bytes, expected.bytes()) << "nothing follows the lookup lists";
  EXPECT_EQ(lookups.kategorie.count(), 77);
  EXPECT_EQ(lookups.titulky.count(), 8);

  // Writing stamped lastSaved, which was all-zero before.
  EXPECT_EQ(list.lastSaved, (TNDatumCas{15, 3, 2024, 10, 20, 30, 0}));
  ASSERT_EQ(read(bytes), Result::Ok);
  EXPECT_EQ(back.name, list.name);
  EXPECT_EQ(back.lookups, list.lookups);
  EXPECT_EQ(backLoans.columns(), loanColumns);
}

// Sets every state flag, a file name, a tab, a rebuilt tab and a password, then moves the clock.
// This shows that reset clears each one and stamps the new time.
TEST_F(MediaListTest, ResetStartsANewCatalogueAndLookupCountersGoOn) {
  ASSERT_GE(list.addRecord(1), 0);
  list.mark(true, true);
  list.loaded = true;
  list.fileName = "/tmp/a.dtb";
  list.currentTab = 2;
  list.tabs[1].entries.push_back({1, 0});
  list.tabs[1].needsRebuild = false;
  ASSERT_TRUE(list.setPassword("abc"));
  clock.set({2025, 1, 2, 3, 4, 5, 0});
  ASSERT_TRUE(list.reset(clock));

  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.nextRecordId(), 1);
  EXPECT_FALSE(list.modified || list.refreshNeeded || list.loaded || list.lastOpenFailed ||
               list.restoredCopyPending);
  EXPECT_TRUE(list.fileName.empty());
  EXPECT_FALSE(list.hasPassword());
  EXPECT_TRUE(list.checkPassword(""));
  EXPECT_EQ(list.currentTab, 0);
  EXPECT_TRUE(list.tabs[1].entries.empty());
  EXPECT_TRUE(list.tabs[1].needsRebuild);
  EXPECT_EQ(list.created, (TNDatumCas{2, 1, 2025, 3, 4, 5, 0}));
  EXPECT_EQ(list.editorCopy.Vytvoreno, list.created);
  EXPECT_EQ(list.lookups.kategorie.count(), 77);
  // The first fill gave 77 categories the identifiers 1 to 77. The fill in reset continues from
  // the counter with 78 to 154, leaving it at 155 instead of starting again at 1.
  EXPECT_EQ(list.lookups.kategorie.nextId(), 155) << "the second fill goes on from the counter";
  EXPECT_EQ(list.editLookups.regiony.nextId(), 17);
  EXPECT_EQ(list.columnSets[1].find("slNazev2"), 5);
  EXPECT_EQ(list.columnSets[4].count(), 0) << "the fifth set is never filled";
}

// Fills everything, protects it and writes. It then reads the bytes back with the password, checks
// every part, and writes again, expecting identical bytes.
TEST_F(MediaListTest, FullRoundTripGivesTheSameBytes) {
  fillEverything(list, loans);
  ASSERT_TRUE(list.setPassword("Heslo123"));
  list.isProtected = true;
  const Bytes first = write(list, loans);

  ASSERT_EQ(read(first, "Heslo123"), Result::Ok);
  ASSERT_EQ(back.count(), 4);
  for (std::int32_t i = 0; i < 4; ++i) {
    // bytesOf compares the whole serialized record, so any field lost or altered in the round trip
    // shows.
    EXPECT_EQ(bytesOf(back.record(i)), bytesOf(list.record(i))) << i;
  }
  ASSERT_EQ(backLoans.count(), 2);
  EXPECT_EQ(backLoans.loan(1), loans.loan(1));
  // Two loans took identifiers 1 and 2, so the register's counter reads back as 3.
  EXPECT_EQ(backLoans.nextId(), 3);
  EXPECT_EQ(back.nextRecordId(), list.nextRecordId());
  EXPECT_EQ(back.note, list.note);
  EXPECT_EQ(back.lookups, list.lookups);
  EXPECT_EQ(back.columnSets, list.columnSets);
  EXPECT_TRUE(back.isProtected);
  // A plain read leaves the catalogue unmodified; only the assigned identifiers in
  // RecordsWithoutIdentifierGetTheNextOneOnLoad set `modified`.
  EXPECT_FALSE(back.modified);

  // The second write matches only if the stored verifier is kept as read. setPassword makes a
  // fresh salt each time, so a new verifier would change the bytes.
  EXPECT_EQ(write(back, backLoans), first);
}

// An opened catalogue keeps its records' texts together in one arena; records edited, copied,
// duplicated and a catalogue opened again all keep what they hold.
TEST_F(MediaListTest, OpenedTextsAreSharedUntilARecordChanges) {
  fillEverything(list, loans);
  const Bytes first = write(list, loans);
  ASSERT_EQ(read(first), Result::Ok);
  TNMediaItem& opened = back.record(1);
  EXPECT_TRUE(opened.Nazev.inArena());
  EXPECT_FALSE(back.name.inArena()) << "the header's texts are the catalogue's own";
  // The media stay as the file holds them until looked at, and are saved as they were read.
  ASSERT_NE(opened.audio(), nullptr);
  // `media` is a reference into the opened record, so the later checks see the same object change
  // state on first access.
  const auto& media = opened.audio()->Media;
  EXPECT_TRUE(media.keptAsStored());
  EXPECT_EQ(media.count(), list.record(1).audio()->Media.count());
  // Writing before the media were looked at must reproduce the file from the stored form.
  EXPECT_EQ(write(back, backLoans), first);
  ASSERT_FALSE(media.empty());
  ASSERT_FALSE(media[0].Stopy.empty());
  EXPECT_FALSE(media.keptAsStored()) << "made on the first access";
  EXPECT_EQ(media[0].Stopy[0].Nazev, list.record(1).audio()->Media[0].Stopy[0].Nazev);
  EXPECT_EQ(write(back, backLoans), first);

  TNMediaItem copy;
  // copyFrom with `true` gives the copy its own texts outside the arena, checked on the next line.
  ASSERT_TRUE(copy.copyFrom(opened, true));
  EXPECT_FALSE(copy.Nazev.inArena());
  // Replacing the opened record's name must not reach the copy, which still equals the original
  // record.
  opened.Nazev = cp("Jiný název");
  EXPECT_EQ(bytesOf(copy), bytesOf(list.record(1))) << "the copy keeps the opened texts";

  // A second open frees the first one's texts; the copy made before is not touched.
  ASSERT_EQ(read(first), Result::Ok);
  // The second read frees the first arena. The copy, with its own texts, still equals the source
  // record.
  EXPECT_EQ(bytesOf(back.record(1)), bytesOf(list.record(1)));
  EXPECT_EQ(bytesOf(copy), bytesOf(list.record(1)));
}

// Builds a version-one file with a helper: two records, one loan, two categories, one keyword and
// a record counter of 600.
TEST_F(MediaListTest, VersionOneFileIsReadAndSavedAsVersionTwo) {
  TNMediaItem album;
  fillEveryField(album, TNMediaItem::kAudio, 1);
  TNMediaItem book;
  fillEveryField(book, TNMediaItem::kKniha, 2);
  TNMediaPujcky oldLoans;
  fillLoan(oldLoans.loan(oldLoans.add()), 1);
  TNMediaKategorie kategorie;
  ASSERT_GE(kategorie.add("Polka"), 0);
  ASSERT_GE(kategorie.add("Dechovka"), 0);
  TNMediaKeyWords keyWords;
  ASSERT_GE(keyWords.add("live"), 0);
  const Bytes bytes =
      test::versionOneCatalogue({&album, &book}, oldLoans, kategorie, keyWords, 600);

  CatalogueLookups defaults;
  ASSERT_TRUE(defaults.resetToDefaults(common.collation()));
  // The same checks run after the old file is read and after it is saved and read again. The
  // argument is the format version expected each time.
  const auto expectOldContent = [&](int version) {
    EXPECT_EQ(back.formatVersion, version);
    ASSERT_EQ(back.count(), 2);
    // bytesOf with 1 compares only what version one holds, since book data and covers are not part
    // of it.
    EXPECT_EQ(bytesOf(back.record(0), 1), bytesOf(album, 1));
    EXPECT_EQ(bytesOf(back.record(1), 1), bytesOf(book, 1));
    EXPECT_EQ(back.record(1).kniha()->ISBN.view(), "") << "version 1 keeps no book data";
    EXPECT_TRUE(back.record(0).Obaly.empty());
    EXPECT_EQ(back.name, cp("Stará databáze"));
    EXPECT_EQ(back.created, (TNDatumCas{2, 3, 2001, 4, 5, 6, 0}));
    EXPECT_EQ(back.nextRecordId(), 600);
    EXPECT_EQ(back.lookups.kategorie, kategorie);
    EXPECT_EQ(back.lookups.keyWords, keyWords);
    // Version one holds no regions, sounds or subtitles, so these come from a default fill, and
    // every column set is the built-in one.
    EXPECT_EQ(back.lookups.regiony, defaults.regiony);
    EXPECT_EQ(back.lookups.zvuky, defaults.zvuky);
    EXPECT_EQ(back.lookups.titulky, defaults.titulky);
    for (int set = 0; set < 5; ++set) {
      TNSloupce builtIn;
      ASSERT_TRUE(builtIn.restoreDefaults(set));
      EXPECT_EQ(back.columnSets[static_cast<std::size_t>(set)], builtIn) << set;
    }
    ASSERT_EQ(backLoans.count(), 1);
    EXPECT_EQ(backLoans.loan(0), oldLoans.loan(0));
  };

  ASSERT_EQ(read(bytes), Result::Ok);
  expectOldContent(1);

  const Bytes saved = write(back, backLoans);
  EXPECT_EQ(back.formatVersion, 2);
  // Bytes 15 and 16 follow the 2-byte length and 13 magic letters and hold the version
  // little-endian.
  EXPECT_EQ(saved[15], 2) << "the format version";
  EXPECT_EQ(saved[16], 0);
  ASSERT_EQ(read(saved), Result::Ok);
  expectOldContent(2);
}

TEST_F(MediaListTest, ForeignFilesAndOtherVersionsAreWrongVersionAndChangeNothing) {
  const Bytes good = write(list, loans);
  // `back` gets a record and a name first, so each case can show that a rejected file leaves it
  // untouched.
  ASSERT_GE(back.addRecord(1), 0);
  back.name = "Moje";
  const auto changed = [](Bytes bytes, std::size_t at, std::uint8_t value) {
    bytes.at(at) = value;
    return bytes;
  };
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"version 3", changed(good, 15, 3)},
      {"version 0", changed(good, 15, 0)},
      {"version 258", changed(good, 16, 1)},
      {"one letter", changed(good, 14, 'x')},
      {"magic length", changed(good, 0, 12)},
      {"empty file", {}},
      {"one byte", {0x0D}},
      {"magic cut", Bytes(good.begin(), good.begin() + 10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(read(c.bytes), Result::WrongVersion);
    EXPECT_EQ(back.count(), 1);
    EXPECT_EQ(back.name.view(), "Moje");
  }
}

// A protected file read with a wrong password stops after the header: no records or loans, but the
// name, the flag and the verifier stay for a prompt.
TEST_F(MediaListTest, ProtectedFileAsksForItsPassword) {
  fillEverything(list, loans);
  ASSERT_TRUE(list.setPassword("Tajne42"));
  list.isProtected = true;
  const Bytes bytes = write(list, loans);

  // An empty password, one differing only in letter case and one a letter short must all be
  // refused.
  for (const std::string_view wrong : {"", "tajne42", "Tajne4"}) {
    SCOPED_TRACE(wrong);
    EXPECT_EQ(read(bytes, wrong), Result::PasswordRequired);
    EXPECT_EQ(back.count(), 0);
    EXPECT_EQ(backLoans.count(), 0);
    EXPECT_EQ(back.name, list.name) << "the header read so far stays";
    EXPECT_TRUE(back.isProtected);
    EXPECT_TRUE(back.checkPassword("Tajne42")) << "the prompt checks against it";
  }
  ASSERT_EQ(read(bytes, "Tajne42"), Result::Ok);
  EXPECT_EQ(back.count(), 4);

  // Switching the protection off keeps the password but asks for none.
  list.isProtected = false;
  // Unprotected bytes read with an empty password, yet the password is still held.
  ASSERT_EQ(read(write(list, loans)), Result::Ok);
  EXPECT_TRUE(back.hasPassword());
}

TEST_F(MediaListTest, PasswordOfAnOlderFileChecksAndBecomesAVerifier) {
  list.isProtected = true;
  list.owner = "Jan";
  Bytes bytes = write(list, loans);
  // Put an older file's plain password into the empty password field after the protected flag.
  const std::size_t flag = 19 + 8 + 1 + 7 + 7 + 7 + 1 + 27 + 1 + 3;
  // `flag` sums the header section: 19 header bytes, two 4-byte counters, a seven-letter text with
  // its length byte, two 7-byte moments, the 27-byte default name with its length byte, and "Jan"
  // with its length byte. The protected flag therefore sits right after the owner.
  ASSERT_EQ(bytes.at(flag), 1);
  ASSERT_EQ(bytes.at(flag + 1), 0);
  const std::string plain = "abc123";
  // The field is a length byte followed by each character stored as 255 minus its code. The single
  // 0 byte of the empty field is replaced by it.
  Bytes field = {static_cast<std::uint8_t>(plain.size())};
  for (const char c : plain) {
    field.push_back(static_cast<std::uint8_t>(255 - c));
  }
  bytes.erase(bytes.begin() + flag + 1);
  bytes.insert(bytes.begin() + flag + 1, field.begin(), field.end());

  // The plain password is compared exactly, so the upper-case form is refused.
  EXPECT_EQ(read(bytes, "ABC123"), Result::PasswordRequired);
  ASSERT_EQ(read(bytes, "abc123"), Result::Ok);
  EXPECT_TRUE(back.checkPassword("abc123"));
  EXPECT_FALSE(back.checkPassword("abc12"));

  const Bytes saved = write(back, backLoans);
  EXPECT_EQ(std::search(saved.begin(), saved.end(), field.begin(), field.end()), saved.end())
      << "the plain password is not written again";
  // The password field now starts with '$' stored as 255 minus its code, the first character every
  // verifier from make has.
  EXPECT_EQ(saved.at(flag + 2), 255 - '$') << "a verifier";
  TNMediaList again{common.collation()};
  TNMediaPujcky againLoans;
  MemoryReader in(saved);
  EXPECT_EQ(again.readFile(in, "abc123", againLoans), Result::Ok);
  EXPECT_TRUE(again.checkPassword("abc123"));
}

TEST(PasswordVerifierTest, CheckSetAndClear) {
  TNCommon common{test::executableFolder()};
  TNMediaList list{common.collation()};
  // With no password set, only the empty password matches.
  EXPECT_TRUE(list.checkPassword(""));
  EXPECT_FALSE(list.checkPassword("abc"));

  ASSERT_TRUE(list.setPassword("Abc"));
  EXPECT_TRUE(list.hasPassword());
  EXPECT_TRUE(list.checkPassword("Abc"));
  EXPECT_FALSE(list.checkPassword("abc")) << "letter case counts";
  EXPECT_FALSE(list.checkPassword(""));

  list.clearPassword();
  EXPECT_FALSE(list.hasPassword());
  EXPECT_TRUE(list.checkPassword(""));

  const auto verifier = passwordverifier::make("Abc");
  ASSERT_TRUE(verifier);
  // A verifier starts with '$'. It is at most 255 characters, so its length fits the one-byte
  // length the password field has.
  EXPECT_EQ(verifier->front(), '$');
  EXPECT_LE(verifier->size(), 255u);
  EXPECT_NE(*passwordverifier::make("Abc"), *verifier) << "a fresh salt each time";
  EXPECT_TRUE(passwordverifier::matches(*verifier, "Abc"));
  // An empty verifier or a malformed one matches nothing, not even an empty password.
  EXPECT_FALSE(passwordverifier::matches("", "Abc"));
  EXPECT_FALSE(passwordverifier::matches("$garbage", ""));
}

// Verifiers made with other limits than the program's own still check (an older or newer
// libsodium must lock no catalogue and no account out) up to the ceiling; one above it is never
// computed, so a crafted file cannot make an open take hours or gigabytes.
TEST_F(MediaListTest, VerifiersOfOtherCostsCheckUpToTheCeiling) {
  const std::string password = "Abc123";
  // Builds a libsodium verifier with the given passes and memory, so costs other than the
  // program's own can be tried.
  const auto made = [&password](unsigned long long passes, std::size_t memory) {
    char out[crypto_pwhash_STRBYTES] = {};
    EXPECT_EQ(crypto_pwhash_str(out, password.data(), password.size(), passes, memory), 0);
    return std::string(out);
  };
  const std::string cheapest = made(crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
  // The lowest limits give 8 KiB, one pass and one lane, which the crafted cases below edit in the
  // text.
  ASSERT_EQ(cheapest.rfind("$argon2id$v=19$m=8,t=1,p=1$", 0), 0u) << cheapest;
  // Replaces the first occurrence of `from`, so only one cost parameter changes and the rest of
  // the string stays valid.
  const auto crafted = [&cheapest](std::string_view from, std::string_view to) {
    std::string text = cheapest;
    return text.replace(text.find(from), from.size(), to);
  };
  char olderKind[crypto_pwhash_STRBYTES] = {};
  ASSERT_EQ(crypto_pwhash_argon2i_str(olderKind, password.data(), password.size(),
                                      crypto_pwhash_argon2i_OPSLIMIT_MIN,
                                      crypto_pwhash_argon2i_MEMLIMIT_MIN),
            0);

  // A protected catalogue whose password field holds the verifier.
  list.isProtected = true;
  list.owner = "Jan";
  const Bytes empty = write(list, loans);
  // The same offset as in PasswordOfAnOlderFileChecksAndBecomesAVerifier, after the owner "Jan".
  const std::size_t flag = 19 + 8 + 1 + 7 + 7 + 7 + 1 + 27 + 1 + 3;
  ASSERT_EQ(empty.at(flag), 1);
  ASSERT_EQ(empty.at(flag + 1), 0);
  // Writes the verifier into the password field with the same length byte and 255-minus encoding
  // the catalogue uses.
  const auto protectedBy = [&](const std::string& verifier) {
    Bytes bytes = empty;
    Bytes field = {static_cast<std::uint8_t>(verifier.size())};
    for (const char c : verifier) {
      field.push_back(static_cast<std::uint8_t>(255 - static_cast<unsigned char>(c)));
    }
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(flag) + 1);
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(flag) + 1, field.begin(), field.end());
    return bytes;
  };

  struct Case {
    const char* what;
    std::string verifier;
    bool checked;
  };
  // Each verifier is checked three ways: directly, as an account's stored check, and as a
  // protected catalogue's password. A verifier that is not checked makes the read ask for the
  // password.
  for (const Case& c : {
           Case{"cheaper than the program's own", cheapest, true},
           Case{"more passes than the program's own", made(3, crypto_pwhash_MEMLIMIT_INTERACTIVE),
                true},
           Case{"an Argon2i verifier of an older libsodium", olderKind, true},
           Case{"above the ceiling: five passes", made(5, crypto_pwhash_MEMLIMIT_MIN), false},
           Case{"crafted: a billion passes", crafted("t=1,", "t=1000000000,"), false},
           Case{"crafted: four terabytes", crafted("m=8,", "m=4294967295,"), false},
           Case{"crafted: four lanes", crafted("p=1$", "p=4$"), false},
           Case{"crafted: a number with leading zeros", crafted("t=1,", "t=0001,"), false},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(passwordverifier::matches(c.verifier, password), c.checked);
    // Even when a verifier is accepted, a password differing in its last character must fail.
    EXPECT_FALSE(passwordverifier::matches(c.verifier, "Abc124"));
    TNUzivatel account;
    account.passwordCheck = c.verifier;
    EXPECT_EQ(account.passwordMatches(password), c.checked) << "an account's password";
    EXPECT_EQ(read(protectedBy(c.verifier), password),
              c.checked ? Result::Ok : Result::PasswordRequired)
        << "a catalogue's password";
  }

  // The program's own verifier uses the interactive limits. costOf reports memory in KiB, so the
  // limit in bytes is divided by 1024.
  const auto own = passwordverifier::costOf(passwordverifier::make(password).value());
  ASSERT_TRUE(own);
  EXPECT_EQ(own->memoryKiB, crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024);
  EXPECT_EQ(own->passes, crypto_pwhash_OPSLIMIT_INTERACTIVE);
  EXPECT_LE(own->memoryKiB, passwordverifier::kMaxMemoryKiB) << "the program's own always check";
  EXPECT_LE(own->passes, passwordverifier::kMaxPasses);
  // costOf rejects the argon2d variant, giving an empty result.
  EXPECT_FALSE(passwordverifier::costOf("$argon2d$v=19$m=8,t=1,p=1$c2FsdA$aGFzaA"));
}

// Records get identifiers 1 to 4 and the counter is 5. Two identifiers are then set to 0 and -7.
TEST_F(MediaListTest, RecordsWithoutIdentifierGetTheNextOneOnLoad) {
  for (int i = 0; i < 4; ++i) {
    ASSERT_GE(list.addRecord(0), 0);
  }
  list.record(1).ID = 0;
  list.record(3).ID = -7;
  ASSERT_EQ(read(write(list, loans)), Result::Ok);
  // On load, identifiers that are zero or negative are assigned from the counter in record order:
  // position 1 gets 5 and position 3 gets 6, leaving the counter at 7. Record 2 keeps its 3.
  EXPECT_EQ(back.record(0).ID, 1);
  EXPECT_EQ(back.record(1).ID, 5);
  EXPECT_EQ(back.record(2).ID, 3);
  EXPECT_EQ(back.record(3).ID, 6);
  EXPECT_EQ(back.nextRecordId(), 7);
  // Assigning identifiers counts as a change. A file saved after that reads back unmodified.
  EXPECT_TRUE(back.modified);

  ASSERT_EQ(read(write(back, backLoans)), Result::Ok);
  EXPECT_FALSE(back.modified);
}

TEST_F(MediaListTest, ACounterBelowTheIdentifiersInUseNeverRepeatsOne) {
  for (int i = 0; i < 3; ++i) {
    ASSERT_GE(list.addRecord(0), 0);
  }
  // The identifiers become 40, 0 and 3, and the written counter is 4.
  list.record(0).ID = 40;
  list.record(1).ID = 0;
  auto bytes = write(list, loans);
  // The counter follows the record count in the header: make it older than the records.
  const std::size_t counterAt = 2 + 13 + 2 + 2 + 4;
  // The counter's low byte is at offset 23, after the 19-byte header and the 4-byte record count.
  // Setting it to 2 puts it below identifiers already in use.
  bytes[counterAt] = 2;
  ASSERT_EQ(read(bytes), Result::Ok);
  EXPECT_EQ(back.record(0).ID, 40);
  // The counter is first raised past the highest identifier in use (40), so the record without one
  // gets 41 and the counter ends at 42.
  EXPECT_EQ(back.record(1).ID, 41) << "not 2, which the third record already has";
  EXPECT_EQ(back.record(2).ID, 3);
  EXPECT_EQ(back.nextRecordId(), 42);
}

TEST_F(MediaListTest, CountersReadFromAFileNeverGiveAnIdentifierInUseOrZero) {
  // A catalogue without records whose counter says 0.
  auto bytes = write(list, loans);
  const std::size_t counterAt = 2 + 13 + 2 + 2 + 4;
  // With no records, a counter of 0 is raised to 1, so identifier 0 is never handed out.
  bytes[counterAt] = 0;
  ASSERT_EQ(read(bytes), Result::Ok);
  EXPECT_EQ(back.nextRecordId(), 1);

  // A lookup list and a lending register whose counters lag behind their entries: version,
  // count, then the counter.
  const auto writtenWithCounter = [](auto& written, std::uint8_t counter) {
    MemoryWriter out;
    EXPECT_TRUE(written.write(out));
    auto stream = out.bytes();
    stream[2 + 4] = counter;
    return stream;
  };
  TNMediaKeyWords lookup;
  ASSERT_EQ(lookup.add("a"), 0);
  ASSERT_EQ(lookup.add("b"), 1);
  const auto lookupBytes = writtenWithCounter(lookup, 1);
  TNMediaKeyWords lookupBack;
  MemoryReader lookupIn(lookupBytes);
  ASSERT_TRUE(lookupBack.read(lookupIn));
  // The written counter of 1 lags behind the two entries. After reading, the next entry gets 3,
  // above both.
  EXPECT_EQ(lookupBack.entry(lookupBack.add("c")).id, 3);

  TNMediaPujcky register_;
  ASSERT_TRUE(register_.clear());
  ASSERT_EQ(register_.add(), 0);
  ASSERT_EQ(register_.add(), 1);
  const auto loanBytes = writtenWithCounter(register_, 2);
  TNMediaPujcky registerBack;
  MemoryReader loansIn(loanBytes);
  ASSERT_TRUE(registerBack.read(loansIn, TNMediaList::kFormatVersion));
  // The two loans have identifiers 1 and 2 and the written counter says 2. The register raises it,
  // so the next loan gets 3.
  EXPECT_EQ(registerBack.loan(registerBack.add()).ID, 3) << "not 2, which the second loan has";
}

TEST_F(MediaListTest, AddResizeSwapAndMark) {
  EXPECT_EQ(list.addRecord(4), -1);
  EXPECT_EQ(list.addRecord(-1), -1);
  // The first record takes identifier 1 and the counter moves to 2. A video record has its video
  // part.
  ASSERT_EQ(list.addRecord(TNMediaItem::kVideo), 0);
  EXPECT_EQ(list.record(0).ID, 1);
  EXPECT_NE(list.record(0).video(), nullptr);
  EXPECT_EQ(list.nextRecordId(), 2);

  // Records added by resize are empty, with identifier 0 and type 0, and take no identifier from
  // the counter.
  ASSERT_TRUE(list.resize(3));
  EXPECT_EQ(list.record(2).ID, 0);
  EXPECT_EQ(list.record(2).Typ, 0);
  EXPECT_FALSE(list.resize(-1));
  EXPECT_EQ(list.count(), 3);
  const TNMediaItem* first = &list.record(0);
  // swap exchanges positions, not contents: the record object that was at 0 is now reached through
  // position 2. A swap with position 3, past the end, fails.
  EXPECT_TRUE(list.swap(0, 2));
  EXPECT_EQ(&list.record(2), first) << "records stay where they are in memory";
  EXPECT_FALSE(list.swap(0, 3));
  ASSERT_TRUE(list.resize(1));
  EXPECT_EQ(list.count(), 1);
  // After the swap, position 0 holds the empty record from resize, and cutting to one record
  // dropped the one with identifier 1.
  EXPECT_EQ(list.findById(1), -1);
  EXPECT_EQ(list.findById(0), 0);

  // The first argument sets refreshNeeded and marks every tab for rebuild; the second sets
  // modified.
  list.mark(false, true);
  EXPECT_TRUE(list.modified);
  EXPECT_FALSE(list.refreshNeeded);
  for (auto& tab : list.tabs) {
    tab.needsRebuild = false;
  }
  list.mark(true, false);
  EXPECT_TRUE(list.modified) << "marking never clears it";
  EXPECT_TRUE(list.refreshNeeded);
  for (const auto& tab : list.tabs) {
    EXPECT_TRUE(tab.needsRebuild);
  }
  list.clearModified();
  EXPECT_FALSE(list.modified);
}

TEST_F(MediaListTest, RemoveMarkedMovesTheLastUnmarkedRecordsIntoTheGaps) {
  std::vector<const TNMediaItem*> addresses;
  addresses.reserve(10);
  // Ten records with identifiers 1 to 10. Their addresses are kept to show that moved records are
  // not copied.
  for (int i = 0; i < 10; ++i) {
    addresses.push_back(&list.record(list.addRecord(0)));
  }
  for (const int position : {1, 4, 6}) {
    list.record(position).OznacenoKOdstraneni = 1;
  }
  EXPECT_EQ(list.removeMarked(), 3);
  std::vector<std::int32_t> ids;
  ids.reserve(static_cast<std::size_t>(list.count()));
  for (std::int32_t i = 0; i < list.count(); ++i) {
    ids.push_back(list.record(i).ID);
  }
  // Positions 1, 4 and 6 are removed. Each gap from the front takes the last unmarked record:
  // identifier 10 fills position 1, 9 fills 4 and 8 fills 6, leaving seven records.
  EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 10, 3, 4, 9, 6, 8}));
  EXPECT_EQ(&list.record(1), addresses[9]);
  EXPECT_EQ(list.removeMarked(), 0);
  EXPECT_EQ(list.nextRecordId(), 11) << "identifiers are not reused";
}

TEST_F(MediaListTest, CodeIsFree) {
  for (const char* code : {"A1", "a1", ""}) {
    // Three records hold the codes "A1", "a1" and an empty code.
    list.record(list.addRecord(0)).Kod = code;
  }
  struct Case {
    const char* code;
    std::int32_t ignore;
    bool free;
  };
  // The comparison is case-sensitive and exact. The second value is a position to ignore, so a
  // record's own code counts as free. An empty code is always free, even when a record holds one.
  for (const Case c :
       {Case{"A1", -1, false}, Case{"A1", 0, true}, Case{"A1", 1, false}, Case{"a1", 0, false},
        Case{"A2", -1, true}, Case{"A", -1, true}, Case{"", -1, true}, Case{"", 2, true}}) {
    SCOPED_TRACE(testing::Message() << c.code << " ignoring " << c.ignore);
    EXPECT_EQ(list.codeIsFree(c.code, c.ignore), c.free);
  }
}

TEST_F(MediaListTest, SampleRecords) {
  ASSERT_TRUE(list.addSampleRecords());
  ASSERT_EQ(list.count(), 3);
  for (std::int32_t i = 0; i < 3; ++i) {
    const TNMediaItem& r = list.record(i);
    SCOPED_TRACE(i);
    // Sample records are added through the counter as types 1 to 3, so they take identifiers 1 to
    // 3.
    EXPECT_EQ(r.ID, i + 1);
    EXPECT_EQ(r.Typ, i + 1);
    EXPECT_FALSE(r.Nazev.empty() || r.PuvodniNazev.empty() || r.Interpret.empty() ||
                 r.Popis.empty());
  }
  const TNMediaItem& album = list.record(0);
  EXPECT_EQ(album.DatumVydani, (TNDatumCas{1, 1, 2005, 12, 0, 0, 0}));
  EXPECT_EQ(album.Jazyk, cp("Česky"));
  EXPECT_EQ(album.ZemePuvodu, cp("ČR"));
  EXPECT_EQ(album.EAN.length(), 12);
  EXPECT_EQ(album.Original, 1);
  EXPECT_FALSE(album.Homepage.empty());
  EXPECT_GE(std::count(album.Popis.view().begin(), album.Popis.view().end(), '\n'), 5)
      << "one track per line";
  const TNMediaItem& film = list.record(1);
  EXPECT_EQ(film.DatumVydani, (TNDatumCas{28, 11, 2007, 12, 0, 0, 0}));
  EXPECT_EQ(film.Jazyk, cp("Česky, anglicky"));
  EXPECT_EQ(film.Original, 1);
  const TNMediaItem& book = list.record(2);
  EXPECT_EQ(book.DatumVydani.year, 2004);
  EXPECT_NE(book.Interpret.view().find(", "), std::string_view::npos) << "surname, given name";
  EXPECT_EQ(book.ZemePuvodu.view(), "USA");
  EXPECT_EQ(book.EAN.length(), 12);
  EXPECT_EQ(book.Original, 2);

  // The film compares equal after a round trip, so none of its texts were cut to fit a field.
  ASSERT_EQ(read(write(list, loans)), Result::Ok);
  EXPECT_EQ(bytesOf(back.record(1)), bytesOf(film)) << "every text fits its field";
}

// A catalogue that was never reset: no columns and no lookup entries, so its file is small.
class SmallFileTest : public MediaListTest {
 protected:
  void SetUp() override {
    // The catalogue is built and written once per test. Each test then reads `bytes`, or a changed
    // copy, into `back`.
    fillEverything(small, smallLoans);
    bytes = write(small, smallLoans);
  }

  TNMediaList small{common.collation()};
  TNMediaPujcky smallLoans;
  Bytes bytes;
};

TEST_F(SmallFileTest, EveryTruncationIsDamage) {
  ASSERT_EQ(read(bytes), Result::Ok);
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    // Every prefix of the file, from empty up to one byte short, is tried.
    const Result result = read(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
    // Until the magic is whole, nothing tells the file from a foreign one.
    ASSERT_EQ(result, cut < 15 ? Result::WrongVersion : Result::Damaged) << "cut at " << cut;
    // A damaged read must leave no records and no loans behind.
    if (result == Result::Damaged) {
      ASSERT_EQ(back.count(), 0);
      ASSERT_EQ(backLoans.count(), 0);
    }
  }
}

// Cutting the last byte makes the read fail late. The catalogue is then a reset one: default name,
// 77 categories, 27 columns in the first set, and a register with its 26 default columns.
TEST_F(SmallFileTest, DamageLeavesANewEmptyCatalogue) {
  Bytes cut(bytes.begin(), bytes.end() - 1);
  ASSERT_EQ(read(cut), Result::Damaged);
  EXPECT_EQ(back.count(), 0);
  EXPECT_EQ(back.nextRecordId(), 1);
  EXPECT_EQ(back.name, cp("Moje multimediální databáze"));
  EXPECT_TRUE(back.note.empty());
  EXPECT_FALSE(back.hasPassword());
  EXPECT_EQ(back.lookups.kategorie.count(), 77);
  EXPECT_EQ(back.columnSets[0].count(), 27);
  EXPECT_EQ(backLoans.count(), 0);
  EXPECT_EQ(backLoans.columns().count(), 26);
}

TEST_F(SmallFileTest, CountsTheFileCannotHoldAreDamageWithoutAllocating) {
  // The loans follow the header section, whose end the writer of the sets tells.
  MemoryWriter register_;
  ASSERT_TRUE(smallLoans.write(register_));
  MemoryWriter lookups;
  ASSERT_TRUE(small.lookups.write(lookups));
  // Records come last in the file. Subtracting the records, lookup lists and register from the
  // file size gives the start of the register; adding 2 skips its version to reach the loan count.
  std::size_t records = 0;
  for (std::int32_t i = 0; i < small.count(); ++i) {
    records += bytesOf(small.record(i)).size();
  }
  const std::size_t loanCount =
      bytes.size() - records - lookups.bytes().size() - register_.bytes().size() + 2;
  ASSERT_EQ(bytes.at(loanCount - 2), 3) << "the register version";
  ASSERT_EQ(bytes.at(loanCount), 2);

  // Each case copies the bytes and patches one 32-bit count; offset 19 is the record count.
  const auto patched = [&](std::size_t at, std::uint32_t value) {
    Bytes copy = bytes;
    putU32(copy, at, value);
    return copy;
  };
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"records: all", patched(19, 0x7FFFFFFF)},
      {"records: negative", patched(19, 0xFFFFFFFF)},
      {"records: one more", patched(19, 5)},
      {"records: one less, a record left over", patched(19, 3)},
      {"loans: all", patched(loanCount, 0x7FFFFFFF)},
      {"loans: negative", patched(loanCount, 0x80000000)},
      {"a byte after the last record",
       [&] {
         Bytes copy = bytes;
         copy.push_back(0);
         return copy;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The probe records the largest allocation during the read. It must stay under 64 KiB, so no
    // count is trusted before the bytes behind it are known.
    test::AllocationProbe probe;
    EXPECT_EQ(read(c.bytes), Result::Damaged);
    EXPECT_LT(probe.largest(), 64u * 1024) << "allocated for a count the file cannot hold";
  }
}

TEST_F(MediaListTest, SmallestRecordsFitTheCountBound) {
  // Records with nothing in them take the fewest bytes the reader allows for.
  ASSERT_TRUE(list.resize(3));
  // Three empty records, the smallest the reader allows for, must pass the count bound in version
  // two and, below, in version one.
  ASSERT_EQ(read(write(list, loans)), Result::Ok);
  EXPECT_EQ(back.count(), 3);

  const TNMediaItem empty;
  TNMediaPujcky none;
  const Bytes old = test::versionOneCatalogue({&empty, &empty, &empty}, none, TNMediaKategorie{},
                                              TNMediaKeyWords{}, 1);
  ASSERT_EQ(read(old), Result::Ok);
  EXPECT_EQ(back.count(), 3);
}

TEST_F(MediaListTest, SaveAndLoadThroughFiles) {
  test::TempDir dir;
  fillEverything(list, loans);
  ASSERT_TRUE(list.save(dir / "sbirka.dtb", loans, clock));
  EXPECT_EQ(back.load(dir / "sbirka.dtb", "", backLoans), Result::Ok);
  EXPECT_EQ(back.count(), 4);
  // A missing file gives CannotOpen and leaves the loaded catalogue as it was.
  EXPECT_EQ(back.load(dir / "missing.dtb", "", backLoans), Result::CannotOpen);
  EXPECT_EQ(back.count(), 4) << "nothing changes when the file cannot be opened";
}

TEST_F(MediaListTest, FailedSaveKeepsThePreviousFileAndTheCatalogue) {
  test::TempDir dir;
  const auto file = dir / "sbirka.dtb";
  ASSERT_TRUE(list.save(file, loans, clock));
  const std::string previous = slurp(file);

  // Changes the catalogue and sets the format version to 1 after a good save. A successful save
  // would raise the version and stamp a new time, so both can show that the failed save changed
  // nothing.
  fillEverything(list, loans);
  list.formatVersion = 1;
  const TNDatumCas savedBefore = list.lastSaved;
  clock.set({2030, 1, 1, 0, 0, 0, 0});
  // A file size limit makes the kernel refuse writes the way a full disk does.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  // With SIGXFSZ ignored, a write past the 4096-byte size limit fails with an error instead of
  // ending the process.
  rlimit limits{};
  getrlimit(RLIMIT_FSIZE, &limits);
  rlimit limited = limits;
  limited.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  std::string error;
  const bool saved = list.save(file, loans, clock, &error);
  // The limit and the signal handler are restored right after the save, so the checks below and
  // later tests write normally.
  setrlimit(RLIMIT_FSIZE, &limits);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(saved);
  EXPECT_FALSE(error.empty());
  // The previous file is byte for byte what it was, and only that file is left in the folder.
  EXPECT_EQ(slurp(file), previous);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
      << "no temporary file is left behind";
  EXPECT_EQ(list.lastSaved, savedBefore);
  EXPECT_EQ(list.formatVersion, 1);
  EXPECT_EQ(list.count(), 4);
}

}  // namespace
}  // namespace velmora
