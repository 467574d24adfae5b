/*
 * The catalogue list widget: a heading, a header whose sections mirror the current column set, the
 * owner-drawn list, and a tab bar at the bottom, with a search progress bar floating over them.
 * showTab is the central path. It stores the tab in the catalogue and the setup, rebuilds the
 * tab's rows when flagged, reloads the model, restores the tab's remembered current and top row,
 * and then runs the click handling that refreshes the status text and emits the current record.
 * The restoring_ flag mutes the selection and scroll-bar handlers during that restore, so they do
 * not overwrite the stored rows. Header clicks, resizes and fits to the header's width write into
 * the current TNSloupce and mark the catalogue changed.
 */
#include "ui/mainwindow/catalogueview.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/app/appobjects.h"
#include "core/app/settingkeys.h"
#include "core/listview/listsort.h"
#include "core/listview/recordcommands.h"
#include "core/listview/statustext.h"
#include "core/listview/tabs.h"
#include "ui/common/shadowedlabel.h"
#include "ui/common/text.h"
#include "ui/mainwindow/cataloguelist.h"
#include "ui/mainwindow/cataloguelistmodel.h"
#include "ui/mainwindow/cataloguerowdelegate.h"
#include "ui/mainwindow/waitcursor.h"

namespace velmora::ui {
namespace {

// The progress bar sits 20 pixels in from the view's left, right and top edges and is 18 pixels
// high.
constexpr int kProgressLeft = 20;
constexpr int kProgressTop = 20;
constexpr int kProgressHeight = 18;
// The resizes of one settling of the window come within a few milliseconds.
constexpr int kFitSettleMs = 200;

// Every column is included, hidden ones too, in set order, so two snapshots compare equal only
// when no width changed.
std::vector<std::int32_t> widthsOf(const TNSloupce& columns) {
  std::vector<std::int32_t> widths;
  widths.reserve(columns.columns().size());
  for (const TNSloupec& column : columns.columns()) {
    widths.push_back(column.width);
  }
  return widths;
}

// The selection's rows as merged, ascending [first, last] intervals.
std::vector<std::pair<int, int>> selectedIntervals(const QItemSelectionModel* selection) {
  std::vector<std::pair<int, int>> intervals;
  if (selection == nullptr) {
    return intervals;
  }
  for (const QItemSelectionRange& range : selection->selection()) {
    intervals.emplace_back(range.top(), range.bottom());
  }
  std::sort(intervals.begin(), intervals.end());
  std::vector<std::pair<int, int>> merged;
  for (const auto& interval : intervals) {
    // Touching intervals merge as well as overlapping ones: [2,3], [4,4] and [5,7] become [2,7],
    // because 4 <= 3 + 1.
    if (!merged.empty() && interval.first <= merged.back().second + 1) {
      merged.back().second = std::max(merged.back().second, interval.second);
    } else {
      merged.push_back(interval);
    }
  }
  return merged;
}

}  // namespace

CatalogueView::CatalogueView(AppObjects& objects, const Clock& clock, QWidget* parent)
    : QWidget(parent), objects_(objects) {
  setObjectName(QStringLiteral("p2Seznam"));

  heading_ = new ShadowedLabel(QStringLiteral("label2Nadpis"), this);
  QFont headingFont = CatalogueRowDelegate::listFont();
  headingFont.setPixelSize(15);
  headingFont.setBold(true);
  heading_->setTextFont(headingFont);
  heading_->setColours(QColor(0x20, 0x40, 0x80), QColor(0xC8, 0xC8, 0xC8));

  list_ = new CatalogueList(this);
  list_->setFont(CatalogueRowDelegate::listFont());
  // The model exists before the delegate, which is given it; createHeader needs list_, and the
  // layout below needs header_.
  model_ = new CatalogueListModel(objects_, this);
  list_->setModel(model_);
  delegate_ = new CatalogueRowDelegate(*model_, clock, list_);
  list_->setItemDelegate(delegate_);

  createHeader();
  fitSettled_ = new QTimer(this);
  fitSettled_->setObjectName(QStringLiteral("timerPrizpusobeniSloupcu"));
  fitSettled_->setSingleShot(true);
  fitSettled_->setInterval(kFitSettleMs);
  connect(fitSettled_, &QTimer::timeout, this, &CatalogueView::onFitSettled);

  tabBar_ = new QTabBar(this);
  tabBar_->setObjectName(QStringLiteral("tabset2Zalozky"));
  tabBar_->setShape(QTabBar::RoundedSouth);
  tabBar_->setDrawBase(false);
  tabBar_->setExpanding(false);
  for (const std::string_view caption : listview::kTabCaptions) {
    tabBar_->addTab(fromUtf8(caption));
  }
  // The tab bar reports -1 when it has no current tab; that case is ignored.
  connect(tabBar_, &QTabBar::currentChanged, this, [this](int index) {
    if (index >= 0) {
      showTab(index);
    }
  });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(heading_);
  layout->addWidget(header_);
  layout->addWidget(list_, 1);
  tabRow_ = new QHBoxLayout;
  tabRow_->setContentsMargins(0, 0, 0, 0);
  tabRow_->setSpacing(0);
  tabRow_->addWidget(tabBar_);
  tabRow_->addStretch(1);
  layout->addLayout(tabRow_);

  // The progress bar is not in the layout: placeProgress positions it over the view by hand.
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("progresHledani"));
  progress_->setTextVisible(false);
  progress_->hide();

