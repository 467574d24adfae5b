/*
 * Tests the settings store: an ordered list of named items, each with a kind that decides how its
 * value is kept in memory and in the binary file. SettingsBytes writes a file by hand (header with
 * magic and version, an item count, then for each item a kind byte, a name and the raw value), so
 * reads of unusual, unknown and damaged files can be checked. written, readInto and roundTrip pass
 * a TNSetup through memory. TNSetupFileTest goes through real files and a SodiumSecretBox, which
 * seals credential values on save and opens them on load.
 */
#include "core/app/tnsetup.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/app/secretbox.h"
#include "core/app/settingkeys.h"
#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/base/fileheader.h"
#include "protocol/cp1250.h"
#include "support/tempdir.h"

namespace velmora {
namespace {

// Builds a settings file by hand, item by item.
class SettingsBytes {
 public:
  // The count is written as given, not taken from the items that follow, so a file can claim more
  // items than it holds.
  explicit SettingsBytes(std::uint32_t count) {
    writeFileHeader(out_, TNSetup::kMagic, 1);
    out_.u32(count);
  }
  SettingsBytes& item(std::uint8_t kind, std::string_view name) {
    // Each item starts with its kind byte, then its name with an 8-bit length, matching the first
    // item checked in WritesTheDocumentedLayout.
    out_.u8(kind);
    (void)TNString(name).writeText(out_, 8);
    return *this;
  }
  SettingsBytes& raw(std::initializer_list<int> bytes) {
    for (int b : bytes) {
      out_.u8(static_cast<std::uint8_t>(b));
    }
    return *this;
  }
  // bits chooses the width of the length prefix, 8 or 16 in these tests.
  SettingsBytes& text(std::string_view t, int bits) {
    (void)TNString(t).writeText(out_, bits);
    return *this;
  }
  [[nodiscard]] const std::vector<std::uint8_t>& bytes() const { return out_.bytes(); }

