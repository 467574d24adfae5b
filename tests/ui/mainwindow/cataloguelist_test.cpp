// The catalogue page of the main window: tabs, filters, header, rows, commands and search.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <filesystem>

#include "cataloguefixture.h"

#include "core/app/settingkeys.h"
#include "core/listview/recordcommands.h"
#include "core/listview/searchrequest.h"
#include "platform/qtimagecodec.h"
#include "protocol/cp1250.h"
#include "ui/common/text.h"
#include "ui/dialogs/dialoghost.h"
#include "ui/dialogs/dialogmanager.h"
#include "ui/mainwindow/cataloguecommands.h"
#include "ui/mainwindow/cataloguelist.h"
#include "ui/mainwindow/cataloguelistmodel.h"
#include "ui/mainwindow/cataloguepage.h"
#include "ui/mainwindow/cataloguerowdelegate.h"
#include "ui/mainwindow/cataloguesearch.h"
#include "ui/mainwindow/catalogueview.h"

namespace velmora::ui {
namespace {

using Rows = std::vector<std::string>;
// Short names for the record kinds used by the tests.
constexpr std::int32_t kAudio = TNMediaItem::kAudio;
constexpr std::int32_t kVideo = TNMediaItem::kVideo;
constexpr std::int32_t kKniha = TNMediaItem::kKniha;

class CatalogueListTest : public testing_support::CatalogueFixture {
 protected:
  // Captions carry the sort mark: "+" for ascending and "-" for descending, appended to the sorted
  // column's title.
  QString caption(int section) {
    return header()->model()->headerData(section, Qt::Horizontal).toString();
  }
  // sectionViewportPosition gives the position after scrolling, so the click hits the section's
  // middle even when the header is scrolled.
  void clickSection(int section) {
    QHeaderView* shown = header();
    QTest::mouseClick(
        shown->viewport(), Qt::LeftButton, Qt::NoModifier,
        QPoint(shown->sectionViewportPosition(section) + shown->sectionSize(section) / 2,
               shown->height() / 2));
  }
  // Waits (at most five seconds) until the rows shown are these.
  bool waitForRows(const Rows& expected) {
    // qWaitFor keeps the event loop running while it polls, so results from the search worker can
    // reach the model.
    return QTest::qWaitFor([&] { return rows() == expected; }, 5000);
  }
  // Focus-dependent painting and key input need the window to be the active one.
  void activate() {
    program->window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program->window));
  }
  const TNSetup& setup() { return program->objects.setup; }
};

TEST_F(CatalogueListTest, TabsListTheirRecordsAndEachTabKeepsItsFilters) {
  add(kAudio, "Alba");
  TNMediaItem& film = add(kVideo, "Film");
  add(kKniha, "Kniha");
  // Tab 0 shows records that are neither on the wish list nor deleted. Tab 1 shows wished records
  // that are not deleted. Tab 2 shows deleted records whatever their wish flag. Tab 3 holds search
  // hits.
  add(kVideo, "Přání film").NaSeznamuPrani = 1;
  add(kKniha, "Přání kniha").NaSeznamuPrani = 1;
  TNMediaItem& both = add(kAudio, "Přání v koši");
  both.NaSeznamuPrani = 1;
  both.Smazano = 1;
  add(kVideo, "Smazaný film").Smazano = 1;
  // A real loan is registered, so the film's loan ID points at an existing loan and the film stays
  // lent.
  const std::int32_t loan = program->objects.loans.add();
  film.Pujceno = 1;
  film.IDPujcky = program->objects.loans.loan(loan).ID;
  refresh();

  auto* heading = child<QLabel>("label2Nadpis");
  auto* shadow = child<QLabel>("label2NadpisStin");
  EXPECT_EQ(rows(), (Rows{"Alba", "Film", "Kniha"}));
  EXPECT_EQ(heading->text(), QStringLiteral("Sbírka"));
  tabs()->setCurrentIndex(1);
  EXPECT_EQ(rows(), (Rows{"Přání film", "Přání kniha"}));
  EXPECT_EQ(heading->text(), QStringLiteral("[Seznam přání] Sbírka"));
  EXPECT_EQ(shadow->text(), heading->text());
  tabs()->setCurrentIndex(2);
  EXPECT_EQ(rows(), (Rows{"Přání v koši", "Smazaný film"})) << "the bin ignores the wish list";
  tabs()->setCurrentIndex(3);
  EXPECT_TRUE(rows().empty()) << "no search has run";
  // The tab last shown is stored in the setup under ZalozkaMediaListu.
  EXPECT_EQ(setup().getNumber(keys::ZalozkaMediaListu), 3);

  tabs()->setCurrentIndex(0);
  auto* kinds = child<QComboBox>("comboFiltr");
  auto* lent = child<QComboBox>("comboFiltrPujcene");
  EXPECT_EQ(kinds->currentIndex(), 0);
  EXPECT_EQ(lent->currentIndex(), 0);
  // Kind item 2 reads "Video" and leaves only the one film on tab 0.
  kinds->setCurrentIndex(2);
  EXPECT_EQ(rows(), (Rows{"Film"}));
  tabs()->setCurrentIndex(1);
  EXPECT_EQ(rows(), (Rows{"Přání film", "Přání kniha"})) << "the filter belongs to tab 0";
  EXPECT_EQ(kinds->currentText(), QStringLiteral("Video")) << "the box keeps the last choice";
  tabs()->setCurrentIndex(0);
  EXPECT_EQ(rows(), (Rows{"Film"}));
  // Lent item 1 hides lent records, which empties the list because the film is lent. Item 2 keeps
  // only lent records.
  lent->setCurrentIndex(1);
  EXPECT_TRUE(rows().empty()) << "the only film is lent";
  lent->setCurrentIndex(2);
  EXPECT_EQ(rows(), (Rows{"Film"}));

  // The reset button returns both boxes to item 0 and refills the tab.
  child<QPushButton>("btnZrusitFiltr")->click();
  EXPECT_EQ(kinds->currentIndex(), 0);
  EXPECT_EQ(lent->currentIndex(), 0);
  EXPECT_EQ(rows(), (Rows{"Alba", "Film", "Kniha"}));
}

