// The main window's loan commands: "Přehled půjček", "Půjčit / Vrátit" in the menu, the list's
// pop-up menu, the side bar and the preview's lend button, on the real window.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "cataloguefixture.h"

#include "core/editing/loanstore.h"
#include "ui/common/text.h"
#include "ui/dialogs/dialogcontext.h"
#include "ui/dialogs/dialoghost.h"
#include "ui/dialogs/dialogmanager.h"
#include "ui/mainwindow/cataloguelist.h"
#include "ui/mainwindow/cataloguelistmodel.h"
#include "ui/mainwindow/cataloguepage.h"
#include "ui/mainwindow/cataloguerowdelegate.h"
#include "ui/mainwindow/catalogueview.h"

namespace velmora::ui {
namespace {

constexpr std::int32_t kAudio = TNMediaItem::kAudio;
constexpr std::int32_t kVideo = TNMediaItem::kVideo;

class LoanCommandsWindowTest : public testing_support::CatalogueFixture {
 protected:
  using Opening = testing_support::PageOpening;
  using Openings = std::vector<Opening>;

  void activate() {
    program->window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program->window));
  }
  // Tests change the program's loans directly through this reference, to set up lent records
  // before the window is refreshed.
  TNMediaPujcky& loans() { return program->objects.loans; }
  // What the "Půjčeno" column shows in a row.
  std::string lentCell(int row) {
    const TNSloupce& columns = view().model().columns();
    for (const CatalogueRowDelegate::Cell& cell : view().delegate().cells(row)) {
      if (columns.column(cell.column).name.view() == "slPujceno") {
        return cell.content.firstLine;
      }
    }
    ADD_FAILURE() << "no lent column";
    return {};
  }
  QString lendCaption() { return child<QPushButton>("btnPujcitVratit")->text(); }
  // Keys go where the dialog has its focus.
  static void type(QWidget& window, const QString& text) {
    for (const char32_t codePoint : text.toUcs4()) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&codePoint, 1));
      QApplication::sendEvent(window.focusWidget(), &press);
    }
  }
};

