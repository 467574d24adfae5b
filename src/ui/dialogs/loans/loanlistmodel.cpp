/*
 * Serves the loans overview as a flat list of titles. reload() caches the row count from the
 * register's overview, and each row maps through listview::loanOfRow to a register position, from
 * which the loan and its title are read.
 */
#include "ui/dialogs/loans/loanlistmodel.h"

#include "core/catalogue/mediapujcky.h"
#include "core/listview/loanoverview.h"
#include "ui/common/text.h"

namespace velmora::ui {

LoanListModel::LoanListModel(TNMediaPujcky& loans, QObject* parent)
    : QAbstractListModel(parent), loans_(loans) {}

int LoanListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

QVariant LoanListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) {
    return {};
  }
  const TNMediaPujcka* shown = loan(index.row());
  return shown != nullptr ? QVariant(fromCp1250(shown->Nazev)) : QVariant();
}

void LoanListModel::reload() {
  beginResetModel();
  rows_ = loans_.overview().count();
  endResetModel();
}

std::int32_t LoanListModel::loanPosition(int row) const {
  // Rows at or past the cached count give -1, even if the overview has grown since the last
  // reload().
  return row < rows_ ? listview::loanOfRow(loans_.overview(), row, loans_) : -1;
}

const TNMediaPujcka* LoanListModel::loan(int row) const {
  const std::int32_t position = loanPosition(row);
  return position >= 0 ? &loans_.loan(position) : nullptr;
}

}  // namespace velmora::ui