TEST_F(CatalogueListTest, HeaderFollowsTheColumnsAndItsClicksSort) {
  add(kAudio, "Beta").Hodnoceni = 10;
  add(kVideo, "Alfa").Hodnoceni = 30;
  add(kKniha, "Gama").Hodnoceni = 20;
  refresh();
  showWindow();

  QHeaderView* shown = header();
  // The basic view has eight columns. Section 1 is the preview and section 2 is the title.
  ASSERT_EQ(shown->count(), 8);
  EXPECT_EQ(caption(1), QStringLiteral("Náhled"));
  EXPECT_EQ(caption(2), QStringLiteral("Název/Původní+"));
  EXPECT_EQ(caption(6), QStringLiteral("Hodnocení"));
  EXPECT_EQ(shown->sectionResizeMode(1), QHeaderView::Fixed)
      << "the preview column keeps its width";
  // Shown, the header gives the room it has (less the scroll bar's) to its widest column.
  int total = 0;
  for (int i = 0; i < shown->count(); ++i) {
    total += shown->sectionSize(i);
  }
  // The expected sum is the header's width less 17.
  EXPECT_EQ(total, shown->width() - 17);
  // The fitted width of the title column is written back into the column set.
  EXPECT_EQ(view().model().columns().column(view().model().columns().find("slNazev")).width,
            shown->sectionSize(2));
  // The widths are written back from a timer, so the test waits for the change and then clears it
  // for the sort checks.
  EXPECT_TRUE(QTest::qWaitFor([&] { return catalogue().modified; }, 5000))
      << "the fitted widths are a change of the catalogue";
  catalogue().clearModified();

  // By default the list is sorted by title, ascending.
  EXPECT_EQ(rows(), (Rows{"Alfa", "Beta", "Gama"}));
  clickSection(2);
  // Clicking the sorted section again reverses its direction, and the mark becomes "-".
  EXPECT_EQ(caption(2), QStringLiteral("Název/Původní-"));
  EXPECT_EQ(rows(), (Rows{"Gama", "Beta", "Alfa"}));
  // Another sortable section sorts ascending and takes the mark from the title. Ratings 10, 20 and
  // 30 give Beta, Gama, Alfa.
  clickSection(6);
  EXPECT_EQ(caption(6), QStringLiteral("Hodnocení+"));
  EXPECT_EQ(caption(2), QStringLiteral("Název/Původní"));
  EXPECT_EQ(rows(), (Rows{"Beta", "Gama", "Alfa"}));
  clickSection(6);
  EXPECT_EQ(rows(), (Rows{"Alfa", "Gama", "Beta"}));
  // The preview section cannot sort, so the click changes neither the order nor the marks.
  clickSection(1);  // not sortable
  EXPECT_EQ(caption(6), QStringLiteral("Hodnocení-"));
  // The title column comes back with the direction it last had, descending.
  clickSection(2);
  EXPECT_EQ(caption(2), QStringLiteral("Název/Původní-")) << "the direction it last had";
  EXPECT_EQ(rows(), (Rows{"Gama", "Beta", "Alfa"}));
  EXPECT_FALSE(catalogue().modified) << "sorting does not change the catalogue";

  // Another view type sorts by its own sort column.
  TNSloupce& plain = catalogue().columnSets[1];
  // Only the rating column is marked as sorted in set 1, the view without previews.
  for (std::int32_t i = 0; i < plain.count(); ++i) {
    plain.column(i).sorted = plain.column(i).name.view() == "slHodnoceni";
  }
  // That view sorts by rating ascending. Going back to the basic view restores its descending
  // title order.
  action("mnuZobrBezNahledu")->trigger();
  EXPECT_EQ(rows(), (Rows{"Beta", "Gama", "Alfa"}));
  action("mnuZobrZakladni")->trigger();
  EXPECT_EQ(rows(), (Rows{"Gama", "Beta", "Alfa"}));

  // Widths dragged in the header go back into the column set.
  shown->resizeSection(3, 150);
  const TNSloupce& columns = view().model().columns();
  EXPECT_EQ(columns.column(columns.find("slInterpret")).width, 150);
  EXPECT_TRUE(catalogue().modified);
}

