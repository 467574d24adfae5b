/*
 * Checks the fixed choice lists behind the drop-downs. Each list in kAllFixedEnums must have at
 * least three items, with the prompt "VYBERTE" at position 0, and enumItem and enumName must give
 * empty text for any position outside the list. Known positions are pinned to their texts and list
 * sizes. The cast-and-crew list shows where enumName departs from enumItem: a separator with no
 * name, and a longer name for the "other" entry.
 */
#include "core/catalogue/enumtexts.h"

#include <gtest/gtest.h>

#include <string>

#include "protocol/cp1250.h"

namespace velmora {
namespace {

TEST(EnumTextsTest, EveryListStartsWithTheChoiceAndEndsSafely) {
  for (const auto list : kAllFixedEnums) {
    const auto items = enumItems(list);
    ASSERT_GE(items.size(), 3u);
    const auto size = static_cast<std::int32_t>(items.size());
    EXPECT_EQ(enumItem(list, 0), "VYBERTE");
    EXPECT_EQ(enumName(list, 0), "") << "0 states nothing";
    // Probes one past the last item, far beyond it and both int32 extremes, so a bounds check that
    // overflows or tests only one side fails here.
    for (const auto outside : {-1, size, size + 1000, INT32_MIN, INT32_MAX}) {
      EXPECT_EQ(enumItem(list, outside), "") << outside;
      EXPECT_EQ(enumName(list, outside), "") << outside;
    }
    for (const auto item : items) {
      // Each item must convert to CP1250 with no unmappable character, so every text can be held
      // in the single-byte code page.
      EXPECT_EQ(cp1250::fromUtf8(item).unmappable, 0u) << std::string(item);
    }
  }
}

TEST(EnumTextsTest, KnownTextsByPosition) {
  struct Case {
    FixedEnum list;
    std::int32_t position;
    std::size_t size;
    const char* text;
  };
  const Case cases[] = {
      {FixedEnum::TypMedia, 12, 13, "Gramofonová deska"},
      {FixedEnum::TypMedia, 6, 13, "Blue-Ray disk"},
      {FixedEnum::TypStopy, 13, 14, "Jiný typ"},
      {FixedEnum::TypPostavy, 5, 15, "Kaskadér/Dublér"},
      {FixedEnum::TypPostavy, 8, 15, "Režie"},
      {FixedEnum::NormaObrazu, 2, 4, "SECAM"},
      {FixedEnum::FormatObrazu, 3, 5, "16:10"},
      {FixedEnum::KvalitaObrazu, 1, 11, "100%"},
      {FixedEnum::KvalitaObrazu, 10, 11, "10%"},
      {FixedEnum::Original, 2, 3, "Kopie"},
      {FixedEnum::TypKnihy, 1, 17, "Povídkova kniha"},
      {FixedEnum::TypKnihy, 16, 17, "Ostatní"},
      {FixedEnum::Desky, 2, 4, "Měkké"},
      {FixedEnum::Vazba, 4, 6, "Sešívaná"},
      {FixedEnum::Papir, 3, 7, "Křídový"},
      {FixedEnum::ObsahujeObrazky, 4, 9, "Po celém obsahu, černobílé"},
      {FixedEnum::StavKnihy, 7, 11, "Salátové vydání"},
  };
  for (const auto& c : cases) {
    // The size is checked too, so an item added to or dropped from a list fails even when the
    // tested position still holds its text.
    EXPECT_EQ(enumItems(c.list).size(), c.size) << c.text;
    EXPECT_EQ(enumItem(c.list, c.position), c.text);
    EXPECT_EQ(enumName(c.list, c.position), c.text);
  }
}

TEST(EnumTextsTest, CastAndCrewNamesDifferFromTheDropDown) {
  EXPECT_EQ(enumItem(FixedEnum::TypPostavy, 7), "-----");
  // Position 7 is a separator line in the drop-down and has no name of its own.
  EXPECT_EQ(enumName(FixedEnum::TypPostavy, 7), "") << "the separator is no type";
  EXPECT_EQ(enumItem(FixedEnum::TypPostavy, 14), "Jiný typ");
  EXPECT_EQ(enumName(FixedEnum::TypPostavy, 14), "Jiný typ postavy");
  // Only TypPostavy gets the longer name; the same text at the end of TypStopy comes back
  // unchanged.
  EXPECT_EQ(enumName(FixedEnum::TypStopy, 13), "Jiný typ") << "only cast and crew differ";
}

}  // namespace
}  // namespace velmora
