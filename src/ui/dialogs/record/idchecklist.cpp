/*
 * Edits a record's list of identifiers through check boxes over a lookup list's entries. show
 * fills one item per entry and keeps the entry identifiers in entryIds_, row for row, plus a
 * pointer to the record's vector. Each itemChanged runs rebuild, which replaces that vector with
 * the identifiers of the checked rows.
 */
#include "ui/dialogs/record/idchecklist.h"

#include <QSignalBlocker>
#include <algorithm>
#include <new>

#include "core/catalogue/lookuplist.h"
#include "ui/common/text.h"

namespace velmora::ui {

IdCheckList::IdCheckList(const char* objectName, QWidget* parent) : QListWidget(parent) {
  setObjectName(QString::fromLatin1(objectName));
  connect(this, &QListWidget::itemChanged, this, &IdCheckList::rebuild);
}

void IdCheckList::show(const TNLookupList& list, std::vector<std::int32_t>& ids) {
  // Signals stay blocked while items are added and checked, so filling runs no rebuild.
  const QSignalBlocker quiet(this);
  ids_ = &ids;
  clear();
  entryIds_.clear();
  for (const TNLookupEntry& entry : list.entries()) {
    auto* item = new QListWidgetItem(fromCp1250(entry.name), this);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    const bool held = std::find(ids.begin(), ids.end(), entry.id) != ids.end();
    item->setCheckState(held ? Qt::Checked : Qt::Unchecked);
    entryIds_.push_back(entry.id);
  }
  setCurrentRow(-1);
  clearSelection();
}

void IdCheckList::rebuild() {
  if (ids_ == nullptr) {
    return;
  }
  std::vector<std::int32_t> checked;
  try {
    for (int row = 0; row < count(); ++row) {
      if (item(row)->checkState() == Qt::Checked) {
        // entryIds_ was filled in the same loop as the items, so a row's index is its entry's.
        checked.push_back(entryIds_[static_cast<std::size_t>(row)]);
      }
    }
  } catch (const std::bad_alloc&) {
    return;  // the record keeps what it held
  }
  // The record's vector changes only after every checked identifier was gathered.
  ids_->swap(checked);
}

}  // namespace velmora::ui
