/*
 * Tests the information bar inside a plain shown window. Queuing a notice makes the bar slide open
 * on its animation timer, show the newest item's text and tooltip, and request one sound for each
 * item added. The fixture's at() moves the test clock before each queue call, so the later item is
 * the newer one. openedFully() waits for the full open height before a click. Closing drops the
 * shown item and slides in the next one, while clicking the text runs the item's own action and
 * also drops it.
 */
#include "ui/mainwindow/informationbar.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

#include "core/app/settingkeys.h"
#include "programfixture.h"

namespace velmora::ui {
namespace {

class InformationBarTest : public test::ProgramFixture {
 protected:
  // The stretch keeps the bar at the top of the window. The window is shown so that isVisible()
  // can become true, since Qt reports a widget visible only when all its ancestors are shown.
  InformationBarTest() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(bar);
    layout->addStretch(1);
    window.resize(600, 200);
    window.show();
  }
  // Every call uses the same fixed day and changes only the time, so items queued in one test
  // differ by minutes alone.
  void at(int hour, int minute) { clock.set({2024, 5, 17, hour, minute, 0, 0}); }
  QLabel* text() { return bar->findChild<QLabel*>(QStringLiteral("labelInfo")); }
  void clickText() {
    // ASSERT_TRUE inside a void helper returns only from the helper, so a bar that never opens
    // records a failure and skips the click, but the calling test goes on.
    ASSERT_TRUE(openedFully());
    QTest::mouseClick(text(), Qt::LeftButton);
  }
  void clickClose() {
    QTest::mouseClick(bar->findChild<QToolButton*>(QStringLiteral("btnInfoZavrit")),
                      Qt::LeftButton);
  }
  // This returns false if the height does not reach kOpenHeight before QTest::qWaitFor's timeout.
  bool openedFully() {
    return QTest::qWaitFor([this] { return bar->barHeight() == InformationBar::kOpenHeight; });
  }

  QWidget window;
  // The window is declared before the bar, so it already exists when the bar is created as its
  // child, and it deletes the bar when it goes.
  InformationBar* bar = new InformationBar(services(), &window);
};

TEST_F(InformationBarTest, SlidesOpenWithTheNewestItem) {
  EXPECT_TRUE(bar->isHidden());
  EXPECT_EQ(bar->barHeight(), 0);
  QSignalSpy sounds(bar, &InformationBar::soundRequested);
  auto* timer = bar->findChild<QTimer*>(QStringLiteral("timerAnimace"));
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 30);
  std::vector<int> heights;  // after each tick
  // This slot is connected after the bar is built, so it records the height each tick leaves
  // behind.
  QObject::connect(timer, &QTimer::timeout, bar, [&] { heights.push_back(bar->barHeight()); });

  at(8, 0);
  // A second new-version request returns the same 0 but adds no item and plays no second sound.
  EXPECT_EQ(bar->queueNewVersion(), 0);
  EXPECT_EQ(bar->queueNewVersion(), 0);  // one notice, shown once
  EXPECT_EQ(bar->queue().count(), 1);
  EXPECT_EQ(sounds.count(), 1);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(text()->text(), QStringLiteral("Na internetu je pro Vás zdarma k dispozici "
                                           "aktualizace aplikace. Stahujte ZDE."));
  EXPECT_EQ(text()->toolTip(), QStringLiteral("Kliknutím otevřete domovskou www stránku programu"));
  EXPECT_TRUE(openedFully());
  EXPECT_EQ(bar->height(), InformationBar::kOpenHeight);
  // Each 30 ms tick adds 5 pixels: 5, 10, 15, 20 and 25. The sixth tick would give 30, so it is
  // capped at 29, the open height, and the timer stops there.
  EXPECT_EQ(heights, (std::vector<int>{5, 10, 15, 20, 25, 29})) << "5 pixels a tick, up to 29";
  EXPECT_FALSE(timer->isActive());

  at(9, 0);
  bar->queueBirthday("Jana Nováková", 3);
  at(9, 5);
  bar->queueBirthday("Petr Svoboda", 7);
  // The two birthdays join the notice, so there are three items and three sounds. The one queued
  // at 9:05 is the newest, so its text is shown.
  EXPECT_EQ(bar->queue().count(), 3);
  EXPECT_EQ(text()->text(), QStringLiteral("Petr Svoboda má dnes narozeniny."));
  EXPECT_EQ(sounds.count(), 3);
}

TEST_F(InformationBarTest, DismissingShowsTheNextAndTheLastLeavesTheBarEmpty) {
  EXPECT_EQ(bar->findChild<QToolButton*>(QStringLiteral("btnInfoZavrit"))->toolTip(),
            QStringLiteral("Zavřít informační pruh"));
  at(9, 0);
  bar->queueBirthday("Jana Nováková", 3);
  at(9, 5);
  bar->queueBirthday("Petr Svoboda", 7);
  ASSERT_TRUE(openedFully());

  // Closing drops the shown, newest item, so the earlier birthday takes its place.
  clickClose();
  EXPECT_EQ(bar->queue().count(), 1);
  EXPECT_EQ(text()->text(), QStringLiteral("Jana Nováková má dnes narozeniny."));
  EXPECT_TRUE(openedFully()) << "the next item slides in again";

  // Closing the last item clears the label's text and tooltip, resets shown() to -1, hides the bar
  // at height 0 and leaves no animation running.
  clickClose();
  EXPECT_EQ(bar->queue().count(), 0);
  EXPECT_EQ(bar->queue().shown(), -1);
  EXPECT_EQ(bar->barHeight(), 0);
  EXPECT_TRUE(bar->isHidden());
  EXPECT_EQ(text()->text(), QString());
  EXPECT_EQ(text()->toolTip(), QString());
  EXPECT_FALSE(bar->findChild<QTimer*>(QStringLiteral("timerAnimace"))->isActive())
      << "no slide-in left running";
  EXPECT_EQ(bar->barHeight(), 0);
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_TRUE(desktop.addresses.empty()) << "closing never runs the item's action";
}

TEST_F(InformationBarTest, ClickingTheTextActsByKindAndDismisses) {
  objects.program.referrerCode = "42";
  // The new-version click builds its address from this homepage setting, with "?rf=" and the
  // program's referrer code appended.
  objects.setup.setText(keys::Homepage, "http://www.orvanta.cz/velmora/", TNSetup::ShortText);
  QSignalSpy birthdays(bar, &InformationBar::birthdayRequested);

  bar->queueNewVersion();
  clickText();
  EXPECT_EQ(desktop.addresses, std::vector<std::string>{"http://www.orvanta.cz/velmora/?rf=42"});
  EXPECT_EQ(bar->queue().count(), 0);

  bar->queueBirthday("Jana Nováková", 12);
  // A birthday click emits birthdayRequested with the number given when it was queued, here 12.
  clickText();
  ASSERT_EQ(birthdays.count(), 1);
  EXPECT_EQ(birthdays.at(0).at(0).toInt(), 12);

  bar->queueUpdateDownloaded("Soubory jsou připraveny");
  // An update item uses the text it was queued with as its tooltip.
  EXPECT_EQ(text()->toolTip(), QStringLiteral("Soubory jsou připraveny"));
  clickText();
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Automatická aktualizace");
  EXPECT_EQ(bar->queue().count(), 0);
  EXPECT_TRUE(bar->isHidden());
  // The address count is still 1, so the update click showed its message and opened no address.
  EXPECT_EQ(desktop.addresses.size(), 1u);
}

}  // namespace
}  // namespace velmora::ui
