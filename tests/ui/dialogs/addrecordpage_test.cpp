/*
 * Checks the add-record chooser: its title, minimum size, unclipped layout and missing confirm
 * button. Only a click on a kind's button stores that kind and closes the page.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "dialogfixture.h"

namespace velmora::ui {
namespace {

using testing_support::DialogFixture;

using AddRecordPageTest = DialogFixture;

TEST_F(AddRecordPageTest, ShowsItsChoicesWholeAndOnlyAButtonChoosesAKind) {
  whenShown(0, [](DialogHost& host) {
    EXPECT_EQ(host.windowTitle(), QStringLiteral("Přidat nový záznam"));
    EXPECT_GE(host.width(), 483);
    EXPECT_GE(host.height(), 149 + 56 + 36);
    expectNothingClipped(host);
    EXPECT_FALSE(host.confirmButton()->isVisible());
    host.closeButton()->click();
  });
  manager().open("PridatZaznam", 0, 0);
  EXPECT_EQ(objects.global.chosenRecordKind, 0) << "closed without a choice";

  // A click on the second kind's button records 2 and closes the page without any other step.
  whenShown(0, [](DialogHost& host) { child<QPushButton>(host, "btn5Zaznam2")->click(); });
  manager().open("PridatZaznam", 0, 0);
  EXPECT_EQ(objects.global.chosenRecordKind, 2);
  EXPECT_EQ(manager().count(), 0);
}

}  // namespace
}  // namespace velmora::ui
