/*
 * Checks Cp1250Validator on a QLineEdit: a lone character outside the code page is refused, and a
 * longer insertion is kept with '?' in place of each such character.
 */
#include "ui/common/cp1250validator.h"

#include <gtest/gtest.h>

#include <QLineEdit>

namespace velmora::ui {
namespace {

TEST(Cp1250ValidatorTest, RefusesTypedCharactersAndReplacesPastedOnesVisibly) {
  QLineEdit edit;
  edit.setValidator(new Cp1250Validator(&edit));
  edit.insert(QStringLiteral("Čaj"));
  EXPECT_EQ(edit.text(), QStringLiteral("Čaj")) << "Czech letters are in the code page";
  edit.insert(QStringLiteral("Ж"));
  EXPECT_EQ(edit.text(), QStringLiteral("Čaj")) << "typed: refused";
  edit.setCursorPosition(1);
  edit.insert(QStringLiteral("(Жx😀)"));
  EXPECT_EQ(edit.text(), QStringLiteral("Č(?x?)aj")) << "pasted: replaced where it went in";
  // The cursor was at 1, and "(?x?)" is 5 units after the emoji collapses to one '?', so the
  // cursor ends at 1 + 5 = 6.
  EXPECT_EQ(edit.cursorPosition(), 6);
  edit.setText(QStringLiteral("€ and ł"));
  EXPECT_EQ(edit.text(), QStringLiteral("€ and ł"));
}

}  // namespace
}  // namespace velmora::ui
