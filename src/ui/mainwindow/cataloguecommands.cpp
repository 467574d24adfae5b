/*
 * Builds the catalogue commands of the main window and connects them. The record actions (new, by
 * kind, edit, duplicate, delete, restore, lend) exist twice: once for the Databáze menu and once
 * for the list's context menu, and both copies share the same handler. The constructor creates
 * every action, then connects signals from the page, sidebar, preview and view to recordEdits_,
 * loans_ or its own slots. addMenus places the actions into the menu bar and must run before the
 * status bar can be shown or hidden. Delete, restore and duplicate hold a lock of
 * objects.recordGuard while changing records, then mark the catalogue and show the current tab
 * again.
 */
#include "ui/mainwindow/cataloguecommands.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "core/app/appobjects.h"
#include "core/app/messageservice.h"
#include "core/app/settingkeys.h"
#include "core/catalogue/mediaitem.h"
#include "core/listview/recordcommands.h"
#include "core/listview/tabs.h"
#include "ui/dialogs/dialogmanager.h"
#include "ui/mainwindow/cataloguelist.h"
#include "ui/mainwindow/cataloguelistmodel.h"
#include "ui/mainwindow/cataloguepage.h"
#include "ui/mainwindow/catalogueview.h"
#include "ui/mainwindow/previewpane.h"
#include "ui/mainwindow/sidebarpanel.h"
#include "ui/mainwindow/waitcursor.h"

