#include "core/base/foldedneedle.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

TEST(FoldedNeedleTest, FindsTheNeedleWhereverTheFirstByteStandsInEitherCase) {
  struct Case {
    const char* needle;
    const char* text;
    bool found;
  };
  const Case cases[] = {
      {"aab", "aAaAab", true},  // the match follows false starts of both cases
      {"AAB", "aAaAab", true},  {"ab", "xxxxAB", true},  // at the last place a match can start
      {"ab", "xxxxxA", false},                           // a first byte too near the end
      {"bc", "aBcD", true},     {"b-c", "ab-cd", true},  // other bytes match only themselves
      {"b-c", "ab_cd", false},  {"1a", "x1A", true},     // a first byte that is no letter
      {"\xE8", "\xC8", false},                           // accented letters do not fold (č, Č)
      {"\xE8y", "\xE8Y", true}, {"abc", "ab", false},    // longer than the text
      {"", "abc", false},                                // an empty needle occurs nowhere
      {"a", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FoldedNeedle(c.needle).foundIn(c.text), c.found) << c.needle << " in " << c.text;
  }
}

TEST(FoldedNeedleTest, LongTextsAreSearchedBlockByBlock) {
  // Texts longer than the sixteen bytes taken at once, with the match or a false start in every
  // place of a block, the second half included, and across the end of a block.
  const std::string filler(40, '.');
  for (std::size_t at = 0; at < 35; ++at) {
    std::string text = filler;
    text.replace(at, 4, "xY-z");
    EXPECT_TRUE(FoldedNeedle("xy-Z").foundIn(text)) << at;
    EXPECT_TRUE(FoldedNeedle("-z").foundIn(text)) << at;
    text[at + 2] = '_';
    EXPECT_FALSE(FoldedNeedle("xy-z").foundIn(text)) << at;
    // '@' and '`' differ from letters in the same bit as the two cases do: no false match.
    text[at] = '@';
    EXPECT_FALSE(FoldedNeedle("`Y").foundIn(text)) << at;
  }
}

}  // namespace
}  // namespace velmora
