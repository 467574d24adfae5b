#include "core/online/webdata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::online {
namespace {

struct Expected {
  std::string name;
  std::string text;
  std::int32_t number;
};

std::vector<Expected> itemsOf(std::string_view answer) {
  std::vector<Expected> out;
  const TNWebData data = TNWebData::parse(answer);
  for (const TNWebDataItem& item : data.items()) {
    out.push_back({item.name.str(), item.text.str(), item.number});
  }
  return out;
}

bool operator==(const Expected& a, const Expected& b) {
  return a.name == b.name && a.text == b.text && a.number == b.number;
}

void PrintTo(const Expected& e, std::ostream* os) {
  *os << "[" << e.name << ":" << e.text << ":] " << e.number;
}

TEST(WebDataTest, ParsesItemsAsTheServiceWritesThem) {
  struct Case {
    std::string answer;
    std::vector<Expected> items;
  };
  const std::vector<Case> cases = {
      {"[Login:1:][IDInstalace:1234:]", {{"Login", "1", 1}, {"IDInstalace", "1234", 1234}}},
      {"[A:12a:]", {{"A", "12a", 0}}},
      {"[A::]", {{"A", "", 0}}},
      {"[A:x:]junk[B:y:]", {{"A", "x", 0}, {"B", "y", 0}}},
      {"[A:x]y:]", {{"A", "x]y", 0}}},
      {"[Cas:12\\:30:]", {{"Cas", "12:30", 0}}},
      {"[Text:Cena: 100 K\xe8:]", {{"Text", "Cena: 100 K\xe8", 0}}},
      // A backslash keeps the next character, a closing bracket and a backslash included.
      {"[A:a\\]b\\\\:]", {{"A", "a]b\\", 0}}},
      // An escaped colon does not end the value.
      {"[A:x\\:][B:1:]", {{"A", "x:][B:1", 0}}},
      // A name may hold brackets, never a colon.
      {"x[[N:5:]", {{"[N", "5", 5}}},
      // Too short for an item, a bracket without a colon, an item that never closes.
      {"[A:]", {}},
      {"[abc] text", {}},
      {"[A:1:][B:2", {{"A", "1", 1}}},
      // Digits beyond the number's range saturate rather than wrap.
      {"[A:99999999999:]", {{"A", "99999999999", 2147483647}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(itemsOf(c.answer), c.items) << c.answer;
  }
}

TEST(WebDataTest, AnItemWhoseNameColonMeetsTheBracketHasAnEmptyValue) {
  EXPECT_EQ(itemsOf("[A:][B:2:]"), (std::vector<Expected>{{"A", "", 0}, {"B", "2", 2}}));
}

TEST(WebDataTest, RepeatedItemsAreWalkedFromTheFoundPositionOn) {
  const TNWebData data = TNWebData::parse("[Novinky_ID:1:][X:y:][Novinky_ID:2:][novinky_id:3:]");
  const std::int32_t first = data.find("Novinky_ID", 0);
  ASSERT_EQ(first, 0);
  const std::int32_t second = data.find("Novinky_ID", first + 1);
  ASSERT_EQ(second, 2);
  EXPECT_EQ(data[second].number, 2);
  EXPECT_EQ(data.find("Novinky_ID", second + 1), -1);  // names are compared exactly
  EXPECT_EQ(data.item("X")->text.str(), "y");
  EXPECT_EQ(data.item("Z"), nullptr);
}

}  // namespace
}  // namespace velmora::online