  connectList();
}

CatalogueView::~CatalogueView() = default;

void CatalogueView::addBesideTabs(QWidget* widget) {
  tabRow_->addWidget(widget, 0, Qt::AlignVCenter);
}

void CatalogueView::createHeader() {
  headerModel_ = new QStandardItemModel(this);
  header_ = makeListHeader(headerModel_, QStringLiteral("header2Seznam"), *list_, this);
  header_->installEventFilter(this);

  headerMenu_ = new QMenu(this);
  headerMenu_->setObjectName(QStringLiteral("popupSloupce"));
  QAction* columnsPage = headerMenu_->addAction(QStringLiteral("Nastavení sloupců..."));
  columnsPage->setObjectName(QStringLiteral("pmnuNastaveniSloupcu"));
  connect(columnsPage, &QAction::triggered, this, &CatalogueView::columnsPageRequested);
  QAction* defaults = headerMenu_->addAction(QStringLiteral("Obnovit výchozí nastavení sloupců"));
  defaults->setObjectName(QStringLiteral("pmnuObnovitSloupce"));
  connect(defaults, &QAction::triggered, this, &CatalogueView::restoreDefaultColumns);

  connectListHeader(
      header_, headerMenu_, buildingHeader_, [this](int section) { onSectionClicked(section); },
      [this] { onSectionResized(); });
}

void CatalogueView::connectList() {
  QItemSelectionModel* selection = list_->selectionModel();
  connect(selection, &QItemSelectionModel::currentChanged, this, [this] {
    if (!restoring_) {
      rememberCurrentRow();
      runClickHandling();
    }
  });
  connect(selection, &QItemSelectionModel::selectionChanged, this, [this] {
    if (!restoring_) {
      refreshStatusText();
    }
  });
  connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int top) {
    // The top row is stored only while the tab has rows, so a scroll reset on an empty list does
    // not overwrite it.
    if (!restoring_ && model_->rowCount() > 0) {
      model_->activeTab().topRow = top;
    }
  });
  connect(list_, &CatalogueList::rowPressed, this, &CatalogueView::onRowPressed);
  connect(list_, &CatalogueList::doubleClickedInList, this, &CatalogueView::onDoubleClick);
  connect(list_, &CatalogueList::enterPressed, this, [this] {
    if (const std::int32_t position = currentRecord(); position >= 0) {
      emit editRecordRequested(position);
    }
  });
  connect(list_, &CatalogueList::deletePressed, this, &CatalogueView::deleteRequested);
  connect(list_, &CatalogueList::menuKeyPressed, this, [this](QPoint at) {
    emit listClicked();
    emit listMenuRequested(at);
  });
  connect(list_, &CatalogueList::touched, this, &CatalogueView::refreshStatusText);
}

