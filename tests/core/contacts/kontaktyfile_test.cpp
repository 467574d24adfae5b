// The contacts file against bytes built by hand, and what the reader does with files that are
// not what they claim to be.

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

#include "contactbytes.h"
#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/base/tncommon.h"
#include "core/catalogue/allocationprobe.h"
#include "core/contacts/kontaktfields.h"
#include "core/contacts/kontakty.h"
#include "protocol/cp1250.h"
#include "support/tempdir.h"

namespace velmora {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::ContactBytes;

// Returns the CP1250 bytes for a UTF-8 literal. Tests use it where a name has to be stored as the
// file's encoding, and cp1250::toUtf8 turns names read back into UTF-8 for comparison.
std::string cp(std::string_view utf8) {
  return cp1250::fromUtf8(utf8).bytes;
}

// Each test gets a fresh address book. The first test shows that it writes exactly the new-book
// file with its five default groups.
class ContactsFileTest : public testing::Test {
 protected:
  // `common` is declared before `contacts`, so it is built first, and its collation() exists when
  // the book is built from it. Swapping the member order would break that.
  ContactsFileTest() : common(test::executableFolder()), contacts(common.collation()) {}

  ReadStatus read(const Bytes& bytes, TNKontakty& into) {
    MemoryReader in(bytes);
    return into.readFile(in);
  }
  ReadStatus read(const Bytes& bytes) { return read(bytes, contacts); }

  // EXPECT_TRUE is not fatal, so a refused write is reported and still returns whatever bytes the
  // writer holds. The refusal tests show that these bytes are empty.
  Bytes write(const TNKontakty& from) {
    MemoryWriter out;
    EXPECT_TRUE(from.writeFile(out));
    return out.bytes();
  }

  // A file of one group and the given contacts, the extra-bytes flag and count as given and
  // `extra` after every contact.
  static Bytes fileOf(const std::vector<Bytes>& contactBytes, std::uint32_t flag = 0,
                      std::uint32_t count = 0, std::string_view extra = {}) {
    // The layout is built in order: header, creator tag, contact count, group count, the one
    // group, the next contact identifier, an empty column set, the extra-bytes flag and count, and
    // then the contacts.
    ContactBytes b;
    b.header().t1("sibling 7");
    // The group count is fixed at 1 to match the single group() call below. The contact count
    // follows the vector.
    b.u32(static_cast<std::uint32_t>(contactBytes.size())).u32(1);
    b.group(3, "Rodina", "popis", 0x00123456);
    b.u32(40);  // next contact identifier
    b.emptyColumns();
    b.u32(flag).u32(count);
    for (const auto& contact : contactBytes) {
      // `plain` writes `extra` as raw bytes without a length, so a matching flag and count tell
      // the reader how many bytes to skip after each contact.
      b.then(contact).plain(extra);
    }
    return b.bytes();
  }

