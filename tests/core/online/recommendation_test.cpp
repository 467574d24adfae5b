#include "core/online/recommendation.h"

#include <gtest/gtest.h>

#include <ostream>

#include "protocol/cp1250.h"
#include "support/testservice.h"

namespace velmora::online {
namespace {

struct EmailCase {
  const char* address;  // UTF-8, checked in code page 1250
  int code;
};

void PrintTo(const EmailCase& c, std::ostream* os) {
  *os << '"' << c.address << '"';
}

class CheckEmail : public testing::TestWithParam<EmailCase> {};

TEST_P(CheckEmail, GivesTheFirstFaultInOrder) {
  const int code = checkEmail(cp1250::fromUtf8(GetParam().address).bytes);
  EXPECT_EQ(code, GetParam().code);
  if (code == 1) {
    EXPECT_EQ(emailCheckMessage(code), "");
  } else {
    EXPECT_TRUE(emailCheckMessage(code).ends_with("\nVzor e-mailové adresy: jmeno@domena.cz"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, CheckEmail,
    testing::Values(EmailCase{"", -1}, EmailCase{"jan.novak.cz", -2},
                    EmailCase{"jan@@novak.cz", -3}, EmailCase{"a@b@c.cz", -3},
                    EmailCase{"@novak.cz", -4}, EmailCase{"jan@", -5},
                    // The characters are looked at only once the "@" stands inside.
                    EmailCase{"jiří@", -5}, EmailCase{"jan novak@seznam.cz", -6},
                    EmailCase{"jiří@seznam.cz", -6}, EmailCase{"jan+x@seznam.cz", -6},
                    EmailCase{"jan@seznam", -7}, EmailCase{"jan.novak@seznam", -7},
                    EmailCase{"jan_novak-1@mail.seznam.cz", 1}, EmailCase{"a@b.c", 1}));

TEST(EmailCheckMessage, NamesEachFaultInTheProgramsWords) {
  EXPECT_EQ(emailCheckMessage(-1),
            "E-mailová adresa není zadána!\nVzor e-mailové adresy: jmeno@domena.cz");
  EXPECT_EQ(emailCheckMessage(-6),
            "E-mailová adresa obsahuje nepovolené znaky!\n\nPovolené znaky jsou:\n"
            "abcdefghijklmnopqrstuvwxyz\nABCDEFGHIJKLMNOPQRSTUVWXYZ\n0123456789\n@ _ . -\n\n"
            "Vzor e-mailové adresy: jmeno@domena.cz");
  EXPECT_EQ(emailCheckMessage(-7),
            "Za zavináčem (znak \"@\") není žádná tečka!\nKaždá e-mailová adresa musí za "
            "zavináčem obsahovat alespoň jednu tečku.\nVzor e-mailové adresy: jmeno@domena.cz");
  EXPECT_EQ(emailCheckMessage(-8), "");
}

TEST(RecommendationLength, TwentyCharactersAreEnoughAndALineEndIsOne) {
  EXPECT_FALSE(recommendationLongEnough("1234567890123456789"));
  EXPECT_TRUE(recommendationLongEnough("12345678901234567890"));
  // 21 bytes, 19 characters.
  EXPECT_FALSE(recommendationLongEnough("123456789\r\n123456789"));
  EXPECT_TRUE(recommendationLongEnough("1234567890\r\n123456789"));
  EXPECT_TRUE(recommendationLongEnough(cp1250::fromUtf8("Žluťoučký kůň úpěl ďá").bytes));
}

TEST(RecommendationAddress, CarriesTheKeysInOrderWithThePlainTextEncoded) {
  EXPECT_EQ(recommendationAddress("http://h/app/", 1234, "jan@a.cz", "eva-2@b.cz",
                                  cp1250::fromUtf8("Ahoj, čtěte!").bytes),
            "http://h/app/odeslat-doporuceni.php?idinst=1234&email=jan%40a%2Ecz"
            "&email_prijemce=eva%2D2%40b%2Ecz&zprava=Ahoj%2C+ctete%21");
  EXPECT_EQ(recommendationAddress("http://h/app/", -1, "a@b.c", "c@d.e", "x\r\ny"),
            "http://h/app/odeslat-doporuceni.php?idinst=-1&email=a%40b%2Ec"
            "&email_prijemce=c%40d%2Ee&zprava=x%0D%0Ay");
}

}  // namespace
}  // namespace velmora::online
