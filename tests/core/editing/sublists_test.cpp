/*
 * Checks the editing helpers for a record's sub-lists: adding items up to each list's capacity,
 * the limit and failure messages, clamping the selection and the move and remove commands it
 * enables, selector and role texts, collation-based sorting of the cast, reading digits from
 * number fields, and the texts for cover picture failures. Expected values for stored fields are
 * written in UTF-8 and turned into CP1250 bytes with cp() before comparing. Helpers that return
 * display text are compared with UTF-8 directly. The cast-sort fixture takes its collation from a
 * TNCommon built on the executable's folder.
 */
#include "core/editing/sublists.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/base/tncommon.h"
#include "protocol/cp1250.h"
#include "support/tempdir.h"

namespace velmora::editing {
namespace {

// Turns a UTF-8 literal into the CP1250 bytes that TNString fields hold, so each accented letter
// takes one byte instead of two.
std::string cp(std::string_view utf8) {
  return cp1250::fromUtf8(utf8).bytes;
}

// Shared tail of every limit message. Each expected message is built from its own beginning, then
// the capacity as decimal text, then this tail.
constexpr std::string_view kEnds =
    ".\n\nPokud Vám kapacita nestačí, kontaktujte, prosíme, naši technickou podporu.";

// Fills a list to one below its capacity, then adds twice: the first add takes the last place
// with the list's starting text, the second is refused and changes nothing.
template <class List, class Add, class Text>
void expectLimit(List& list, Add add, Text text, int capacity, std::string_view startText) {
  // Resizing to capacity - 1 leaves blank items, so the only non-empty text afterwards is the one
  // add writes. For covers, with capacity 8, the list holds 7 items, the add lands at position 7,
  // and the next add is refused with the count still 8.
  ASSERT_TRUE(list.resize(capacity - 1));
  const AddResult last = add(list);
  EXPECT_EQ(last.outcome, AddResult::Added);
  EXPECT_EQ(last.position, capacity - 1);
  EXPECT_EQ(text(list[capacity - 1]), cp(startText));
  EXPECT_EQ(text(list[0]), "") << "the items before are left alone";
  const AddResult refused = add(list);
  EXPECT_EQ(refused.outcome, AddResult::Full);
  EXPECT_EQ(refused.position, -1);
  EXPECT_EQ(list.count(), capacity);
}

// Media lists take 100 items, track, cast and chapter lists take 500, and covers take 8. The text
// lambda picks the field that receives the starting text, which is Nazev for audio media and
// Oznaceni for video media.
TEST(SubListsTest, EveryListTakesItsCapacityAndNoMore) {
  {
    TNMediaAudioMedia media;
    expectLimit(
        media, [](auto& l) { return addMedium(l); }, [](auto& m) { return m.Nazev.str(); }, 100,
        kNewMediumName);
    // An audio medium also gets a default Oznaceni besides its Nazev, checked here on the last
    // slot.
    EXPECT_EQ(media[99].Oznaceni.str(), cp("Médium č. ???"));
  }
  {
    TNMediaVideoMedia media;
    expectLimit(
        media, [](auto& l) { return addMedium(l); }, [](auto& m) { return m.Oznaceni.str(); }, 100,
        kNewMediumLabel);
  }
  {
    TNMediaAudioStopy tracks;
    expectLimit(
        tracks, [](auto& l) { return addTrack(l); }, [](auto& t) { return t.Nazev.str(); }, 500,
        kNewTrackName);
  }
  {
    TNMediaVideoStopy tracks;
    expectLimit(
        tracks, [](auto& l) { return addTrack(l); }, [](auto& t) { return t.Nazev.str(); }, 500,
        kNewTrackName);
  }
  {
    TNMediaVideoPostavy cast;
    expectLimit(
        cast, [](auto& l) { return addCastMember(l); }, [](auto& c) { return c.Herec.str(); }, 500,
        "Zadejte jméno");
  }
  {
    TNMediaKnihaKapitoly chapters;
    expectLimit(
        chapters, [](auto& l) { return addChapter(l); }, [](auto& c) { return c.Nazev.str(); }, 500,
        "Název kapitoly");
  }
  {
    TNMediaObaly covers;
    expectLimit(
        covers, [](auto& l) { return addCover(l); }, [](auto& c) { return c.Nazev.str(); }, 8,
        "Název obalu");
  }
}

// Each case checks that message, title and capacity() agree. The number inside the message must be
// the decimal form of capacity(kind), so changing a capacity changes its message with it.
TEST(SubListsTest, LimitMessagesNameTheLimit) {
  struct Case {
    std::string_view begins;
    std::string_view limit;
    std::string_view title;
    SubListKind kind;
  };
  const Case cases[] = {
      {"Nelze přidat další médium, databáze je plná!\nMaximální počet médií v jednom záznamu je ",
       "100", "Nelze přidat další médium", SubListKind::Media},
      {"Nelze přidat další stopu, databáze je plná!\nMaximální počet stop v jednom záznamu je ",
       "500", "Nelze přidat další stopu", SubListKind::Tracks},
      {"Nelze přidat další postavu, databáze je plná!\nMaximální počet postav v jednom záznamu "
       "je ",
       "500", "Nelze přidat další postavu", SubListKind::Cast},
      {"Nelze přidat další kapitolu, databáze je plná!\nMaximální počet kapitol v jednom "
       "záznamu je ",
       "500", "Nelze přidat další kapitolu", SubListKind::Chapters},
      {"Nelze přidat další obal, databáze je plná!\nMaximální počet obalů u jednoho záznamu je ",
       "8", "Nelze přidat další obal", SubListKind::Covers},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(limitMessage(c.kind),
              std::string(c.begins) + std::string(c.limit) + std::string(kEnds));
    EXPECT_EQ(limitTitle(c.kind), c.title);
    EXPECT_EQ(std::to_string(capacity(c.kind)), c.limit);
  }
  // Covers also have a separate message for an add that failed, as opposed to one refused at the
  // limit.
  EXPECT_EQ(addFailedMessage(SubListKind::Covers),
            "Nový obal se nepodařilo přidat!\nPravděpodobně se jedná o nedostatek paměti, který "
            "může být vyřešen tím, že ukončíte některé programy nebo restartujete počítač.");
}

// clampedSelection pulls an index into 0..count-1, so -1 with 3 items gives 0 and 5 gives 2; an
// empty list gives -1. itemCommands enables nothing outside 0..count-1. Up needs an item above and
// down needs one below, so a single item can only be removed.
TEST(SubListsTest, SelectionStaysInTheListAndDecidesTheCommands) {
  EXPECT_EQ(clampedSelection(-1, 3), 0);
  EXPECT_EQ(clampedSelection(5, 3), 2);
  EXPECT_EQ(clampedSelection(1, 3), 1);
  EXPECT_EQ(clampedSelection(0, 0), -1);

  const ItemCommands none = itemCommands(-1, 3);
  EXPECT_FALSE(none.remove || none.up || none.down);
  const ItemCommands outside = itemCommands(3, 3);
  EXPECT_FALSE(outside.remove || outside.up || outside.down);
  const ItemCommands first = itemCommands(0, 3);
  EXPECT_TRUE(first.remove);
  EXPECT_FALSE(first.up);
  EXPECT_TRUE(first.down);
  const ItemCommands last = itemCommands(2, 3);
  EXPECT_TRUE(last.up);
  EXPECT_FALSE(last.down);
  const ItemCommands only = itemCommands(0, 1);
  EXPECT_TRUE(only.remove);
  EXPECT_FALSE(only.up || only.down);
}

// The text is the 1-based position, then the label if present or else the name, then the type's
// name in brackets. Type 0 and the unknown type 99 add no bracket, and an empty label and name
// leave only the number, plus the type if it has one.
TEST(SubListsTest, MediumSelectorTexts) {
  struct Case {
    int position;
    std::int32_t type;
    std::string_view label;
    std::string_view name;
    std::string_view shown;
  };
  const Case cases[] = {
      {1, 2, "CD 2", "Bonusy", "2) CD 2 [MP3 CD]"},
      {0, 0, "", "Koncert", "1) Koncert"},
      {0, 9, "", "Koncert", "1) Koncert [Paměťová karta]"},
      {2, 4, "", "", "3) [DVD]"},
      {2, 0, "", "", "3)"},
      {0, 0, "Strana A", "", "1) Strana A"},
      {0, 99, "Disk", "", "1) Disk"},  // a type the list does not know
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mediumSelectorText(c.position, TNString(cp(c.label)), TNString(cp(c.name)), c.type),
              c.shown);
  }
  // The overload taking a whole medium reads its Nazev and Typ; with no Oznaceni set, the name is
  // shown.
  TNMediaVideoMedium medium;
  medium.Nazev = TNString(cp("Žluťoučký kůň"));
  medium.Typ = 10;
  EXPECT_EQ(mediumSelectorText(4, medium), "5) Žluťoučký kůň [Video kazeta]");
}

// castRoleLine joins the name of Typ and, when HlavniRole is set, the main-role phrase with ", ".
// A default member gives empty text, and a Typ with an empty name still leaves the separator in
// front.
TEST(SubListsTest, CastRoleLine) {
  TNMediaVideoPostava member;
  EXPECT_EQ(castRoleLine(member), "");
  member.Typ = 2;
  EXPECT_EQ(castRoleLine(member), "Záporná postava");
  member.HlavniRole = 1;
  EXPECT_EQ(castRoleLine(member), "Záporná postava, Hlavní role");
  member.Typ = 7;  // the separator of the drop-down has no name
  EXPECT_EQ(castRoleLine(member), ", Hlavní role");
  member.Typ = 14;
  member.HlavniRole = 0;
  EXPECT_EQ(castRoleLine(member), "Jiný typ postavy");
}

// In the actor-sort tests, Postava holds the insertion index, so after a sort that column shows
// where each entry came from.
class CastSortTest : public testing::Test {
 protected:
  void add(std::string_view actor, std::string_view character) {
    const int at = cast.add();
    cast[at].Herec = TNString(cp(actor));
    cast[at].Postava = TNString(cp(character));
  }
  // Reads one TNString field of every member through a pointer to member and converts it back to
  // UTF-8 so comparisons read plainly.
  [[nodiscard]] std::vector<std::string> column(TNString TNMediaVideoPostava::*field) const {
    std::vector<std::string> texts;
    for (const TNMediaVideoPostava& member : cast) {
      texts.push_back(cp1250::toUtf8((member.*field).view()));
    }
    return texts;
  }