void CatalogueView::showTab(int index) {
  // An index outside the tabs is clamped to the nearest one before it is stored in the catalogue
  // and the setup.
  index = std::clamp(index, 0, listview::kTabCount - 1);
  TNMediaList& catalogue = objects_.catalogue;
  catalogue.currentTab = index;
  objects_.setup.setNumber(keys::ZalozkaMediaListu, index, TNSetup::Byte);
  if (tabBar_->currentIndex() != index) {
    // Blocking the tab bar's signals stops its currentChanged from calling showTab again.
    const QSignalBlocker quiet(tabBar_);
    tabBar_->setCurrentIndex(index);
  }
  heading_->setText(fromUtf8(listview::headingText(index, catalogue.name.view())));

  TNFiltr& tab = model_->activeTab();
  if (tab.needsRebuild) {
    const WaitCursor wait(catalogue.count() > listview::kWaitCursorRecords);
    // Without memory for the rows the tab keeps its old ones, silently, and stays flagged.
    (void)listview::rebuildTab(tab, index, catalogue.records(), objects_.search.resultPresent(),
                               model_->columns(), objects_.common.collation());
  }
  // The column set can differ between calls, since the view type may have changed, so the row
  // height is recomputed on every show.
  delegate_->setRowHeight(delegate_->neededRowHeight());

  // restoring_ stays raised until the selection is restored; the handlers in connectList skip
  // their work meanwhile.
  restoring_ = true;
  {
    // The wait cursor shows only when the row count grows by more than kWaitCursorRows.
    const WaitCursor wait(tab.count() - model_->rowCount() > listview::kWaitCursorRows);
    model_->reload();
    list_->relayout();
  }
  const int rowHeight = std::max(1, delegate_->rowHeight());
  // The visible row count is the viewport height divided by the row height, kept at least 1: a
  // 300-pixel viewport with 20-pixel rows gives 15.
  const listview::RowPlacement place = listview::restoreSelection(
      tab.selectedRow, tab.topRow, tab.count(), list_->viewport()->height() / rowHeight);
  QItemSelectionModel* selection = list_->selectionModel();
  if (place.currentRow < 0) {
    selection->clear();
    list_->setTopRow(0);
  } else {
    // The rows of another tab are never left selected: only the current row is.
    selection->setCurrentIndex(model_->index(place.currentRow),
                               QItemSelectionModel::ClearAndSelect);
    list_->setTopRow(place.topRow);
  }
  restoring_ = false;
  list_->viewport()->update();
  // The muted handlers did not run, so the status text and the current record are sent once here.
  runClickHandling();
}

void CatalogueView::showCurrentTab() {
  showTab(objects_.catalogue.currentTab);
}

void CatalogueView::nextTab() {
  showTab(listview::nextTab(model_->activeTabIndex()));
}

void CatalogueView::previousTab() {
  showTab(listview::previousTab(model_->activeTabIndex()));
}

void CatalogueView::refresh() {
  // Every tab is rebuilt and the thumbnails are dropped, so no picture from the previous catalogue
  // is reused.
  listview::markAllForRebuild(objects_.catalogue.tabs);
  delegate_->clearThumbnails();
  rebuildHeader();
  showCurrentTab();
}

void CatalogueView::applyViewType(int type) {
  type = std::clamp(type, 0, TNSloupce::kViewTypes - 1);
  // The comparison reads the stored type, so it must come before the setNumber below.
  if (type != CatalogueListModel::viewType(objects_.setup)) {
    // Another set has its own sort column: the rows are sorted again.
    listview::markAllForRebuild(objects_.catalogue.tabs);
  }
  objects_.setup.setNumber(keys::TypZobrazeniSloupcu, type, TNSetup::Byte);
  rebuildHeader();
  showCurrentTab();
  emit viewTypeApplied(type);
}