// Column fitting runs at once on every resize, but whether the catalogue counts as changed is
// decided only after the fitting timer settles.
TEST_F(CatalogueListTest, FittingChangesTheCatalogueOnlyWhenTheWidthsDifferOnceSettled) {
  add(kAudio, "Alfa");
  refresh();
  showWindow();
  QWidget& window = *header()->window();
  const QSize size = window.size();
  auto* fitting = view().findChild<QTimer*>(QStringLiteral("timerPrizpusobeniSloupcu"));
  ASSERT_NE(fitting, nullptr);
  // Until the window's pending events are taken and the last fit has settled.
  const auto waitUntilSettled = [&] {
    // Pending resize events are handled first, so the timer has been started before the test
    // checks whether it is still running.
    QCoreApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fitting->isActive(); }, 5000));
  };
  const auto settled = [&] {
    waitUntilSettled();
    return catalogue().modified;
  };
  waitUntilSettled();
  catalogue().clearModified();

  // A window that grows and goes back at once, as it does while it is being placed, leaves the
  // catalogue as it was.
  const int titleWidth = header()->sectionSize(2);
  // The widest column, the title, takes all 40 extra pixels at once.
  window.resize(size.width() + 40, size.height());
  QCoreApplication::processEvents();
  EXPECT_EQ(header()->sectionSize(2), titleWidth + 40) << "fitted at once";
  window.resize(size);
  QCoreApplication::processEvents();
  EXPECT_EQ(header()->sectionSize(2), titleWidth);
  // The window went back before the timer settled, the final widths match the stored ones, and the
  // catalogue stays unmodified.
  EXPECT_FALSE(settled());

  // A window that stays wider gives the widest column the room: the catalogue changed.
  window.resize(size.width() + 40, size.height());
  EXPECT_TRUE(QTest::qWaitFor([&] { return catalogue().modified; }, 5000));
}

TEST_F(CatalogueListTest, RowsArePaintedFromTheRecordBehindThem) {
  TNMediaItem& alfa = add(kVideo, "Alfa");
  alfa.PuvodniNazev = TNString("Alpha");
  alfa.Hodnoceni = 80;
  // The year is shown as "1999" and right-aligned. The rating 80 is shown as "80 %".
  alfa.DatumVydani.year = 1999;
  // The test expects Original value 2 to read "Kopie".
  alfa.Original = 2;
  TNMediaItem& beta = add(kAudio, "Beta");
  beta.Pujceno = 1;  // lent, but the register has no such loan
  beta.IDPujcky = 7;
  // A red cover thumbnail as the catalogue file keeps it.
  QImage red(135, 90, QImage::Format_RGB32);
  red.fill(QColor(220, 0, 0));
  const std::optional<std::string> jpeg =
      platform::QtImageCodec().encodeJpeg(platform::QtImageCodec::QtImage(red), 80);
  ASSERT_TRUE(jpeg.has_value());
  ASSERT_TRUE(beta.Obaly.resize(1));
  beta.Obaly[0].Nahled = TNString(*jpeg);
  refresh();
  showWindow();
  activate();

  const CatalogueRowDelegate& painter = view().delegate();
  const TNSloupce& columns = view().model().columns();
  // Finds the painted cell of a row by its column name. An unknown name fails the test and yields
  // an empty Cell.
  const auto cellOf = [&](int row, std::string_view name) {
    for (const CatalogueRowDelegate::Cell& cell : painter.cells(row)) {
      if (columns.column(cell.column).name.view() == name) {
        return cell;
      }
    }
    ADD_FAILURE() << name;
    return CatalogueRowDelegate::Cell{};
  };
  using Kind = listview::CellContent::Kind;
  EXPECT_EQ(cellOf(0, "slTyp").content.kind, Kind::TypeIcon);
  EXPECT_EQ(cellOf(0, "slTyp").content.typ, kVideo);
  const CatalogueRowDelegate::Cell title = cellOf(0, "slNazev");
  EXPECT_EQ(title.content.firstLine, "Alfa");
  EXPECT_TRUE(title.content.firstLineBold);
  EXPECT_EQ(title.content.secondLine, std::optional<std::string>("Alpha"));
  EXPECT_EQ(title.x, header()->sectionPosition(2)) << "cells sit under their sections";
  EXPECT_EQ(cellOf(0, "slRokVydani").content.firstLine, "1999");
  EXPECT_FALSE(cellOf(0, "slRokVydani").leftAligned);
  EXPECT_EQ(cellOf(0, "slHodnoceni").content.firstLine, "80 %");
  EXPECT_EQ(cellOf(0, "slOriginal").content.firstLine, "Kopie");
  // Alfa has no cover, so its preview cell paints nothing.
  EXPECT_EQ(cellOf(0, "slNahled").content.kind, Kind::Nothing) << "no cover";

  // Painting the lent row repairs the record whose loan is gone.
  CatalogueList* shown = list();
  const QModelIndex second = view().model().index(1);
  const int height = shown->visualRect(second).height();
  // Rows in the view are as tall as the delegate says, and at least 45 pixels.
  EXPECT_EQ(height, painter.rowHeight());
  EXPECT_GE(height, 45);
  // Row 0 is made current and selected, and the list gets focus, so row 0 paints in the focused
  // highlight.
  select(0, {0});
  shown->setFocus();
  // Grabbing the viewport runs the delegate. Painting Beta finds no loan 7, so it clears Pujceno
  // and sets IDPujcky to -1, and the row then reads "NE".
  QImage image = shown->viewport()->grab().toImage();
  EXPECT_EQ(beta.Pujceno, 0);
  EXPECT_EQ(beta.IDPujcky, -1);
  EXPECT_EQ(cellOf(1, "slPujceno").content.firstLine, "NE");

  // Samples a pixel 3 pixels left of a section's right edge and fromBottom pixels above the row's
  // bottom edge. The alpha byte is masked off.
  const auto pixel = [&](int section, int row, int fromBottom) {
    const QRect rowArea = shown->visualRect(view().model().index(row));
    const int x = header()->sectionPosition(section) + header()->sectionSize(section) - 3;
    return image.pixelColor(x, rowArea.bottom() - fromBottom).rgb() & 0xFFFFFF;
  };
  EXPECT_EQ(pixel(2, 1, 3), 0xF5F5F5u) << "the sort column of a plain row";
  EXPECT_EQ(pixel(3, 1, 3), 0xFFFFFFu);
  EXPECT_EQ(pixel(2, 0, 3), 0x316AC5u) << "the current row while the list has the focus";
  EXPECT_EQ(pixel(3, 0, 3), 0x316AC5u);
  EXPECT_EQ(pixel(3, 1, 0), 0xEFEBD7u) << "the line under every row";
  // The thumbnail, 40 pixels wide, 4 pixels into its column and 2 down.
  const QRect betaRow = shown->visualRect(second);
  // The cover is scaled to 40 pixels wide, so 90 × 40 / 135 ≈ 26.7 gives 26 rows. y = top + 2 + 13
  // falls inside the picture, and y = top + 2 + 30 falls below it on white.
  const QColor thumb =
      image.pixelColor(header()->sectionPosition(1) + 4 + 20, betaRow.top() + 2 + 13);
  EXPECT_GT(thumb.red(), 180);
  EXPECT_LT(thumb.green(), 60);
  EXPECT_EQ(image.pixelColor(header()->sectionPosition(1) + 4 + 20, betaRow.top() + 2 + 30).rgb() &
                0xFFFFFF,
            0xFFFFFFu)
      << "a 40 × 26 picture of a 135 × 90 cover";

  // With focus on the search field, the current row falls back to the unfocused colour.
  child<QLineEdit>("editHledat")->setFocus();
  ASSERT_FALSE(shown->hasFocus());
  image = shown->viewport()->grab().toImage();
  EXPECT_EQ(pixel(2, 0, 3), 0xEFEBD7u) << "the current row without the focus";

  // Without previews the title is one line high.
  action("mnuZobrBezNahledu")->trigger();
  EXPECT_EQ(cellOf(0, "slNazev").content.secondLine, std::nullopt);
}

