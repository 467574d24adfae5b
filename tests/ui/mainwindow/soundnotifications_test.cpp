/*
 * Checks that an information item shown in the main window's information bar plays a sound through
 * the sound worker, which the window's start timer creates after it is shown. The test's sound
 * player records each play, so a play's bytes and the number of plays can be checked. Each Program
 * builds a real MainWindow on the test's seams. The tests cover when the worker starts, how the
 * Nastavení menu item switches both the stored setting and the running worker, and how the worker
 * picks up the stored setting when it is created.
 */
#include "ui/mainwindow/soundnotifications.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/app/appobjects.h"
#include "core/app/settingkeys.h"
#include "core/sound/zvuk.h"
#include "ui/mainwindow/informationbar.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/support/testservices.h"

namespace velmora::ui {
namespace {

class SoundNotificationsTest : public testing::Test, protected velmora::test::TestSeams {
 protected:
  // Upper bound in milliseconds for each wait; qWaitFor returns false when it runs out, so a sound
  // that never plays fails the assertion instead of hanging the run.
  static constexpr int kPatienceMs = 20000;

  struct Program : velmora::test::TestProgramObjects {
    explicit Program(SoundNotificationsTest& t)
        : TestProgramObjects(t), window(velmora::test::servicesOf(t, *this)) {
      // Closed without the notice and the save question of the first start's samples.
      objects.setup.setNumber(keys::NezobrazovatViteZe, 1, TNSetup::YesNo);
      objects.catalogue.clearModified();
    }
    MainWindow window;
  };

  // The window shown, and its start timer has created the sound worker.
  static TZvuk& showAndStart(Program& program) {
    program.window.showAsStored();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&program.window));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return program.window.sound().worker() != nullptr; }, kPatienceMs));
    return *program.window.sound().worker();
  }
  static QAction* enableItem(Program& program) {
    return program.window.findChild<QAction*>(QStringLiteral("mnuPovolitZvuk"));
  }
  // Reads the whole file as raw bytes; a missing file gives an empty vector, so the comparison
  // with the played bytes fails rather than throwing.
  static std::vector<std::uint8_t> shippedSound() {
    std::ifstream in(velmora::test::executableFolder() / "Sounds" / "info.wav", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The worker's pending request goes back to kNoRequest once it has been taken, which marks the
  // point at which a switched-off worker has already decided not to play.
  static bool requestTaken(TZvuk& worker) {
    return QTest::qWaitFor([&] { return worker.pendingRequest() == TZvuk::kNoRequest; },
                           kPatienceMs);
  }
};

TEST_F(SoundNotificationsTest, ShowingAnInformationItemPlaysTheInformationSound) {
  Program program(*this);
  TZvuk& worker = showAndStart(program);
  EXPECT_TRUE(worker.enabled()) << "PovolitZvuk is on by default";

  program.window.informationBar().queueNewVersion();
  ASSERT_TRUE(soundPlayer.waitForPlays(1));
  EXPECT_EQ(soundPlayer.plays().front(), shippedSound())
      << "Sounds/info.wav from the program's folder";
  EXPECT_TRUE(messages.shown().empty());
}

// The item is queued while the worker does not exist yet; the single play after close shows it was
// kept and heard once, not dropped and not played twice.
TEST_F(SoundNotificationsTest, AnItemShownBeforeTheWorkerStartsIsHeardWhenItDoes) {
  Program program(*this);
  program.window.informationBar().queueNewVersion();
  EXPECT_EQ(program.window.sound().worker(), nullptr);
  showAndStart(program);
  ASSERT_TRUE(soundPlayer.waitForPlays(1));
  program.window.sound().close();
  EXPECT_EQ(soundPlayer.playCount(), 1U);
}

TEST_F(SoundNotificationsTest, TheMenuItemSwitchesTheSettingAndTheWorker) {
  Program program(*this);
  TZvuk& worker = showAndStart(program);
  QAction* item = enableItem(program);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isCheckable());
  EXPECT_EQ(item->text(), QStringLiteral("Povolit zvuk"));
  EXPECT_TRUE(item->isChecked());

  // In Nastavení, the menu just before Nápověda.
  const QList<QAction*> menus = program.window.menuBar()->actions();
  // Top-level menus are matched by their submenu's object name, so settings[1] is the next menu in
  // the bar.
  const auto settings = std::find_if(menus.begin(), menus.end(), [](QAction* menu) {
    return menu->menu() != nullptr && menu->menu()->objectName() == QStringLiteral("mnuNastaveni");
  });
  ASSERT_NE(settings, menus.end());
  EXPECT_EQ(settings[0]->text(), QStringLiteral("Nas&tavení"));
  EXPECT_TRUE(settings[0]->menu()->actions().contains(item));
  ASSERT_NE(settings + 1, menus.end());
  EXPECT_EQ(settings[1]->menu()->objectName(), QStringLiteral("mnuNapoveda"));

  item->trigger();
  EXPECT_FALSE(program.objects.setup.getYesNo(keys::PovolitZvuk));
  EXPECT_FALSE(item->isChecked());
  EXPECT_FALSE(worker.enabled());
  // Switched off, an item's request is still taken, and nothing plays.
  program.window.informationBar().queueNewVersion();
  ASSERT_TRUE(requestTaken(worker));

  item->trigger();
  EXPECT_TRUE(program.objects.setup.getYesNo(keys::PovolitZvuk));
  EXPECT_TRUE(item->isChecked());
  EXPECT_TRUE(worker.enabled());
  // The version item queued while switched off is closed first, so the one play expected next can
  // only come from the news item queued after switching on.
  program.window.informationBar().closeShown();
  program.window.informationBar().queueNews("Novinka", "Text novinky");
  ASSERT_TRUE(soundPlayer.waitForPlays(1));
  program.window.sound().close();
  EXPECT_EQ(soundPlayer.playCount(), 1U) << "only the item shown while switched on";
}

TEST_F(SoundNotificationsTest, TheWorkerStartsWithTheStoredSetting) {
  Program program(*this);
  // Stored before showAndStart, because the worker reads the setting when it is created.
  program.objects.setup.setNumber(keys::PovolitZvuk, 0, TNSetup::YesNo);
  TZvuk& worker = showAndStart(program);
  EXPECT_FALSE(worker.enabled());
  EXPECT_FALSE(enableItem(program)->isChecked());
  program.window.informationBar().queueNewVersion();
  ASSERT_TRUE(requestTaken(worker));
  program.window.sound().close();
  EXPECT_EQ(soundPlayer.playCount(), 0U);
}

}  // namespace
}  // namespace velmora::ui
