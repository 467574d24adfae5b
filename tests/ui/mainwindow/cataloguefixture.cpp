/*
 * Builds a real main window over a fresh catalogue and gives the catalogue-list tests short ways
 * to fill the catalogue, reach named widgets, select and click rows and read the status text.
 * Tests add records, call refresh() so the list shows them, and call showWindow() only when they
 * need real geometry or painting. standIn() replaces a dialog page with StandInPage, which records
 * each opening in openings and closes itself. whenDialogShown() polls for the topmost dialog and
 * runs a step inside its modal loop. The destructor stops the page's workers while the window
 * still exists.
 */
#include "cataloguefixture.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>

#include "core/app/settingkeys.h"
#include "protocol/cp1250.h"
#include "ui/common/text.h"
#include "ui/dialogs/dialoghost.h"
#include "ui/dialogs/dialogmanager.h"
#include "ui/dialogs/dialogpage.h"
#include "ui/mainwindow/cataloguelist.h"
#include "ui/mainwindow/cataloguelistmodel.h"
#include "ui/mainwindow/cataloguepage.h"
#include "ui/mainwindow/catalogueview.h"
#include "ui/support/activewindow.h"
#include "ui/support/testservices.h"

namespace velmora::ui::testing_support {
namespace {

// A dialog page that only records how it was opened, runs an optional step and closes itself, so a
// test can check which page a command opens without driving the real page.
class StandInPage final : public DialogPage {
 public:
  StandInPage(const DialogContext& context, std::vector<PageOpening>& openings,
              std::function<void(const DialogContext&)> step)
      : DialogPage(context), openings_(openings), step_(std::move(step)) {}

  // Closing goes through a zero-delay timer so it runs once the dialog's modal loop is running.
  // Because `this` is the timer's context, the close is dropped if the page is destroyed first.
  void showing() override {
    const DialogContext& opened = context();
    // The row name is copied into a std::string, so the recorded opening stays readable after the
    // page and its context are gone.
    openings_.push_back({std::string(opened.row.name), opened.index, opened.kind});
    if (step_) {
      step_(opened);
    }
    QTimer::singleShot(0, this, [this] { closeDialog(); });
  }

 private:
  // The page keeps a reference to the fixture's vector, so the fixture must outlive every page
  // that standIn() creates.
  std::vector<PageOpening>& openings_;
  std::function<void(const DialogContext&)> step_;
};

}  // namespace

CatalogueFixture::Program::Program(CatalogueFixture& t)
    : TestProgramObjects(t), window(velmora::test::servicesOf(t, *this)) {}

// Fatal ASSERT macros cannot be used in a constructor, so the reset of the catalogue is checked
// with EXPECT.
CatalogueFixture::CatalogueFixture() : program(std::make_unique<Program>(*this)) {
  // Closing the window skips the notice.
  program->objects.setup.setNumber(keys::NezobrazovatViteZe, 1, TNSetup::YesNo);
  program->window.resize(900, 600);
  TNMediaList& list = catalogue();
  EXPECT_TRUE(list.reset(clock));
  list.name = toCp1250(QStringLiteral("Sbírka"));
  // The file lives in the test's directory. Its name, filmy.dtb, is what the status bar reports.
  list.fileName = TNString((dir / "filmy.dtb").string());
}

CatalogueFixture::~CatalogueFixture() {
  // The workers stop here, in the destructor body, before program and its window are destroyed
  // with the fixture's members.
  program->window.cataloguePage().closeWorkers();
}

TNMediaItem& CatalogueFixture::add(std::int32_t kind, const char* titleUtf8) {
  // A negative position from addRecord marks the test as failed.
  const std::int32_t position = catalogue().addRecord(kind);
  EXPECT_GE(position, 0);
  TNMediaItem& record = catalogue().record(position);
  // Records keep their text in code page 1250, so the UTF-8 title is converted before it is
  // stored.
  record.Nazev = toCp1250(QString::fromUtf8(titleUtf8));
  return record;
}

void CatalogueFixture::showWindow() {
  program->window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&program->window));
}

