/*
 * Tests passwordrules::checkChange, which compares an old password, a new one and its repetition
 * against a catalogue and reports the first check that fails. The checks run in the order wrong
 * old password, too short, forbidden characters, mismatch. It also tests allowedCharacters on its
 * own. The catalogue is reset with a fixed clock, which leaves it without a password until
 * setPassword is called.
 */
#include "core/catalogue/passwordrules.h"

#include <gtest/gtest.h>

#include "core/base/tncommon.h"
#include "core/catalogue/medialist.h"
#include "support/fixedclock.h"
#include "support/tempdir.h"

namespace velmora {
namespace {

using passwordrules::ChangeCheck;

TEST(PasswordRulesTest, ChangesAreCheckedInOrder) {
  // The catalogue needs the collation that TNCommon loads from the executable's folder.
  TNCommon common{test::executableFolder()};
  test::FixedClock clock;
  TNMediaList catalogue(common.collation());
  ASSERT_TRUE(catalogue.reset(clock));

  struct Case {
    const char* oldPassword;
    const char* newPassword;
    const char* repeated;
    ChangeCheck expected;
  };
  // Without a password the empty old password matches.
  for (const Case& c : {Case{"", "abc", "abc", ChangeCheck::Ok},
                        Case{"x", "abc", "abc", ChangeCheck::WrongOldPassword},
                        Case{"", "ab", "ab", ChangeCheck::TooShort},
                        Case{"", "ab\xE8", "ab\xE8", ChangeCheck::ForbiddenCharacters},
                        Case{"", "ab c", "ab c", ChangeCheck::ForbiddenCharacters},
                        Case{"", "Abc1", "abc1", ChangeCheck::Mismatch},
                        // The first failing check wins.
                        Case{"x", "a", "b", ChangeCheck::WrongOldPassword},
                        Case{"", "a b", "c", ChangeCheck::ForbiddenCharacters}}) {
    EXPECT_EQ(passwordrules::checkChange(catalogue, c.oldPassword, c.newPassword, c.repeated),
              c.expected)
        << c.oldPassword << " / " << c.newPassword << " / " << c.repeated;
  }

  ASSERT_TRUE(catalogue.setPassword("Heslo1"));
  // Once a password is set, the empty old password no longer matches.
  EXPECT_EQ(passwordrules::checkChange(catalogue, "", "abc", "abc"), ChangeCheck::WrongOldPassword);
  EXPECT_EQ(passwordrules::checkChange(catalogue, "heslo1", "abc", "abc"),
            ChangeCheck::WrongOldPassword)
      << "letter case matters";
  EXPECT_EQ(passwordrules::checkChange(catalogue, "Heslo1", "Nove2", "Nove2"), ChangeCheck::Ok);
}

TEST(PasswordRulesTest, OnlyLettersWithoutDiacriticsAndDigitsAreAllowed) {
  EXPECT_TRUE(passwordrules::allowedCharacters("azAZ09"));
  // Each of '@', '[', '`', '{', '/' and ':' sits just outside one end of the ASCII ranges A-Z, a-z
  // or 0-9, so each checks a range boundary. The lone byte above 127 checks that characters
  // outside ASCII are refused.
  for (const char* bad : {"a-b", "a_b", "a b", "\xE1", "{", "@", "[", "`", "/", ":"}) {
    EXPECT_FALSE(passwordrules::allowedCharacters(bad)) << bad;
  }
}

}  // namespace
}  // namespace velmora
