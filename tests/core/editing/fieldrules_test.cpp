/*
 * Tests the editing field rules. rangeMessage builds the Czech warning that names a field and the
 * two bounds of its NumberRange and says the value will be set to 0. amountLimitMessage gives the
 * fixed warning for an amount over its limit. onlyDigits and NumberRange::contains decide which
 * typed input passes.
 */
#include "core/editing/fieldrules.h"

#include <gtest/gtest.h>

namespace velmora::editing {
namespace {

TEST(FieldRulesTest, RangeMessagesNameTheFieldAndTheRange) {
  struct Case {
    const char* field;
    NumberRange range;
    const char* message;
  };
  const Case cases[] = {
      {"Pořizovací cena", kCrowns,
       "Hodnota položky Pořizovací cena musí být mezi 0 a 99999!\nHodnota bude automaticky "
       "nastavena na 0."},
      {"Půjčovné - haléře", kHundredths,
       "Hodnota položky Půjčovné - haléře musí být mezi 0 a 99!\nHodnota bude automaticky "
       "nastavena na 0."},
      {"Rok vydání",
       {0, 9999},
       "Hodnota položky Rok vydání musí být mezi 0 a 9999!\nHodnota bude automaticky nastavena "
       "na 0."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rangeMessage(c.field, c.range), c.message);
  }
  EXPECT_EQ(amountLimitMessage("Půjčovné"),
            "Částka položky Půjčovné může být nejvýše 655,35 Kč, vyšší částku soubor databáze "
            "neuloží!\nHodnota bude automaticky nastavena na 0.");
}

TEST(FieldRulesTest, OnlyDigitsAndRanges) {
  // The empty string counts as all digits, while a leading space or a minus sign fails, so
  // negative numbers never get past onlyDigits.
  EXPECT_TRUE(onlyDigits(""));
  EXPECT_TRUE(onlyDigits("0123456789"));
  EXPECT_FALSE(onlyDigits("12a"));
  EXPECT_FALSE(onlyDigits(" 1"));
  EXPECT_FALSE(onlyDigits("-1"));
  // Both bounds are inclusive: 99999 is inside kCrowns and 100000 is not, and kHundredths starts
  // at 0, as its message's "mezi 0 a 99" says.
  EXPECT_TRUE(kCrowns.contains(99999));
  EXPECT_FALSE(kCrowns.contains(100000));
  EXPECT_FALSE(kHundredths.contains(-1));
}

}  // namespace
}  // namespace velmora::editing
