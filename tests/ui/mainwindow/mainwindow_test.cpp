/*
 * Tests MainWindow from start to close through test seams. Each Program builds fresh program
 * objects and a window from them. A second Program in the same test therefore acts as the next
 * start and reads the settings file the first one wrote to the user folder at close. Dialogs that
 * a blocking call opens are handled by QTimer::singleShot(0) callbacks, which run once that call's
 * event loop spins. Tests that do not check the close notice turn it off and clear the samples'
 * modified flag, so closing asks nothing.
 */
#include "ui/mainwindow/mainwindow.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "core/app/appobjects.h"
#include "core/app/settingkeys.h"
#include "ui/dialogs/dialoghost.h"
#include "ui/dialogs/dialogmanager.h"
#include "ui/mainwindow/cataloguepage.h"
#include "ui/mainwindow/previewpane.h"
#include "ui/support/testservices.h"

namespace velmora::ui {
namespace {

class MainWindowTest : public testing::Test, protected velmora::test::TestSeams {
 protected:
  // The TestProgramObjects base is built first, so the window member gets services that point at
  // objects which already exist.
  struct Program : velmora::test::TestProgramObjects {
    explicit Program(MainWindowTest& t)
        : TestProgramObjects(t), window(velmora::test::servicesOf(t, *this)) {}
    MainWindow window;
  };

  QString label(MainWindow& window, const char* name) {
    auto* found = window.findChild<QLabel*>(QString::fromLatin1(name));
    // A missing label gives a readable mismatch instead of a null dereference.
    return found != nullptr ? found->text() : QStringLiteral("<missing>");
  }
  // These tests close the window without the notice the close shows.
  static void skipNoticeAtClose(Program& program) {
    program.objects.setup.setNumber(keys::NezobrazovatViteZe, 1, TNSetup::YesNo);
    keepSampleRecordsUnsaved(program);
  }
  // A first start's sample records are not worth the save question at close.
  static void keepSampleRecordsUnsaved(Program& program) {
    program.objects.catalogue.clearModified();
  }
  // This is the path where the window saves its settings at close and where the next Program reads
  // them.
  std::filesystem::path settingsFile() const { return userFolder() / "vlmr1.setup.dat"; }
};

TEST_F(MainWindowTest, StartsWithCaptionAndStatusTexts) {
  Program program(*this);
  auto& window = program.window;
  // The title starts with the name and version, and the maker's notice makes it longer.
  EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("Velmora 1.08")));
  EXPECT_GT(window.windowTitle().size(), QStringLiteral("Velmora 1.08").size())
      << "the maker's notice follows the version";
  // Start-up opens the catalogue (the first start's three samples, no file yet) and shows its
  // list, which puts its counts in the status text.
  EXPECT_EQ(program.objects.catalogue.count(), 3);
  EXPECT_EQ(label(window, "labelStatusText"),
            QStringLiteral("Položek: 3 | Označených: 1 | Celkem: 3 | Soubor: "));
  EXPECT_EQ(label(window, "labelStatusVerze"), QStringLiteral("Verze 1.08"));
  EXPECT_EQ(label(window, "labelStatusOnline"), QStringLiteral("Nepřipojeno"));
  // The start counter is 1 on a first start and goes up at each later start.
  EXPECT_EQ(program.objects.setup.getNumber(keys::PocetSpusteni), 1);
  EXPECT_TRUE(messages.shown().empty());
}

TEST_F(MainWindowTest, FirstStartIsCentredWithTheDefaultSize) {
  Program program(*this);
  auto& window = program.window;
  window.showAsStored();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // With no stored geometry, the window takes its default 790 by 560 size.
  EXPECT_EQ(window.size(), QSize(790, 560));
  EXPECT_EQ(window.cataloguePage().preview().height(), 145)
      << "the preview takes its stored height once the list area has its own";
  EXPECT_EQ(window.currentPlacement().previewHeight, 145);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // Centring uses integer division on the primary screen's available area. For example, an area of
  // 1920 by 1040 at the origin gives (1920 - 790) / 2 = 565 and (1040 - 560) / 2 = 240.
  EXPECT_EQ(window.pos(),
            QPoint(area.x() + (area.width() - 790) / 2, area.y() + (area.height() - 560) / 2));
}

TEST_F(MainWindowTest, CloseSavesTheGeometryAndTheNextStartRestoresIt) {
  {
    Program program(*this);
    auto& window = program.window;
    window.showAsStored();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.move(40, 30);
    window.resize(700, 500);
    // Moves and resizes can reach the window asynchronously, so the test waits until
    // currentPlacement reports all four values before closing.
    ASSERT_TRUE(QTest::qWaitFor([&] {
      const WindowPlacement placed = window.currentPlacement();
      return placed.x == 40 && placed.y == 30 && placed.width == 700 && placed.height == 500;
    }));
    skipNoticeAtClose(program);
    EXPECT_TRUE(window.close());
  }
  // The settings file exists only once the close has saved it.
  ASSERT_TRUE(std::filesystem::exists(settingsFile()));
  TNSetup saved;
  ASSERT_EQ(saved.load(settingsFile(), &secrets), ReadStatus::Ok);
  EXPECT_EQ(saved.getNumber(keys::OknoX), 40);
  EXPECT_EQ(saved.getNumber(keys::OknoY), 30);
  EXPECT_EQ(saved.getNumber(keys::SirkaOkna), 700);
  EXPECT_EQ(saved.getNumber(keys::VyskaOkna), 500);
  EXPECT_FALSE(saved.getYesNo(keys::Maximalizovano));
  EXPECT_EQ(saved.getNumber(keys::PocetSpusteni), 1);
  // The close also writes the full application name and version to the registry seam.
  EXPECT_EQ(registry.readString("Software\\Orvanta\\Velmora 1 [admin]", "AppFullName"),
            "Velmora 1.08");

  Program next(*this);
  next.window.showAsStored();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&next.window));
  EXPECT_EQ(next.window.pos(), QPoint(40, 30));
  EXPECT_EQ(next.window.size(), QSize(700, 500));
  // The next start opens at the saved place and size and counts itself as start 2.
  EXPECT_EQ(next.objects.setup.getNumber(keys::PocetSpusteni), 2);
}