  // Supplies the collation that every cast sort here is given.
  const TNCommon common{test::executableFolder()};
  TNMediaVideoPostavy cast;
};

// C sorts before Č, so Cibulka comes before Čapek. The three Novák entries must keep the insertion
// order 2, 4, 6, which shows the sort is stable.
TEST_F(CastSortTest, ByActorInCzechOrderKeepingEqualNamesInTheirOrder) {
  add("Čapek", "1");
  add("Novák", "2");
  add("Cibulka", "3");
  add("Novák", "4");
  add("Adam", "5");
  add("Novák", "6");
  sortCast(cast, CastSortKey::Herec, common.collation());
  EXPECT_EQ(column(&TNMediaVideoPostava::Herec),
            (std::vector<std::string>{"Adam", "Cibulka", "Čapek", "Novák", "Novák", "Novák"}));
  EXPECT_EQ(column(&TNMediaVideoPostava::Postava),
            (std::vector<std::string>{"5", "3", "1", "2", "4", "6"}));
}

TEST_F(CastSortTest, ALongCastKeepsEqualNamesInTheirOrder) {
  // Long enough that a sort which is not stable would move equal entries.
  const char* actors[] = {"Šimek", "Bílá", "Adam", "Bílá", "Šimek"};
  // Cycling five names over 60 entries gives 12 of Adam, 24 of Bílá and 24 of Šimek, so there are
  // long runs of equal keys.
  for (int i = 0; i < 60; ++i) {
    add(actors[i % 5], std::to_string(i));
  }
  sortCast(cast, CastSortKey::Herec, common.collation());
  const std::vector<std::string> names = column(&TNMediaVideoPostava::Herec);
  const std::vector<std::string> before = column(&TNMediaVideoPostava::Postava);
  // Equal neighbours must keep rising insertion indices; different neighbours must be strictly
  // increasing under the collation, compared as CP1250 bytes.
  for (std::size_t i = 1; i < names.size(); ++i) {
    if (names[i - 1] == names[i]) {
      EXPECT_LT(std::stoi(before[i - 1]), std::stoi(before[i])) << names[i];
    } else {
      EXPECT_LT(common.collation().compare(cp(names[i - 1]), cp(names[i])), 0);
    }
  }
  EXPECT_EQ(names.front(), "Adam");
  EXPECT_EQ(names.back(), "Šimek");
}

// Sorting by Postava: the empty name comes first, uppercase Rytíř (C) comes before lowercase rytíř
// (B), and Řezník (A) is last.
TEST_F(CastSortTest, ByCharacter) {
  add("A", "Řezník");
  add("B", "rytíř");
  add("C", "Rytíř");
  add("D", "");
  sortCast(cast, CastSortKey::Postava, common.collation());
  EXPECT_EQ(column(&TNMediaVideoPostava::Herec), (std::vector<std::string>{"D", "C", "B", "A"}));
}

// Only the digits count, so "3a5" gives 35, and text without digits gives 0. A digit run too large
// for a 32-bit int stops at 2147483647.
TEST(SubListsTest, NumberFieldsTakeTheDigitsOfTheText) {
  EXPECT_EQ(fieldNumber("3a5"), 35);
  EXPECT_EQ(fieldNumber(""), 0);
  EXPECT_EQ(fieldNumber("x"), 0);
  EXPECT_EQ(fieldNumber("99999999999999"), 2147483647) << "what the item's field holds";
  // The message names the field and its range, here 0 to 59 for the seconds of a track, and says
  // the value will become 0.
  EXPECT_EQ(rangeMessage(kFieldTrackSeconds, kSecondsRange),
            "Hodnota položky Délka stopy - sekundy musí být mezi 0 a 59!\nHodnota bude "
            "automaticky nastavena na 0.");
}

// Each failure picks which path its message shows. A source that cannot be opened shows its full
// path, a cover folder that cannot be created shows the folder, and a file that is not a picture
// shows only the source's file name. Ok gives empty text, and the remaining results only need some
// text.
TEST(SubListsTest, PictureFailuresAreExplained) {
  const std::filesystem::path source = "/home/jana/Obrázky/přední.jpg";
  const std::filesystem::path folder = "/home/jana/obaly_katalog.dtb";
  EXPECT_EQ(pictureFailureMessage(CoverStore::Result::Ok, source, folder), "");
  EXPECT_EQ(pictureFailureMessage(CoverStore::Result::CannotOpenSource, source, folder),
            "Obrázek se nepodařilo vložit!\nSoubor /home/jana/Obrázky/přední.jpg nelze otevřít.");
  EXPECT_EQ(pictureFailureMessage(CoverStore::Result::NoFolder, source, folder),
            "Obrázek se nepodařilo vložit!\nSložku obalů /home/jana/obaly_katalog.dtb nelze "
            "vytvořit.");
  EXPECT_EQ(pictureFailureMessage(CoverStore::Result::NotAPicture, source, folder),
            "Chyba při načítání obalu!\nSoubor přední.jpg neobsahuje obrázek JPEG!");
  for (const auto result : {CoverStore::Result::CopyFailed, CoverStore::Result::FileMissing,
                            CoverStore::Result::UnsafeName, CoverStore::Result::NoMemory}) {
    EXPECT_FALSE(pictureFailureMessage(result, source, folder).empty());
  }
}

}  // namespace
}  // namespace velmora::editing