 private:
  MemoryWriter out_;
};

// EXPECT, not ASSERT, since this helper returns a value; after a failed write it still returns the
// bytes produced so far.
std::vector<std::uint8_t> written(const TNSetup& setup, SecretBox* secrets = nullptr) {
  MemoryWriter out;
  EXPECT_TRUE(setup.write(out, secrets));
  return out.bytes();
}

ReadStatus readInto(TNSetup& setup, const std::vector<std::uint8_t>& bytes,
                    SecretBox* secrets = nullptr) {
  MemoryReader in(bytes);
  return setup.read(in, secrets);
}

// Reads into a fresh TNSetup, so the result starts from the defaults and differs from them only by
// what the file carried.
TNSetup roundTrip(const TNSetup& setup) {
  TNSetup back;
  EXPECT_EQ(readInto(back, written(setup)), ReadStatus::Ok);
  return back;
}

TEST(TNSetupTest, DefaultsInTheirOrder) {
  const TNSetup setup;
  // 50 defaults in a fixed order; other tests rely on index 50 being the first added key and index
  // 16 being OknoX.
  ASSERT_EQ(setup.count(), 50);
  EXPECT_EQ(setup.item(0).name.view(), keys::PocetSpusteni);
  EXPECT_EQ(setup.item(4).name.view(), keys::TextDoporuceni);
  EXPECT_EQ(setup.item(49).name.view(), keys::PovolitAutomatickouAktualizaci);
  EXPECT_EQ(setup.item(16).kind, TNSetup::Integer);
  EXPECT_EQ(setup.getNumber(keys::OknoX), -1);
  EXPECT_EQ(setup.getNumber(keys::SirkaOkna), 790);
  EXPECT_EQ(setup.getNumber(keys::VyskaNahledu), 145);
  EXPECT_TRUE(setup.getYesNo(keys::ZobrazovatRozsirenyTitulek));
  // Texts are kept as CP1250 bytes, so the default is converted to UTF-8 before comparing with the
  // literal.
  const auto text = cp1250::toUtf8(setup.getText(keys::TextDoporuceni).view());
  EXPECT_TRUE(text.starts_with("Ahoj,\r\nvyzkoušel jsem nový program")) << text;
  EXPECT_TRUE(text.ends_with("\r\n\r\nPřeji Ti hezký den...")) << text;
}

TEST(TNSetupTest, AbsentKeysReadEmptyAndAreNotCreated) {
  const TNSetup setup;
  // A missing key reads as false, 0 or empty, and reading never adds it: the count stays 50.
  EXPECT_FALSE(setup.getYesNo("Nic"));
  EXPECT_EQ(setup.getNumber("Nic"), 0);
  EXPECT_TRUE(setup.getText("Nic").empty());
  EXPECT_EQ(setup.getTextLength("Nic"), 0);
  EXPECT_EQ(setup.count(), 50);
  EXPECT_EQ(setup.indexOf("pocetspusteni"), -1) << "names are case-sensitive";
}

TEST(TNSetupTest, SetAppendsNewKeysAndChangesKinds) {
  TNSetup setup;
  // A new key is appended and its index returned, here 50; an existing key returns its own index,
  // 16, and takes the new kind.
  EXPECT_EQ(setup.setText(keys::SouborMediaList, "/tmp/a.dtb", TNSetup::Text), 50);
  EXPECT_EQ(setup.setNumber(keys::OknoX, 5, TNSetup::Byte), 16);
  EXPECT_EQ(setup.item(16).kind, TNSetup::Byte);
  EXPECT_EQ(setup.count(), 51);
  // A kind the file format does not know is refused: the reader would call the file damaged.
  EXPECT_EQ(setup.setNumber("Divny", 5, 7), -1);
  EXPECT_EQ(setup.setText(keys::SouborMediaList, "/tmp/b.dtb", 200), -1);
  EXPECT_EQ(setup.count(), 51);
  EXPECT_EQ(setup.item(50).kind, TNSetup::Text);
  EXPECT_EQ(setup.getText(keys::SouborMediaList).view(), "/tmp/a.dtb");
}

TEST(TNSetupTest, WritesTheDocumentedLayout) {
  TNSetup setup;
  const auto bytes = written(setup);
  // 2 bytes of magic length, the 23-byte magic, 2 bytes of version and 4 bytes of item count make
  // 31 bytes; 0x17 is 23, the version is 1 and 0x32 is the 50 defaults, all little-endian.
  const std::string head(bytes.begin(), bytes.begin() + 2 + 23 + 2 + 4);
  EXPECT_EQ(head, std::string("\x17\x00TavoMediaList_SetupFile\x01\x00\x32\x00\x00\x00", 31));
  // The first item: kind 3, "PocetSpusteni" complemented with a 1-byte length, 4-byte 0.
  std::vector<std::uint8_t> first{3, 13};
  // 13 is the character count of PocetSpusteni.
  for (char c : std::string_view("PocetSpusteni")) {
    first.push_back(static_cast<std::uint8_t>(255 - static_cast<std::uint8_t>(c)));
  }
  first.insert(first.end(), {0, 0, 0, 0});
  // The first item begins right after the 31-byte header.
  EXPECT_TRUE(std::equal(first.begin(), first.end(), bytes.begin() + 31));
}

TEST(TNSetupTest, NumbersComeBackAsTheirKindStoresThem) {
  TNSetup setup;
  // Values are cut to the width of their kind: 300 as a Byte comes back as 300 - 256 = 44, -1 as a
  // Word as 65535, any nonzero YesNo as 1, and an Integer keeps -1.
  setup.setNumber("Byte", 300, TNSetup::Byte);
  setup.setNumber("Word", -1, TNSetup::Word);
  setup.setNumber("Yes", 42, TNSetup::YesNo);
  setup.setNumber(keys::OknoX, -1, TNSetup::Integer);
  const TNSetup back = roundTrip(setup);
  EXPECT_EQ(back.getNumber("Byte"), 44);
  EXPECT_EQ(back.getNumber("Word"), 65535);
  EXPECT_EQ(back.getNumber("Yes"), 1);
  EXPECT_EQ(back.getNumber(keys::OknoX), -1);
}

TEST(TNSetupTest, ANewKindChangesHowTheItemIsWritten) {
  TNSetup setup;
  const auto before = written(setup).size();
  setup.setNumber(keys::OknoY, 7, TNSetup::Byte);  // declared with kind 3
  // OknoY goes from a 4-byte Integer value to a 1-byte Byte, so the file is three bytes shorter.
  EXPECT_EQ(written(setup).size(), before - 3);
  const TNSetup back = roundTrip(setup);
  EXPECT_EQ(back.find(keys::OknoY)->kind, TNSetup::Byte);
  EXPECT_EQ(back.getNumber(keys::OknoY), 7);
}

TEST(TNSetupTest, EveryKindRoundTrips) {
  TNSetup setup;
  const std::string czech = cp1250::fromUtf8("Žluťoučký kůň").bytes;
  // One item for each kind; for array kinds setNumber gives the element count, and the elements
  // are filled in below.
  setup.setText("T50", czech, TNSetup::ShortText);
  setup.setText("T51", czech, TNSetup::Text);
  setup.setText("T52", "", TNSetup::LongText);
  setup.setNumber("N100", 2, TNSetup::Numbers32);
  setup.setNumber("N101", 2, TNSetup::Numbers8);
  setup.setNumber("N102", 1, TNSetup::Numbers16);
  setup.setNumber("S110", 2, TNSetup::Texts32);
  setup.setNumber("S111", 1, TNSetup::Texts8);
  setup.setNumber("S112", 1, TNSetup::Texts16);
  setup.setNumber("D90", 0, TNSetup::Date);
  setup.setNumber("D91", 0, TNSetup::Time);
  setup.setNumber("D92", 0, TNSetup::DateTime);
  setup.find("N100")->numbers = {-5, 70000};
  setup.find("N101")->numbers = {1, 300};
  setup.find("N102")->numbers = {70000};
  setup.find("S110")->texts = {TNString(czech), TNString("")};
  setup.find("S111")->texts = {TNString("x")};
  setup.find("S112")->texts = {TNString("y")};
  // The last field, 500, survives none of the three date kinds, as the expected values below show.
  const TNDatumCas moment{24, 12, 2008, 14, 5, 9, 500};
  setup.find("D90")->moment = moment;
  setup.find("D91")->moment = moment;
  setup.find("D92")->moment = moment;

  const TNSetup back = roundTrip(setup);
  EXPECT_EQ(back.getText("T50").view(), czech);
  EXPECT_EQ(back.getText("T51").view(), czech);
  EXPECT_TRUE(back.getText("T52").empty());
  EXPECT_EQ(back.find("N100")->numbers, (std::vector<std::int32_t>{-5, 70000}));
  // Array elements are cut like single numbers: 300 in an 8-bit array becomes 44, 70000 in a
  // 16-bit one becomes 4464, and a 32-bit array keeps both.
  EXPECT_EQ(back.find("N101")->numbers, (std::vector<std::int32_t>{1, 44}));
  EXPECT_EQ(back.find("N102")->numbers, (std::vector<std::int32_t>{70000 & 0xFFFF}));
  EXPECT_EQ(back.getNumber("N100"), 2);
  ASSERT_EQ(back.find("S110")->texts.size(), 2u);
  EXPECT_EQ(back.find("S110")->texts[0].view(), czech);
  EXPECT_EQ(back.find("S111")->texts[0].view(), "x");
  EXPECT_EQ(back.find("S112")->texts[0].view(), "y");
  // A Date item keeps only the day, with the time set to 12:00:00; a Time item keeps only the
  // time, on 1 January 1980; a DateTime item keeps both but drops the last field.
  const TNDatumCas datePart{24, 12, 2008, 12, 0, 0, 0};
  const TNDatumCas timePart{1, 1, 1980, 14, 5, 9, 0};
  const TNDatumCas whole{24, 12, 2008, 14, 5, 9, 0};
  EXPECT_EQ(back.find("D90")->moment, datePart);
  EXPECT_EQ(back.find("D91")->moment, timePart);
  EXPECT_EQ(back.find("D92")->moment, whole);
}

TEST(TNSetupTest, ArrayKindsTakeTheNumberAsElementCount) {
  TNSetup setup;
  // For an array kind the number sizes the array, and getNumber reports that size.
  ASSERT_GE(setup.setNumber("Pole", 3, TNSetup::Numbers32), 0);
  setup.find("Pole")->numbers[0] = 9;
  // Growing from 3 to 5 keeps the first element, 9, and fills the new ones with 0.
  ASSERT_GE(setup.setNumber("Pole", 5, TNSetup::Numbers32), 0);
  EXPECT_EQ(setup.find("Pole")->numbers, (std::vector<std::int32_t>{9, 0, 0, 0, 0}));
  EXPECT_EQ(setup.getNumber("Pole"), 5);
  // A negative count is refused with -1, yet the item is left with no elements, so getNumber then
  // reads 0.
  EXPECT_EQ(setup.setNumber("Pole", -1, TNSetup::Texts8), -1);
  EXPECT_EQ(setup.getNumber("Pole"), 0);
  EXPECT_TRUE(setup.find("Pole")->numbers.empty());
}

TEST(TNSetupTest, TooLongTextsAreWrittenUnderAWiderKindWhole) {
  TNSetup setup;
  const std::string longText(300, 'x');
  // A 300-byte text is too long for ShortText, and a 300-byte element too long for Texts8; the
  // writer moves each to the next wider kind so nothing is cut.
  setup.setText("Dlouhy", longText, TNSetup::ShortText);
  setup.setNumber("Pole", 1, TNSetup::Texts8);
  setup.find("Pole")->texts[0].assign(longText);
  const TNSetup back = roundTrip(setup);
  EXPECT_EQ(back.getText("Dlouhy").view(), longText);
  EXPECT_EQ(back.find("Dlouhy")->kind, TNSetup::Text);
  EXPECT_EQ(back.find("Pole")->texts[0].view(), longText);
  EXPECT_EQ(back.find("Pole")->kind, TNSetup::Texts16);
  // Only the file carries the wider kind; the item in memory keeps ShortText.
  EXPECT_EQ(setup.find("Dlouhy")->kind, TNSetup::ShortText) << "memory keeps the asked kind";
}

TEST(TNSetupTest, UnknownKeysAreKeptInTheirPlaceAfterTheDefaults) {
  // 0x20, 0x03, 0, 0 reads as 0x0320 = 800 for SirkaOkna; BudouciKlic is not a default, so reading
  // appends it.
  const auto file = SettingsBytes(3)
                        .item(TNSetup::Integer, keys::SirkaOkna)
                        .raw({0x20, 0x03, 0, 0})
                        .item(TNSetup::Text, "BudouciKlic")
                        .text("hodnota", 16)
                        .item(TNSetup::YesNo, keys::PovolitZvuk)
                        .raw({0})
                        .bytes();
  TNSetup setup;
  ASSERT_EQ(readInto(setup, file), ReadStatus::Ok);
  // Known keys are updated in place and the unknown one takes 50, the first free index; a second
  // round trip keeps it there with its value.
  EXPECT_EQ(setup.count(), 51) << "loading never removes a default";
  EXPECT_EQ(setup.indexOf("BudouciKlic"), 50);
  EXPECT_EQ(setup.getNumber(keys::SirkaOkna), 800);
  EXPECT_FALSE(setup.getYesNo(keys::PovolitZvuk));
  EXPECT_EQ(setup.getNumber(keys::VyskaOkna), 560) << "keys absent from the file keep defaults";
  const TNSetup again = roundTrip(setup);
  EXPECT_EQ(again.indexOf("BudouciKlic"), 50);
  EXPECT_EQ(again.getText("BudouciKlic").view(), "hodnota");
}

TEST(TNSetupTest, ForeignFilesAreIgnored) {
  TNSetup setup;
  MemoryWriter wrongVersion;
  // The right magic with version 2 is refused as WrongFormat.
  writeFileHeader(wrongVersion, TNSetup::kMagic, 2);
  wrongVersion.u32(0);
  EXPECT_EQ(readInto(setup, wrongVersion.bytes()), ReadStatus::WrongFormat);
  MemoryWriter wrongMagic;
  // A magic differing only in its last character is refused too, and neither attempt touches the
  // 50 defaults.
  writeFileHeader(wrongMagic, "TavoMediaList_SetupFilf", 1);
  EXPECT_EQ(readInto(setup, wrongMagic.bytes()), ReadStatus::WrongFormat);
  EXPECT_EQ(setup.count(), 50);
}

TEST(TNSetupTest, DamagedFilesKeepTheCompleteItemsBeforeTheDamage) {
  // The header claims four items; the last is a Numbers32 array whose count, 0x0FFFFFFF, needs far
  // more bytes than follow.
  const auto file = SettingsBytes(4)
                        .item(TNSetup::Integer, keys::SirkaOkna)
                        .raw({0x20, 0x03, 0, 0})
                        .item(TNSetup::Text, "Novy")
                        .text("abc", 16)
                        .item(TNSetup::Integer, keys::VyskaOkna)
                        .raw({0x10, 0x02, 0, 0})
                        .item(TNSetup::Numbers32, "Pole")
                        .raw({0xFF, 0xFF, 0xFF, 0x0F})
                        .bytes();
  TNSetup setup;
  // Damaged, yet both complete Integer items before it were applied: 0x0320 = 800 and 0x0210 =
  // 528.
  EXPECT_EQ(readInto(setup, file), ReadStatus::Damaged) << "an array count beyond the file";
  EXPECT_EQ(setup.getNumber(keys::SirkaOkna), 800);
  EXPECT_EQ(setup.getNumber(keys::VyskaOkna), 528);
  EXPECT_EQ(setup.indexOf("Pole"), -1) << "no garbage item";

  const auto unknownKind = SettingsBytes(2)
                               .item(TNSetup::Integer, keys::SirkaOkna)
                               .raw({0x20, 0x03, 0, 0})
                               .item(77, "Divny")
                               .raw({1, 2, 3})
                               .bytes();
  TNSetup other;
  EXPECT_EQ(readInto(other, unknownKind), ReadStatus::Damaged);
  EXPECT_EQ(other.getNumber(keys::SirkaOkna), 800);
  EXPECT_EQ(other.indexOf("Divny"), -1);
}

TEST(TNSetupTest, EveryTruncationOfAFileReadsSafely) {
  TNSetup source;
  source.setText("Novy", "text", TNSetup::Text);
  source.setNumber("Pole", 2, TNSetup::Texts16);
  const auto full = written(source);
  // Every prefix shorter than the whole file must be reported as not Ok.
  for (std::size_t cut = 0; cut < full.size(); ++cut) {
    const std::vector<std::uint8_t> part(full.begin(), full.begin() + static_cast<long>(cut));
    TNSetup setup;
    const ReadStatus status = readInto(setup, part);
    EXPECT_NE(status, ReadStatus::Ok) << cut;
    EXPECT_GE(setup.count(), 50);
    // Only Novy and Pole can have been added before the cut, so the count stays between 50 and 52.
    EXPECT_LE(setup.count(), 52);
  }
}

class TNSetupFileTest : public testing::Test {
 protected:
  test::TempDir dir;
  std::filesystem::path file = dir / "vlmr1.setup.dat";
  SodiumSecretBox secrets{dir / "config" / "key"};

