// What both sides of the web service's protocol share: the answer items as the service writes
// them, query values decoded as the service reads them, the code page's holes.

#include <gtest/gtest.h>

#include <string>

#include "protocol/answer.h"
#include "protocol/cp1250.h"
#include "protocol/urlencoding.h"

namespace velmora::online {
namespace {

// All 256 byte values in order, NUL and the item syntax characters among them.
std::string everyByte() {
  std::string all;
  for (int b = 0; b < 256; ++b) {
    all += static_cast<char>(b);
  }
  return all;
}

TEST(AnswerWriting, AnyValueReadsBackAsItWasWritten) {
  const std::string values[] = {"",     "1", "12:30", "x:]y",      "a\\",
                                "\\:]", ":", "]",     everyByte(), "[Login:1:]"};
  // The leading "junk" yields no item, since exactly one item per appended value comes back.
  std::string answer = "junk";
  for (const std::string& value : values) {
    appendItem(answer, "V", value);
  }
  appendItem(answer, "N", std::int64_t{108});
  const std::vector<AnswerItem> items = parseAnswer(answer);
  ASSERT_EQ(items.size(), std::size(values) + 1);
  for (std::size_t i = 0; i < std::size(values); ++i) {
    EXPECT_EQ(items[i].name, "V");
    EXPECT_EQ(items[i].text, values[i]) << i;
  }
  EXPECT_EQ(items.back().number, 108);
  // escapeValue puts a backslash before each ':', ']' and '\\'.
  EXPECT_EQ(escapeValue("a:b]c\\d"), "a\\:b\\]c\\\\d");
}

TEST(UrlDecoding, UndoesAnyEncoderAndRefusesBrokenEscapes) {
  // The decoder reads '+' as a space and hex escapes in either case, and keeps unreserved
  // characters as they are.
  EXPECT_EQ(urlDecode(urlEncode(everyByte())), everyByte());
  EXPECT_EQ(urlDecode("a+b%2f%E8-._~"), "a b/\xe8-._~");
  EXPECT_EQ(urlDecode(""), "");
  // A '%' not followed by two hex digits makes the whole value undecodable rather than only partly
  // decoded.
  for (const char* broken : {"%", "%4", "a%g1", "%%41", "x%4"}) {
    EXPECT_EQ(urlDecode(broken), std::nullopt) << broken;
  }
}

TEST(CodePage, HolesAreTheFiveUndefinedBytes) {
  std::string holes;
  for (int b = 0; b < 256; ++b) {
    // Collects every byte for which isDefined is false, in ascending order.
    if (!cp1250::isDefined(static_cast<std::uint8_t>(b))) {
      holes += static_cast<char>(b);
    }
  }
  EXPECT_EQ(holes, "\x81\x83\x88\x90\x98");
}

}  // namespace
}  // namespace velmora::online
