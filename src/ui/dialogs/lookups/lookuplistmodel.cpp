/*
 * Presents a lookup list to a Qt view as a list of names. fill takes the row count once, inside a
 * model reset. data reads each name from the list when asked, converted from CP1250. A rename
 * therefore needs only nameChanged, but adding or removing entries needs fill.
 */
#include "ui/dialogs/lookups/lookuplistmodel.h"

#include "core/catalogue/lookuplist.h"
#include "ui/common/text.h"

namespace velmora::ui {

LookupListModel::LookupListModel(const TNLookupList* list, QObject* parent)
    : QAbstractListModel(parent), list_(list) {
  fill();
}

void LookupListModel::fill() {
  beginResetModel();
  // A null list gives zero rows.
  rows_ = list_ == nullptr ? 0 : static_cast<int>(list_->count());
  endResetModel();
}

void LookupListModel::nameChanged(int row) {
  if (row >= 0 && row < rows_) {
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
  }
}

int LookupListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

QVariant LookupListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || role != Qt::DisplayRole) {
    return {};
  }
  // A row the list no longer holds is a fault of the program, shown rather than read past.
  if (list_ == nullptr || index.row() >= list_->count()) {
    return QStringLiteral("CHYBA APLIKACE!");
  }
  return fromCp1250(list_->entry(index.row()).name);
}

}  // namespace velmora::ui