TEST_F(MainWindowTest, MaximisedWindowKeepsItsNormalBounds) {
  {
    Program program(*this);
    program.objects.setup.setNumber(keys::OknoX, 50, TNSetup::Integer);
    program.objects.setup.setNumber(keys::OknoY, 60, TNSetup::Integer);
    // The window is shown maximised, so its normal size stays the 790 by 560 default.
    program.window.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.window));
    skipNoticeAtClose(program);
    program.window.close();
  }
  TNSetup saved;
  ASSERT_EQ(saved.load(settingsFile(), &secrets), ReadStatus::Ok);
  EXPECT_TRUE(saved.getYesNo(keys::Maximalizovano));
  // Only the maximised flag marks the state, and the stored width stays the normal one, so
  // restoring the normal size later does not fill the screen.
  EXPECT_EQ(saved.getNumber(keys::SirkaOkna), 790) << "not the maximised width";

  Program next(*this);
  next.window.showAsStored();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&next.window));
  EXPECT_TRUE(next.window.isMaximized());
}

TEST_F(MainWindowTest, HelpMenuOpensTheInformationPages) {
  Program program(*this);
  auto& window = program.window;
  struct Item {
    const char* action;
    QKeySequence shortcut;
    const char* page;
  };
  // Each help item is checked for its shortcut and for the page it opens.
  for (const Item& item :
       {Item{"mnuOProgramu", QKeySequence(Qt::SHIFT | Qt::Key_F1), "OProgramu"},
        Item{"mnuKontaktNaVyrobce", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1),
             "KontaktNaVyrobce"}}) {
    auto* action = window.findChild<QAction*>(QString::fromLatin1(item.action));
    ASSERT_NE(action, nullptr) << item.action;
    EXPECT_EQ(action->shortcut(), item.shortcut);
    std::string shown;
    // This callback runs inside the dialog's own event loop, which trigger() enters. It notes the
    // page and closes the dialog so that trigger() returns.
    QTimer::singleShot(0, &window, [&] {
      if (DialogHost* host = window.dialogs().window(0)) {
        shown = host->pageName();
        host->close();
      }
    });
    action->trigger();
    EXPECT_EQ(shown, item.page);
    EXPECT_EQ(window.dialogs().count(), 0);
  }
}

TEST_F(MainWindowTest, CloseShowsTheNoticeThenShutsDown) {
  {
    Program program(*this);
    auto& window = program.window;
    window.showAsStored();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // This starts as true, so the check below fails if the callback never runs.
    bool settingsSavedBefore = true;
    std::string shown;
    keepSampleRecordsUnsaved(program);
    QTimer::singleShot(0, &window, [&] {
      // The file is checked while the notice is open, to show that the settings are saved only
      // after the notice closes.
      settingsSavedBefore = std::filesystem::exists(settingsFile());
      if (DialogHost* host = window.dialogs().window(0)) {
        shown = host->pageName();
        // Ticked on the notice: not shown at the next close.
        auto* check = host->findChild<QAbstractButton*>(QStringLiteral("check33JizNezobrazovat"));
        EXPECT_NE(check, nullptr);
        if (check != nullptr) {
          check->click();
        }
        host->closeButton()->click();
      }
    });
    EXPECT_TRUE(window.close());
    EXPECT_EQ(shown, "ViteZe");
    EXPECT_FALSE(settingsSavedBefore) << "the notice comes before the shutdown";
  }
  TNSetup saved;
  ASSERT_EQ(saved.load(settingsFile(), &secrets), ReadStatus::Ok);
  // Ticking the box on the notice is saved with the settings at shutdown.
  EXPECT_TRUE(saved.getYesNo(keys::NezobrazovatViteZe));

  Program next(*this);
  next.window.showAsStored();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&next.window));
  keepSampleRecordsUnsaved(next);
  // -1 means the callback has not run yet.
  int dialogsAtClose = -1;
  QTimer::singleShot(0, &next.window, [&] {
    dialogsAtClose = next.window.dialogs().count();
    if (DialogHost* host = next.window.dialogs().window(0)) {
      host->close();
    }
  });
  EXPECT_TRUE(next.window.close());
  // The look runs in the close's question when one is shown, after it otherwise.
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogsAtClose != -1; }));
  EXPECT_EQ(dialogsAtClose, 0) << "the notice is not shown again";
  // With the notice skipped, the close still saves the settings.
  EXPECT_TRUE(std::filesystem::exists(settingsFile()));
}

}  // namespace
}  // namespace velmora::ui
