#include "core/online/recordfill.h"

#include <gtest/gtest.h>

#include "core/base/tncommon.h"
#include "core/catalogue/cataloguelookups.h"
#include "core/catalogue/mediaitem.h"
#include "core/online/httpsend.h"
#include "protocol/cp1250.h"
#include "support/scriptedmessages.h"
#include "support/tempdir.h"
#include "support/testservice.h"

namespace velmora::online {
namespace {

using test::TestService;

std::string cp(std::string_view utf8) {
  return cp1250::fromUtf8(utf8).bytes;
}

class RecordFillTest : public testing::Test {
 protected:
  RecordFillTest() { EXPECT_TRUE(lookups.resetToDefaults(common.collation())); }

  FillResult fill(const std::string& base, const FillQuery& query) {
    const FillSender send = [](const std::string& address, TNWebData& parsed) {
      return httpSend(ProxySettings{}, address, &parsed);
    };
    return fillRecord(query, base, 31, send, messages, found, lookups, summary);
  }

  const TNCommon common{test::executableFolder()};
  CatalogueLookups lookups;
  TNMediaItem found;
  std::string summary;
  test::ScriptedMessages messages;
};

TEST_F(RecordFillTest, AsksTheServiceAndOpensWithTheWarningWhenNotApproved) {
  TestService service;
  service.answer("automaticky-vyplnit.php",
                 cp("[PocetNalezenych:1:][Schvaleno:0:][Nazev:Pelíšky:]"));
  const std::string title = cp("Pelíšky");
  const std::string director = cp("Jan Hřebejk");
  const FillResult result =
      fill(service.baseAddress(), {.kind = 2, .title = title, .performer = director});

  EXPECT_EQ(result, FillResult::NotApproved);
  const auto seen = service.requestsTo("automaticky-vyplnit.php");
  ASSERT_EQ(seen.size(), 1U);
  EXPECT_EQ(seen[0].query,
            "idinst=31&OdPozice=-1&Typ=2&Nazev=Pel%ED%9Aky&PuvodniNazev=&Interpret=Jan+H%F8ebejk"
            "&appid=4&appprefix=vlmr1&idinst=31&verze=108");
  EXPECT_EQ(summary.substr(0, summary.find("\r\n") + 2),
            cp("POZOR, TENTO ZÁZNAM NENÍ SCHVÁLEN! Záznam nemusí obsahovat korektní "
               "informace!\r\n"));
  EXPECT_EQ(found.Nazev.view(), title);
  EXPECT_TRUE(messages.shown().empty());
}

TEST_F(RecordFillTest, TooShortNotFoundAndNoConnection) {
  TestService service;
  service.answer("automaticky-vyplnit.php", "[PocetNalezenych:0:]");

  // One letter and nothing else: the message, and no request at all.
  EXPECT_EQ(fill(service.baseAddress(), {.kind = 1, .title = "A", .performer = "B"}),
            FillResult::Nothing);
  ASSERT_EQ(messages.shown().size(), 1U);
  EXPECT_EQ(messages.shown()[0].title, "Chyba");
  EXPECT_EQ(
      messages.shown()[0].text,
      "Pro Automatické vyplnění je nutné vyplnit minimálně jedno z následujících polí: Název, "
      "Původní název či Interpret (Režie, Autor).\nMinimální délka textu je dva znaky!");
  EXPECT_EQ(messages.shown()[0].icon, MessageIcon::Error);
  EXPECT_TRUE(service.requestsTo("automaticky-vyplnit.php").empty());

  // Two letters of the original title are enough; the service knows nothing of it.
  messages.clear();
  EXPECT_EQ(fill(service.baseAddress(), {.kind = 1, .originalTitle = "Ab"}), FillResult::Nothing);
  ASSERT_EQ(messages.shown().size(), 1U);
  EXPECT_EQ(messages.shown()[0].title, "Informace nebyla nalezena");
  EXPECT_EQ(messages.shown()[0].text,
            "Informace o tomto záznamu nebyly v internetové databázi nalezeny!\nProtože je "
            "databáze aktualizována a doplňována denně, zkuste automatické vyplnění opakovat "
            "později.\nVáš požadavek byl zároveň odeslán správci databáze pro cílené rychlé "
            "doplnění Vámi požadovaného záznamu.\n\nMáte-li zájem přispět k vývoji databáze, "
            "stačí, když záznam vyplníte sami. Velmora informace odešle na server databáze (pokud "
            "toto povolíte), kde může být po kontrole zpřístupněn ostatním uživatelům.");
  EXPECT_EQ(messages.shown()[0].icon, MessageIcon::Error);

  // No connection: nothing shown.
  messages.clear();
  const std::string closed = "http://127.0.0.1:" + std::to_string(test::closedLoopbackPort()) + "/";
  EXPECT_EQ(fill(closed, {.kind = 1, .title = "Abc"}), FillResult::Nothing);
  EXPECT_TRUE(messages.shown().empty());
}

TEST_F(RecordFillTest, SummaryOfEachKind) {
  struct Case {
    std::int32_t kind;
    std::string_view answer;   // UTF-8
    std::string_view summary;  // UTF-8
  };
  const Case cases[] = {
      {1,
       "[PocetNalezenych:1:][Schvaleno:1:][HledanoPodle:Nazev:][Nazev:Kind of Blue:]"
       "[Interpret:Miles Davis:][DatumVydaniRok:1959:][Hodnoceni:95:][Homepage:www.kob.cz:]"
       "[Vydavatel:Columbia:][OSA:ne:][Delka:45:]",
       "TENTO ZÁZNAM JE SCHVÁLEN ADMINISTRÁTORY SERVERU.\r\n"
       "Nalezeno podle položky: Nazev\r\n"
       "Název: Kind of Blue\r\nInterpret: Miles Davis\r\n\r\n"
       "Rok vydání: 1959\r\nHodnocení: 95%\r\nWww stránka: www.kob.cz\r\n\r\n"
       "Vydavatel: Columbia\r\nOSA: ne\r\n"},
      {2,
       "[Schvaleno:7:][PocetNalezenych:1:][Interpret:Jan Hřebejk:][DatumVydaniDen:3:]"
       "[DatumVydaniMesic:4:][Scenar:Petr Jarchovský:][Delka:115:][Barevny:1:]"
       "[Kategorie:Komedie;:]",
       "TENTO ZÁZNAM JE SCHVÁLEN ADMINISTRÁTORY SERVERU.\r\n"
       "Režie: Jan Hřebejk\r\n\r\nDen vydání: 3.\r\nMěsíc vydání: 4.\r\n\r\n"
       "Scénář: Petr Jarchovský\r\nDélka: 115 minut\r\nBarevný: ANO\r\n"
       "\r\nKategorie: Komedie, \r\n"},
      {3,
       "[PocetNalezenych:2:][Schvaleno:1:][Interpret:Karel Čapek:][DatumNarozeniAutoraRok:1890:]"
       "[Nakladatelstvi:Aventinum:][Desky:1:][Vazba:2:][Papir:9:][PapirovaObalka:0:]"
       "[Zalozka:2:][ObsahujeObrazky:1:][KnihaJeBarevna:1:][Keywords:robot;;R.U.R.;zbytek:]",
       "TENTO ZÁZNAM JE SCHVÁLEN ADMINISTRÁTORY SERVERU.\r\n"
       "Autor: Karel Čapek\r\n\r\n\r\n"
       "Rok narození autora: 1890\r\nNakladatelstí: Aventinum\r\nDesky: Tvrdé\r\n"
       "Vazba: Lepená\r\nPapír: \r\nPapírová obálka: NE\r\nObsahuje obrázky: ANO\r\n"
       "Kniha je barevná: ANO\r\n"
       "\r\nKlíčová slova: robot, R.U.R., \r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TestService service;
    service.answer("automaticky-vyplnit.php", cp(c.answer));
    EXPECT_EQ(fill(service.baseAddress(), {.kind = c.kind, .title = "Titul"}),
              FillResult::Approved);
    EXPECT_EQ(summary, cp(c.summary));
    EXPECT_EQ(found.Typ, c.kind);
  }
  // The book's values as stored: yes/no as number != 0, the pictures as their number.
  ASSERT_NE(found.kniha(), nullptr);
  EXPECT_EQ(found.kniha()->Zalozka, 1);
  EXPECT_EQ(found.kniha()->ObsahujeObrazky, 1);
  EXPECT_EQ(found.kniha()->Papir, 9);
  EXPECT_EQ(found.kniha()->DatumNarozeniAutora.year, 1890);
  EXPECT_EQ(found.Keywords.size(), 2U);
}

TEST_F(RecordFillTest, CategoriesAreFoundByNameOrAdded) {
  struct Case {
    std::string_view kategorie;
    std::vector<std::string_view> names;  // of the record's categories, in order
    int added;
  };
  const Case cases[] = {
      {"Drama;Komedie;Nová;", {"Drama", "Komedie", "Nová"}, 1},
      {"drama;KOMEDIE;", {"Drama", "Komedie"}, 0},
      {"Drama", {}, 0},
      {";;Drama;Nová", {"Drama"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kategorie);
    CatalogueLookups list;
    ASSERT_TRUE(list.resetToDefaults(common.collation()));
    const std::int32_t before = list.kategorie.count();
    std::string text;
    const TNWebData answer = TNWebData::parse("[Kategorie:" + cp(c.kategorie) + ":]");
    (void)readFillAnswer(answer, 2, found, list, text);
    EXPECT_EQ(list.kategorie.count(), before + c.added);
    ASSERT_EQ(found.Kategorie.size(), c.names.size());
    for (std::size_t i = 0; i < c.names.size(); ++i) {
      const TNString* name = list.kategorie.nameOf(found.Kategorie[i]);
      ASSERT_NE(name, nullptr);
      EXPECT_EQ(name->view(), cp(c.names[i]));
    }
  }
}

TEST_F(RecordFillTest, UseCopiesOnlyWhatTheRecordFoundHolds) {
  TNMediaItem working;
  ASSERT_TRUE(working.setKind(TNMediaItem::kVideo));
  const std::string pelisky = cp("Pelíšky");
  working.Nazev = std::string_view(pelisky);
  working.Jazyk = "anglicky";
  working.Hodnoceni = 80;
  working.DatumVydani = TNDatumCas{.day = 24, .month = 12, .year = 1999};
  working.Kategorie = {5};
  working.Keywords = {7};
  working.video()->Barevny = 1;
  working.video()->Delka = 90;

  const TNWebData answer = TNWebData::parse(
      cp("[Nazev::][Jazyk:česky:][DatumVydaniMesic:6:][DatumVydaniRok:0:][Hodnoceni:0:]"
         "[Barevny:0:][Delka:115:][Keywords:vánoce;:]"));
  (void)readFillAnswer(answer, TNMediaItem::kVideo, found, lookups, summary);
  useFoundRecord(found, working);

  EXPECT_EQ(working.Nazev.view(), cp("Pelíšky")) << "an empty title is no title";
  EXPECT_EQ(working.Jazyk.view(), cp("česky"));
  EXPECT_EQ(working.Hodnoceni, 80);
  EXPECT_EQ(working.DatumVydani, (TNDatumCas{.day = 24, .month = 6, .year = 1999}))
      << "each part of the date on its own";
  EXPECT_EQ(working.video()->Barevny, 1) << "a no never clears a yes";
  EXPECT_EQ(working.video()->Delka, 115);
  EXPECT_EQ(working.Kategorie, std::vector<std::int32_t>{5}) << "none found: the list stays";
  ASSERT_EQ(working.Keywords.size(), 1U);
  EXPECT_NE(working.Keywords[0], 7);

  // A record found for another kind brings only the common part.
  TNMediaItem album;
  ASSERT_TRUE(album.setKind(TNMediaItem::kAudio));
  (void)readFillAnswer(TNWebData::parse("[Nazev:Abc:][Vydavatel:Supraphon:]"), TNMediaItem::kKniha,
                       found, lookups, summary);
  useFoundRecord(found, album);
  EXPECT_EQ(album.Nazev.view(), "Abc");
  EXPECT_TRUE(album.audio()->Vydavatel.empty());
}

}  // namespace
}  // namespace velmora::online