TEST_F(CatalogueListTest, EachTabRemembersItsRowAndARowPastTheEndBecomesTheLast) {
  for (int i = 0; i < 40; ++i) {
    // The titles are zero-padded (Záznam 00 … Záznam 39), so the title sort keeps the insertion
    // order. The one wished record is the only row on tab 1.
    add(kAudio, QStringLiteral("Záznam %1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData());
  }
  add(kAudio, "Přání").NaSeznamuPrani = 1;
  refresh();
  showWindow();

  // The row clicked and the row reached by arrow keys are stored in the tab's selectedRow.
  clickRow(2);
  EXPECT_EQ(catalogue().tabs[0].selectedRow, 2);
  QTest::keyClick(list(), Qt::Key_Down);
  EXPECT_EQ(catalogue().tabs[0].selectedRow, 3);
  tabs()->setCurrentIndex(1);
  EXPECT_EQ(view().currentRow(), 0);
  tabs()->setCurrentIndex(0);
  EXPECT_EQ(view().currentRow(), 3);

  // The tab became shorter than the row it remembers.
  catalogue().tabs[0].selectedRow = 100;
  catalogue().tabs[0].topRow = 2;
  view().showCurrentTab();
  EXPECT_EQ(view().currentRow(), 39);
  const int wholeRows = list()->viewport()->height() / view().delegate().rowHeight();
  ASSERT_GT(wholeRows, 0);
  EXPECT_EQ(list()->topRow(), 40 - wholeRows) << "the list's end fills the view";
}

TEST_F(CatalogueListTest, DeleteMovesRowsToTheBinAndRemovesThemFromThereAfterTheQuestion) {
  for (const char* title : {"A", "B", "C", "D", "E"}) {
    add(kAudio, title);
  }
  refresh();
  showWindow();

  // The current row counts even when it is not selected.
  select(0, {1, 3});
  QTest::keyClick(list(), Qt::Key_Delete);
  EXPECT_TRUE(messages.shown().empty()) << "no question outside the bin";
  EXPECT_EQ(rows(), (Rows{"C", "E"}));
  EXPECT_TRUE(catalogue().modified);
  tabs()->setCurrentIndex(2);
  EXPECT_EQ(rows(), (Rows{"A", "B", "D"}));

  // On the bin, D is current and A is selected. Answering No keeps all three.
  select(2, {0});
  messages.answer(MessageAnswer::No);
  QTest::keyClick(list(), Qt::Key_Delete);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Vymazání");
  EXPECT_EQ(messages.shown()[0].text, "Přejete si trvale odstranit vybrané položky?");
  EXPECT_EQ(messages.shown()[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(rows(), (Rows{"A", "B", "D"}));

  select(2, {0});
  // Both go for good: three records are left (C, E and B), and only B is still in the bin.
  action("mnuDBVymazatZaznam")->trigger();  // answered Yes
  EXPECT_EQ(rows(), (Rows{"B"}));
  EXPECT_EQ(catalogue().count(), 3);
  tabs()->setCurrentIndex(0);
  EXPECT_EQ(rows(), (Rows{"C", "E"}));

  messages.clear();
  // The search tab has no rows, so Delete reports that nothing is selected.
  tabs()->setCurrentIndex(3);
  QTest::keyClick(list(), Qt::Key_Delete);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "Není vybrána žádná položka k označení!");
}

TEST_F(CatalogueListTest, RestoreWorksOnlyOnTheBinTab) {
  add(kAudio, "Kept");
  add(kVideo, "Binned").Smazano = 1;
  refresh();
  QAction* restore = action("mnuDBObnovitZaznam");

  select(0, {0});
  // Outside the bin the action is disabled. Calling the command directly reports an error and
  // leaves the record deleted.
  EXPECT_FALSE(restore->isEnabled());
  page().commands().restoreRecords();
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Chyba");
  EXPECT_EQ(messages.shown()[0].text, "Položky lze obnovovat pouze ze záložky Smazané!");
  EXPECT_EQ(catalogue().record(1).Smazano, 1);

  tabs()->setCurrentIndex(2);
  EXPECT_TRUE(restore->isEnabled());
  select(0, {0});
  // The only bin row is restored, so the bin empties and Binned returns to tab 0, sorted before
  // Kept.
  restore->trigger();
  EXPECT_TRUE(rows().empty());
  EXPECT_TRUE(catalogue().modified);
  tabs()->setCurrentIndex(0);
  EXPECT_EQ(rows(), (Rows{"Binned", "Kept"}));

  messages.clear();
  tabs()->setCurrentIndex(2);
  page().commands().restoreRecords();
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "Není vybrána žádná položka k obnovení!");
}

TEST_F(CatalogueListTest, DuplicateAddsACopyOfTheCurrentRecord) {
  add(kKniha, "Kniha").Interpret = TNString("Autor");
  refresh();
  QAction* duplicate = action("mnuDBDuplikovatZaznam");
  select(0, {0});
  ASSERT_TRUE(duplicate->isEnabled());
  duplicate->trigger();
  EXPECT_EQ(rows(), (Rows{"Kniha", "Kniha"}));
  EXPECT_EQ(catalogue().count(), 2);
  EXPECT_EQ(catalogue().record(1).Interpret, TNString("Autor"));
  // The copy gets its own ID but keeps the other fields, such as Interpret.
  EXPECT_NE(catalogue().record(1).ID, catalogue().record(0).ID);
  EXPECT_TRUE(catalogue().modified);

  // With no rows, the search tab has no current record, so duplicating is disabled and a direct
  // call only reports.
  tabs()->setCurrentIndex(3);
  EXPECT_FALSE(duplicate->isEnabled()) << "no current record";
  page().commands().duplicateRecord();
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "Není vybrána položka k duplikaci!");
  EXPECT_EQ(catalogue().count(), 2);
}

TEST_F(CatalogueListTest, MouseAndKeysOnTheList) {
  add(kAudio, "A");
  add(kVideo, "B");
  add(kKniha, "C");
  refresh();
  showWindow();
  standIn("ZaznamAudioVideoKniha");
  standIn("PridatZaznam");
  QSignalSpy edits(&page(), &CataloguePage::editRecordRequested);
  QSignalSpy news(&page(), &CataloguePage::newRecordRequested);
  QSignalSpy currents(&page(), &CataloguePage::currentRecordChanged);

  // A right click selects only its row and opens the list's menu with what it can do.
  select(0, {0, 1, 2});
  clickRow(1, Qt::RightButton);
  EXPECT_EQ(view().selectedRows(), (std::vector<std::int32_t>{1}));
  EXPECT_EQ(view().currentRow(), 1);
  auto* menu = child<QMenu>("popupMediaList");
  EXPECT_TRUE(menu->isVisible());
  QStringList items;
  for (const QAction* item : menu->actions()) {
    items << item->text();
  }
  EXPECT_EQ(
      items,
      QStringList({QStringLiteral("Přidat nový záznam..."),
                   QStringLiteral("Upravit záznam / Detail..."),
                   QStringLiteral("Duplikovat záznam..."), QStringLiteral("Vymazat záznam..."),
                   QStringLiteral("Obnovit vymazaný záznam..."), QStringLiteral("Půjčit video")}));
  // Restoring (item 4) is disabled outside the bin. Item 5 is enabled for the current record B.
  EXPECT_FALSE(menu->actions()[4]->isEnabled());
  EXPECT_TRUE(menu->actions()[5]->isEnabled());
  menu->close();
  // The status bar shows the rows on the tab, the selected rows, the records in the catalogue and
  // the file name.
  EXPECT_EQ(statusText(), "Položek: 3 | Označených: 1 | Celkem: 3 | Soubor: filmy.dtb");
  ASSERT_FALSE(currents.isEmpty());
  EXPECT_EQ(currents.last().at(0).toInt(), 1) << "the preview follows the record";

  CatalogueList* shown = list();
  // A double click on a row and Return on the current row both ask to edit that row. Neither asks
  // for a new record.
  QTest::mouseDClick(shown->viewport(), Qt::LeftButton, Qt::NoModifier,
                     shown->visualRect(view().model().index(2)).center());
  ASSERT_EQ(edits.size(), 1);
  EXPECT_EQ(edits.last().at(0).toInt(), 2);
  QTest::keyClick(shown, Qt::Key_Return);
  ASSERT_EQ(edits.size(), 2);
  EXPECT_EQ(news.size(), 0);

  // A point 20 pixels below the last row hits no row. A double click there asks for a new record
  // and clears the current row, so per-record commands are disabled.
  const QPoint below(10, shown->visualRect(view().model().index(2)).bottom() + 20);
  QTest::mouseDClick(shown->viewport(), Qt::LeftButton, Qt::NoModifier, below);
  EXPECT_EQ(news.size(), 1) << "below the last row";
  EXPECT_TRUE(catalogue().tabs[0].noCurrentRow);
  EXPECT_EQ(view().currentRow(), -1);
  EXPECT_EQ(currents.last().at(0).toInt(), -1);
  EXPECT_FALSE(action("mnuDBVymazatZaznam")->isEnabled());
}

TEST_F(CatalogueListTest, SearchMarksTheHitsAndShowsThemOnTheSearchTab) {
  add(kAudio, "Čaj o páté").Poznamka = TNString("xABCx");
  add(kVideo, "čaj");
  add(kKniha, "Jiné");
  refresh();
  showWindow();
  activate();
  // The search worker is started by a timer after the window shows, so the test waits up to two
  // seconds for it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return page().search().running(); }, 2000))
      << "the start timer starts the worker";

  auto* phrase = child<QLineEdit>("editHledat");
  auto* find = child<QPushButton>("btnNajit");
  // Find stays disabled, with a tooltip explaining why, until the phrase has at least two
  // characters.
  EXPECT_EQ(phrase->maxLength(), 512);
  EXPECT_FALSE(find->isEnabled());
  EXPECT_EQ(find->toolTip(),
            QStringLiteral("Nejprve zadejte minimálně dvoupísmenný hledaný výraz."));
  phrase->setFocus();
  // A key event can carry any text, so it delivers a letter that code page 1250 cannot encode.
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("Ж"));
  QApplication::sendEvent(phrase, &typed);
  EXPECT_TRUE(phrase->text().isEmpty()) << "a letter code page 1250 lacks is refused";
  // One letter and Return bring up the error. No search starts, and focus stays in the field.
  QTest::keyClicks(phrase, QStringLiteral("a"));
  QTest::keyClick(phrase, Qt::Key_Return);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Chyba");
  EXPECT_EQ(messages.shown()[0].text, "Pro hledání zadejte nejméně dva znaky!");
  EXPECT_EQ(messages.shown()[0].icon, MessageIcon::Error);
  EXPECT_EQ(tabs()->currentIndex(), 0) << "no search started";
  EXPECT_TRUE(phrase->hasFocus());

  // While it runs, the bar lies over the list area, 20 pixels in from its edges.
  auto* bar = child<QProgressBar>("progresHledani");
  QRect running;
  // The bar hides once the search ends, so its geometry is captured when the search starts.
  QObject::connect(&page().search(), &CatalogueSearch::started, bar,
                   [&] { running = bar->isVisible() ? bar->geometry() : QRect(); });
  // With "abc" typed, Find is enabled. Searching all fields matches the note "xABCx", so this
  // search ignores ASCII case.
  QTest::keyClicks(phrase, QStringLiteral("bc"));
  EXPECT_TRUE(find->isEnabled());
  EXPECT_EQ(find->toolTip(), QStringLiteral("Klikněte pro vyhledání výrazu."));
  QTest::mouseClick(find, Qt::LeftButton);
  EXPECT_EQ(tabs()->currentIndex(), 3);
  ASSERT_TRUE(waitForRows({"Čaj o páté"})) << "all fields: the note holds ABC";
  // The bar's geometry is expected at (20, 20), with a width 40 less than the view's.
  EXPECT_EQ(running.topLeft(), QPoint(20, 20));
  EXPECT_EQ(running.width(), view().width() - 40);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_TRUE(list()->hasFocus());

  // One field, and the accented capital differs from the small letter.
  phrase->setText(QStringLiteral("Čaj"));
  // Field 1 searches titles only. "Čaj" finds "Čaj o páté" but not "čaj".
  child<QComboBox>("comboKdeHledat")->setCurrentIndex(1);
  find->click();
  ASSERT_TRUE(waitForRows({"Čaj o páté"}));
  tabs()->setCurrentIndex(0);
  tabs()->setCurrentIndex(3);
  // Switching away and back keeps the hits on the search tab.
  EXPECT_EQ(rows(), (Rows{"Čaj o páté"})) << "the result stays";

  phrase->setText(QStringLiteral("zzz"));
  find->click();
  // A search with no hits empties the search tab.
  EXPECT_TRUE(waitForRows({})) << "a search without hits empties the tab";
}