namespace velmora::ui {
namespace {

// The status bar is set to this fixed height every time its visibility is set.
constexpr int kStatusBarHeight = 27;

}  // namespace

CatalogueCommands::CatalogueCommands(Services services, DialogManager& dialogs, CataloguePage& page)
    : QObject(&page),
      services_(services),
      dialogs_(dialogs),
      page_(page),
      textCommands_(services.messages, services.desktop, TextCommands::WebSearch::MainWindow),
      recordEdits_(services, dialogs, page),
      loans_(services, dialogs, page) {
  // All actions exist before the connections below, whose lambdas use lend_, popupLend_ and
  // listMenu_.
  createRecordActions();
  createCatalogueActions();
  createEditActions();
  createViewActions();

  // Enter and a double click on a row edit its record; a double click below the rows adds one.
  connect(&page_, &CataloguePage::editRecordRequested, this,
          [this](int position) { recordEdits_.editRecord(position); });
  connect(&page_, &CataloguePage::newRecordRequested, this, [this] { recordEdits_.newRecord(); });
  SidebarPanel& sidebar = page_.sidebar();
  connect(&sidebar, &SidebarPanel::newRecordRequested, this,
          [this](int kind) { recordEdits_.newRecordOfKind(kind); });
  connect(&sidebar, &SidebarPanel::editRecordRequested, this,
          [this] { recordEdits_.editCurrentRecord(); });
  connect(&sidebar, &SidebarPanel::lendRequested, this, [this] { loans_.lendCurrentRecord(); });
  connect(&sidebar, &SidebarPanel::loansOverviewRequested, this, [this] { loans_.openOverview(); });
  // The lend button of the preview, whose caption the menu items repeat.
  PreviewPane& preview = page_.preview();
  connect(&preview, &PreviewPane::lendRequested, this, [this] { loans_.lendCurrentRecord(); });
  connect(&preview, &PreviewPane::lendCaptionChanged, this, [this](const QString& caption) {
    lend_->setText(caption);
    popupLend_->setText(caption);
  });

  CatalogueView& view = page_.view();
  // A click in the list re-checks availability, so the items follow the current record.
  connect(&view, &CatalogueView::listClicked, this, &CatalogueCommands::updateAvailability);
  connect(&view, &CatalogueView::deleteRequested, this, &CatalogueCommands::deleteRecords);
  connect(&view, &CatalogueView::columnsPageRequested, this, &CatalogueCommands::openColumnsPage);
  connect(&view, &CatalogueView::viewTypeApplied, this, &CatalogueCommands::tickViewType);
  // Availability is refreshed just before the popup, so the context menu matches the row under the
  // cursor.
  connect(&view, &CatalogueView::listMenuRequested, this, [this](QPoint at) {
    updateAvailability();
    listMenu_->popup(at);
  });
}

// The parent owns the new action; the name is given as Latin-1 and becomes the object name.
QAction* CatalogueCommands::action(QObject* parent, const char* name, const QString& caption) {
  auto* made = new QAction(caption, parent);
  made->setObjectName(QString::fromLatin1(name));
  return made;
}

void CatalogueCommands::createRecordActions() {
  newRecord_ = action(this, "mnuDBNovyZaznam", QStringLiteral("Přidat nový záznam..."));
  newRecord_->setShortcut(QKeySequence(Qt::Key_F2));
  // These four arrays are read in step by the same index i, one entry per record kind.
  const char* const kindNames[] = {"mnuDBNovyAudio", "mnuDBNovyVideo", "mnuDBNovyKniha"};
  const char* const kindCaptions[] = {"Audio...", "Video...", "Kniha..."};
  const Qt::Key digits[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3};
  const std::int32_t kinds[] = {TNMediaItem::kAudio, TNMediaItem::kVideo, TNMediaItem::kKniha};
  for (std::size_t i = 0; i < newOfKind_.size(); ++i) {
    QAction* made = action(this, kindNames[i], QString::fromUtf8(kindCaptions[i]));
    // The digits of the numeric keypad. Some desktops report a keypad digit without its keypad
    // flag to the shortcuts, and many keyboards have no keypad: the digits of the top row work
    // as well.
    made->setShortcuts(
        {QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, digits[i])),
         QKeySequence(QKeyCombination(Qt::ControlModifier, digits[i]))});
    // The kind is copied into the lambda, so each action keeps its own value after the loop.
    const std::int32_t kind = kinds[i];
    connect(made, &QAction::triggered, this, [this, kind] { recordEdits_.newRecordOfKind(kind); });
    newOfKind_[i] = made;
  }
  edit_ = action(this, "mnuDBUpravitZaznam", QStringLiteral("Upravit záznam / Detail..."));
  duplicate_ = action(this, "mnuDBDuplikovatZaznam", QStringLiteral("Duplikovat záznam..."));
  delete_ = action(this, "mnuDBVymazatZaznam", QStringLiteral("Vymazat záznam..."));
  restore_ = action(this, "mnuDBObnovitZaznam", QStringLiteral("Obnovit vymazaný záznam..."));
  loansOverview_ = action(this, "mnuDBPrehledPujcek", QStringLiteral("Přehled půjček..."));
  lend_ = action(this, "mnuDBPujcitVratit", QStringLiteral("Půjčit / Vrátit..."));

  listMenu_ = new QMenu(&page_);
  listMenu_->setObjectName(QStringLiteral("popupMediaList"));
  // Each popup copy has its own object name but takes its caption from the menu item. Both copies
  // are connected to the same handler below.
  popupNew_ = action(listMenu_, "pmnuDBNovyZaznam", newRecord_->text());
  popupEdit_ = action(listMenu_, "pmnuDBUpravitZaznam", edit_->text());
  popupDuplicate_ = action(listMenu_, "pmnuDBDuplikovatZaznam", duplicate_->text());
  popupDelete_ = action(listMenu_, "pmnuDBVymazatZaznam", delete_->text());
  popupRestore_ = action(listMenu_, "pmnuDBObnovitZaznam", restore_->text());
  popupLend_ = action(listMenu_, "pmnuDBPujcitVratit", lend_->text());
  listMenu_->addAction(popupNew_);
  listMenu_->addAction(popupEdit_);
  listMenu_->addAction(popupDuplicate_);
  listMenu_->addAction(popupDelete_);
  listMenu_->addAction(popupRestore_);
  listMenu_->addAction(popupLend_);

  for (QAction* item : {newRecord_, popupNew_}) {
    connect(item, &QAction::triggered, this, [this] { recordEdits_.newRecord(); });
  }
  for (QAction* item : {edit_, popupEdit_}) {
    connect(item, &QAction::triggered, this, [this] { recordEdits_.editCurrentRecord(); });
  }
  for (QAction* item : {duplicate_, popupDuplicate_}) {
    connect(item, &QAction::triggered, this, &CatalogueCommands::duplicateRecord);
  }
  for (QAction* item : {delete_, popupDelete_}) {
    connect(item, &QAction::triggered, this, &CatalogueCommands::deleteRecords);
  }
  for (QAction* item : {restore_, popupRestore_}) {
    connect(item, &QAction::triggered, this, &CatalogueCommands::restoreRecords);
  }
  for (QAction* item : {lend_, popupLend_}) {
    connect(item, &QAction::triggered, this, [this] { loans_.lendCurrentRecord(); });
  }
  connect(loansOverview_, &QAction::triggered, this, [this] { loans_.openOverview(); });
}