void CatalogueView::rebuildHeader() {
  // buildingHeader_ is raised only while the sections are set up here; it is the flag handed to
  // connectListHeader with the resize callback.
  buildingHeader_ = true;
  const std::vector<listview::HeaderSection> sections = listview::headerSections(model_->columns());
  headerModel_->setColumnCount(static_cast<int>(sections.size()));
  for (int i = 0; i < static_cast<int>(sections.size()); ++i) {
    const listview::HeaderSection& section = sections[static_cast<std::size_t>(i)];
    headerModel_->setHeaderData(i, Qt::Horizontal, fromUtf8(section.caption));
    header_->setSectionResizeMode(
        i, section.fixedWidth ? QHeaderView::Fixed : QHeaderView::Interactive);
    header_->resizeSection(i, section.width);
  }
  buildingHeader_ = false;
  rowWidthChanged();
}

void CatalogueView::restoreDefaultColumns() {
  const int type = CatalogueListModel::viewType(objects_.setup);
  // When the restore reports no change, nothing is marked or redrawn.
  if (!objects_.catalogue.columnSets[static_cast<std::size_t>(type)].restoreDefaults(type)) {
    return;
  }
  objects_.catalogue.mark(true, true);
  rebuildHeader();
  showCurrentTab();
}

void CatalogueView::setKindFilter(int item) {
  // showCurrentTab reloads the rows, so the filter change shows at once.
  listview::setKindFilter(model_->activeTab(), item);
  showCurrentTab();
}

void CatalogueView::setLentFilter(int item) {
  listview::setLentFilter(model_->activeTab(), item);
  showCurrentTab();
}

void CatalogueView::clearFilters() {
  listview::clearFilters(model_->activeTab());
  showCurrentTab();
}

int CatalogueView::currentRow() const {
  const QModelIndex current = list_->selectionModel()->currentIndex();
  return current.isValid() ? current.row() : -1;
}

// A row of -1 goes through recordPosition unchanged in meaning: no record.
std::int32_t CatalogueView::currentRecord() const {
  return model_->recordPosition(currentRow());
}

std::vector<std::int32_t> CatalogueView::selectedRows() const {
  // The rows come out ascending and without repeats because the intervals are merged; [2,4] gives
  // 2, 3, 4.
  std::vector<std::int32_t> rows;
  for (const auto& [first, last] : selectedIntervals(list_->selectionModel())) {
    for (int row = first; row <= last; ++row) {
      rows.push_back(row);
    }
  }
  return rows;
}

int CatalogueView::selectedCount() const {
  int count = 0;
  for (const auto& [first, last] : selectedIntervals(list_->selectionModel())) {
    // Each merged interval counts last - first + 1 rows: [2,7] adds 6.
    count += last - first + 1;
  }
  return count;
}

std::vector<std::int32_t> CatalogueView::actedOnRecords() const {
  return recordcommands::actedOnRecords(model_->activeTab(), selectedRows(), currentRow(),
                                        model_->records());
}

void CatalogueView::refreshStatusText() {
  const TNMediaList& catalogue = objects_.catalogue;
  // The text takes the tab's rows, the selected rows, all records and the file name, and is set as
  // status text 0.
  objects_.global.setStatusText(catalogueStatusText(model_->activeTab().count(), selectedCount(),
                                                    catalogue.count(), catalogue.fileName.view()),
                                0);
}

void CatalogueView::runClickHandling() {
  refreshStatusText();
  emit currentRecordChanged(currentRecord());
  emit listClicked();
}

void CatalogueView::rememberCurrentRow() {
  TNFiltr& tab = model_->activeTab();
  const int row = currentRow();
  tab.selectedRow = row;
  tab.topRow = list_->topRow();
  tab.noCurrentRow = row < 0;
}

void CatalogueView::onRowPressed(Qt::MouseButton button, int row, QPoint globalPosition) {
  TNFiltr& tab = model_->activeTab();
  // A press on an empty list or below the rows clears the remembered row, so a following double
  // click asks for a new record.
  if (model_->rowCount() == 0 || row < 0) {
    tab.selectedRow = -1;
    tab.topRow = -1;
    tab.noCurrentRow = true;
  } else {
    tab.selectedRow = row;
    tab.topRow = list_->topRow();
    tab.noCurrentRow = false;
  }
  // A right button also reports the current record and asks for the menu at the press's global
  // position.
  if (button == Qt::RightButton) {
    emit listClicked();
    emit currentRecordChanged(currentRecord());
    emit listMenuRequested(globalPosition);
  }
  refreshStatusText();
}