  TNCommon common;
  TNKontakty contacts;
};

// The book is first disturbed in every part a reset must undo: a contact, a sixth group, a removed
// default group, another creator and a negative extra-bytes flag.
TEST_F(ContactsFileTest, ANewAddressBookSavedAtOnce) {
  EXPECT_EQ(write(contacts), test::newAddressBookFile());

  // Resetting a used address book gives the same file: exactly the five default groups.
  ASSERT_GE(contacts.addContact("Adam"), 0);
  // The new group's index is 5 because it follows the five default groups.
  ASSERT_EQ(contacts.groups.add("Sousedé", {}), 5);
  ASSERT_TRUE(contacts.groups.remove(0));
  contacts.creator = "other";
  contacts.extraBytesFlag = -1;
  ASSERT_TRUE(contacts.reset());
  EXPECT_EQ(contacts.count(), 0);
  EXPECT_EQ(contacts.groups.count(), 5);
  EXPECT_EQ(write(contacts), test::newAddressBookFile());
}

TEST_F(ContactsFileTest, EveryFieldInItsPlaceAndCarriedFieldsBackByteForByte) {
  // Membership 99 names no group in the file. The check on Skupiny shows that the reader keeps it
  // as read.
  const Bytes file = fileOf({test::handMadeContact(7, "Jan Novák", {3, 99})});
  ASSERT_EQ(read(file), ReadStatus::Ok);
  ASSERT_EQ(contacts.count(), 1);
  const TNKontakt& c = contacts.contact(0);
  EXPECT_EQ(c.ID, 7);
  EXPECT_EQ(c.Skupiny, (std::vector<std::int32_t>{3, 99}));
  EXPECT_EQ(c.CeleJmeno.view(), "Jan Novák");
  EXPECT_EQ(c.carriedTextA.view(), "carried A");
  EXPECT_EQ(c.carriedFlagA, 7);
  EXPECT_EQ(c.Pohlavi, 2);
  // 29.2.2000 is a leap day and is read as given.
  EXPECT_EQ(c.DatumNarozeni.day, 29);
  EXPECT_EQ(c.DatumNarozeni.month, 2);
  EXPECT_EQ(c.DatumNarozeni.year, 2000);
  EXPECT_TRUE(c.Upozornovat);
  EXPECT_EQ(c.carriedNumber1, 65535);
  EXPECT_EQ(c.MobilniTelefon.view(), "+420 601 111 111");
  EXPECT_EQ(c.carriedNumber3, 3);
  EXPECT_EQ(c.MobilniTelefon3.view(), "phone 3");
  EXPECT_EQ(c.carriedNumber6, 6);
  EXPECT_EQ(c.MobilniEmail.view(), "mobile@example.cz");
  EXPECT_EQ(c.Internet.view(), "http://www.example.cz/");
  EXPECT_EQ(c.Skype.view(), "skype.name");
  EXPECT_EQ(c.Prijmeni.view(), "Novak");
  EXPECT_EQ(c.TitulyZa.view(), "Ph.D.");
  EXPECT_EQ(c.PSC.view(), "110 00");
  EXPECT_EQ(c.Stat.view(), "Country");
  EXPECT_EQ(c.TelefonFirmy.view(), "555 666 777");
  EXPECT_EQ(c.InternetFirmy.view(), "http://company.example.cz/");
  EXPECT_EQ(c.BankovniSpojeni.view(), "19-123/0800");
  EXPECT_EQ(c.Pomocne3.view(), "aux 3");
  // 300 bytes do not fit a one-byte length. The note has a two-byte length, as the write-refusal
  // cases show.
  EXPECT_EQ(c.Poznamka.view(), std::string(300, 'n'));
  EXPECT_EQ(c.carriedFlagB, 0);
  EXPECT_EQ(c.carriedFlagD, 9);
  EXPECT_EQ(c.carriedNumber7, -5);
  EXPECT_EQ(c.carriedNumber8, INT32_MAX);
  EXPECT_EQ(c.carriedNumber9, 123);
  EXPECT_EQ(c.carriedTextB.view(), std::string(300, 'b'));
  EXPECT_TRUE(c.carriedTextC.empty());
  EXPECT_EQ(c.carriedTextD.view(), "carried D");
  EXPECT_EQ(c.workingSlots, (std::array<std::int32_t, 3>{-1, -1, -1}));
  EXPECT_EQ(contacts.creator.view(), "sibling 7");
  ASSERT_EQ(contacts.groups.count(), 1);
  EXPECT_EQ(contacts.groups.group(0).Barva, 0x00123456u);
  EXPECT_EQ(contacts.groups.group(0).Popis.view(), "popis");
  // The file's counter of 40 is kept because the only identifier, 7, is below it.
  EXPECT_EQ(contacts.nextContactId(), 40);

  // Writing back must give the same bytes, so every carried field, the group's Barva and Popis,
  // and the creator survive exactly.
  EXPECT_EQ(write(contacts), file);
}

TEST_F(ContactsFileTest, ExtraBytesAfterEveryContactAreSkippedAndNotWrittenBack) {
  const std::vector<Bytes> two = {test::handMadeContact(1, "Adam"),
                                  test::handMadeContact(2, "Bohouš")};
  // Each of the two contacts is followed by the three bytes "XYZ", matching flag 1 and count 3.
  // carriedTextD of the second contact is read correctly only if the first skip was exact.
  ASSERT_EQ(read(fileOf(two, 1, 3, "XYZ")), ReadStatus::Ok);
  ASSERT_EQ(contacts.count(), 2);
  EXPECT_EQ(contacts.contact(1).CeleJmeno.view(), "Bohouš");
  EXPECT_EQ(contacts.contact(1).carriedTextD.view(), "carried D");
  EXPECT_EQ(contacts.extraBytesFlag, 1);
  EXPECT_EQ(contacts.extraBytesCount, 3);
  // The written header announces no bytes that do not follow.
  EXPECT_EQ(write(contacts), fileOf(two, 0, 0));

  // A flag of 0 or below announces nothing, whatever the count says; the count stays.
  ASSERT_EQ(read(fileOf(two, 0, 9)), ReadStatus::Ok);
  // With flag 0 the count of 9 is only kept and is written back as it was.
  EXPECT_EQ(write(contacts), fileOf(two, 0, 9));
}

TEST_F(ContactsFileTest, OpeningSortsByNameAndGoesOnAboveTheLargestIdentifier) {
  // The identifiers 70, 2, 3 and 4 come in an order unrelated to the names, and the order below
  // comes from the collation supplied by `common`.
  ASSERT_EQ(read(fileOf({test::handMadeContact(70, cp("Čeněk")), test::handMadeContact(2, "Cyril"),
                         test::handMadeContact(3, cp("Žofie")), test::handMadeContact(4, "Adam")})),
            ReadStatus::Ok);
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < contacts.count(); ++i) {
    names.push_back(cp1250::toUtf8(contacts.contact(i).CeleJmeno.view()));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Adam", "Cyril", "Čeněk", "Žofie"}));
  EXPECT_EQ(contacts.appliedSortColumn, TNKontakty::kSortByName);
  // The display index is the identity, so sorting reordered the stored contacts themselves and not
  // just a view over them.
  EXPECT_EQ(
      std::vector<std::int32_t>(contacts.displayIndex().begin(), contacts.displayIndex().end()),
      (std::vector<std::int32_t>{0, 1, 2, 3}));
  // The file's counter (40) is below an identifier it holds.
  EXPECT_EQ(contacts.nextContactId(), 71);
}

TEST_F(ContactsFileTest, LongTextsRoundTripWithinWhatTheirLengthHolds) {
  // Every text filled up to what the contact page accepts writes and reads back.
  const auto position = contacts.addContact("x");
  ASSERT_GE(position, 0);
  TNKontakt& full = contacts.contact(position);
  for (const auto& field : kontaktFields()) {
    if (field.isText()) {
      // 70000 only caps the string size. The assertion after it checks that no field accepts more
      // than the file can store, so every filled text fits.
      const std::int32_t input = std::min(field.inputLimit, 70000);
      ASSERT_LE(field.inputLimit, field.maxBytes) << field.key;
      field.text(full) = TNString(std::string(static_cast<std::size_t>(input), 'w'));
    }
  }
  EXPECT_EQ(full.CeleJmeno.length(), 512);
  EXPECT_EQ(full.Skype.length(), 255);
  EXPECT_EQ(full.Pomocne2.length(), 255);
  EXPECT_EQ(full.Poznamka.length(), 32000);
  EXPECT_EQ(full.Internet.length(), 2048);
  EXPECT_EQ(full.PSC.length(), 6);
  // The group with a 100-byte name and description gets index 5 after the defaults and has to come
  // back equal.
  ASSERT_EQ(contacts.groups.add(std::string(100, 'g'), std::string(100, 'p')), 5);
  const TNKontakt expected = full;

  TNKontakty back(common.collation());
  // Reading into a separate book compares a fresh read with the values set, not the object with
  // itself.
  ASSERT_EQ(read(write(contacts), back), ReadStatus::Ok);
  ASSERT_EQ(back.count(), 1);
  EXPECT_TRUE(back.contact(0) == expected);
  EXPECT_TRUE(back.groups == contacts.groups);
}

TEST_F(ContactsFileTest, ATextTheFileCannotHoldRefusesTheWriteInsteadOfBeingCut) {
  struct Case {
    const char* what;
    std::function<void(TNKontakty&)> make;
    std::string_view mentions;
  };
  // Each case exceeds a length field by one byte: 256 for a one-byte length (max 255) and 65536
  // for a two-byte length (max 65535). The error must name the field and contain "nebyly uloženy".
  const std::vector<Case> cases = {
      {"Skype, 1-byte length",
       [](TNKontakty& k) { k.contact(1).Skype = TNString(std::string(256, 's')); }, "Skype"},
      {"auxiliary text",
       [](TNKontakty& k) { k.contact(0).Pomocne1 = TNString(std::string(2048, 'a')); }, "Pomocne1"},
      {"note, 2-byte length",
       [](TNKontakty& k) { k.contact(1).Poznamka = TNString(std::string(65536, 'p')); },
       "Poznamka"},
      {"group name",
       [](TNKontakty& k) { k.groups.group(4).Nazev = TNString(std::string(256, 'g')); },
       "Název skupiny \"ggg"},
      {"group description",
       [](TNKontakty& k) { k.groups.group(2).Popis = TNString(std::string(65536, 'd')); },
       "Popis skupiny \"Kolegové\""},
      {"creator tag", [](TNKontakty& k) { k.creator = TNString(std::string(256, 'c')); }, "tvůrce"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TNKontakty book(common.collation());
    // Two contacts are needed so that contact(1) exists. Groups 2 and 4 are default groups, and
    // the message quotes the group's name, for example "Kolegové".
    ASSERT_GE(book.addContact("Adam"), 0);
    ASSERT_GE(book.addContact(cp("Bohouš")), 0);
    c.make(book);
    MemoryWriter out;
    std::string error;
    EXPECT_FALSE(book.writeFile(out, &error));
    EXPECT_FALSE(out.ok());
    EXPECT_TRUE(out.bytes().empty()) << "nothing is written";
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    EXPECT_NE(error.find("nebyly uloženy"), std::string::npos) << error;
  }
  // At the limit the text is written.
  TNKontakty book(common.collation());
  ASSERT_GE(book.addContact("Adam"), 0);
  book.contact(0).Skype = TNString(std::string(255, 's'));
  MemoryWriter out;
  EXPECT_TRUE(book.writeFile(out));
}

TEST_F(ContactsFileTest, AForeignFileChangesNothing) {
  ASSERT_GE(contacts.addContact("Adam"), 0);
  const Bytes before = write(contacts);
  const Bytes valid = fileOf({test::handMadeContact(1, "Eva")});
  Bytes version2 = valid;
  // Byte 14 starts what follows the 14-byte length-prefixed magic, and byte 6 lies inside the
  // magic.
  version2[14] = 2;
  Bytes otherMagic = valid;
  otherMagic[6] = 'X';
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"version 2", version2},
      {"another magic", otherMagic},
      {"the settings file's magic",
       ContactBytes().u16(23).plain("TavoMediaList_SetupFile").u16(1).bytes()},
      {"empty", {}},
      {"cut inside the magic", Bytes(valid.begin(), valid.begin() + 9)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(read(c.bytes), ReadStatus::WrongFormat);
    EXPECT_EQ(write(contacts), before);
  }
}

TEST_F(ContactsFileTest, ATruncatedFileIsDamagedAndChangesNothing) {
  ASSERT_GE(contacts.addContact("Adam"), 0);
  // The modified flag is set so the test can show that failed reads leave it alone.
  contacts.modified = true;
  const Bytes before = write(contacts);
  const Bytes valid = fileOf({test::handMadeContact(1, "Eva"), test::handMadeContact(2, "Jan")});
  // Once the magic is whole, every shorter length is damage.
  for (std::size_t length = 14; length < valid.size(); ++length) {
    SCOPED_TRACE(length);
    ASSERT_EQ(read(Bytes(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length))),
              ReadStatus::Damaged);
  }
  EXPECT_EQ(write(contacts), before);
  EXPECT_TRUE(contacts.modified);
  // The whole file still reads after all the failures, so they left nothing behind that blocks a
  // later read.
  EXPECT_EQ(read(valid), ReadStatus::Ok);
}

