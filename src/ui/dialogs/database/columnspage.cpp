/*
 * Lets the user choose which columns the list shows, and in which order, for one view type. It
 * works on a working copy of that type's column set. prepare copies the set into workingColumns.
 * Ticks and the up and down buttons change that copy directly, and store copies it back and marks
 * the catalogue. Every reorder goes through swap and then fill, so list row i stays on working
 * column i. The description box follows the current row.
 */
#include "ui/dialogs/database/columnspage.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "core/app/appobjects.h"
#include "core/app/messageservice.h"
#include "core/app/settingkeys.h"
#include "ui/common/text.h"

namespace velmora::ui {

ColumnsPage::ColumnsPage(const DialogContext& context)
    : DialogPage(context),
      columns_(new QListWidget),
      description_(new QPlainTextEdit),
      up_(new QPushButton(QStringLiteral("Posunout o řádek výš"))),
      down_(new QPushButton(QStringLiteral("Posunout o řádek níž"))) {
  columns_->setObjectName(QStringLiteral("chlist34Sloupce"));
  description_->setObjectName(QStringLiteral("memo34Popis"));
  description_->setReadOnly(true);
  up_->setObjectName(QStringLiteral("btn34Vys"));
  down_->setObjectName(QStringLiteral("btn34Niz"));

  connect(columns_, &QListWidget::currentRowChanged, this, [this] { showDescription(); });
  // Each tick click copies every check state into the working copy; fill blocks signals, so
  // rebuilding the list does not write back.
  connect(columns_, &QListWidget::itemChanged, this, [this] { takeCheckStates(); });
  connect(up_, &QPushButton::clicked, this, [this] { move(-1); });
  connect(down_, &QPushButton::clicked, this, [this] { move(1); });

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(up_);
  buttons->addWidget(down_);
  buttons->addStretch(1);
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(12, 10, 12, 8);
  layout->addWidget(columns_, 0, 0);
  layout->addLayout(buttons, 0, 1);
  auto* caption = new QLabel(QStringLiteral("Popis:"));
  caption->setObjectName(QStringLiteral("label34Popis"));
  layout->addWidget(caption, 1, 0, 1, 2);
  layout->addWidget(description_, 2, 0, 1, 2);
  layout->setRowStretch(0, 3);
  layout->setRowStretch(2, 1);
}

int ColumnsPage::viewType(const TNSetup& setup) {
  const std::int32_t type = setup.getNumber(keys::TypZobrazeniSloupcu);
  // A settings file may hold any number; only the view types have a set of their own.
  return type >= 0 && type < TNSloupce::kViewTypes ? static_cast<int>(type) : 0;
}

bool ColumnsPage::prepare() {
  auto& catalogue = context().services.objects.catalogue;
  viewType_ = viewType(context().setup());
  // If the copy fails, the user is told and the working set is emptied, so the list comes up
  // empty; the page still opens.
  if (!catalogue.workingColumns.copyFrom(
          catalogue.columnSets[static_cast<std::size_t>(viewType_)])) {
    context().services.messages.error(
        "Chyba",
        "Dočasný objekt seznamu sloupců se nepodařilo vytvořit!\nPravděpodobně se jedná o "
        "nedostatek paměti, který může být vyřešen tím, že ukončíte některé programy nebo "
        "restartujete počítač.");
    catalogue.workingColumns.clear();
  }
  fill();
  return true;
}

void ColumnsPage::fill() {
  const TNSloupce& working = context().services.objects.catalogue.workingColumns;
  // Read before clear(), which resets the current row.
  const int selected = columns_->currentRow();
  {
    // Blocks itemChanged and currentRowChanged while items are rebuilt; the description is
    // refreshed once, after the block ends.
    const QSignalBlocker quiet(columns_);
    columns_->clear();
    for (const TNSloupec& column : working.columns()) {
      auto* item = new QListWidgetItem(fromCp1250(column.caption), columns_);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      item->setCheckState(column.visible ? Qt::Checked : Qt::Unchecked);
    }
    if (columns_->count() > 0) {
      // Keeps the earlier row when it still exists. For example, -1 becomes row 0, and row 5 of a
      // 3-row list becomes row 2.
      columns_->setCurrentRow(std::clamp(selected, 0, columns_->count() - 1));
    }
  }
  showDescription();
}

void ColumnsPage::showing() {
  columns_->setFocus();
  showDescription();
}

void ColumnsPage::showDescription() {
  const TNSloupce& working = context().services.objects.catalogue.workingColumns;
  const int row = columns_->currentRow();
  // With no valid row, the description is emptied and the list is left without a current row.
  if (row < 0 || row >= working.count()) {
    description_->clear();
    columns_->setCurrentRow(-1);
    return;
  }
  description_->setPlainText(fromCp1250(working.column(row).description));
}

void ColumnsPage::takeCheckStates() {
  TNSloupce& working = context().services.objects.catalogue.workingColumns;
  // Uses the smaller count, so neither the list nor the working set is indexed past its end.
  const int count = std::min(columns_->count(), static_cast<int>(working.count()));
  for (int i = 0; i < count; ++i) {
    working.column(i).visible = columns_->item(i)->checkState() == Qt::Checked;
  }
}

void ColumnsPage::move(int step) {
  TNSloupce& working = context().services.objects.catalogue.workingColumns;
  const int row = columns_->currentRow();
  const int target = row + step;
  // The first row cannot move up and the last cannot move down. For example, row 0 with step -1
  // gives target -1 and nothing happens.
  if (working.count() < 2 || row < 0 || row >= working.count() || target < 0 ||
      target >= working.count()) {
    return;
  }
  working.swap(row, target);
  // Setting the target row first makes fill take it as the row to keep, so the moved column stays
  // selected.
  columns_->setCurrentRow(target);
  fill();
  // The button click took the focus; this returns it to the list.
  columns_->setFocus();
}

bool ColumnsPage::store() {
  auto& catalogue = context().services.objects.catalogue;
  if (!catalogue.columnSets[static_cast<std::size_t>(viewType_)].copyFrom(
          catalogue.workingColumns)) {
    context().services.messages.error(
        "Chyba",
        "Seznam sloupců se nepodařilo uložit!\nPravděpodobně se jedná o nedostatek paměti, "
        "který může být vyřešen tím, že ukončíte některé programy nebo restartujete počítač.");
  }
  // Marks the catalogue whether or not the copy back succeeded.
  catalogue.mark(true, true);
  // The dialog closes either way.
  return true;
}

}  // namespace velmora::ui
