/*
 * Runs the command-line tool as a child process on the program's own files: settings, catalogues,
 * address books, users files and generated catalogues. Each fixture saves a small file through the
 * program's classes, then compares the tool's JSON dump to a fixed text, checks that resave gives
 * back what the program wrote, and damages copies to see which exit code check or dump returns.
 * Across the tests, exit code 1 marks a usage or file-system problem, 2 an unknown format or
 * version, 3 a cut or overlong file, and 4 a missing or wrong catalogue password.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <fstream>

#include "core/app/secretbox.h"
#include "core/app/settingkeys.h"
#include "core/app/tnsetup.h"
#include "core/app/uzivatele.h"
#include "core/base/collation.h"
#include "core/base/tncommon.h"
#include "core/catalogue/medialist.h"
#include "core/catalogue/mediapujcky.h"
#include "core/contacts/contactbytes.h"
#include "core/contacts/kontakty.h"
#include "protocol/cp1250.h"
#include "support/fixedclock.h"
#include "support/tempdir.h"
#include "support/versiononecatalogue.h"
#include "tools/toolrun.h"

namespace velmora {
namespace {

using test::quoted;
using test::runTool;
using test::ToolRun;

// Reads a whole file as bytes, so binary content and embedded zeros survive.
std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class VelmoraToolTest : public testing::Test {
 protected:
  // Saves four settings of different kinds: a yes/no flag, a protected text, a short text with
  // quotes and non-ASCII letters, and a list of 8-bit numbers.
  void SetUp() override {
    TNSetup setup;
    setup.clear();
    setup.setNumber(keys::PamatovatHesloDB, 0, TNSetup::YesNo);
    // This value is saved through secrets, so the dump must show it only as "(protected)".
    setup.setText(keys::Proxy_Pass, "tajne", TNSetup::Text);
    // Stored as CP1250 bytes; the dump must give it back as UTF-8 with the quotes escaped.
    setup.setText("Pozdrav", cp1250::fromUtf8("Dobrý den \"všem\"").bytes, TNSetup::ShortText);
    setup.setNumber("Cisla", 2, TNSetup::Numbers8);
    // The list is set directly after setNumber. The dump shows number 2 next to numbers [7,9].
    setup.find("Cisla")->numbers = {7, 9};
    ASSERT_TRUE(setup.save(file, &secrets));
  }

  test::TempDir dir;
  // Uses dir, so it is declared after it.
  std::filesystem::path file = dir / "vlmr1.setup.dat";
  // The tool protects with the same user's key as the program.
  SodiumSecretBox secrets{std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "Orvanta" /
                          "Velmora 1.key"};
};

// Items come out in the order they were saved, each with every field, including empty ones and the
// default moment.
TEST_F(VelmoraToolTest, DumpsSettingsAsJsonInFileOrder) {
  const ToolRun run = runTool("dump " + quoted(file));
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            "{\"file\":\"settings\",\"version\":1,\"items\":["
            "{\"kind\":4,\"name\":\"PamatovatHesloDB\",\"number\":0,\"text\":\"\","
            "\"moment\":\"1980-01-01 12:00:00\",\"numbers\":[],\"texts\":[]},"
            "{\"kind\":51,\"name\":\"Proxy_Pass\",\"number\":0,\"text\":\"(protected)\","
            "\"moment\":\"1980-01-01 12:00:00\",\"numbers\":[],\"texts\":[]},"
            "{\"kind\":50,\"name\":\"Pozdrav\",\"number\":0,"
            "\"text\":\"Dobrý den \\\"všem\\\"\","
            "\"moment\":\"1980-01-01 12:00:00\",\"numbers\":[],\"texts\":[]},"
            "{\"kind\":101,\"name\":\"Cisla\",\"number\":2,\"text\":\"\","
            "\"moment\":\"1980-01-01 12:00:00\",\"numbers\":[7,9],\"texts\":[]}]}\n");
  // The protected text never appears in the output.
  EXPECT_EQ(run.out.find("tajne"), std::string::npos);
}

TEST_F(VelmoraToolTest, ResaveWritesWhatItRead) {
  const auto copy = dir / "copy.dat";
  ASSERT_EQ(runTool("resave " + quoted(file) + " " + quoted(copy)).exitCode, 0);
  EXPECT_EQ(runTool("dump " + quoted(copy)).out, runTool("dump " + quoted(file)).out);
  TNSetup back;
  // The copy still opens with the same key, and the protected text is restored exactly.
  ASSERT_EQ(back.load(copy, &secrets), ReadStatus::Ok);
  EXPECT_EQ(back.getText(keys::Proxy_Pass).view(), "tajne");
}

TEST_F(VelmoraToolTest, ExitCodesTellWhatWentWrong) {
  const std::string bytes = slurp(file);
  const auto write = [&](const char* name, std::string_view content) {
    std::ofstream(dir / name, std::ios::binary) << content;
    return quoted(dir / name);
  };
  // The altered byte at offset 25 is treated as the version, and the tool answers 2.
  std::string wrongVersion = bytes;
  wrongVersion[25] = 2;
  EXPECT_EQ(runTool("dump " + write("version.dat", wrongVersion)).exitCode, 2);
  // A short file with another signature is also not a settings file, so the answer is 2.
  EXPECT_EQ(runTool("dump " + write("foreign.dat", "\x03\x00XYZ\x01\x00")).exitCode, 2);
  // Losing the last three bytes makes the file cut, giving 3.
  EXPECT_EQ(runTool("dump " + write("cut.dat", bytes.substr(0, bytes.size() - 3))).exitCode, 3);
  EXPECT_EQ(runTool("resave " + quoted(dir / "cut.dat") + " " + quoted(dir / "out.dat")).exitCode,
            3);
  // A failed resave leaves no output file behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "out.dat"));
  // A missing input file, an unknown command, no file argument, and an output folder that does not
  // exist all give 1.
  EXPECT_EQ(runTool("dump " + quoted(dir / "missing.dat")).exitCode, 1);
  EXPECT_EQ(runTool("frobnicate " + quoted(file)).exitCode, 1);
  EXPECT_EQ(runTool("dump").exitCode, 1);
  EXPECT_EQ(
      runTool("resave " + quoted(file) + " " + quoted(dir / "no" / "such" / "x.dat")).exitCode, 1);
}

// Turns UTF-8 test text into the CP1250 bytes the catalogue stores, so the dump's UTF-8 can be
// compared with literal text.
TNString cp(std::string_view utf8) {
  return TNString(std::string_view(cp1250::fromUtf8(utf8).bytes));
}

// A tiny catalogue: never reset, so it has no columns and no lookup entries but one keyword; an
// album with a cover, a medium and a track; a record without an identifier; one loan.
class CatalogueToolTest : public testing::Test {
 protected:
  // Saves a list that was never reset: the dump shows five empty column sets and empty lookups,
  // apart from the one keyword.
  void SetUp() override {
    TNMediaList list{order};
    TNMediaPujcky loans;
    list.appName = "Velmora";
    list.name = cp("Sbírka \"A\"");
    list.owner = "Eva";
    // The fields are day, month, year, then the time, as the dump's "2021-03-02 04:05:06" shows.
    list.created = {2, 3, 2021, 4, 5, 6, 0};
    // The first keyword is at position 0; the dump shows it with id 1 and nextId 2.
    ASSERT_EQ(list.lookups.keyWords.add(cp("živě").view()), 0);
    TNMediaItem& album = list.record(list.addRecord(TNMediaItem::kAudio));
    album.Nazev = cp("Píseň");
    // No lookup entries exist for categories 3 and 500, yet the dump prints them as stored.
    album.Kategorie = {3, 500};
    // A year of 0 dumps as "0000-01-01".
    album.DatumVydani.year = 0;
    // 31 February is kept as written, and dumps as "2008-02-31".
    album.DatumPorizeni = {31, 2, 2008, 12, 0, 0, 0};
    TNMediaObal& cover = album.Obaly[album.Obaly.add()];
    cover.Soubor = "a.jpg";
    // Cover bytes are dumped in base64: these three bytes become "/9j/".
    cover.Nahled = TNString(std::string_view("\xFF\xD8\xFF", 3));
    TNMediaAudioMedium& medium = album.audio()->Media[album.audio()->Media.add()];
    medium.Oznaceni = "CD 1";
    TNMediaAudioStopa& track = medium.Stopy[medium.Stopy.add()];
    track.Cislo = 1;
    track.DelkaMinuty = 3;
    track.Nazev = "Intro";
    // The dump shows this record with ID 2 and the header with nextId 3, so it has an identifier
    // by the time the file is written.
    ASSERT_TRUE(list.resize(2));  // the second record has no identifier yet
    TNMediaPujcka& loan = loans.loan(loans.add());
    loan.Typ = 1;
    loan.Nazev = cp("Píseň");
    loan.CeleJmeno = "Jan";
    loan.Pujcovne = 1250;
    // The fixed clock makes the header's saved moment "2024-03-15 10:20:30".
    ASSERT_TRUE(list.save(file, loans, clock));
    bytes = slurp(file);
  }

  std::string write(const char* name, std::string_view content) {
    std::ofstream(dir / name, std::ios::binary) << content;
    return quoted(dir / name);
  }

  Collation order;
  test::FixedClock clock{{2024, 3, 15, 10, 20, 30, 0}};
  test::TempDir dir;
  std::filesystem::path file = dir / "sbirka.dtb";
  std::string bytes;
};

// The shared pieces of the expected text are fields that every record or loan repeats with default
// values.
TEST_F(CatalogueToolTest, DumpsTheCatalogueAsTheProgramHoldsIt) {
  const ToolRun run = runTool("dump " + quoted(file));
  ASSERT_EQ(run.exitCode, 0);
  const std::string emptySet = "{\"nextId\":1,\"columns\":[]}";
  const std::string newLoanDates =
      "\"DatumVydani\":\"1980-01-01 12:00:00\",\"PujcenoDne\":\"1980-01-01 12:00:00\","
      "\"MaVratitDne\":\"1980-01-01 12:00:00\",\"Vraceno\":0,"
      "\"VracenoDne\":\"1980-01-01 12:00:00\",";
  const std::string emptyLookup = "{\"nextId\":1,\"items\":[]}";
  const std::string recordStart =
      "\"Smazano\":0,\"NaSeznamuPrani\":0,\"Vytvoreno\":\"1980-01-01 12:00:00\","
      "\"Zmeneno\":\"1980-01-01 12:00:00\",";
  const std::string recordMiddle =
      "\"Jazyk\":\"\",\"ZemePuvodu\":\"\",\"Poznamka\":\"\",\"Popis\":\"\",\"EAN\":\"\","
      "\"Original\":0,\"Rezerva2\":0,\"PovolitOdeslaniNaInternet\":1,\"Hodnoceni\":0,"
      "\"Rezerva3\":0,\"IDZaznamu\":-1,\"Odeslano\":1,\"Rezerva4\":0,";
  EXPECT_EQ(run.out,
            "{\"file\":\"catalogue\",\"version\":2,\"appId\":4,"
            "\"header\":{\"recordCount\":2,\"nextId\":3,\"appName\":\"Velmora\","
            "\"created\":\"2021-03-02 04:05:06\",\"saved\":\"2024-03-15 10:20:30\","
            "\"name\":\"Sbírka \\\"A\\\"\",\"owner\":\"Eva\",\"protected\":0,\"hasPassword\":0,"
            "\"note\":\"\"},"
            "\"columnSets\":[" +
                emptySet + "," + emptySet + "," + emptySet + "," + emptySet + "," + emptySet +
                "],"
                "\"loans\":{\"version\":3,\"nextId\":2,\"columns\":" +
                emptySet +
                ",\"items\":["
                "{\"ID\":1,\"Typ\":1,\"Kod\":\"\",\"Nazev\":\"Píseň\",\"PuvodniNazev\":\"\","
                "\"Interpret\":\"\"," +
                newLoanDates +
                "\"Pujcovne\":1250,\"Splaceno\":0,\"CeleJmeno\":\"Jan\",\"Ulice\":\"\","
                "\"PSC\":\"\",\"Obec\":\"\",\"Okres\":\"\",\"Kraj\":\"\",\"Stat\":\"\","
                "\"PevnaLinka\":\"\",\"CisloPrukazu\":\"\",\"Telefon\":\"\",\"Email\":\"\","
                "\"Poznamka\":\"\"}]},"
                "\"lookups\":{\"Kategorie\":" +
                emptyLookup +
                ",\"KeyWords\":{\"nextId\":2,\"items\":[{\"id\":1,\"name\":\"živě\"}]},"
                "\"Regiony\":" +
                emptyLookup + ",\"Zvuky\":" + emptyLookup + ",\"Titulky\":" + emptyLookup +
                "},"
                "\"records\":["
                "{\"ID\":1," +
                recordStart +
                "\"Typ\":1,\"MamShlednuto\":0,\"Kod\":\"\",\"Rezerva1\":[255,255,255],"
                "\"Nazev\":\"Píseň\",\"PuvodniNazev\":\"\",\"Interpret\":\"\","
                "\"DatumPorizeni\":\"2008-02-31\",\"PorizovaciCena\":0,"
                "\"DatumVydani\":\"0000-01-01\"," +
                recordMiddle +
                "\"Kategorie\":[3,500],\"Keywords\":[],\"Pujceno\":0,\"IDPujcky\":-1,"
                "\"Pujcovne\":0,"
                "\"Obaly\":[{\"Soubor\":\"a.jpg\",\"Nahled\":\"/9j/\",\"Nazev\":\"\","
                "\"Poznamka\":\"\"}],"
                "\"Homepage\":\"\",\"FanClubHomepage\":\"\",\"Umisteni\":\"\","
                "\"Audio\":{\"Vydavatel\":\"\",\"WwwStrankyVydavatele\":\"\",\"OSA\":\"\","
                "\"OchranaProtiKopirovani\":0,\"RezervaText1\":\"\",\"RezervaText2\":\"\","
                "\"Media\":[{\"Typ\":0,\"Rezerva1\":0,\"Rezerva2\":0,\"Rezerva3\":0,"
                "\"Oznaceni\":\"CD 1\",\"Nazev\":\"\",\"Obsah\":\"\",\"RezervaText\":\"\","
                "\"Stopy\":[{\"Typ\":0,\"Cislo\":1,\"Rezerva\":0,\"DelkaMinuty\":3,"
                "\"DelkaSekundy\":0,\"Nazev\":\"Intro\",\"Interpret\":\"\",\"Text\":\"\","
                "\"Hudba\":\"\",\"Popis\":\"\",\"DatovyTok\":0,\"VelikostSouboru\":0,"
                "\"Komprese\":\"\"}]}]}},"
                "{\"ID\":2," +
                recordStart +
                "\"Typ\":0,\"MamShlednuto\":0,\"Kod\":\"\",\"Rezerva1\":[255,255,255],"
                "\"Nazev\":\"\",\"PuvodniNazev\":\"\",\"Interpret\":\"\","
                "\"DatumPorizeni\":\"1980-01-01\",\"PorizovaciCena\":0,"
                "\"DatumVydani\":\"1980-01-01\"," +
                recordMiddle +
                "\"Kategorie\":[],\"Keywords\":[],\"Pujceno\":0,\"IDPujcky\":-1,\"Pujcovne\":0,"
                "\"Obaly\":[],\"Homepage\":\"\",\"FanClubHomepage\":\"\",\"Umisteni\":\"\"}"
                "]}\n");
}

TEST_F(CatalogueToolTest, CheckTellsWhatIsWrong) {
  // check exits 0 and prints nothing for a good file.
  EXPECT_EQ(runTool("check " + quoted(file)).exitCode, 0);
  EXPECT_EQ(runTool("check " + quoted(file)).out, "") << "check prints nothing";

  std::string version3 = bytes;
  // Offset 15 holds the catalogue's format version, as the resave test confirms; version 3 gives
  // 2.
  version3[15] = 3;
  EXPECT_EQ(runTool("check " + write("v3.dtb", version3)).exitCode, 2);
  EXPECT_EQ(runTool("check " + write("cut.dtb", bytes.substr(0, bytes.size() - 1))).exitCode, 3);
  // One extra trailing byte counts as a damaged file, just like a missing one.
  EXPECT_EQ(runTool("check " + write("more.dtb", bytes + '\0')).exitCode, 3);
  // Only the first 17 bytes, the file cut inside its header, also give 3.
  EXPECT_EQ(runTool("check " + write("header.dtb", bytes.substr(0, 17))).exitCode, 3);
  EXPECT_EQ(runTool("check " + quoted(dir / "missing.dtb")).exitCode, 1);
  EXPECT_EQ(runTool("check").exitCode, 1);

  // A protected catalogue.
  TNMediaList list{order};
  TNMediaPujcky loans;
  // The password is set before the record is added, and the file is saved with isProtected on.
  ASSERT_TRUE(list.setPassword("Heslo1"));
  list.isProtected = true;
  ASSERT_GE(list.addRecord(2), 0);
  ASSERT_TRUE(list.save(dir / "chranena.dtb", loans, clock));
  const std::string locked = quoted(dir / "chranena.dtb");
  EXPECT_EQ(runTool("check " + locked).exitCode, 4);
  // Passwords are compared case-sensitively: "heslo1" is refused with 4.
  EXPECT_EQ(runTool("check " + locked + " --password heslo1").exitCode, 4);
  EXPECT_EQ(runTool("check " + locked + " --password Heslo1").exitCode, 0);
  EXPECT_EQ(runTool("dump " + locked).exitCode, 4);
  EXPECT_EQ(runTool("resave " + locked + " " + quoted(dir / "out.dtb")).exitCode, 4);
  // A refused resave writes no output file.
  EXPECT_FALSE(std::filesystem::exists(dir / "out.dtb"));
  const ToolRun opened = runTool("dump " + locked + " --password Heslo1");
  ASSERT_EQ(opened.exitCode, 0);
  EXPECT_NE(opened.out.find("\"protected\":1,\"hasPassword\":1"), std::string::npos);
  // The dump reports that a password exists but never prints what is stored for it.
  EXPECT_EQ(opened.out.find("$argon2"), std::string::npos) << "the verifier is never printed";
}

TEST_F(CatalogueToolTest, ResaveWritesAVersionOneFileAsVersionTwo) {
  TNMediaItem book;
  ASSERT_TRUE(book.setKind(TNMediaItem::kKniha));
  book.ID = 7;
  book.Nazev = cp("Stará kniha");
  TNMediaPujcky loans;
  TNMediaKategorie kategorie;
  ASSERT_GE(kategorie.add("Sci-Fi"), 0);
  // Builds a version-one file holding one book with ID 7, one category, no keywords, and record
  // counter 8.
  const auto old = test::versionOneCatalogue({&book}, loans, kategorie, TNMediaKeyWords{}, 8);
  const std::string oldFile = write("stara.dtb", std::string(old.begin(), old.end()));

  const ToolRun before = runTool("dump " + oldFile);
  ASSERT_EQ(before.exitCode, 0);
  // rfind with position 0 only matches at the start, so this checks the dump's prefix.
  EXPECT_EQ(before.out.rfind("{\"file\":\"catalogue\",\"version\":1,\"appId\":4,", 0), 0u);

  const auto copy = dir / "nova.dtb";
  ASSERT_EQ(runTool("resave " + oldFile + " " + quoted(copy)).exitCode, 0);
  const std::string resaved = slurp(copy);
  ASSERT_GT(resaved.size(), 17u);
  // The resaved file has version 2 at offset 15.
  EXPECT_EQ(resaved[15], 2);
  const ToolRun after = runTool("dump " + quoted(copy));
  ASSERT_EQ(after.exitCode, 0);
  EXPECT_EQ(after.out.rfind("{\"file\":\"catalogue\",\"version\":2,", 0), 0u);
  // Apart from the version, the saved moment and the format's new fields, the same catalogue.
  const auto recordsOf = [](const std::string& dump) {
    // Everything from "records" onward is compared, which leaves out the header and the sections
    // the new format adds.
    return dump.substr(dump.find("\"records\":"));
  };
  EXPECT_EQ(recordsOf(after.out), recordsOf(before.out));
  // The category read from the old file keeps id 1 and its name.
  EXPECT_NE(after.out.find("{\"id\":1,\"name\":\"Sci-Fi\"}"), std::string::npos);
  EXPECT_NE(after.out.find("\"Nazev\":\"Stará kniha\""), std::string::npos);
}

// A small address book as the program saves it: two contacts (in name order), one of them in
// two groups, one group more than the defaults.
class ContactsToolTest : public testing::Test {
 protected:
  // Eva is added first, but the sorted file and the dump list Adam first; ids stay as given (Eva
  // 1, Adam 2).
  void SetUp() override {
    TNKontakty book{common.collation()};
    const auto eva = book.addContact(cp("Eva Černá").view());
    const auto adam = book.addContact("Adam");
    ASSERT_GE(eva, 0);
    ASSERT_GE(adam, 0);
    TNKontakt& e = book.contact(eva);
    // Groups 1 and 6 are ids: 6 is the group added below, after the five defaults.
    e.Skupiny = {1, 6};
    e.Pohlavi = 1;
    e.DatumNarozeni = {31, 12, 1999, 0, 0, 0, 0};
    e.Upozornovat = true;
    e.Email = "eva@example.cz";
    // The line break is stored as CR LF and dumped as the escapes \r\n.
    e.Poznamka = cp("řádek 1\r\nřádek 2");
    // The new group lands at position 5 and is dumped with id 6 and its description.
    ASSERT_EQ(book.groups.add(cp("Sousedé").view(), "vedle"), 5);
    book.sort(TNKontakty::kSortByName, false);
    ASSERT_TRUE(book.save(file));
    bytes = slurp(file);
  }

  std::string write(const char* name, std::string_view content) {
    std::ofstream(dir / name, std::ios::binary) << content;
    return quoted(dir / name);
  }

  // The program's own character order, as the tool has it.
  TNCommon common{test::executableFolder()};
  test::TempDir dir;
  std::filesystem::path file = dir / "vlmr1.kontakty.dat";
  std::string bytes;
};

TEST_F(ContactsToolTest, DumpsTheAddressBookWithEveryStoredField) {
  const ToolRun run = runTool("dump " + quoted(file));
  ASSERT_EQ(run.exitCode, 0);
  // Builds one dumped contact with every stored field. Only the group list, name, middle fields,
  // email, and note differ between the two contacts.
  const auto contact = [](int id, std::string_view groups, std::string_view name,
                          std::string_view middle, std::string_view email, std::string_view note) {
    return "{\"id\":" + std::to_string(id) + ",\"Skupiny\":[" + std::string(groups) +
           "],\"CeleJmeno\":\"" + std::string(name) +
           "\",\"carriedTextA\":\"\",\"carriedFlagA\":0," + std::string(middle) +
           ",\"carriedNumber1\":0,\"MobilniTelefon\":\"\",\"carriedNumber2\":0,"
           "\"carriedNumber3\":0,\"MobilniTelefon2\":\"\",\"carriedNumber4\":0,"
           "\"carriedNumber5\":0,\"MobilniTelefon3\":\"\",\"carriedNumber6\":0,\"Email\":\"" +
           std::string(email) +
           "\",\"Email2\":\"\",\"MobilniEmail\":\"\",\"Internet\":\"\",\"ICQ\":\"\","
           "\"Skype\":\"\",\"KrestniJmeno\":\"\",\"DruheJmeno\":\"\",\"Prijmeni\":\"\","
           "\"TitulyPred\":\"\",\"TitulyZa\":\"\",\"Ulice\":\"\",\"PSC\":\"\",\"Obec\":\"\","
           "\"Okres\":\"\",\"Kraj\":\"\",\"Stat\":\"\",\"PevnaLinka\":\"\",\"Firma\":\"\","
           "\"Pozice\":\"\",\"Obor\":\"\",\"TelefonFirmy\":\"\",\"InternetFirmy\":\"\","
           "\"CisloPrukazu\":\"\",\"BankovniSpojeni\":\"\",\"Pomocne1\":\"\",\"Pomocne2\":\"\","
           "\"Pomocne3\":\"\",\"Poznamka\":\"" +
           std::string(note) +
           "\",\"carriedFlagB\":1,\"carriedFlagC\":0,\"carriedFlagD\":0,\"carriedFlagE\":0,"
           "\"carriedNumber7\":0,\"carriedNumber8\":0,\"carriedNumber9\":0,"
           "\"carriedTextB\":\"\",\"carriedTextC\":\"\",\"carriedTextD\":\"\"}";
  };
  const auto group = [](int id, std::string_view name, std::string_view description = {}) {
    return "{\"id\":" + std::to_string(id) + ",\"name\":\"" + std::string(name) +
           "\",\"colour\":16777215,\"description\":\"" + std::string(description) + "\"}";
  };
  // Groups are dumped first, then the contacts in file order; the header's nextId is 3.
  EXPECT_EQ(
      run.out,
      "{\"file\":\"contacts\",\"version\":1,\"appId\":4,\"creator\":\"kuriel-2\","
      "\"groups\":[" +
          group(1, "Rodina") + "," + group(2, "Přátelé") + "," + group(3, "Kolegové") + "," +
          group(4, "Zákazníci") + "," + group(5, "Konkurenti") + "," +
          group(6, "Sousedé", "vedle") +
          "],\"nextId\":3,\"columns\":{\"nextId\":1,\"columns\":[]},"
          "\"extraBytesFlag\":0,\"extraBytesCount\":0,\"contacts\":[" +
          contact(2, "", "Adam", "\"Pohlavi\":0,\"DatumNarozeni\":\"1980-01-01\",\"Upozornovat\":0",
                  "", "") +
          "," +
          contact(1, "1,6", "Eva Černá",
                  "\"Pohlavi\":1,\"DatumNarozeni\":\"1999-12-31\",\"Upozornovat\":1",
                  "eva@example.cz", "řádek 1\\r\\nřádek 2") +
          "]}\n");
}

TEST_F(ContactsToolTest, ResaveWritesWhatTheProgramSavesByteForByte) {
  const auto copy = dir / "kopie.dat";
  ASSERT_EQ(runTool("resave " + quoted(file) + " " + quoted(copy)).exitCode, 0);
  // The copy matches the program's own save byte for byte.
  EXPECT_EQ(slurp(copy), bytes);

  // Carried fields the program never makes come back as they were.
  test::ContactBytes b;
  // A hand-built file with another creator and contacts made by the test helper, holding values
  // the program itself does not set.
  b.header().t1("sibling").u32(2).u32(0).u32(8).emptyColumns().u32(0).u32(0);
  b.then(test::handMadeContact(3, "Adam", {1})).then(test::handMadeContact(4, "Bara"));
  const std::string sibling(b.bytes().begin(), b.bytes().end());
  const std::string siblingFile = write("sibling.dat", sibling);
  ASSERT_EQ(runTool("resave " + siblingFile + " " + quoted(copy)).exitCode, 0);
  // Even these foreign values are rewritten unchanged.
  EXPECT_EQ(slurp(copy), sibling);
  const ToolRun dump = runTool("dump " + siblingFile);
  ASSERT_EQ(dump.exitCode, 0);
  // Carried fields come back with their stored values, including 65535, -5, and the largest 32-bit
  // integer.
  EXPECT_NE(dump.out.find("\"carriedFlagA\":7,\"Pohlavi\":2,\"DatumNarozeni\":\"2000-02-29\","
                          "\"Upozornovat\":1,\"carriedNumber1\":65535,"),
            std::string::npos);
  EXPECT_NE(dump.out.find("\"carriedNumber7\":-5,\"carriedNumber8\":2147483647,"
                          "\"carriedNumber9\":123,"),
            std::string::npos);
}

TEST_F(ContactsToolTest, CheckTellsWhatIsWrong) {
  EXPECT_EQ(runTool("check " + quoted(file)).exitCode, 0);
  EXPECT_EQ(runTool("check " + quoted(file)).out, "");
  std::string version2 = bytes;
  // Offset 14 is the address book's version byte; 2 is rejected with 2.
  version2[14] = 2;
  EXPECT_EQ(runTool("check " + write("v2.dat", version2)).exitCode, 2);
  EXPECT_EQ(runTool("check " + write("cut.dat", bytes.substr(0, bytes.size() - 1))).exitCode, 3);
  EXPECT_EQ(runTool("check " + write("more.dat", bytes + '\0')).exitCode, 3);
  // A file cut after 15 bytes ends inside the header and gives 3.
  EXPECT_EQ(runTool("check " + write("header.dat", bytes.substr(0, 15))).exitCode, 3);
  EXPECT_EQ(runTool("resave " + quoted(dir / "cut.dat") + " " + quoted(dir / "out.dat")).exitCode,
            3);
  EXPECT_FALSE(std::filesystem::exists(dir / "out.dat"));
}

// A users file as an older program wrote it: Eva's password in plain text.
std::string olderUsersFile() {
  // Builds a users file byte by byte: 32-bit numbers little-endian, and texts as a length byte
  // followed by each byte complemented.
  std::string bytes;
  const auto u8 = [&](unsigned v) { bytes.push_back(static_cast<char>(v)); };
  const auto i32 = [&](std::int32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
      u8((static_cast<std::uint32_t>(v) >> shift) & 0xFF);
    }
  };
  const auto text = [&](std::string_view t) {
    u8(static_cast<unsigned>(t.size()));
    for (const char c : t) {
      u8(~static_cast<unsigned char>(c) & 0xFF);
    }
  };
  // A length of 14 and a zero byte, then the 14-character signature; the byte after it, at offset
  // 16, is the version.
  u8(14);
  u8(0);
  bytes += "Tavo_UsersFile";
  u8(1);
  u8(0);
  // The current account index (1), then the account count (2).
  i32(1);
  i32(2);
  // Each account holds login, full name, password, hint, and two flags; only admin has the second
  // flag set, dumped as automatic.
  for (const auto* account : {"admin", "eva"}) {
    const bool eva = std::string_view(account) == "eva";
    text(account);
    text(eva ? cp1250::fromUtf8("Eva Nová").bytes : "Admin");
    text(eva ? "Tajne42" : "");
    text(eva ? cp1250::fromUtf8("kočka").bytes : "");
    u8(1);
    u8(eva ? 0 : 1);
  }
  // 77 is dumped as installationId; the bytes after it make up the reserved array [0,"",-1,0,0].
  i32(77);
  u8(0);
  text("");
  i32(-1);
  u8(0);
  i32(0);
  return bytes;
}

class UsersToolTest : public testing::Test {
 protected:
  // Each test starts from the same file, which still holds a readable password.
  void SetUp() override { std::ofstream(file, std::ios::binary) << olderUsersFile(); }

  test::TempDir dir;
  std::filesystem::path file = dir / "vlmr1.users.dat";
  SodiumSecretBox secrets{std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "Orvanta" /
                          "Velmora 1.key"};
};

TEST_F(UsersToolTest, DumpShowsNoPassword) {
  const ToolRun run = runTool("dump " + quoted(file));
  ASSERT_EQ(run.exitCode, 0);
  // Only Eva's password is non-empty, so only hers prints as "(protected)"; admin's empty one
  // prints as empty.
  EXPECT_EQ(run.out,
            "{\"file\":\"users\",\"version\":1,\"current\":1,\"installationId\":77,"
            "\"reserved\":[0,\"\",-1,0,0],\"accounts\":["
            "{\"login\":\"admin\",\"name\":\"Admin\",\"password\":\"\",\"hint\":\"\","
            "\"remember\":1,\"automatic\":1},"
            "{\"login\":\"eva\",\"name\":\"Eva Nová\",\"password\":\"(protected)\","
            "\"hint\":\"kočka\",\"remember\":1,\"automatic\":0}]}\n");
  EXPECT_EQ(runTool("check " + quoted(file)).exitCode, 0);
}

// After resave, neither the plain password nor its complemented form is in the file. It is sealed
// with the user's key and can still be matched and filled in.
TEST_F(UsersToolTest, ResaveProtectsAPlainPassword) {
  const auto copy = dir / "copy.dat";
  ASSERT_EQ(runTool("resave " + quoted(file) + " " + quoted(copy)).exitCode, 0);
  EXPECT_EQ(runTool("dump " + quoted(copy)).out, runTool("dump " + quoted(file)).out);
  const std::string bytes = slurp(copy);
  std::string complementedPassword = "Tajne42";
  for (auto& c : complementedPassword) {
    c = static_cast<char>(~c);
  }
  EXPECT_EQ(bytes.find("Tajne42"), std::string::npos);
  EXPECT_EQ(bytes.find(complementedPassword), std::string::npos);
  TNUzivatele back;
  ASSERT_EQ(back.load(copy, &secrets), ReadStatus::Ok);
  EXPECT_TRUE(back.account(1).passwordMatches("Tajne42"));
  EXPECT_EQ(back.account(1).passwordToFill(), "Tajne42") << "remembered, sealed with the key";
}

TEST_F(UsersToolTest, CheckTellsWhatIsWrong) {
  const std::string bytes = slurp(file);
  std::ofstream(dir / "cut.dat", std::ios::binary) << bytes.substr(0, bytes.size() - 3);
  EXPECT_EQ(runTool("check " + quoted(dir / "cut.dat")).exitCode, 3);
  std::string later = bytes;
  // Raising the version byte at offset 16 makes dump answer 2.
  later[16] = 2;
  std::ofstream(dir / "later.dat", std::ios::binary) << later;
  EXPECT_EQ(runTool("dump " + quoted(dir / "later.dat")).exitCode, 2);
}

TEST(GenerateToolTest, WritesACatalogueTheProgramOpens) {
  test::TempDir dir;
  const auto target = dir / "velky.dtb";
  ASSERT_EQ(runTool("generate 25 " + quoted(target) + " --covers").exitCode, 0);
  Collation order;
  TNMediaList list{order};
  TNMediaPujcky loans;
  // The generated file opens in the program with no password, and its 25 records have covers
  // because of --covers.
  ASSERT_EQ(list.load(target, "", loans), TNMediaList::ReadResult::Ok);
  EXPECT_EQ(list.count(), 25);
  EXPECT_EQ(list.record(0).Obaly.count(), 1);
  EXPECT_EQ(runTool("check " + quoted(target)).exitCode, 0);

  // A count the program could not hold, or no count at all, is a usage error; so is a folder
  // that does not exist. Nothing is written then.
  for (const char* count : {"-1", "100001", "1e3", "x", "12abc", ""}) {
    SCOPED_TRACE(count);
    EXPECT_EQ(runTool(std::string("generate '") + count + "' " + quoted(dir / "x.dtb")).exitCode,
              1);
  }
  // generate does not accept --password, and dump does not accept --covers; both give 1.
  EXPECT_EQ(runTool("generate 3 " + quoted(dir / "x.dtb") + " --password p").exitCode, 1);
  EXPECT_EQ(runTool("dump " + quoted(target) + " --covers").exitCode, 1);
  // None of the refused runs created the target file.
  EXPECT_FALSE(std::filesystem::exists(dir / "x.dtb"));
  EXPECT_EQ(runTool("generate 3 " + quoted(dir / "no" / "such" / "x.dtb")).exitCode, 1);
}

}  // namespace
}  // namespace velmora