TEST_F(ContactsFileTest, CountsTheFileCannotHoldAreDamageWithoutAllocating) {
  const Bytes contact = test::handMadeContact(1, "Eva", {1, 2});
  const Bytes valid = fileOf({contact});
  // Where the counts stand in fileOf's file: the header (18 bytes), the creator tag (10), the
  // two counts, one group (22), the next identifier, the column set (10), the extra-bytes flag
  // and count, then the contact.
  constexpr std::size_t kContactCount = 28;
  constexpr std::size_t kGroupCount = 32;
  constexpr std::size_t kColumnCount = 64;
  constexpr std::size_t kExtraFlag = 72;
  constexpr std::size_t kExtraCount = 76;
  constexpr std::size_t kMemberships = 84;
  // Counting back from the end past carriedTextD (4 + 9), carriedTextC (4 + 0) and carriedTextB's
  // 300 bytes lands on carriedTextB's four-byte length. Its low byte is 300 % 256 = 44.
  const std::size_t carriedTextB = valid.size() - (4 + 300) - (4 + 0) - (4 + 9);
  ASSERT_EQ(valid.size(), 80 + contact.size());
  ASSERT_EQ(valid[kColumnCount - 2], 2) << "the column stream's version";
  ASSERT_EQ(valid[kMemberships], 2);
  ASSERT_EQ(valid[carriedTextB], 300 % 256);

  using Patch = std::pair<std::size_t, std::uint32_t>;
  const auto patched = [&](std::initializer_list<Patch> patches) {
    Bytes copy = valid;
    for (const auto& [at, value] : patches) {
      for (std::size_t i = 0; i < 4; ++i) {
        // Writes the value little-endian, so 0x7FFFFFFF becomes FF FF FF 7F. 0xFFFFFFFF read as a
        // signed count is -1.
        copy[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
      }
    }
    return copy;
  };
  Bytes oneMore = valid;
  oneMore.push_back(0);
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"contacts: all", patched({{kContactCount, 0x7FFFFFFF}})},
      {"contacts: negative", patched({{kContactCount, 0xFFFFFFFF}})},
      {"contacts: one more", patched({{kContactCount, 2}})},
      {"contacts: none, one left over", patched({{kContactCount, 0}})},
      {"groups: all", patched({{kGroupCount, 0x7FFFFFFF}})},
      {"groups: negative", patched({{kGroupCount, 0x80000000}})},
      {"columns: all", patched({{kColumnCount, 0x7FFFFFFF}})},
      {"memberships: all", patched({{kMemberships, 0x7FFFFFFF}})},
      {"memberships: negative", patched({{kMemberships, 0xFFFFFFFE}})},
      {"a carried text longer than the file", patched({{carriedTextB, 0x7FFFFFF0}})},
      {"extra bytes: negative count", patched({{kExtraFlag, 1}, {kExtraCount, 0xFFFFFFFF}})},
      {"extra bytes: more than the file", patched({{kExtraFlag, 1}, {kExtraCount, 0x7FFFFFFF}})},
      {"extra bytes: one more than follow", patched({{kExtraFlag, 1}, {kExtraCount, 1}})},
      {"a byte after the last contact", oneMore},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The probe records the largest single allocation during the read. A count of 0x7FFFFFFF
    // entries reserved up front would far exceed 64 KiB, so staying below that shows each count
    // was checked against the bytes left first.
    test::AllocationProbe probe;
    EXPECT_EQ(read(c.bytes), ReadStatus::Damaged);
    EXPECT_LT(probe.largest(), 64u * 1024) << "allocated for a count the file cannot hold";
    // Every damaged read leaves the fresh book as it was: no contacts and the five default groups.
    EXPECT_EQ(contacts.count(), 0);
    EXPECT_EQ(contacts.groups.count(), 5);
  }
  EXPECT_EQ(read(valid), ReadStatus::Ok);
}