void CatalogueView::onDoubleClick() {
  const TNFiltr& tab = model_->activeTab();
  if (tab.selectedRow < 0 || tab.noCurrentRow) {
    emit newRecordRequested();
  } else if (const std::int32_t position = currentRecord(); position >= 0) {
    emit editRecordRequested(position);
  }
}

void CatalogueView::onSectionClicked(int section) {
  // The type passed to applyViewType is unchanged, so it would mark no rebuild itself; the rebuild
  // is marked here for the new sort.
  if (listview::headerClick(model_->columns(), section)) {
    listview::markAllForRebuild(objects_.catalogue.tabs);
    applyViewType(CatalogueListModel::viewType(objects_.setup));
  }
}

void CatalogueView::onSectionResized() {
  std::vector<std::int32_t> widths;
  for (int i = 0; i < header_->count(); ++i) {
    widths.push_back(header_->sectionSize(i));
  }
  // The catalogue is marked changed only when applySectionWidths reports a change; the list is
  // laid out again in either case.
  if (listview::applySectionWidths(model_->columns(), widths)) {
    objects_.catalogue.mark(false, true);
  }
  rowWidthChanged();
}

void CatalogueView::fitToHeader() {
  TNSloupce& columns = model_->columns();
  std::vector<std::int32_t> before = widthsOf(columns);
  if (!listview::fitToHeaderWidth(columns, header_->width()) || widthsOf(columns) == before) {
    return;
  }
  // The first fit of a burst keeps the widths from before it and the set fitted. Later fits within
  // kFitSettleMs only restart the timer, so that baseline holds for the whole burst.
  if (!fitSettled_->isActive()) {
    widthsBeforeFit_ = std::move(before);
    fittedSet_ = &columns;
  }
  fitSettled_->start();
  rebuildHeader();
}

void CatalogueView::onFitSettled() {
  // Only a real change of widths is a change of the catalogue.
  const TNSloupce& columns = model_->columns();
  // A burst that returns to its starting widths marks nothing; a different set (the view type
  // changed meanwhile) is always marked.
  if (fittedSet_ != &columns || widthsOf(columns) != widthsBeforeFit_) {
    objects_.catalogue.mark(false, true);
  }
}

void CatalogueView::rowWidthChanged() {
  list_->relayout();
  list_->viewport()->update();
}

bool CatalogueView::eventFilter(QObject* watched, QEvent* event) {
  // The header's size is real only once it is shown.
  if (watched == header_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show) &&
      header_->isVisible()) {
    fitToHeader();
  }
  return QWidget::eventFilter(watched, event);
}

void CatalogueView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (progress_->isVisible()) {
    placeProgress();
  }
}

void CatalogueView::placeProgress() {
  // The width never goes below 0, and raise keeps the bar above the list.
  progress_->setGeometry(kProgressLeft, kProgressTop, std::max(0, width() - 2 * kProgressLeft),
                         kProgressHeight);
  progress_->raise();
}

void CatalogueView::showSearchProgress(int recordCount) {
  // A negative count gives the range 0 to 0.
  progress_->setRange(0, std::max(0, recordCount));
  progress_->setValue(0);
  placeProgress();
  progress_->show();
}

void CatalogueView::setSearchProgress(int position) {
  progress_->setValue(std::clamp(position, progress_->minimum(), progress_->maximum()));
}

void CatalogueView::hideSearchProgress() {
  // The bar is filled before hiding and shrunk to zero width, so it starts empty when it is placed
  // again.
  progress_->setValue(progress_->maximum());
  progress_->hide();
  progress_->resize(0, progress_->height());
}

int CatalogueView::headingHeight() const {
  return heading_->height();
}

}  // namespace velmora::ui