TEST_F(CatalogueListTest, RemovingRecordsWhileASearchRunsWaitsForIt) {
  // Enough records that the walk takes a while; every tenth is a hit.
  for (int i = 0; i < 20000; ++i) {
    TNMediaItem& record = add(kAudio, i % 10 == 0 ? "hledej" : "jiný");
    record.Smazano = i % 7 == 0 ? 1 : 0;
  }
  refresh();
  showWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return page().search().running(); }, 2000));

  child<QLineEdit>("editHledat")->setText(QStringLiteral("hledej"));
  child<QPushButton>("btnNajit")->click();
  // Straight away, on the bin: every deleted record goes for good.
  tabs()->setCurrentIndex(2);
  list()->selectAll();
  action("mnuDBVymazatZaznam")->trigger();
  EXPECT_TRUE(rows().empty());
  // Indices 0, 7, …, 19999 make (20000 + 6) / 7 = 2858 deleted records, which leaves 17142.
  const int left = 20000 - (20000 + 6) / 7;
  EXPECT_EQ(catalogue().count(), left);

  // The hits among the records left: multiples of 10 that are not multiples of 7.
  int hits = 0;
  // There are 2000 multiples of 10 below 20000, and 286 of them are multiples of 70, so 1714 hits
  // are expected.
  for (int i = 0; i < 20000; i += 10) {
    hits += i % 7 != 0 ? 1 : 0;
  }
  // The search must end on the search tab holding exactly the hits among the records that remain.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return tabs()->currentIndex() == 3 && view().model().rowCount() == hits; }, 10000));
  for (const std::string& title : rows()) {
    ASSERT_EQ(title, "hledej");
  }
}