TEST_F(ContactsFileTest, SaveReplacesTheFileOnlyWhenComplete) {
  test::TempDir dir;
  const auto file = dir / "vlmr1.kontakty.dat";
  ASSERT_GE(contacts.addContact("Adam"), 0);
  ASSERT_TRUE(contacts.save(file));
  const auto slurp = [&] {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  };
  const Bytes saved = slurp();
  EXPECT_EQ(saved, write(contacts));

  // 300 bytes exceed Skype's one-byte length, so the save must fail while the earlier file stays
  // byte for byte the same.
  contacts.contact(0).Skype = TNString(std::string(300, 's'));
  std::string error;
  EXPECT_FALSE(contacts.save(file, &error));
  EXPECT_NE(error.find("Skype"), std::string::npos);
  EXPECT_EQ(slurp(), saved);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
      << "no temporary file is left behind";

  // The parent folder "missing" does not exist, so save fails and fills in an error text.
  EXPECT_FALSE(contacts.save(dir / "missing" / "x.dat", &error));
  EXPECT_FALSE(error.empty());
  TNKontakty back(common.collation());
  // A missing file gives CannotOpen, which is distinct from WrongFormat and Damaged. The file
  // saved first still loads with its one contact.
  EXPECT_EQ(back.load(dir / "missing.dat"), ReadStatus::CannotOpen);
  EXPECT_EQ(back.load(file), ReadStatus::Ok);
  EXPECT_EQ(back.count(), 1);
}

}  // namespace
}  // namespace velmora
