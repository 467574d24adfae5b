#pragma once

#include <cstdint>
#include <vector>

#include "ui/dialogs/dialogpage.h"

class QAction;
class QHeaderView;
class QLabel;
class QMenu;
class QPushButton;
class QStandardItemModel;

namespace velmora::ui {

class CatalogueList;
class LoanListModel;
class LoanRowDelegate;

// Page "Pujcky": every loan of the lending register in a sortable list with several rows
// selectable, with the commands to edit a loan (page "Pujcka") and to delete loans. It works on
// the register directly: a deletion is not undone by closing the page. The column set starts
// from its defaults at every opening; header clicks and widths last until the page closes.
class LoansOverviewPage final : public DialogPage {
  Q_OBJECT

 public:
  explicit LoansOverviewPage(const DialogContext& context);

  [[nodiscard]] bool prepare() override;
  void showing() override;

  // ZobrazPujcky: the header, the rows (rebuilt when flagged), the remembered row, the commands
  // and the status.
  void showOverview();
  // Upravit půjčku: the loan editor on the selected row's loan, then the overview again.
  void editLoan();
  // Vymazat půjčku: the loans of the selected rows and the current row, after the question.
  void deleteLoans();

 private:
  void buildHeader();
  void rebuildHeader();
  void onSectionClicked(int section);
  void onSectionResized();
  void restoreDefaultColumns();
  // As after a click on the list: the remembered row, the commands and the status.
  void clicked();
  void onRowPressed(Qt::MouseButton button, int row, QPoint globalPosition);
  // NastavTlacitkaMediaPujcky.
  void updateCommands();
  void updateStatus();
  [[nodiscard]] std::vector<std::int32_t> selectedRows() const;
  [[nodiscard]] int currentRow() const;

  QHeaderView* header_ = nullptr;
  QStandardItemModel* headerModel_ = nullptr;
  QMenu* headerMenu_ = nullptr;
  CatalogueList* list_ = nullptr;
  LoanListModel* model_ = nullptr;
  LoanRowDelegate* delegate_ = nullptr;
  QPushButton* edit_ = nullptr;
  QPushButton* delete_ = nullptr;
  QMenu* listMenu_ = nullptr;
  QAction* popupEdit_ = nullptr;
  QAction* popupDelete_ = nullptr;
  QLabel* status_ = nullptr;
  // While the rows are shown or the header is built, the list's and header's own signals are not
  // the user's doing.
  bool restoring_ = false;
  bool buildingHeader_ = false;
};

}  // namespace velmora::ui