TEST_F(CatalogueListTest, SideBarPositionAndWidth) {
  // A stored width of 10 is raised to the minimum of 30 when the settings are applied.
  program->objects.setup.setNumber(keys::SirkaSidebaru, 10, TNSetup::Word);
  page().applySettings();
  showWindow();
  auto* side = child<QWidget>("pSidebar");
  QSplitter* splitter = page().sidebarSplitter();
  EXPECT_EQ(splitter->indexOf(side), 0);
  EXPECT_EQ(side->width(), 30) << "never narrower than 30";
  EXPECT_TRUE(action("mnuSidebarVlevo")->isChecked());

  // The position is stored in PoziceSidebaru2: 2 after moving right, 0 after hiding and 4 after
  // moving back left.
  action("mnuSidebarVpravo")->trigger();
  EXPECT_EQ(splitter->indexOf(side), 1);
  EXPECT_TRUE(side->isVisible());
  EXPECT_EQ(setup().getNumber(keys::PoziceSidebaru2), 2);
  EXPECT_TRUE(action("mnuSidebarVpravo")->isChecked());
  action("mnuSidebarSkryt")->trigger();
  EXPECT_FALSE(side->isVisible());
  EXPECT_EQ(setup().getNumber(keys::PoziceSidebaru2), 0);
  action("mnuSidebarVlevo")->trigger();
  EXPECT_TRUE(side->isVisible());
  EXPECT_EQ(splitter->indexOf(side), 0);
  EXPECT_EQ(setup().getNumber(keys::PoziceSidebaru2), 4);

  // Dragging the splitter stores the width, at least 30.
  QSplitterHandle* handle = splitter->handle(1);
  const QPoint middle = handle->rect().center();
  const auto drag = [&](int by) {
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, middle);
    QTest::mouseMove(handle, middle + QPoint(by, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, middle + QPoint(by, 0));
  };
  drag(150);
  EXPECT_EQ(side->width(), 180);
  EXPECT_EQ(setup().getNumber(keys::SirkaSidebaru), 180);
  drag(-400);
  EXPECT_EQ(side->width(), 30);
  EXPECT_EQ(setup().getNumber(keys::SirkaSidebaru), 30);
}