TEST_F(LoanCommandsWindowTest, LendingAndReturningChangeTheListsLentColumn) {
  // The list sorts by name, so "Album" is row 0 and "Kolja" is row 1. Record 0 in the catalogue is
  // still "Kolja", because it was added first.
  add(kVideo, "Kolja");
  add(kAudio, "Album");
  refresh();
  showWindow();
  activate();
  ASSERT_EQ(rows(), (std::vector<std::string>{"Album", "Kolja"}));
  select(1, {1});
  EXPECT_EQ(lentCell(1), "NE");
  EXPECT_EQ(lendCaption(), QStringLiteral("Půjčit video"));
  EXPECT_EQ(action("mnuDBPujcitVratit")->text(), QStringLiteral("Půjčit video"));
  EXPECT_EQ(action("pmnuDBPujcitVratit")->text(), QStringLiteral("Půjčit video"));

  // When lending, the dialog gets index -1. Typing the name into the focused field and pressing
  // Return confirms it.
  whenDialogShown([&](DialogHost& host) {
    EXPECT_EQ(host.pageName(), "Pujcka");
    EXPECT_EQ(host.index(), -1);
    EXPECT_EQ(host.kind(), 0) << "the record's position";
    EXPECT_EQ(host.findChild<QLineEdit*>(QStringLiteral("edit21Nazev"))->text(),
              QStringLiteral("Kolja"));
    type(host, QStringLiteral("Jana Nováková"));
    QTest::keyClick(host.focusWidget(), Qt::Key_Return);
  });
  action("mnuDBPujcitVratit")->trigger();
  // trigger() returns only after the loan dialog has been handled and closed, so no dialog is left
  // open.
  EXPECT_EQ(program->window.dialogs().count(), 0);
  ASSERT_EQ(loans().count(), 1);
  const std::int32_t id = loans().loan(0).ID;
  EXPECT_EQ(catalogue().record(0).Pujceno, 1);
  EXPECT_EQ(catalogue().record(0).IDPujcky, id);
  EXPECT_EQ(rows(), (std::vector<std::string>{"Album", "Kolja"}));
  // rfind with position 0 is a starts-with check: once lent, the cell begins with "Od: ", followed
  // by the date.
  EXPECT_EQ(lentCell(1).rfind("Od: ", 0), 0U) << lentCell(1);
  EXPECT_EQ(lendCaption(), QStringLiteral("Vrátit video"));
  EXPECT_EQ(action("mnuDBPujcitVratit")->text(), QStringLiteral("Vrátit video"));

  // A save and a fresh read keep the loan and the record's link to it.
  activate();
  // The window was made active first, so the Ctrl+S shortcut reaches the list and saves.
  QTest::keyClick(list(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(catalogue().modified);
  {
    // The saved file is read back into a new list and a new loan store. This shows that the loan
    // and the record's IDPujcky link both survive the round trip.
    TNMediaList reread(program->objects.common.collation());
    TNMediaPujcky reloans;
    ASSERT_EQ(reread.load(dir / "filmy.dtb", "", reloans), TNMediaList::ReadResult::Ok);
    ASSERT_EQ(reloans.count(), 1);
    EXPECT_EQ(reloans.loan(0), loans().loan(0));
    // The name is stored in CP1250, so it is decoded before it is compared.
    EXPECT_EQ(fromCp1250(reloans.loan(0).CeleJmeno), QStringLiteral("Jana Nováková"));
    EXPECT_EQ(reread.record(0).Pujceno, 1);
    EXPECT_EQ(reread.record(0).IDPujcky, id);
  }

  // The preview's button returns it.
  whenDialogShown([&](DialogHost& host) {
    // Returning opens the same page with the loan's ID as its index instead of -1.
    EXPECT_EQ(host.index(), id);
    EXPECT_EQ(host.kind(), 0);
    host.findChild<QCheckBox*>(QStringLiteral("check21Vraceno"))->click();
    host.confirmButton()->click();
  });
  child<QPushButton>("btnPujcitVratit")->click();
  EXPECT_EQ(loans().loan(0).Vraceno, 1);
  EXPECT_EQ(catalogue().record(0).Pujceno, 0);
  EXPECT_EQ(lentCell(1), "NE");
  EXPECT_EQ(lendCaption(), QStringLiteral("Půjčit video"));
  // The return changes the catalogue again after the save, so it is marked modified.
  EXPECT_TRUE(catalogue().modified);
}

TEST_F(LoanCommandsWindowTest, LendingNeedsACurrentRecordTheOverviewDoesNot) {
  // With an empty catalogue there is no current record. standIn swaps the real pages for
  // recorders, so opened pages show up in openings.
  refresh();
  showWindow();
  standIn("Pujcka");
  standIn("Pujcky");
  for (const char* name : {"mnuDBPujcitVratit", "pmnuDBPujcitVratit"}) {
    EXPECT_FALSE(action(name)->isEnabled()) << name;
  }
  EXPECT_FALSE(child<QToolButton>("btn2PujcitVratit")->isEnabled());
  EXPECT_FALSE(child<QPushButton>("btnPujcitVratit")->isEnabled());
  EXPECT_EQ(lendCaption(), QStringLiteral("Půjčit / Vrátit"));
  EXPECT_TRUE(action("mnuDBPrehledPujcek")->isEnabled());
  // QAction::trigger does nothing on a disabled action, so no page is opened.
  action("mnuDBPujcitVratit")->trigger();
  EXPECT_TRUE(openings.empty());

  action("mnuDBPrehledPujcek")->trigger();
  child<QToolButton>("btn2PrehledPujcek")->click();
  // The menu item and the side bar button open the loan overview the same way, with index 0 and
  // kind 0.
  EXPECT_EQ(openings, (Openings{{"Pujcky", 0, 0}, {"Pujcky", 0, 0}}));
}

TEST_F(LoanCommandsWindowTest, TheSideBarLendsTheCurrentRecordOnItsOpenLoan) {
  add(kAudio, "Album");
  TNMediaItem& film = add(kVideo, "Kolja");
  const std::int32_t at = loans().add();
  ASSERT_GE(at, 0);
  loans().loan(at).CeleJmeno = TNString("Eva");
  film.Pujceno = 1;
  // The film gets an open loan: it is marked lent and linked to the new loan's ID.
  film.IDPujcky = loans().loan(at).ID;
  refresh();
  showWindow();
  standIn("Pujcka");
  select(1, {1});
  auto* lend = child<QToolButton>("btn2PujcitVratit");
  EXPECT_TRUE(lend->isEnabled());
  // Unlike the menu items, the side bar button keeps its generic caption for a lent record.
  EXPECT_EQ(lend->text(), QStringLiteral("Půjčit / Vrátit"));
  lend->click();
  select(0, {0});
  clickRow(0, Qt::RightButton);
  auto* menu = child<QMenu>("popupMediaList");
  EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
  EXPECT_EQ(menu->actions().back()->objectName(), QStringLiteral("pmnuDBPujcitVratit"));
  EXPECT_EQ(menu->actions().back()->text(), QStringLiteral("Půjčit audio"));
  menu->hide();
  menu->actions().back()->trigger();
  // The side bar opened the page with the film's loan ID and kind 1. The pop-up item, used on the
  // unlent audio record, opened it with -1 and kind 0.
  EXPECT_EQ(openings, (Openings{{"Pujcka", film.IDPujcky, 1}, {"Pujcka", -1, 0}}));
}

TEST_F(LoanCommandsWindowTest, TheListShowsWhatTheOverviewDidToTheLoans) {
  TNMediaItem& film = add(kVideo, "Kolja");
  const std::int32_t at = loans().add();
  ASSERT_GE(at, 0);
  film.Pujceno = 1;
  film.IDPujcky = loans().loan(at).ID;
  refresh();
  showWindow();
  select(0, {0});
  EXPECT_EQ(lendCaption(), QStringLiteral("Vrátit video"));
  // Deleting the loan in the overview.
  standIn("Pujcky", [this](const DialogContext& context) {
    const std::int32_t positions[] = {0};
    editing::removeLoans(loans(), positions, context.services.objects.catalogue);
  });
  action("mnuDBPrehledPujcek")->trigger();
  // After the overview closes, the list and the lend caption show that the record is no longer
  // lent.
  EXPECT_EQ(lentCell(0), "NE");
  EXPECT_EQ(lendCaption(), QStringLiteral("Půjčit video"));

  // The Databáze menu carries both commands after the restore command.
  auto* database = child<QMenu>("mnuDatabaze");
  QStringList names;
  for (QAction* item : database->actions()) {
    names.push_back(item->objectName());
  }
  const auto restore = names.indexOf(QStringLiteral("mnuDBObnovitZaznam"));
  ASSERT_GE(restore, 0);
  // Exactly one entry sits between the restore command and the overview. The indexes count every
  // action, separators included.
  EXPECT_EQ(names.indexOf(QStringLiteral("mnuDBPrehledPujcek")), restore + 2);
  EXPECT_EQ(names.indexOf(QStringLiteral("mnuDBPujcitVratit")), restore + 3);
  EXPECT_EQ(action("mnuDBPrehledPujcek")->text(), QStringLiteral("Přehled půjček..."));
}

}  // namespace
}  // namespace velmora::ui
