/*
 * Shows the loans register as a sortable list with configurable columns, edit and delete commands
 * and a status line. The register's overview holds the shared state: the selected row, the top
 * row, and the flags for a rebuild and for having no current row. The page writes that state on
 * clicks, presses and scrolling. showOverview() reads it back: it rebuilds the overview when
 * flagged, reloads the model, then restores the selection and scroll position. restoring_ mutes
 * the selection and scroll handlers during that restore, so the restore cannot overwrite the
 * stored rows. Editing opens the loan editor page and deleting goes through the editing layer;
 * each is followed by showOverview().
 */
#include "ui/dialogs/loans/loansoverviewpage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <algorithm>

#include "core/app/appobjects.h"
#include "core/app/messageservice.h"
#include "core/editing/loanstore.h"
#include "core/listview/listsort.h"
#include "core/listview/loanoverview.h"
#include "core/listview/recordcommands.h"
#include "ui/common/text.h"
#include "ui/dialogs/dialogmanager.h"
#include "ui/dialogs/loans/loanlistmodel.h"
#include "ui/dialogs/loans/loanrowdelegate.h"
#include "ui/mainwindow/cataloguelist.h"
#include "ui/mainwindow/cataloguerowdelegate.h"
#include "ui/mainwindow/waitcursor.h"

namespace velmora::ui {
namespace {

// The dialog name of the loan editor page, which editLoan() opens.
constexpr const char* kLoanEditor = "Pujcka";

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
  auto* made = new QPushButton(caption, parent);
  made->setObjectName(QString::fromLatin1(name));
  return made;
}

QAction* menuItem(QMenu* menu, const char* name, const QString& caption) {
  QAction* item = menu->addAction(caption);
  item->setObjectName(QString::fromLatin1(name));
  return item;
}

}  // namespace

LoansOverviewPage::LoansOverviewPage(const DialogContext& context) : DialogPage(context) {
  TNMediaPujcky& loans = context.services.objects.loans;
  list_ = new CatalogueList(this);
  list_->setObjectName(QStringLiteral("list17Pujcky"));
  list_->setFont(CatalogueRowDelegate::listFont());
  model_ = new LoanListModel(loans, this);
  list_->setModel(model_);
  // The delegate reads loans through the model, so the model must exist before the delegate is
  // made.
  delegate_ = new LoanRowDelegate(*model_, list_);
  list_->setItemDelegate(delegate_);
  buildHeader();

  edit_ = button("btn17UpravitPujcku", QStringLiteral("Upravit půjčku"), this);
  delete_ = button("btn17VymazatPujcku", QStringLiteral("Vymazat půjčku"), this);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("label17Status"));

  listMenu_ = new QMenu(this);
  listMenu_->setObjectName(QStringLiteral("popupMediaPujcky"));
  popupEdit_ = menuItem(listMenu_, "pmnu17UpravitPujcku", QStringLiteral("Upravit půjčku..."));
  popupDelete_ = menuItem(listMenu_, "pmnu17VymazatPujcku", QStringLiteral("Vymazat půjčku..."));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(0);
  layout->addWidget(header_);
  layout->addWidget(list_, 1);
  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(0, 6, 0, 0);
  bottom->addWidget(status_, 1);
  bottom->addWidget(edit_);
  bottom->addWidget(delete_);
  layout->addLayout(bottom);

  connect(edit_, &QPushButton::clicked, this, &LoansOverviewPage::editLoan);
  connect(popupEdit_, &QAction::triggered, this, &LoansOverviewPage::editLoan);
  connect(delete_, &QPushButton::clicked, this, &LoansOverviewPage::deleteLoans);
  connect(popupDelete_, &QAction::triggered, this, &LoansOverviewPage::deleteLoans);

  QItemSelectionModel* selection = list_->selectionModel();
  // currentChanged and selectionChanged also fire during showOverview()'s restore; the guard keeps
  // them from writing a half-restored state back into the overview.
  connect(selection, &QItemSelectionModel::currentChanged, this, [this] {
    if (!restoring_) {
      clicked();
    }
  });
  connect(selection, &QItemSelectionModel::selectionChanged, this, [this] {
    if (!restoring_) {
      updateStatus();
    }
  });
  connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int top) {
    // An empty list stores no top row, so a stored position survives until there are rows again.
    if (!restoring_ && model_->rowCount() > 0) {
      this->context().services.objects.loans.overview().topRow = top;
    }
  });
  connect(list_, &CatalogueList::rowPressed, this, &LoansOverviewPage::onRowPressed);
  connect(list_, &CatalogueList::doubleClickedInList, this, &LoansOverviewPage::editLoan);
  connect(list_, &CatalogueList::enterPressed, this, &LoansOverviewPage::editLoan);
  connect(list_, &CatalogueList::deletePressed, this, &LoansOverviewPage::deleteLoans);
  // The menu key first syncs the overview's selected row with the current row, so the menu's
  // commands act on that row.
  connect(list_, &CatalogueList::menuKeyPressed, this, [this](QPoint at) {
    clicked();
    listMenu_->popup(at);
  });
  connect(list_, &CatalogueList::touched, this, &LoansOverviewPage::updateStatus);
}