  std::string fileBytes() const {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Reproduces the form a text takes in the file, each byte inverted, so the file can be searched
  // for it.
  static std::string complemented(std::string_view text) {
    std::string out(text);
    for (auto& c : out) {
      c = static_cast<char>(~c);
    }
    return out;
  }
};

TEST_F(TNSetupFileTest, SavesAndLoadsThroughTheFile) {
  TNSetup setup;
  setup.setNumber(keys::PocetSpusteni, 3, TNSetup::Integer);
  // save seals through the secret box and load opens the value again; a missing file gives
  // CannotOpen.
  ASSERT_TRUE(setup.save(file, &secrets));
  TNSetup back;
  EXPECT_EQ(back.load(file, &secrets), ReadStatus::Ok);
  EXPECT_EQ(back.getNumber(keys::PocetSpusteni), 3);
  TNSetup missing;
  EXPECT_EQ(missing.load(dir / "none.dat", &secrets), ReadStatus::CannotOpen);
}

TEST_F(TNSetupFileTest, FailedSaveLeavesThePreviousFile) {
  TNSetup setup;
  ASSERT_TRUE(setup.save(file, &secrets));
  const auto before = fileBytes();
  setup.setNumber(keys::PocetSpusteni, 99, TNSetup::Integer);
  std::string error;
  // Saving into a folder that does not exist returns false and fills the error text.
  EXPECT_FALSE(setup.save(dir / "missing-folder" / "vlmr1.setup.dat", &secrets, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(fileBytes(), before);
}

TEST_F(TNSetupFileTest, CredentialsNeverReachTheFileInTheClear) {
  const std::string password = "Tajne.Heslo.42";
  TNSetup setup;
  setup.setText(keys::ZapamatovaneHesloDB, password, TNSetup::ShortText);
  setup.setText(keys::Proxy_Pass, password, TNSetup::Text);
  ASSERT_TRUE(setup.save(file, &secrets));
  const auto bytes = fileBytes();
  // The password must appear neither as typed nor in the inverted form texts take in the file.
  EXPECT_EQ(bytes.find(password), std::string::npos);
  EXPECT_EQ(bytes.find(complemented(password)), std::string::npos);

  TNSetup back;
  ASSERT_EQ(back.load(file, &secrets), ReadStatus::Ok);
  EXPECT_EQ(back.getText(keys::ZapamatovaneHesloDB).view(), password);
  EXPECT_EQ(back.getText(keys::Proxy_Pass).view(), password);

  // A different key cannot open the value, so it stays sealed in memory; saved again under that
  // key it is written unchanged, and the first key still opens it.
  SodiumSecretBox otherUser{dir / "other" / "key"};
  TNSetup foreign;
  ASSERT_EQ(foreign.load(file, &otherUser), ReadStatus::Ok);
  EXPECT_NE(foreign.getText(keys::Proxy_Pass).view(), password);
  EXPECT_TRUE(SecretBox::isProtected(foreign.getText(keys::Proxy_Pass).view()))
      << "kept protected, so a later save loses nothing";
  const auto other = dir / "other.dat";
  ASSERT_TRUE(foreign.save(other, &otherUser));
  TNSetup again;
  ASSERT_EQ(again.load(other, &secrets), ReadStatus::Ok);
  EXPECT_EQ(again.getText(keys::Proxy_Pass).view(), password);

  // A password that merely looks sealed is sealed like any other.
  const std::string lookalike = "$vbox1$mojeheslo";
  // A plain value that starts like a sealed one is still sealed on save, and reads back as typed.
  setup.setText(keys::Proxy_Pass, lookalike, TNSetup::Text);
  ASSERT_TRUE(setup.save(file, &secrets));
  EXPECT_EQ(fileBytes().find(complemented(lookalike)), std::string::npos);
  ASSERT_EQ(back.load(file, &secrets), ReadStatus::Ok);
  EXPECT_EQ(back.getText(keys::Proxy_Pass).view(), lookalike);
}

TEST_F(TNSetupFileTest, PlainCredentialsOfAnOlderFileAreAcceptedAndWrittenBackProtected) {
  const std::string password = "stareheslo";
  // A file in the older form, holding the credential as an ordinary text with an 8-bit length.
  const auto old = SettingsBytes(1)
                       .item(TNSetup::ShortText, keys::ZapamatovaneHesloDB)
                       .text(password, 8)
                       .bytes();
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(old.data()), static_cast<long>(old.size()));
  // Confirms the plain password is in the file, inverted like any text, before loading.
  ASSERT_NE(fileBytes().find(complemented(password)), std::string::npos);

  TNSetup setup;
  ASSERT_EQ(setup.load(file, &secrets), ReadStatus::Ok);
  EXPECT_EQ(setup.getText(keys::ZapamatovaneHesloDB).view(), password);
  // Loading accepts the plain value, and the next save writes it sealed.
  ASSERT_TRUE(setup.save(file, &secrets));
  EXPECT_EQ(fileBytes().find(complemented(password)), std::string::npos);
  TNSetup back;
  ASSERT_EQ(back.load(file, &secrets), ReadStatus::Ok);
  EXPECT_EQ(back.getText(keys::ZapamatovaneHesloDB).view(), password);
}

TEST_F(TNSetupFileTest, WithoutProtectionACredentialIsLeftOut) {
  TNSetup setup;
  setup.setText(keys::Proxy_Pass, "heslo", TNSetup::Text);
  TNSetup back;
  // Written without a secret box the credential is left out, so it reads back empty.
  ASSERT_EQ(readInto(back, written(setup, nullptr)), ReadStatus::Ok);
  EXPECT_TRUE(back.getText(keys::Proxy_Pass).empty());
}

}  // namespace
}  // namespace velmora
