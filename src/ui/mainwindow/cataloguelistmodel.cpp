/*
 * Exposes the rows of the catalogue's active tab to a list view as a flat model with no data
 * roles. rows_ caches the tab's count and changes only in reload, so reload must run after the tab
 * or its contents change. Row numbers map to record positions through recordcommands::recordOfRow,
 * and the tab and the column set are chosen by clamped indices.
 */
#include "ui/mainwindow/cataloguelistmodel.h"

#include <algorithm>

#include "core/app/appobjects.h"
#include "core/app/settingkeys.h"
#include "core/listview/recordcommands.h"
#include "core/listview/tabs.h"

namespace velmora::ui {

CatalogueListModel::CatalogueListModel(AppObjects& objects, QObject* parent)
    : QAbstractListModel(parent), objects_(objects) {}

int CatalogueListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

QVariant CatalogueListModel::data(const QModelIndex& /*index*/, int /*role*/) const {
  // The delegate draws every row from the record itself.
  return {};
}

void CatalogueListModel::reload() {
  beginResetModel();
  rows_ = activeTab().count();
  endResetModel();
}

// Clamping keeps an out-of-range stored setting inside columnSets: if kViewTypes were 4, a stored
// 7 would give 3 and a stored -1 would give 0.
int CatalogueListModel::viewType(const TNSetup& setup) {
  return std::clamp(setup.getNumber(keys::TypZobrazeniSloupcu), 0, TNSloupce::kViewTypes - 1);
}

TNMediaList& CatalogueListModel::catalogue() const {
  return objects_.catalogue;
}

int CatalogueListModel::activeTabIndex() const {
  return std::clamp(objects_.catalogue.currentTab, 0, listview::kTabCount - 1);
}

TNFiltr& CatalogueListModel::activeTab() const {
  return objects_.catalogue.tabs[static_cast<std::size_t>(activeTabIndex())];
}

TNSloupce& CatalogueListModel::columns() const {
  return objects_.catalogue.columnSets[static_cast<std::size_t>(viewType(objects_.setup))];
}

RecordSpan CatalogueListModel::records() const {
  return objects_.catalogue.records();
}

std::int32_t CatalogueListModel::recordPosition(int row) const {
  // A row outside the cached count gives -1, and record() turns that into nullptr, so callers must
  // check for null.
  if (row < 0 || row >= rows_) {
    return -1;
  }
  return recordcommands::recordOfRow(activeTab(), row, records());
}

TNMediaItem* CatalogueListModel::record(int row) const {
  const std::int32_t position = recordPosition(row);
  return position >= 0 ? &objects_.catalogue.record(position) : nullptr;
}

}  // namespace velmora::ui