void CatalogueCommands::createCatalogueActions() {
  categories_ = action(this, "mnuDBKategorie", QStringLiteral("Kategorie..."));
  connect(categories_, &QAction::triggered, this, [this] { openCataloguePage("Kategorie"); });
  keywords_ = action(this, "mnuDBKlicovaSlova", QStringLiteral("Klíčová slova..."));
  connect(keywords_, &QAction::triggered, this, [this] { openCataloguePage("KlicovaSlova"); });
  properties_ = action(this, "mnuDBVlastnosti", QStringLiteral("Vlastnosti..."));
  // Enter of the numeric keypad too.
  properties_->setShortcuts(
      {QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Enter)});
  connect(properties_, &QAction::triggered, this,
          [this] { openCataloguePage("VlastnostiDatabaze"); });
}

void CatalogueCommands::createEditActions() {
  const std::vector<QAction*> made = textCommands_.makeEditActions(this);
  // std::copy writes made.size() entries from the start of editActions_, so makeEditActions must
  // not return more actions than the array holds.
  std::copy(made.begin(), made.end(), editActions_.begin());
}

void CatalogueCommands::createViewActions() {
  auto* types = new QActionGroup(this);
  // An exclusive group keeps exactly one view type ticked once one is chosen.
  types->setExclusive(true);
  const char* const typeNames[] = {"mnuZobrZakladni", "mnuZobrBezNahledu", "mnuZobrPujcovna",
                                   "mnuZobrVlastni"};
  const char* const typeCaptions[] = {"Základní s náhledy", "Bez náhledů", "Půjčovna", "Vlastní"};
  for (int type = 0; type < 4; ++type) {
    QAction* made = action(this, typeNames[type], QString::fromUtf8(typeCaptions[type]));
    made->setCheckable(true);
    types->addAction(made);
    // The action only asks the view to apply the type; the view's viewTypeApplied signal then
    // updates the ticks through tickViewType.
    connect(made, &QAction::triggered, this, [this, type] { page_.view().applyViewType(type); });
    viewTypes_[static_cast<std::size_t>(type)] = made;
  }

  columns_ = action(this, "mnuNastaveniSloupcu", QStringLiteral("Sloupce..."));
  connect(columns_, &QAction::triggered, this, &CatalogueCommands::openColumnsPage);

  nextTab_ = action(this, "mnuDalsiZalozku", QStringLiteral("Další záložku"));
  nextTab_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab));
  connect(nextTab_, &QAction::triggered, this, [this] { page_.view().nextTab(); });
  previousTab_ = action(this, "mnuPredchoziZalozku", QStringLiteral("Předchozí záložku"));
  // With Shift, the Tab key arrives as Backtab on some desktops.
  previousTab_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)});
  connect(previousTab_, &QAction::triggered, this, [this] { page_.view().previousTab(); });

  auto* positions = new QActionGroup(this);
  positions->setExclusive(true);
  sidebarHidden_ = action(this, "mnuSidebarSkryt", QStringLiteral("Skrýt"));
  sidebarLeft_ = action(this, "mnuSidebarVlevo", QStringLiteral("Vlevo"));
  sidebarRight_ = action(this, "mnuSidebarVpravo", QStringLiteral("Vpravo"));
  const std::pair<QAction*, int> sidebar[] = {{sidebarHidden_, CataloguePage::kSidebarHidden},
                                              {sidebarLeft_, CataloguePage::kSidebarLeft},
                                              {sidebarRight_, CataloguePage::kSidebarRight}};
  for (const auto& [item, position] : sidebar) {
    item->setCheckable(true);
    positions->addAction(item);
    // A structured binding cannot be captured by a lambda before C++20, so the position is copied
    // into a plain local first.
    const int chosen = position;
    connect(item, &QAction::triggered, this, [this, chosen] { page_.setSidebarPosition(chosen); });
  }

  statusBarShown_ = action(this, "mnuZobrazitStavovyRadek", QStringLiteral("Stavový řádek"));
  statusBarShown_->setCheckable(true);
  connect(statusBarShown_, &QAction::triggered, this, [this] {
    // The stored setting is flipped, not the action's own check state: if it is stored as yes,
    // setStatusBarShown(false) is called.
    setStatusBarShown(!services_.objects.setup.getYesNo(keys::ZobrazovatStavovyRadek));
  });
}

