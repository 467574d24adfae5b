/*
 * Builds the catalogue page from the list view, the side bar and the preview pane, nested in two
 * splitters: a horizontal one holding the side bar and a vertical one holding the list above the
 * preview. The page relays signals: the view's row signals go out as its own signals and into the
 * preview, side bar choices go to the view, and the search worker's reports drive the view's
 * progress bar and the search tab. Work that needs real sizes, the side bar's width and the
 * preview's height range, waits until the page is visible and is done once in showEvent, guarded
 * by sidebarPlaced_ and previewPlaced_.
 */
#include "ui/mainwindow/cataloguepage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QShowEvent>
#include <QSplitter>
#include <algorithm>

#include "core/app/appobjects.h"
#include "core/app/messageservice.h"
#include "core/app/settingkeys.h"
#include "core/listview/previewcontent.h"
#include "core/listview/searchrequest.h"
#include "core/listview/tabs.h"
#include "ui/common/text.h"
#include "ui/common/textpopup.h"
#include "ui/mainwindow/cataloguecommands.h"
#include "ui/mainwindow/cataloguelist.h"
#include "ui/mainwindow/cataloguelistmodel.h"
#include "ui/mainwindow/cataloguerowdelegate.h"
#include "ui/mainwindow/cataloguesearch.h"
#include "ui/mainwindow/catalogueview.h"
#include "ui/mainwindow/previewpane.h"
#include "ui/mainwindow/sidebarpanel.h"

namespace velmora::ui {

CataloguePage::CataloguePage(Services services, DialogManager& dialogs, QWidget* parent)
    : QWidget(parent), services_(services) {
  setObjectName(QStringLiteral("Velmora"));
  AppObjects& objects = services_.objects;

  view_ = new CatalogueView(objects, services_.clock, this);
  sidebar_ = new SidebarPanel(fromUtf8(objects.global.fullVersionText()), this);
  preview_ = new PreviewPane(services_, this);

  listSplitter_ = new QSplitter(Qt::Vertical, this);
  listSplitter_->setObjectName(QStringLiteral("splitter2Nahled"));
  listSplitter_->setChildrenCollapsible(false);
  listSplitter_->addWidget(view_);
  listSplitter_->addWidget(preview_);
  // Stretch factors 1 and 0 give any extra height to the list, while the preview keeps its size.
  listSplitter_->setStretchFactor(0, 1);
  listSplitter_->setStretchFactor(1, 0);

  sidebarSplitter_ = new QSplitter(Qt::Horizontal, this);
  sidebarSplitter_->setObjectName(QStringLiteral("splitterSidebar"));
  sidebarSplitter_->setChildrenCollapsible(false);
  sidebarSplitter_->addWidget(sidebar_);
  sidebarSplitter_->addWidget(listSplitter_);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(sidebarSplitter_);

  search_ = new CatalogueSearch(objects, this);
  commands_ = new CatalogueCommands(services_, dialogs, *this);
  textPopup_ = new TextPopup(commands_->textCommands(), this);
  textPopup_->attachTo(sidebar_);

  connect(view_, &CatalogueView::currentRecordChanged, this, &CataloguePage::currentRecordChanged);
  connect(view_, &CatalogueView::currentRecordChanged, preview_, &PreviewPane::showRecord);
  connect(view_, &CatalogueView::editRecordRequested, this, &CataloguePage::editRecordRequested);
  connect(view_, &CatalogueView::newRecordRequested, this, &CataloguePage::newRecordRequested);

  connect(sidebar_, &SidebarPanel::kindFilterChosen, view_, &CatalogueView::setKindFilter);
  connect(sidebar_, &SidebarPanel::lentFilterChosen, view_, &CatalogueView::setLentFilter);
  connect(sidebar_, &SidebarPanel::filtersCleared, view_, &CatalogueView::clearFilters);
  connect(sidebar_, &SidebarPanel::findRequested, this, &CataloguePage::find);
  // Each drag of the side bar's handle stores its width, never below kMinimumWidth, which is the
  // width placeSidebar restores later.
  connect(sidebarSplitter_, &QSplitter::splitterMoved, this, [this] {
    services_.objects.setup.setNumber(keys::SirkaSidebaru,
                                      std::max(SidebarPanel::kMinimumWidth, sidebar_->width()),
                                      TNSetup::Word);
  });

  connect(search_, &CatalogueSearch::started, view_, &CatalogueView::showSearchProgress);
  connect(search_, &CatalogueSearch::progressed, view_, &CatalogueView::setSearchProgress);
  connect(search_, &CatalogueSearch::completed, this, &CataloguePage::searchCompleted);
  connect(search_, &CatalogueSearch::failed, view_, &CatalogueView::hideSearchProgress);
}

// Closing here ends the worker while the page still exists; search_ is a child object and is
// destroyed only after this body.
CataloguePage::~CataloguePage() {
  search_->close();
}

// setSidebarPosition also writes the position back in its normalised form, and the preview range
// comes last so it measures the page after the view type is applied.
void CataloguePage::applySettings() {
  const TNSetup& setup = services_.objects.setup;
  sidebar_->resetControls();
  setSidebarPosition(setup.getNumber(keys::PoziceSidebaru2));
  commands_->setStatusBarShown(setup.getYesNo(keys::ZobrazovatStavovyRadek));
  view_->applyViewType(CatalogueListModel::viewType(setup));
  preview_->applySettings();
  updatePreviewRange();
}

void CataloguePage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updatePreviewRange();
}

