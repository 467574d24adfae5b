/*
 * Tests what the preview pane shows for a media record. This covers the lend button caption by
 * kind and lent state, the field texts, the placeholders of the empty preview for a null record,
 * how typed link text becomes an address or none, the film site search address, and the clamping
 * of the pane's height so one list row stays visible.
 */
#include "core/listview/previewcontent.h"

#include <gtest/gtest.h>

#include "core/catalogue/mediaitem.h"
#include "testcatalogue.h"

namespace velmora {
namespace {

using test::cp;

TEST(PreviewContentTest, LendCaptionByKindAndLoan) {
  struct Case {
    std::int32_t typ;
    bool lent;
    const char* caption;
  };
  // Each known kind has its own lend and return wording. A record without a kind gets the generic
  // caption even when lent.
  const Case cases[] = {
      {TNMediaItem::kAudio, false, "Půjčit audio"},    {TNMediaItem::kAudio, true, "Vrátit audio"},
      {TNMediaItem::kVideo, false, "Půjčit video"},    {TNMediaItem::kVideo, true, "Vrátit video"},
      {TNMediaItem::kKniha, false, "Půjčit knihu"},    {TNMediaItem::kKniha, true, "Vrátit knihu"},
      {TNMediaItem::kNoKind, true, "Půjčit / Vrátit"},
  };
  for (const Case& c : cases) {
    TNMediaItem record;
    ASSERT_TRUE(record.setKind(c.typ));
    record.Pujceno = c.lent ? 1 : 0;
    // The same caption has to come from lendButtonCaption and from the previewContent bundle.
    EXPECT_EQ(lendButtonCaption(&record), c.caption) << c.typ << " lent " << c.lent;
    EXPECT_EQ(previewContent(&record).lendCaption, c.caption);
  }
  // With no record at all, the generic caption is used.
  EXPECT_EQ(lendButtonCaption(nullptr), "Půjčit / Vrátit");
}

TEST(PreviewContentTest, RecordFieldsAndTheEmptyPreview) {
  TNMediaItem film;
  ASSERT_TRUE(film.setKind(TNMediaItem::kVideo));
  film.Nazev = cp("Pelíšky");
  film.Interpret = cp("Jan Hřebejk");
  film.PuvodniNazev = cp("Cosy Dens");
  film.DatumVydani.year = 1999;
  film.Jazyk = cp("čeština");
  film.ZemePuvodu = cp("Česko");
  film.Homepage = cp("www.pelisky.cz");
  film.FanClubHomepage = cp("http://fans.example.com/");
  film.Popis = cp("Vánoce 1967.");
  film.Hodnoceni = 80;

  // The rating 80 is shown as "80%" with no space. The year comes only from DatumVydani.year, and
  // kindText is the kind's word in capitals.
  const PreviewContent shown = previewContent(&film);
  EXPECT_TRUE(shown.hasRecord);
  EXPECT_EQ(shown.kindText, "VIDEO");
  EXPECT_EQ(shown.rating, "80%");
  EXPECT_EQ(shown.title, "Pelíšky");
  EXPECT_EQ(shown.titleBytes, cp("Pelíšky").view());
  EXPECT_EQ(shown.performer, "Jan Hřebejk");
  EXPECT_EQ(shown.originalTitle, "Cosy Dens");
  EXPECT_EQ(shown.year, "1999");
  EXPECT_EQ(shown.language, "čeština");
  EXPECT_EQ(shown.country, "Česko");
  EXPECT_EQ(shown.homepage, "www.pelisky.cz");
  EXPECT_EQ(shown.fanClub, "http://fans.example.com/");
  EXPECT_EQ(shown.description, "Vánoce 1967.");

  // A rating of 0 is still a rating; a release date without a year shows no year.
  TNMediaItem book;
  ASSERT_TRUE(book.setKind(TNMediaItem::kKniha));
  book.DatumVydani.year = 0;
  const PreviewContent unrated = previewContent(&book);
  EXPECT_EQ(unrated.kindText, "KNIHA");
  EXPECT_EQ(unrated.rating, "0%");
  EXPECT_EQ(unrated.year, "");
  // Only the null preview gets the "Bez názvu" placeholder. A record with no title shows an empty
  // string.
  EXPECT_EQ(unrated.title, "") << "a record keeps its own title, even an empty one";

  const PreviewContent empty = previewContent(nullptr);
  EXPECT_FALSE(empty.hasRecord);
  EXPECT_EQ(empty.kindText, "");
  // rating is empty for a null record, whereas a record rated 0 still shows "0%".
  EXPECT_FALSE(empty.rating.has_value());
  EXPECT_EQ(empty.title, "Bez názvu");
  EXPECT_EQ(empty.performer, "");
  EXPECT_EQ(empty.homepage, "");
  EXPECT_EQ(empty.lendCaption, "Půjčit / Vrátit");
}

TEST(PreviewContentTest, LinkAddressesOnlyForTheWebAndMail) {
  struct Case {
    const char* typed = nullptr;
    std::optional<std::string> address;
  };
  const Case cases[] = {
      {"www.pelisky.cz", "http://www.pelisky.cz"},
      {"  https://www.pelisky.cz/film \r\n", "https://www.pelisky.cz/film"},
      {"HTTP://WWW.PELISKY.CZ", "HTTP://WWW.PELISKY.CZ"},
      {"mailto:jana@example.com", "mailto:jana@example.com"},
      {"localhost:8080/katalog", "http://localhost:8080/katalog"},
      {"www.example.com/a:b", "http://www.example.com/a:b"},
      {"javascript:alert(1)", std::nullopt},
      {"JavaScript:alert(1)", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"data:text/html,<b>x</b>", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(linkAddress(c.typed), c.address) << c.typed;
  }
}

TEST(PreviewContentTest, FilmSiteSearchCarriesTheTitleAndTheReferrer) {
  // The title's bytes are percent-encoded, with a space as '+'. The referrer is added as rf only
  // when it is not empty, as the second case shows: '&' becomes %26 and no rf follows.
  EXPECT_EQ(filmSiteAddress(cp("Pelíšky 2").view(), "42"),
            "http://www.orvanta.cz/vidora/hledat/?data=Pel%ED%9Aky+2&rf=42");
  EXPECT_EQ(filmSiteAddress(cp("A&B").view(), ""),
            "http://www.orvanta.cz/vidora/hledat/?data=A%26B");
}

TEST(PreviewContentTest, HeightRangeKeepsOneListRowVisible) {
  // List area 500: heading 20, column header 18, splitter 4, row 20, 5 pixels to spare.
  const PreviewHeightRange range = previewHeightRange(500, 20, 18, 4, 20);
  EXPECT_EQ(range, (PreviewHeightRange{15, 433}));
  EXPECT_EQ(range.clamp(145), 145);
  EXPECT_EQ(range.clamp(3), 15);
  EXPECT_EQ(range.clamp(480), 433);

  // Too little room: the pane keeps its minimum.
  const PreviewHeightRange cramped = previewHeightRange(60, 20, 18, 4, 20);
  // Here 60 - 67 leaves no room, so the highest height falls back to the minimum of 15 and every
  // height clamps to 15.
  EXPECT_EQ(cramped, (PreviewHeightRange{15, 15}));
  EXPECT_EQ(cramped.clamp(145), 15);
}

}  // namespace
}  // namespace velmora