void CatalogueCommands::addMenus(QMenuBar* bar, QAction* before, QStatusBar* statusBar) {
  // The status bar is kept for setStatusBarShown. Until this call it is null, and only the setting
  // and the tick change.
  statusBar_ = statusBar;

  auto* edit = new QMenu(QStringLiteral("&Úpravy"), bar);
  edit->setObjectName(QStringLiteral("mnuUpravy"));
  for (std::size_t i = 0; i < editActions_.size(); ++i) {
    // Separators go before entries 1 and 5, so seven actions are grouped as 0 | 1 2 3 4 | 5 6.
    if (i == 1 || i == 5) {
      edit->addSeparator();
    }
    edit->addAction(editActions_[i]);
  }

  auto* view = new QMenu(QStringLiteral("&Zobrazit"), bar);
  view->setObjectName(QStringLiteral("mnuZobrazit"));
  for (QAction* type : viewTypes_) {
    view->addAction(type);
  }
  view->addSeparator();
  view->addAction(columns_);
  view->addSeparator();
  view->addAction(nextTab_);
  view->addAction(previousTab_);
  view->addSeparator();
  // The preview pane owns this toggle action; the menu only shows it.
  view->addAction(page_.preview().toggleAction());
  QMenu* sidebar = view->addMenu(QStringLiteral("Postranní panel"));
  sidebar->setObjectName(QStringLiteral("mnuPostranniPanel"));
  sidebar->addAction(sidebarHidden_);
  sidebar->addAction(sidebarLeft_);
  sidebar->addAction(sidebarRight_);
  view->addAction(statusBarShown_);

  auto* database = new QMenu(QStringLiteral("&Databáze"), bar);
  database->setObjectName(QStringLiteral("mnuDatabaze"));
  database->addAction(newRecord_);
  QMenu* direct = database->addMenu(QStringLiteral("Přidat nový záznam přímo"));
  direct->setObjectName(QStringLiteral("mnuDBNovyZaznamPrimo"));
  for (QAction* kind : newOfKind_) {
    direct->addAction(kind);
  }
  database->addAction(edit_);
  database->addSeparator();
  database->addAction(duplicate_);
  database->addAction(delete_);
  database->addAction(restore_);
  database->addSeparator();
  database->addAction(loansOverview_);
  database->addAction(lend_);
  database->addSeparator();
  database->addAction(categories_);
  database->addAction(keywords_);
  database->addSeparator();
  database->addAction(properties_);

  // Each menu is inserted in front of before, so the bar reads Úpravy, Zobrazit, Databáze,
  // followed by the menu before.
  for (QMenu* menu : {edit, view, database}) {
    bar->insertMenu(before, menu);
  }
}

void CatalogueCommands::updateAvailability() {
  const CatalogueView& view = page_.view();
  // A negative currentRecord means there is no current record, so every item that needs one is
  // disabled.
  const bool hasRecord = view.currentRecord() >= 0;
  for (QAction* item :
       {edit_, duplicate_, delete_, lend_, popupEdit_, popupDuplicate_, popupDelete_, popupLend_}) {
    item->setEnabled(hasRecord);
  }
  page_.sidebar().editButton()->setEnabled(hasRecord);
  page_.sidebar().lendButton()->setEnabled(hasRecord);
  // Restoring applies only to records on the kTabSmazane tab.
  const bool onBin = view.model().activeTabIndex() == listview::kTabSmazane;
  restore_->setEnabled(onBin);
  popupRestore_->setEnabled(onBin);
}

void CatalogueCommands::deleteRecords() {
  CatalogueView& view = page_.view();
  AppObjects& objects = services_.objects;
  const std::vector<std::int32_t> positions = view.actedOnRecords();
  if (positions.empty()) {
    services_.messages.error(recordcommands::kErrorTitle, recordcommands::kNoRowToDelete);
    return;
  }
  // On kTabSmazane, a Yes removes the records for good under a structure lock. On any other tab
  // they are only marked deleted under a content lock, because marking does not reorder the array.
  if (view.model().activeTabIndex() == listview::kTabSmazane) {
    if (services_.messages.show(recordcommands::kDeleteQuestionTitle,
                                recordcommands::kDeleteQuestion, MessageIcon::Question,
                                MessageButtons::YesNo) != MessageAnswer::Yes) {
      return;
    }
    const WaitCursor wait;
    // Removing records reorders the array: a running search is waited for.
    const RecordGuard::StructureLock noSearch = objects.recordGuard.lockStructure();
    (void)recordcommands::removeForGood(objects.catalogue, positions, noSearch);
  } else {
    const WaitCursor wait;
    const RecordGuard::ContentLock editing = objects.recordGuard.lockContent();
    recordcommands::markDeleted(objects.catalogue.records(), positions);
  }
  // Both branches end here, so the catalogue is marked and the list is redrawn after either kind
  // of deletion.
  objects.catalogue.mark(true, true);
  view.showCurrentTab();
}