CataloguePage& CatalogueFixture::page() {
  return program->window.cataloguePage();
}

CatalogueView& CatalogueFixture::view() {
  return page().view();
}

CatalogueList* CatalogueFixture::list() {
  // child() looks the widget up by object name, records a failure when it is missing and then
  // returns null.
  return child<CatalogueList>("list2Seznam");
}

QHeaderView* CatalogueFixture::header() {
  return child<QHeaderView>("header2Seznam");
}

QTabBar* CatalogueFixture::tabs() {
  return child<QTabBar>("tabset2Zalozky");
}

QAction* CatalogueFixture::action(const char* name) {
  return child<QAction>(name);
}

std::vector<std::string> CatalogueFixture::rows() {
  std::vector<std::string> titles;
  const CatalogueListModel& model = view().model();
  for (int row = 0; row < model.rowCount(); ++row) {
    const TNMediaItem* record = model.record(row);
    titles.push_back(record != nullptr ? cp1250::toUtf8(record->Nazev.view()) : "<none>");
  }
  return titles;
}

void CatalogueFixture::select(int current, std::initializer_list<int> selected) {
  QItemSelectionModel* selection = list()->selectionModel();
  const CatalogueListModel& model = view().model();
  // ClearAndSelect also selects the current row, and the next line drops that selection. The
  // current row is therefore selected only when it is listed: select(0, {1, 3}) leaves row 0
  // current and only rows 1 and 3 selected.
  selection->setCurrentIndex(model.index(current), QItemSelectionModel::ClearAndSelect);
  selection->clearSelection();
  for (const int row : selected) {
    selection->select(model.index(row), QItemSelectionModel::Select);
  }
}

void CatalogueFixture::clickRow(int row, Qt::MouseButton button) {
  CatalogueList* shown = list();
  // The click lands in the centre of the row's visual rectangle, so the row must be scrolled into
  // view for the click to hit it.
  const QRect area = shown->visualRect(view().model().index(row));
  QTest::mouseClick(shown->viewport(), button, Qt::NoModifier, area.center());
}

std::string CatalogueFixture::statusText() {
  auto* label = program->window.findChild<QLabel*>(QStringLiteral("labelStatusText"));
  // "<missing>" stands in for an absent label, so the comparison fails instead of crashing.
  return label != nullptr ? label->text().toStdString() : "<missing>";
}

void CatalogueFixture::standIn(const char* pageName,
                               std::function<void(const DialogContext&)> step) {
  program->window.dialogs().setPageCreator(
      pageName, [this, step = std::move(step)](const DialogContext& context) {
        // Each opening of the page builds a new StandInPage that shares this fixture's openings
        // and a copy of step.
        return std::make_unique<StandInPage>(context, openings, step);
      });
}

void CatalogueFixture::whenDialogShown(std::function<void(DialogHost&)> step) {
  // The timer is parented to the window, so it is destroyed with the window even if no dialog ever
  // shows.
  auto* poll = new QTimer(&program->window);
  // Ticks are 5 ms apart, so 1000 ticks give up after about five seconds.
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, poll,
                   [this, poll, step = std::move(step), ticks = 0]() mutable {
                     const DialogManager& dialogs = program->window.dialogs();
                     // The last dialog the manager counts is the topmost one. The poll waits while
                     // it is absent or not yet visible.
                     DialogHost* host = dialogs.window(dialogs.count() - 1);
                     if (host == nullptr || !host->isVisible()) {
                       if (++ticks == 1000) {
                         ADD_FAILURE() << "no dialog was shown";
                         poll->stop();
                         poll->deleteLater();
                       }
                       return;
                     }
                     // The poll stops before step runs, so it cannot fire again while step's own
                     // nested event loop is running.
                     poll->stop();
                     poll->deleteLater();
                     // The dialog is activated first, so keys that step sends reach it.
                     EXPECT_TRUE(test::activateAndAwaitFocus(host));
                     step(*host);
                   });
  poll->start();
}

}  // namespace velmora::ui::testing_support
