/*
 * A check list of contact groups that tells the user's tick changes apart from the program's own.
 * Every change the code makes to the items (fill, setTicked, and tickAll through setTicked) runs
 * with filling_ raised, so the itemChanged handler set up in the constructor emits ticksChanged
 * only for clicks and keys from the user.
 */
#include "ui/dialogs/contacts/groupchecklist.h"

#include <QFontMetrics>
#include <algorithm>

#include "core/contacts/skupinykontaktu.h"
#include "ui/common/text.h"

namespace velmora::ui {
namespace {

// The smallest row height; fill raises it when the font needs more.
constexpr int kRowHeight = 17;
constexpr int kTextLeft = 3;

}  // namespace

GroupCheckList::GroupCheckList(const char* objectName, QWidget* parent) : QListWidget(parent) {
  setObjectName(QString::fromLatin1(objectName));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  setSpacing(0);
  // Indents item text by kTextLeft pixels and gives the selected row a fixed background and black
  // text.
  setStyleSheet(QStringLiteral("QListView::item { padding-left: %1px; }"
                               "QListView::item:selected { background: rgb(239, 235, 215);"
                               " color: black; }")
                    .arg(kTextLeft));
  // itemChanged also fires for check states set in code, so filling_ filters those out.
  connect(this, &QListWidget::itemChanged, this, [this] {
    if (!filling_) {
      emit ticksChanged();
    }
  });
}

void GroupCheckList::fill(const TNSkupinyKontaktu& groups, const QString& extra) {
  filling_ = true;
  clear();
  // For example, a font 13 pixels high gives max(17, 15) = 17, and one 18 pixels high gives 20.
  const int height = std::max(kRowHeight, fontMetrics().height() + 2);
  const auto add = [this, height](const QString& name) {
    auto* item = new QListWidgetItem(name, this);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    // Width 0 leaves the width to the view; only the height is fixed.
    item->setSizeHint(QSize(0, height));
  };
  for (const TNSkupinaKontaktu& group : groups.groups()) {
    // Group names are held in CP1250 and converted for display.
    add(fromCp1250(group.Nazev));
  }
  if (!extra.isEmpty()) {
    add(extra);
  }
  // No current row and no selection, so nothing looks chosen until the user picks a row.
  setCurrentRow(-1);
  clearSelection();
  filling_ = false;
}

bool GroupCheckList::isTicked(int row) const {
  const QListWidgetItem* found = item(row);
  // An out-of-range row gives no item and so counts as unticked.
  return found != nullptr && found->checkState() == Qt::Checked;
}

void GroupCheckList::setTicked(int row, bool ticked) {
  // A row that does not exist is ignored.
  if (QListWidgetItem* found = item(row)) {
    filling_ = true;
    found->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    filling_ = false;
  }
}

void GroupCheckList::tickAll(bool ticked) {
  for (int row = 0; row < count(); ++row) {
    setTicked(row, ticked);
  }
}

}  // namespace velmora::ui
