/*
 * Tests the helpers that turn text into outside addresses: a search address whose text is
 * form-encoded from code-page 1250 bytes, a referrer code appended only to addresses whose host is
 * the maker's server, and a mailto address built from a typed e-mail. Each case pairs an input
 * with the exact string expected.
 */
#include "core/online/weblinks.h"

#include <gtest/gtest.h>

#include <ostream>

#include "protocol/cp1250.h"

namespace velmora::online {
namespace {

TEST(WebSearchAddress, CarriesTheKeysInOrderWithTheTextEncoded) {
  // The keys keep the order hl, q, lr, and lr is present though empty.
  EXPECT_EQ(webSearchAddress(cp1250::fromUtf8("a b/č").bytes),
            "https://www.google.com/search?hl=cs&q=a+b%2F%E8&lr=");
}

struct ReferrerCase {
  const char* address;
  const char* opened;
};

void PrintTo(const ReferrerCase& c, std::ostream* os) {
  *os << c.address;
}

class WithReferrerTest : public testing::TestWithParam<ReferrerCase> {};

TEST_P(WithReferrerTest, AppendsTheCodeOnlyOnTheMakersServer) {
  EXPECT_EQ(withReferrer(GetParam().address, "12345"), GetParam().opened);
}

// The host match ignores letter case and allows a port; the code joins the query with '?' or '&',
// always before any '#'. A '?' after the '#' belongs to the fragment, so a new query is started.
// The unchanged cases put the maker's name in a longer host, in user info, after a backslash, in a
// query value, behind another scheme or with no scheme at all.
INSTANTIATE_TEST_SUITE_P(
    Addresses, WithReferrerTest,
    testing::Values(
        ReferrerCase{"http://www.orvanta.cz/", "http://www.orvanta.cz/?rf=12345"},
        ReferrerCase{"http://www.orvanta.cz/velmora/", "http://www.orvanta.cz/velmora/?rf=12345"},
        ReferrerCase{"https://WWW.Orvanta.CZ/a?b=1", "https://WWW.Orvanta.CZ/a?b=1&rf=12345"},
        ReferrerCase{"http://www.orvanta.cz:8080/x", "http://www.orvanta.cz:8080/x?rf=12345"},
        ReferrerCase{"http://www.orvanta.cz", "http://www.orvanta.cz?rf=12345"},
        // The code goes into the query, not into the fragment.
        ReferrerCase{"http://www.orvanta.cz/n?id=3#top",
                     "http://www.orvanta.cz/n?id=3&rf=12345#top"},
        ReferrerCase{"http://www.orvanta.cz/n#a?b", "http://www.orvanta.cz/n?rf=12345#a?b"},
        // Other hosts never see the code, however the address dresses up.
        ReferrerCase{"http://www.example.com/", "http://www.example.com/"},
        ReferrerCase{"http://www.orvanta.cz.example.com/", "http://www.orvanta.cz.example.com/"},
        ReferrerCase{"http://www.orvanta.cz@example.com/", "http://www.orvanta.cz@example.com/"},
        ReferrerCase{"http://example.com\\@www.orvanta.cz/",
                     "http://example.com\\@www.orvanta.cz/"},
        ReferrerCase{"http://example.com/?u=http://www.orvanta.cz/",
                     "http://example.com/?u=http://www.orvanta.cz/"},
        ReferrerCase{"ftp://www.orvanta.cz/", "ftp://www.orvanta.cz/"},
        ReferrerCase{"www.orvanta.cz/velmora/", "www.orvanta.cz/velmora/"}, ReferrerCase{"", ""}));

// An empty code adds nothing, not even a bare rf key.
TEST(WithReferrer, WithoutACodeTheAddressIsUnchanged) {
  EXPECT_EQ(withReferrer("http://www.orvanta.cz/velmora/", ""), "http://www.orvanta.cz/velmora/");
}

TEST(WithReferrer, TheProductsAddressesAreOnTheMakersServer) {
  EXPECT_TRUE(isOnMakersServer("http://www.orvanta.cz/velmora/"));
  EXPECT_TRUE(isOnMakersServer("http://www.orvanta.cz/velmora/forum/"));
  EXPECT_FALSE(isOnMakersServer("https://www.google.com/search"));
}

TEST(MailtoAddress, WhatWasTypedOnlyEverAddressesAMessage) {
  struct Case {
    const char* typed;
    const char* address;
  };
  // The typed text is trimmed of surrounding blanks and percent-encoded as UTF-8 bytes, so '?',
  // '&', '#', '/', '%' and spaces are escaped while '@', '+', ':' and letters stay; a space
  // becomes %20 here, not '+' as in urlEncode.
  const Case cases[] = {
      {"jana.novakova@example.cz", "mailto:jana.novakova@example.cz"},
      {"  jan+kniha@example.cz \t", "mailto:jan+kniha@example.cz"},
      // Nothing typed becomes a header, another recipient's field or another scheme.
      {"jan@example.cz?attach=/etc/passwd", "mailto:jan@example.cz%3Fattach%3D%2Fetc%2Fpasswd"},
      {"jan@example.cz&body=x#y", "mailto:jan@example.cz%26body%3Dx%23y"},
      {"http://example.com/", "mailto:http:%2F%2Fexample.com%2F"},
      {"a%20b@example.cz", "mailto:a%2520b@example.cz"},
      {"jan novak@example.cz", "mailto:jan%20novak@example.cz"},
      {"jiří@example.cz", "mailto:ji%C5%99%C3%AD@example.cz"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mailtoAddress(c.typed), std::optional<std::string>(c.address)) << c.typed;
  }
  // Text that is empty or only blanks gives no address at all.
  EXPECT_EQ(mailtoAddress(""), std::nullopt);
  EXPECT_EQ(mailtoAddress("   "), std::nullopt);
}

}  // namespace
}  // namespace velmora::online