void LoansOverviewPage::buildHeader() {
  headerModel_ = new QStandardItemModel(this);
  header_ = makeListHeader(headerModel_, QStringLiteral("header17Pujcky"), *list_, this);

  headerMenu_ = new QMenu(this);
  headerMenu_->setObjectName(QStringLiteral("popupSloupce"));
  QAction* defaults = menuItem(headerMenu_, "pmnu17ObnovitSloupce",
                               QStringLiteral("Obnovit výchozí nastavení sloupců"));
  connect(defaults, &QAction::triggered, this, &LoansOverviewPage::restoreDefaultColumns);
  // The flag passed here is the one rebuildHeader() holds true while it sets up the sections.
  connectListHeader(
      header_, headerMenu_, buildingHeader_, [this](int section) { onSectionClicked(section); },
      [this] { onSectionResized(); });
}

bool LoansOverviewPage::prepare() {
  TNMediaPujcky& loans = context().services.objects.loans;
  // Every opening starts from the default columns.
  if (!loans.columns().restoreLoanDefaults()) {
    // If the columns cannot be restored, prepare() returns false and the overview is left as it
    // was.
    return false;
  }
  TNFiltr& overview = loans.overview();
  // The overview is reset to show loans whatever their lent state, and flagged so that
  // showOverview() rebuilds it.
  overview.lentFilter = TNFiltr::kLentAny;
  overview.needsRebuild = true;
  showOverview();
  return true;
}

void LoansOverviewPage::showing() {
  list_->setFocus(Qt::OtherFocusReason);
}

void LoansOverviewPage::showOverview() {
  AppObjects& objects = context().services.objects;
  TNMediaPujcky& loans = objects.loans;
  TNFiltr& overview = loans.overview();
  rebuildHeader();
  if (overview.needsRebuild) {
    // The wait cursor appears only when the register holds more loans than kWaitCursorLoans.
    const WaitCursor wait(loans.count() > listview::kWaitCursorLoans);
    // Without memory for the rows the overview keeps its old ones and stays flagged.
    (void)listview::rebuildLoanOverview(loans, objects.common.collation());
  }

  restoring_ = true;
  model_->reload();
  list_->relayout();
  QItemSelectionModel* selection = list_->selectionModel();
  if (overview.count() == 0) {
    selection->clear();
  } else {
    // The stored selected row is clamped into range; e.g. selectedRow 9 with 5 rows selects row 4,
    // and -1 selects row 0.
    const int row = std::clamp(overview.selectedRow, 0, overview.count() - 1);
    selection->setCurrentIndex(model_->index(row), QItemSelectionModel::ClearAndSelect);
    // The top row is set before scrollTo(), which then scrolls only if the selected row is off
    // screen.
    list_->setTopRow(std::max(0, overview.topRow));
    list_->scrollTo(model_->index(row));
  }
  restoring_ = false;
  // Called after restoring_ is cleared, so the restored rows are written back once and the
  // commands and status follow them.
  clicked();
}

void LoansOverviewPage::rebuildHeader() {
  // The flag is held over setColumnCount and every resize below, which emit header signals.
  buildingHeader_ = true;
  const std::vector<listview::HeaderSection> sections =
      listview::headerSections(context().services.objects.loans.columns());
  headerModel_->setColumnCount(static_cast<int>(sections.size()));
  for (int i = 0; i < static_cast<int>(sections.size()); ++i) {
    const listview::HeaderSection& section = sections[static_cast<std::size_t>(i)];
    headerModel_->setHeaderData(i, Qt::Horizontal, fromUtf8(section.caption));
    header_->setSectionResizeMode(
        i, section.fixedWidth ? QHeaderView::Fixed : QHeaderView::Interactive);
    header_->resizeSection(i, section.width);
  }
  buildingHeader_ = false;
  list_->relayout();
  list_->viewport()->update();
}

void LoansOverviewPage::onSectionClicked(int section) {
  TNMediaPujcky& loans = context().services.objects.loans;
  // A rebuild happens only when headerClick reports a change.
  if (listview::headerClick(loans.columns(), section)) {
    loans.overview().needsRebuild = true;
    showOverview();
  }
}