TEST_F(CatalogueListTest, ViewMenuSwitchesTabsViewTypesAndTheStatusBar) {
  add(kAudio, "A");
  refresh();
  showWindow();

  QAction* previous = action("mnuPredchoziZalozku");
  QAction* next = action("mnuDalsiZalozku");
  EXPECT_EQ(next->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Tab));
  EXPECT_EQ(previous->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab));
  // Tab switching wraps around: previous from tab 0 goes to tab 3, and next from tab 3 goes to tab
  // 0.
  previous->trigger();
  EXPECT_EQ(tabs()->currentIndex(), 3) << "before the first comes the last";
  next->trigger();
  EXPECT_EQ(tabs()->currentIndex(), 0) << "after the last comes the first";
  next->trigger();
  EXPECT_EQ(tabs()->currentIndex(), 1);

  const char* types[] = {"mnuZobrZakladni", "mnuZobrBezNahledu", "mnuZobrPujcovna",
                         "mnuZobrVlastni"};
  EXPECT_TRUE(action(types[0])->isChecked());
  // Choosing the rental view stores type 2 and leaves only its action checked. Its header includes
  // the borrower column.
  action(types[2])->trigger();
  EXPECT_EQ(setup().getNumber(keys::TypZobrazeniSloupcu), 2);
  for (int type = 0; type < 4; ++type) {
    EXPECT_EQ(action(types[type])->isChecked(), type == 2) << types[type];
  }
  QStringList captions;
  for (int i = 0; i < header()->count(); ++i) {
    captions << caption(i);
  }
  EXPECT_TRUE(captions.contains(QStringLiteral("Půjčující"))) << captions.join(',').toStdString();

  QStatusBar* bar = program->window.statusBar();
  EXPECT_TRUE(bar->isVisible());
  // The status bar is expected to be 27 pixels tall.
  EXPECT_EQ(bar->height(), 27);
  QAction* toggle = action("mnuZobrazitStavovyRadek");
  EXPECT_TRUE(toggle->isChecked());
  // Toggling hides or shows the bar and stores the choice under ZobrazovatStavovyRadek.
  toggle->trigger();
  EXPECT_FALSE(bar->isVisible());
  EXPECT_FALSE(setup().getYesNo(keys::ZobrazovatStavovyRadek));
  EXPECT_FALSE(toggle->isChecked());
  toggle->trigger();
  EXPECT_TRUE(bar->isVisible());
  EXPECT_TRUE(setup().getYesNo(keys::ZobrazovatStavovyRadek));
}

