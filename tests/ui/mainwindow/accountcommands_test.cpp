/*
 * Tests the account sign-in command of the main window. It checks three things: the command's
 * place at the top of the Settings menu, that closing the Login page without signing in saves the
 * files and ends the program, and that signing in as another account swaps in that account's
 * catalogue and settings and back. Each test builds a Program whose MainWindow runs on the
 * fixture's test services. The Login page is driven by a step registered with whenPageShows before
 * the command is triggered. Its effects are checked as soon as trigger() returns.
 */
#include "ui/mainwindow/accountcommands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "core/app/appobjects.h"
#include "core/app/settingkeys.h"
#include "support/savedcatalogue.h"
#include "ui/dialogs/dialoghost.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/support/pageshown.h"
#include "ui/support/testservices.h"

namespace velmora::ui {
namespace {

class AccountCommandsTest : public testing::Test, protected velmora::test::TestSeams {
 protected:
  // Holds the program objects together with a MainWindow built on them. The base class is
  // constructed before the window member, so the window receives objects that already exist.
  struct Program : velmora::test::TestProgramObjects {
    explicit Program(AccountCommandsTest& t)
        : TestProgramObjects(t), window(velmora::test::servicesOf(t, *this)) {
      objects.setup.setNumber(keys::NezobrazovatViteZe, 1, TNSetup::YesNo);
      // A first start's samples have no file; they would ask for one.
      objects.catalogue.clearModified();
    }
    MainWindow window;
  };

  // Each account's own files live in a folder under Users in the data folder, named vlmr1_
  // followed by the login. For example, "jana" gives Users/vlmr1_jana.
  [[nodiscard]] std::filesystem::path accountFolder(const char* login) const {
    return dataFolder() / "Users" / (std::string("vlmr1_") + login);
  }
  // The action is looked up by its object name on each call, so the tests rely only on that name
  // and not on how the window stores the action.
  static QAction* loginAction(MainWindow& window) {
    return window.findChild<QAction*>(QStringLiteral("mnuLogin"));
  }
  // The command, then the Login page signs in with the account at that row and password.
  static void logIn(MainWindow& window, int row, const QString& password) {
    // Row and password are captured by value because the step runs later, when the page shows
    // during trigger(), after logIn's arguments would be gone.
    velmora::test::whenPageShows(window, "Login", [row, password](DialogHost& host) {
      host.findChild<QComboBox*>(QStringLiteral("combo27Uzivatel"))->setCurrentIndex(row);
      host.findChild<QLineEdit*>(QStringLiteral("edit27Heslo"))->setText(password);
      host.confirmButton()->click();
    });
    loginAction(window)->trigger();
  }
};

// The sign-in command must lead the Settings menu with F9, and the window title shows the
// signed-in login in square brackets.
TEST_F(AccountCommandsTest, TheCommandIsTheFirstItemOfSettings) {
  Program program(*this);
  auto* settings = program.window.menuBar()->findChild<QMenu*>(QStringLiteral("mnuNastaveni"));
  ASSERT_NE(settings, nullptr);
  ASSERT_FALSE(settings->actions().isEmpty());
  QAction* first = settings->actions().first();
  EXPECT_EQ(first, loginAction(program.window));
  EXPECT_EQ(first->text(), QStringLiteral("Odhlásit / Přihlásit uživatele..."));
  EXPECT_EQ(first->shortcut(), QKeySequence(Qt::Key_F9));
  EXPECT_TRUE(program.window.windowTitle().startsWith(QStringLiteral("Velmora 1.08 [admin] - ")));
}

TEST_F(AccountCommandsTest, ClosingLoginWithoutALoginEndsTheProgram) {
  Program program(*this);
  auto& window = program.window;
  // The window is shown and exposed first, so that isVisible() turning false afterwards proves the
  // failed sign-in closed it.
  window.showAsStored();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  bool shown = false;
  velmora::test::whenPageShows(window, "Login", [&shown](DialogHost& host) {
    shown = true;
    host.closeButton()->click();
  });
  loginAction(window)->trigger();
  EXPECT_TRUE(shown);
  EXPECT_FALSE(window.isVisible()) << "the main window closed";
  // Everything was saved before the page opened; the close saved the users file too.
  EXPECT_TRUE(std::filesystem::exists(accountFolder("admin") / "vlmr1.setup.dat"));
  EXPECT_TRUE(std::filesystem::exists(dataFolder() / "Users" / "vlmr1.users.dat"));
  // No message box was needed on the way out.
  EXPECT_TRUE(messages.shown().empty());
}

TEST_F(AccountCommandsTest, ALoginReloadsTheOtherAccountsCatalogueAndSettings) {
  Program program(*this);
  auto& window = program.window;
  auto& objects = program.objects;
  window.showAsStored();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The first start's three samples make admin's count distinct from the 5 records written for the
  // other account.
  ASSERT_EQ(objects.catalogue.count(), 3) << "the first start's samples";
  // Saving to the path in SouborMediaList gives admin's catalogue a file, so switching back can
  // read it again.
  ASSERT_TRUE(
      program.document.save(objects.setup.getText(keys::SouborMediaList).view(), true, true));
  objects.catalogue.mark(false, true);
  // The new account is index 1 in the user list, the row logIn selects later; admin is row 0.
  ASSERT_EQ(objects.users.add("jana", "Jana", "abc", "", false, true), 1);
  // Jana's own catalogue and settings.
  std::filesystem::create_directories(accountFolder("jana"));
  ASSERT_TRUE(velmora::test::saveCatalogue(accountFolder("jana") / "vlmr1.velmora.dtb",
                                           objects.common.collation(), clock, 5));
  TNSetup janaSettings;
  // A start count of 41 marks these settings as the other account's; admin's count is 1, which the
  // switch back checks.
  janaSettings.setNumber(keys::PocetSpusteni, 41, TNSetup::Integer);
  janaSettings.setNumber(keys::NezobrazovatViteZe, 1, TNSetup::YesNo);
  ASSERT_TRUE(janaSettings.save(accountFolder("jana") / "vlmr1.setup.dat", &secrets));

  // Signing in as the second account must load the 5-record catalogue from that account's folder
  // and the settings holding 41.
  logIn(window, 1, QStringLiteral("abc"));
  EXPECT_EQ(objects.folders.signedInLogin(), "jana");
  EXPECT_EQ(objects.catalogue.count(), 5);
  EXPECT_EQ(objects.catalogue.fileName.view(),
            (accountFolder("jana") / "vlmr1.velmora.dtb").string());
  EXPECT_EQ(objects.setup.getNumber(keys::PocetSpusteni), 41);
  EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("Velmora 1.08 [jana] - ")));
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(std::filesystem::exists(accountFolder("admin") / "vlmr1.setup.dat"))
      << "admin's settings were saved before the login";

  // Admin's row with an empty password. The switch back must bring back the three samples and a
  // start count of 1, read from the files saved before the first sign-in.
  logIn(window, 0, QString());
  EXPECT_EQ(objects.folders.signedInLogin(), "admin");
  EXPECT_EQ(objects.catalogue.count(), 3);
  EXPECT_EQ(objects.setup.getNumber(keys::PocetSpusteni), 1);
  EXPECT_TRUE(messages.shown().empty());
  // The catalogue is marked unmodified before closing, so the close has nothing to ask about it.
  objects.catalogue.clearModified();
  window.close();
}

}  // namespace
}  // namespace velmora::ui