void LoansOverviewPage::onSectionResized() {
  // The widths of all sections are collected in header order and handed over together.
  std::vector<std::int32_t> widths;
  widths.reserve(static_cast<std::size_t>(header_->count()));
  for (int i = 0; i < header_->count(); ++i) {
    widths.push_back(header_->sectionSize(i));
  }
  (void)listview::applySectionWidths(context().services.objects.loans.columns(), widths);
  list_->relayout();
  list_->viewport()->update();
}

void LoansOverviewPage::restoreDefaultColumns() {
  AppObjects& objects = context().services.objects;
  if (!objects.loans.columns().restoreLoanDefaults()) {
    return;
  }
  objects.loans.overview().needsRebuild = true;
  objects.catalogue.mark(false, true);
  showOverview();
}

void LoansOverviewPage::clicked() {
  TNFiltr& overview = context().services.objects.loans.overview();
  const int row = currentRow();
  // selectedRow is -1 when there is no current index, and noCurrentRow records the same.
  overview.selectedRow = row;
  overview.topRow = list_->topRow();
  overview.noCurrentRow = row < 0;
  updateCommands();
  list_->viewport()->update();
  updateStatus();
}

void LoansOverviewPage::onRowPressed(Qt::MouseButton button, int row, QPoint globalPosition) {
  TNFiltr& overview = context().services.objects.loans.overview();
  overview.selectedRow = row;
  overview.noCurrentRow = row < 0;
  // A press off any row leaves the stored top row as it was.
  if (row >= 0) {
    overview.topRow = list_->topRow();
  }
  // Only a right press opens the context menu, with the commands first enabled for the pressed
  // row.
  if (button == Qt::RightButton) {
    updateCommands();
    listMenu_->popup(globalPosition);
  }
  updateStatus();
}

void LoansOverviewPage::updateCommands() {
  const TNFiltr& overview = context().services.objects.loans.overview();
  // Commands are enabled only when the stored row lies inside the overview; e.g. selectedRow 3
  // needs at least 4 rows.
  const bool enabled =
      overview.count() > 0 && overview.selectedRow >= 0 && overview.selectedRow < overview.count();
  for (QPushButton* command : {edit_, delete_}) {
    command->setEnabled(enabled);
  }
  for (QAction* command : {popupEdit_, popupDelete_}) {
    command->setEnabled(enabled);
  }
}

void LoansOverviewPage::updateStatus() {
  const TNMediaPujcky& loans = context().services.objects.loans;
  const auto selected = static_cast<std::int32_t>(selectedRows().size());
  status_->setText(
      fromUtf8(listview::loanStatusText(loans.overview().count(), selected, loans.count())));
}

std::vector<std::int32_t> LoansOverviewPage::selectedRows() const {
  std::vector<std::int32_t> rows;
  // selectedIndexes() can come in any order, so the rows are sorted ascending.
  for (const QModelIndex& index : list_->selectionModel()->selectedIndexes()) {
    rows.push_back(index.row());
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

int LoansOverviewPage::currentRow() const {
  const QModelIndex current = list_->selectionModel()->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void LoansOverviewPage::editLoan() {
  TNMediaPujcky& loans = context().services.objects.loans;
  // The row comes from the overview's stored selectedRow, not from the view's current index.
  const std::int32_t position =
      listview::loanOfRow(loans.overview(), loans.overview().selectedRow, loans);
  if (position < 0) {
    return;
  }
  // The editor gets the loan's ID as its index and -1 as its kind; after open() returns, the
  // overview is shown again to pick up any changes.
  context().dialogs.open(kLoanEditor, loans.loan(position).ID, -1);
  showOverview();
}

void LoansOverviewPage::deleteLoans() {
  AppObjects& objects = context().services.objects;
  MessageService& messages = context().services.messages;
  const std::vector<std::int32_t> positions =
      listview::actedOnLoans(objects.loans.overview(), selectedRows(), currentRow(), objects.loans);
  if (positions.empty()) {
    messages.error(recordcommands::kErrorTitle, recordcommands::kNoRowToDelete);
    return;
  }
  // Any answer other than Yes cancels the deletion.
  if (messages.show(recordcommands::kDeleteQuestionTitle, recordcommands::kDeleteQuestion,
                    MessageIcon::Question, MessageButtons::YesNo) != MessageAnswer::Yes) {
    return;
  }
  {
    // The wait cursor covers only the removal and ends before the list is rebuilt.
    const WaitCursor wait;
    (void)editing::removeLoans(objects.loans, positions, objects.catalogue);
  }
  showOverview();
}

}  // namespace velmora::ui