TEST_F(CatalogueListTest, HeaderMenuRestoresTheColumnsOfTheCurrentViewOnly) {
  refresh();
  action("mnuZobrPujcovna")->trigger();
  TNSloupce& rental = catalogue().columnSets[2];
  TNSloupce& basic = catalogue().columnSets[0];
  const std::int32_t borrower = rental.find("slPujcujici");
  // A column is hidden in the rental set and another in the basic set, and only the current rental
  // view should be restored.
  rental.column(borrower).visible = false;
  basic.column(basic.find("slInterpret")).visible = false;
  catalogue().clearModified();

  auto* menu = child<QMenu>("popupSloupce");
  menu->findChild<QAction*>(QStringLiteral("pmnuObnovitSloupce"))->trigger();
  EXPECT_TRUE(rental.column(rental.find("slPujcujici")).visible);
  EXPECT_FALSE(basic.column(basic.find("slInterpret")).visible) << "other views keep theirs";
  EXPECT_TRUE(catalogue().modified);

  // "Sloupce..." opens the column page on the current view's set; confirming it marks the
  // catalogue again and the list shows the set.
  catalogue().clearModified();
  bool shown = false;
  // The action blocks in the dialog's modal loop, and the zero-delay timer fires inside that loop,
  // where it records the dialog's visibility and confirms it.
  QTimer::singleShot(0, &program->window, [this, &shown] {
    if (DialogHost* host = program->window.dialogs().window(0)) {
      shown = host->isVisible();
      host->confirmButton()->click();
    }
  });
  action("mnuNastaveniSloupcu")->trigger();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_TRUE(catalogue().modified);
}

TEST_F(CatalogueListTest, EditMenuActsOnTheFocusedControl) {
  for (int i = 0; i < 30; ++i) {
    add(kAudio, QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData());
  }
  refresh();
  showWindow();
  activate();

  list()->setFocus();
  // Row 12 is current and row 8 is the top row. Select All selects every row and keeps both.
  select(12, {12});
  list()->setTopRow(8);
  action("mnuVybratVse")->trigger();
  EXPECT_EQ(view().selectedCount(), 30);
  EXPECT_EQ(view().currentRow(), 12);
  EXPECT_EQ(list()->topRow(), 8);
  EXPECT_EQ(statusText(), "Položek: 30 | Označených: 30 | Celkem: 30 | Soubor: filmy.dtb");

  auto* phrase = child<QLineEdit>("editHledat");
  phrase->setText(QStringLiteral("hledám"));
  phrase->setFocus();
  // Copy All works on the focused control: with the search field focused, its text goes to the
  // clipboard.
  action("mnuKopirovatVse")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("hledám"));

  // The main window's web search takes a combo box's item and copies it.
  auto* fields = child<QComboBox>("comboKdeHledat");
  // Item 1 of the field box is "Název". The web search puts it percent-encoded into the address
  // the desktop seam records and also copies it.
  fields->setCurrentIndex(1);
  fields->setFocus();
  auto* popup = child<QMenu>("popupText");
  popup->findChild<QAction*>(QStringLiteral("pmnuVyhledatGooglem"))->trigger();
  ASSERT_EQ(desktop.addresses.size(), 1u);
  EXPECT_NE(desktop.addresses[0].find("q=N%E1zev"), std::string::npos) << desktop.addresses[0];
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Název"));
}

TEST_F(CatalogueListTest, ClosingEndsTheWorkerBeforeTheSettingsAreSaved) {
  showWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return page().search().running(); }, 2000));
  // Closing must stop the search worker and still write the settings file into the user folder.
  EXPECT_TRUE(program->window.close());
  EXPECT_FALSE(page().search().running());
  EXPECT_TRUE(std::filesystem::exists(userFolder() / "vlmr1.setup.dat"));
}

}  // namespace
}  // namespace velmora::ui