void CataloguePage::updatePreviewRange() {
  if (!isVisible() || listSplitter_->height() <= 0) {
    return;  // the range is taken when the page is shown
  }
  preview_->setHeightRange(
      previewHeightRange(listSplitter_->height(), view_->headingHeight(), view_->header()->height(),
                         listSplitter_->handleWidth(), std::max(1, view_->delegate().rowHeight())));
}

// A stored 1 or 3, for example, becomes 4 and is written back, so after this call the setting
// holds only 0, 2 or 4.
void CataloguePage::setSidebarPosition(int position) {
  // Any value but hidden and right puts the side bar on the left, where it starts.
  if (position != kSidebarHidden && position != kSidebarRight) {
    position = kSidebarLeft;
  }
  services_.objects.setup.setNumber(keys::PoziceSidebaru2, position, TNSetup::Byte);
  if (position == kSidebarHidden) {
    sidebar_->hide();
  } else {
    // insertWidget moves a side bar that is already in the splitter: index 1 puts it after the
    // list (right) and 0 before it. The stretch factors are set again by the new indices so that
    // only the list grows.
    sidebarSplitter_->insertWidget(position == kSidebarRight ? 1 : 0, sidebar_);
    sidebarSplitter_->setStretchFactor(sidebarSplitter_->indexOf(sidebar_), 0);
    sidebarSplitter_->setStretchFactor(sidebarSplitter_->indexOf(listSplitter_), 1);
    sidebar_->show();
    placeSidebar();
  }
  commands_->tickSidebarPosition(position);
}

void CataloguePage::placeSidebar() {
  const int total = sidebarSplitter_->width() - sidebarSplitter_->handleWidth();
  if (!isVisible() || total <= 0 || sidebar_->isHidden()) {
    return;  // done when the page is shown
  }
  const int stored = services_.objects.setup.getNumber(keys::SirkaSidebaru);
  // The clamp keeps the side bar at least kMinimumWidth and, where there is room, leaves the list
  // one pixel: with total 800 and a stored 1000 the side bar gets 799.
  const int width = std::clamp(stored, SidebarPanel::kMinimumWidth,
                               std::max(SidebarPanel::kMinimumWidth, total - 1));
  QList<int> sizes = {width, total - width};
  // Sizes go in splitter order, so a side bar on the right swaps them: {250, 550} becomes {550,
  // 250}.
  if (sidebarSplitter_->indexOf(sidebar_) == 1) {
    std::swap(sizes[0], sizes[1]);
  }
  sidebarSplitter_->setSizes(sizes);
  // This is set only after a real placement, so showEvent tries again when an earlier call
  // returned early.
  sidebarPlaced_ = true;
}

void CataloguePage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!sidebarPlaced_) {
    placeSidebar();
  }
  if (!previewPlaced_ && listSplitter_->height() > 0) {
    // Only now does the list area have the height the preview's range depends on.
    updatePreviewRange();
    preview_->applySettings();
    previewPlaced_ = true;
  }
}

void CataloguePage::refreshCatalogue() {
  view_->refresh();
}

void CataloguePage::startWorkers() {
  (void)search_->start();
}

void CataloguePage::clockTick() {
  (void)search_->restartIfNeeded();
}

void CataloguePage::closeWorkers() {
  search_->close();
}

void CataloguePage::find() {
  const TNString phrase = toCp1250(sidebar_->phrase());
  if (!SearchRequest::phraseLongEnough(phrase.view())) {
    // A phrase that is too short shows an error and puts the focus back in the search box; no tab
    // changes and nothing is requested.
    services_.messages.error(listview::kErrorTitle, SearchRequest::kTooShortMessage);
    sidebar_->searchBox()->setFocus();
    return;
  }
  // The search tab shows the previous result until the new one arrives.
  view_->showTab(listview::kTabHledani);
  (void)services_.objects.search.request(phrase.view(), sidebar_->fieldChoice());
}

void CataloguePage::searchCompleted() {
  view_->hideSearchProgress();
  // The flag is set before showTab, so showTab rebuilds the search tab from the new result instead
  // of reloading its old rows.
  services_.objects.catalogue.tabs[listview::kTabHledani].needsRebuild = true;
  view_->showTab(listview::kTabHledani);
  view_->list()->setFocus(Qt::OtherFocusReason);
}

}  // namespace velmora::ui
