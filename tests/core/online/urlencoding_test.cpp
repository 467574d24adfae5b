/*
 * Checks that urlEncode escapes code-page 1250 bytes in the form style: ASCII letters and digits
 * stay, a space becomes '+', and every other byte, unreserved punctuation included, becomes '%'
 * and two upper-case hex digits. Text is first converted from UTF-8, so 'č' arrives as the single
 * byte written %E8.
 */
#include "protocol/urlencoding.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "protocol/cp1250.h"

namespace velmora::online {
namespace {

struct Case {
  const char* utf8;
  const char* encoded;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << '"' << c.utf8 << "\" -> " << c.encoded;
}

class UrlEncodingTest : public testing::TestWithParam<Case> {};

TEST_P(UrlEncodingTest, EncodesTheCodePageBytes) {
  const auto bytes = cp1250::fromUtf8(GetParam().utf8);
  // Stops on any character the code page cannot hold, so a dropped character never shows up as a
  // puzzling encoding mismatch.
  ASSERT_EQ(bytes.unmappable, 0u);
  EXPECT_EQ(urlEncode(bytes.bytes), GetParam().encoded);
}

INSTANTIATE_TEST_SUITE_P(Values, UrlEncodingTest,
                         testing::Values(Case{"", ""}, Case{"AZaz09", "AZaz09"},
                                         Case{"a b/č", "a+b%2F%E8"}, Case{"a b&c", "a+b%26c"},
                                         Case{"Žluť", "%8Elu%9D"},
                                         // Punctuation that other encoders keep is escaped here.
                                         Case{"-._~", "%2D%2E%5F%7E"}, Case{"  ", "++"},
                                         Case{"100%", "100%25"}, Case{"\t\n", "%09%0A"}));

TEST(UrlEncoding, EveryByteOutsideTheKeptSetBecomesTwoUpperCaseHexDigits) {
  std::string all;
  for (int b = 0; b < 256; ++b) {
    all += static_cast<char>(b);
  }
  const std::string encoded = urlEncode(all);
  std::string decoded;
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] == '%') {
      ASSERT_LE(i + 2, encoded.size() - 1);
      const std::string hex = encoded.substr(i + 1, 2);
      ASSERT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos) << hex;
      decoded += static_cast<char>(std::stoi(hex, nullptr, 16));
      i += 2;
    } else {
      // A '+' decodes to a space here, so the round trip matches only if a literal '+' byte was
      // escaped rather than kept.
      decoded += encoded[i] == '+' ? ' ' : encoded[i];
    }
  }
  EXPECT_EQ(decoded, all);
  EXPECT_EQ(encoded.substr(encoded.size() - 3), "%FF");
}

}  // namespace
}  // namespace velmora::online
