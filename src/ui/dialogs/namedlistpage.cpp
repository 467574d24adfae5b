/*
 * Gives named list editors their shared behaviour: a list beside a name field that renames the
 * selected entry as the user types, a field and a button to add, and commands to delete and move.
 * Subclasses supply the storage and the view through the entry and view overrides. This class
 * keeps the two in step by refilling the view and showing the selected entry after each change.
 * showing_ marks changes the page makes itself, so textChanged and selection moves from them are
 * not taken as the user's. An empty name may not stay: leaving the field or confirming asks for
 * one.
 */
#include "ui/dialogs/namedlistpage.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/base/tnstring.h"
#include "ui/common/text.h"

namespace velmora::ui {

NamedListPage::NamedListPage(const DialogContext& context, const NamedListControls& controls,
                             const NamedListMessages& messages)
    : DialogPage(context), messages_(messages), askForName_(new QTimer(this)), controls_(controls) {
  controls_.name->installEventFilter(this);
  askForName_->setSingleShot(true);
  askForName_->setInterval(0);
  connect(askForName_, &QTimer::timeout, this, [this] { insistOnName(); });

  connect(controls_.name, &QLineEdit::textChanged, this,
          [this](const QString& text) { rename(text); });
  connect(controls_.add, &QPushButton::clicked, this, [this] { add(); });
  connect(controls_.remove, &QPushButton::clicked, this, [this] { remove(); });
  connect(controls_.up, &QPushButton::clicked, this, [this] { move(-1); });
  connect(controls_.down, &QPushButton::clicked, this, [this] { move(1); });
}

void NamedListPage::showing() {
  showSelected();
  controls_.name->setFocus();
}

bool NamedListPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == controls_.name && event->type() == QEvent::FocusOut) {
    // A pop-up menu or another window taking the focus is not leaving the field.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
      nameFieldLeft();
    }
  }
  // The event is never swallowed; the base filter still sees it.
  return DialogPage::eventFilter(watched, event);
}

int NamedListPage::selectedRow() const {
  if (!ready_) {
    return -1;
  }
  const int row = viewCurrentRow();
  // -1 both when no row is current and when the view and the entries disagree, such as a row past
  // the end after a removal but before the refill.
  return row >= 0 && row < viewRows() && row < entryCount() ? row : -1;
}

void NamedListPage::selectRow(int row) {
  // setViewCurrentRow fires currentRowChanged. showing_ stops selectionMoved from reacting, so
  // callers call showSelected themselves.
  showing_ = true;
  setViewCurrentRow(row);
  showing_ = false;
}

void NamedListPage::fill() {
  // Example: row 4 is current and 3 rows remain after the refill, so row 2 is selected. With keep
  // at -1 and rows present, row 0 is selected.
  const int keep = viewCurrentRow();
  showing_ = true;
  refillView();
  showing_ = false;
  const int rows = viewRows();
  if (rows > 0) {
    selectRow(std::clamp(keep, 0, rows - 1));
  }
}

void NamedListPage::showSelected() {
  const int row = selectedRow();
  showing_ = true;
  if (row >= 0) {
    // Setting the text fires textChanged. With showing_ set, rename ignores it, so the entry is
    // not rewritten with its own name.
    controls_.name->setText(fromCp1250(entryName(row)));
  } else {
    controls_.name->clear();
  }
  showDetails(row);
  showing_ = false;
  const int rows = viewRows();
  // Up needs a row above and down a row below. Both are off with no selection or only one row.
  controls_.up->setEnabled(rows >= 2 && row > 0);
  controls_.down->setEnabled(rows >= 2 && row >= 0 && row < rows - 1);
}

void NamedListPage::selectionMoved() {
  if (!showing_) {
    showSelected();
  }
}

bool NamedListPage::confirmNamed() {
  // A pending question from leaving the field is dropped, so it does not follow this message.
  unnamedId_.reset();
  const int row = selectedRow();
  if (row >= 0 && entryName(row).empty()) {
    // Confirming leaves the name field as well.
    error(messages_.unnamed, false);
    controls_.name->setFocus();
    return false;
  }
  return true;
}

void NamedListPage::layOut(const QString& listHeading,
                           std::initializer_list<std::pair<QString, QWidget*>> fields,
                           std::initializer_list<QPushButton*> commands) {
  auto* listColumn = new QVBoxLayout;
  listColumn->addWidget(new QLabel(listHeading));
  listColumn->addWidget(controls_.list, 1);

  auto* fieldColumn = new QVBoxLayout;
  for (const auto& [label, field] : fields) {
    fieldColumn->addWidget(new QLabel(label));
    fieldColumn->addWidget(field);
  }
  fieldColumn->addSpacing(6);
  fieldColumn->addWidget(new QLabel(QStringLiteral("Další možnosti:")));
  for (QPushButton* command : commands) {
    fieldColumn->addWidget(command);
  }
  fieldColumn->addStretch(1);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(12, 10, 12, 8);
  layout->addLayout(listColumn, 0, 0);
  layout->addLayout(fieldColumn, 0, 1);
  layout->setColumnStretch(0, 1);
}

void NamedListPage::rename(const QString& name) {
  const int row = selectedRow();
  if (showing_ || row < 0) {
    return;
  }
  // Each keystroke is written through, an empty name included; nameFieldLeft and confirmNamed
  // catch the empty name later.
  renameEntry(row, name);
}

void NamedListPage::nameFieldLeft() {
  const int row = selectedRow();
  if (row < 0 || !controls_.name->text().isEmpty()) {
    return;
  }
  // Asked once the click that took the focus away has done its work: a deleted entry needs no
  // name, and a closed window asks for nothing.
  unnamedId_ = entryId(row);
  askForName_->start();
}

void NamedListPage::insistOnName() {
  // Clearing unnamedId_ means one leave asks at most once. If confirmNamed cleared it first,
  // nothing is asked.
  const auto id = std::exchange(unnamedId_, std::nullopt);
  if (!id || !isVisible()) {
    return;
  }
  const int row = findEntry(*id);
  // The entry is gone or has been named in the meantime, so there is nothing to ask.
  if (row < 0 || !entryName(row).empty()) {
    return;
  }
  selectRow(row);
  showSelected();
  error(messages_.unnamed, false);
  controls_.name->setFocus();
}

void NamedListPage::add() {
  if (!ready_) {
    return;
  }
  if (controls_.newName->text().isEmpty()) {
    error(messages_.newUnnamed, false);
    controls_.newName->setFocus();
    return;
  }
  // After a failed add, the new-name field is still cleared and the view refilled.
  if (!addEntry(toCp1250(controls_.newName->text()).view())) {
    error(messages_.addFailed, true);
  }
  controls_.newName->clear();
  fill();
  if (viewRows() > 0) {
    selectRow(viewRows() - 1);
  }
  showSelected();
  controls_.name->setFocus();
}

void NamedListPage::remove() {
  const int row = selectedRow();
  if (row < 0) {
    return;
  }
  removeEntry(row);
  // fill clamps the kept row, so removing the last row selects the new last one.
  fill();
  showSelected();
  controls_.name->setFocus();
}

void NamedListPage::move(int step) {
  const int row = selectedRow();
  const int target = row + step;
  // Bounds are checked against the entries as well, even though the buttons are disabled at the
  // ends.
  if (row < 0 || target < 0 || target >= entryCount()) {
    return;
  }
  swapEntries(row, target);
  fill();
  // The selection follows the moved entry to its new row.
  selectRow(target);
  showSelected();
  controls_.name->setFocus();
}

}  // namespace velmora::ui