void CatalogueCommands::restoreRecords() {
  CatalogueView& view = page_.view();
  AppObjects& objects = services_.objects;
  // The tab is checked before anything else, so restoring from another tab reports an error even
  // when rows are selected.
  if (view.model().activeTabIndex() != listview::kTabSmazane) {
    services_.messages.error(recordcommands::kErrorTitle, recordcommands::kRestoreOnlyFromBin);
    return;
  }
  const std::vector<std::int32_t> positions = view.actedOnRecords();
  if (positions.empty()) {
    services_.messages.error(recordcommands::kErrorTitle, recordcommands::kNoRowToRestore);
    return;
  }
  {
    const RecordGuard::ContentLock editing = objects.recordGuard.lockContent();
    recordcommands::restore(objects.catalogue.records(), positions);
  }
  objects.catalogue.mark(true, true);
  view.showCurrentTab();
}

void CatalogueCommands::duplicateRecord() {
  CatalogueView& view = page_.view();
  AppObjects& objects = services_.objects;
  const std::int32_t source = view.currentRecord();
  if (source < 0) {
    services_.messages.error(recordcommands::kErrorTitle, recordcommands::kNoRecordToDuplicate);
    return;
  }
  // The result is declared outside the block, so the structure lock ends before any message box
  // opens.
  recordcommands::Duplicate copy;
  {
    const RecordGuard::StructureLock noSearch = objects.recordGuard.lockStructure();
    copy = recordcommands::duplicateRecord(objects.catalogue, source, noSearch);
  }
  // Only Added changes the catalogue. Full is shown as information rather than an error, and
  // NoRecord reuses the message for a missing current record.
  switch (copy.result) {
    case recordcommands::DuplicateResult::Added:
      objects.catalogue.mark(true, true);
      view.showCurrentTab();
      break;
    case recordcommands::DuplicateResult::Full:
      services_.messages.show(recordcommands::kFullTitle, recordcommands::kFullMessage,
                              MessageIcon::Information, MessageButtons::Ok);
      break;
    case recordcommands::DuplicateResult::NoMemory:
      services_.messages.error(recordcommands::kErrorTitle, recordcommands::kDuplicateFailed);
      break;
    case recordcommands::DuplicateResult::NoRecord:
      services_.messages.error(recordcommands::kErrorTitle, recordcommands::kNoRecordToDuplicate);
      break;
  }
}

void CatalogueCommands::openColumnsPage() {
  // The Sloupce page may change the columns, so the header is rebuilt and the tab is shown again
  // after it closes.
  dialogs_.open("Sloupce", 0, 0);
  CatalogueView& view = page_.view();
  view.rebuildHeader();
  view.showCurrentTab();
}

void CatalogueCommands::openCataloguePage(const char* pageName) {
  dialogs_.open(pageName, 0, 0);
  // The heading carries the catalogue's name.
  page_.view().showCurrentTab();
}

void CatalogueCommands::tickViewType(int type) {
  for (std::size_t i = 0; i < viewTypes_.size(); ++i) {
    // Only the action at index type is ticked: type 2 ticks the third item, and a value outside 0
    // to 3 clears every tick.
    viewTypes_[i]->setChecked(static_cast<int>(i) == type);
  }
}

void CatalogueCommands::tickSidebarPosition(int position) {
  // Exactly one of the three items is ticked for a known position; any other value clears all
  // three.
  sidebarHidden_->setChecked(position == CataloguePage::kSidebarHidden);
  sidebarLeft_->setChecked(position == CataloguePage::kSidebarLeft);
  sidebarRight_->setChecked(position == CataloguePage::kSidebarRight);
}

void CatalogueCommands::setStatusBarShown(bool shown) {
  // The choice is saved as 1 or 0 with the YesNo kind, which is the same key the toggle in
  // createViewActions reads back.
  services_.objects.setup.setNumber(keys::ZobrazovatStavovyRadek, shown ? 1 : 0, TNSetup::YesNo);
  statusBarShown_->setChecked(shown);
  if (statusBar_ != nullptr) {
    statusBar_->setFixedHeight(kStatusBarHeight);
    statusBar_->setVisible(shown);
  }
}

}  // namespace velmora::ui
