/*
 * Tests the online page commands on a real MainWindow. Items in the settings and help menus, the
 * link panel beside the tab strip and the link's pop-up menu open their pages, and the link can be
 * hidden and shown again. Program swaps the creators of the two pages for OpenedPage, which
 * records the page name and closes itself once shown, so each command adds a name to opened and
 * then returns. The link's visibility follows a yes/no setting that both the menu's checkable item
 * and the pop-up's hide item change.
 */
#include "ui/mainwindow/onlinepagecommands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "core/app/appobjects.h"
#include "core/app/settingkeys.h"
#include "ui/common/linklabel.h"
#include "ui/dialogs/dialogmanager.h"
#include "ui/dialogs/dialogpage.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/support/testservices.h"

namespace velmora::ui {
namespace {

// Stands in for a page: notes that it was opened and closes again.
class OpenedPage final : public DialogPage {
 public:
  // The name is recorded when the dialog manager builds the page, so every opening counts once
  // even though the page closes straight away.
  OpenedPage(const DialogContext& context, std::vector<std::string>& opened) : DialogPage(context) {
    opened.emplace_back(context.row.name);
  }
  void showing() override {
    // Closing is posted with a zero timer, so it happens once the dialog's event loop runs and not
    // while the page is being shown.
    QTimer::singleShot(0, this, [this] { closeDialog(); });
  }
};

class OnlinePageCommandsTest : public testing::Test, protected velmora::test::TestSeams {
 protected:
  struct Program : velmora::test::TestProgramObjects {
    explicit Program(OnlinePageCommandsTest& t)
        : TestProgramObjects(t), window(velmora::test::servicesOf(t, *this)) {
      // The close notice is turned off and the modified flag cleared, so the window can be closed
      // without any dialog.
      objects.setup.setNumber(keys::NezobrazovatViteZe, 1, TNSetup::YesNo);
      objects.catalogue.clearModified();
      for (const char* page : {"Proxy", "DoporucitProgram"}) {
        // The creator captures the fixture's vector by reference, and the fixture outlives the
        // Program and its window.
        window.dialogs().setPageCreator(page, [&opened = t.opened](const DialogContext& c) {
          return std::make_unique<OpenedPage>(c, opened);
        });
      }
    }
    MainWindow window;
  };

  static QMenu* menu(Program& program, const char* name) {
    return program.window.menuBar()->findChild<QMenu*>(QString::fromLatin1(name));
  }
  // Separators are skipped, so neighbouring indexes compare only real items: the proxy item must
  // be followed directly by the sound item and the link switch.
  static QStringList names(const QMenu* menu) {
    QStringList found;
    for (const QAction* action : menu->actions()) {
      if (!action->isSeparator()) {
        found << action->objectName();
      }
    }
    return found;
  }

  std::vector<std::string> opened;
};

TEST_F(OnlinePageCommandsTest, TheMenusAndTheLinkOpenTheirPages) {
  Program program(*this);
  program.window.showAsStored();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.window));

  const QStringList settings = names(menu(program, "mnuNastaveni"));
  const qsizetype proxy = settings.indexOf(QStringLiteral("mnuProxyServer"));
  ASSERT_GE(proxy, 0);
  EXPECT_EQ(settings.value(proxy + 1), QStringLiteral("mnuPovolitZvuk"));
  EXPECT_EQ(settings.value(proxy + 2), QStringLiteral("mnuZobrDoporucit"));
  EXPECT_EQ(names(menu(program, "mnuNapoveda")).last(), QStringLiteral("mnuDoporucit"));

  auto* proxyItem = program.window.findChild<QAction*>(QStringLiteral("mnuProxyServer"));
  EXPECT_EQ(proxyItem->text(), QStringLiteral("Proxy server..."));
  proxyItem->trigger();
  auto* recommend = program.window.findChild<QAction*>(QStringLiteral("mnuDoporucit"));
  EXPECT_EQ(recommend->text(), QStringLiteral("Doporučit program známému..."));
  recommend->trigger();
  auto* link = program.window.findChild<LinkLabel*>(QStringLiteral("label2doporucit"));
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->text(), QStringLiteral("Doporučit program známému"));
  ASSERT_TRUE(link->isVisible());
  // Clicking the link opens the page once.
  QTest::mouseClick(link, Qt::LeftButton);
  auto* popup = program.window.findChild<QMenu*>(QStringLiteral("popupDoporucit"));
  ASSERT_NE(popup, nullptr);
  // Only the item with the expected name is triggered, so any other pop-up entries open nothing.
  for (QAction* item : popup->actions()) {
    if (item->objectName() == QStringLiteral("pmnuDoporucit")) {
      EXPECT_EQ(item->text(), QStringLiteral("Doporučit program známému..."));
      item->trigger();
    }
  }
  // The proxy item opened its page once, and the help item, the link click and the pop-up item
  // each opened the second page, making three.
  EXPECT_EQ(opened, (std::vector<std::string>{"Proxy", "DoporucitProgram", "DoporucitProgram",
                                              "DoporucitProgram"}));

  // The link sits right of the tab strip.
  const QWidget* tabs = program.window.findChild<QWidget*>(QStringLiteral("tabset2Zalozky"));
  const QWidget* panel = program.window.findChild<QWidget*>(QStringLiteral("p2Doporucit"));
  ASSERT_NE(panel, nullptr);
  // The panel's left edge, mapped into window coordinates, must be at or beyond the tab strip's
  // right edge.
  EXPECT_GE(panel->mapTo(&program.window, QPoint()).x(),
            tabs->mapTo(&program.window, QPoint(tabs->width(), 0)).x());
}

TEST_F(OnlinePageCommandsTest, SkrytAndTheMenuItemSwitchTheLink) {
  Program program(*this);
  program.window.showAsStored();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.window));
  auto* item = program.window.findChild<QAction*>(QStringLiteral("mnuZobrDoporucit"));
  auto* panel = program.window.findChild<QWidget*>(QStringLiteral("p2Doporucit"));
  ASSERT_NE(item, nullptr);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(item->text(), QStringLiteral("Zobrazovat odkaz Doporučit program známému"));
  EXPECT_TRUE(item->isCheckable());
  // The item starts checked and the panel visible, matching the setting's starting value.
  EXPECT_TRUE(item->isChecked());
  EXPECT_TRUE(panel->isVisible());

  QAction* hide = nullptr;
  // The hide item comes from the link's pop-up menu, which is reached through the window's
  // online-pages accessor.
  for (QAction* action : program.window.onlinePages().linkMenu()->actions()) {
    if (action->objectName() == QStringLiteral("pmnuSkrytDoporucit")) {
      hide = action;
    }
  }
  ASSERT_NE(hide, nullptr);
  EXPECT_EQ(hide->text(), QStringLiteral("Skrýt"));
  // Hiding turns the setting off, unchecks the menu item and both hides and disables the panel.
  hide->trigger();
  const auto& setup = program.objects.setup;
  EXPECT_FALSE(setup.getYesNo(keys::ZobrazovatOdkazDoporucitProgramZnamemu));
  EXPECT_FALSE(item->isChecked());
  EXPECT_FALSE(panel->isVisible());
  EXPECT_FALSE(panel->isEnabled());

  // Triggering the checkable item turns it back on, which restores the setting and the panel
  // together.
  item->trigger();
  EXPECT_TRUE(setup.getYesNo(keys::ZobrazovatOdkazDoporucitProgramZnamemu));
  EXPECT_TRUE(item->isChecked());
  EXPECT_TRUE(panel->isVisible());
  EXPECT_TRUE(panel->isEnabled());
}

}  // namespace
}  // namespace velmora::ui
