#include "ui/dialogs/lookups/lookuplistpage.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <utility>

#include "core/app/appobjects.h"
#include "core/app/messageservice.h"
#include "core/catalogue/lookuplist.h"
#include "ui/common/cp1250guard.h"
#include "ui/common/text.h"
#include "ui/dialogs/lookups/lookuplistmodel.h"
#include "ui/dialogs/lookups/lookuppagetexts.h"
#include "ui/dialogs/lookups/lookuprowdelegate.h"
#include "ui/mainwindow/waitcursor.h"

namespace velmora::ui {
namespace {

QPushButton* button(std::string_view caption, const QString& name) {
  auto* made = new QPushButton(fromUtf8(caption));
  made->setObjectName(name);
  return made;
}

QString numbered(int number, const char* stem) {
  return QStringLiteral("btn%1%2").arg(number).arg(QLatin1String(stem));
}

}  // namespace

LookupListPage::LookupListPage(const DialogContext& context, const LookupPageTexts& texts)
    : DialogPage(context),
      texts_(texts),
      askForName_(new QTimer(this)),
      list_(new QListView),
      name_(new QLineEdit),
      newName_(new QLineEdit),
      add_(button(texts.addCaption, fromUtf8(texts.addButton))),
      delete_(button(texts.deleteCaption, numbered(context.row.number, "Smazat"))),
      up_(button("Posunout o řádek výš", numbered(context.row.number, "Vys"))),
      down_(button("Posunout o řádek níž", numbered(context.row.number, "Niz"))),
      sort_(button("Seřadit podle abecedy", numbered(context.row.number, "PodleAbecedy"))) {
  list_->setObjectName(fromUtf8(texts.listName));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setUniformItemSizes(true);
  list_->setItemDelegate(new LookupRowDelegate(list_));
  for (QLineEdit* field : {name_, newName_}) {
    // Names are stored with a 1-byte length.
    field->setMaxLength(TNLookupList::kMaxStoredName);
    Cp1250Guard::install(field);
  }
  name_->setObjectName(fromUtf8(texts.nameField));
  name_->installEventFilter(this);
  askForName_->setSingleShot(true);
  askForName_->setInterval(0);
  connect(askForName_, &QTimer::timeout, this, [this] { insistOnName(); });
  newName_->setObjectName(fromUtf8(texts.newNameField));

  connect(name_, &QLineEdit::textChanged, this, [this](const QString& text) { rename(text); });
  connect(add_, &QPushButton::clicked, this, [this] { add(); });
  connect(delete_, &QPushButton::clicked, this, [this] { remove(); });
  connect(up_, &QPushButton::clicked, this, [this] { move(-1); });
  connect(down_, &QPushButton::clicked, this, [this] { move(1); });
  connect(sort_, &QPushButton::clicked, this, [this] { sort(); });

  auto* listColumn = new QVBoxLayout;
  listColumn->addWidget(new QLabel(fromUtf8(texts.listHeading)));
  listColumn->addWidget(list_, 1);

  auto* fields = new QVBoxLayout;
  fields->addWidget(new QLabel(fromUtf8(texts.nameLabel)));
  fields->addWidget(name_);
  fields->addWidget(new QLabel(fromUtf8(texts.newNameLabel)));
  fields->addWidget(newName_);
  fields->addSpacing(6);
  fields->addWidget(new QLabel(QStringLiteral("Další možnosti:")));
  for (QPushButton* command : {add_, delete_, up_, down_, sort_}) {
    fields->addWidget(command);
  }
  fields->addStretch(1);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(12, 10, 12, 8);
  layout->addLayout(listColumn, 0, 0);
  layout->addLayout(fields, 0, 1);
  layout->setColumnStretch(0, 1);
}

TNLookupList& LookupListPage::working() const {
  return texts_.list(context().services.objects.catalogue.editLookups);
}

bool LookupListPage::prepare() {
  auto& catalogue = context().services.objects.catalogue;
  ready_ = texts_.copy(catalogue.editLookups, catalogue.lookups);
  if (!ready_) {
    // The copy still holds what an earlier opening left; it must neither show nor be stored.
    error(texts_.copyFailed, true);
  }
  model_ = new LookupListModel(ready_ ? &working() : nullptr, list_);
  list_->setModel(model_);
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    if (!showingName_) {
      showSelected();
    }
  });
  fill();
  return true;
}

void LookupListPage::showing() {
  showSelected();
  name_->setFocus();
}

bool LookupListPage::store() {
  unnamedId_.reset();
  const int row = selectedRow();
  if (row >= 0 && working().entry(row).name.empty()) {
    // Confirming leaves the name field as well.
    error(texts_.unnamed);
    name_->setFocus();
    return false;
  }
  auto& catalogue = context().services.objects.catalogue;
  if (ready_ && texts_.copy(catalogue.lookups, catalogue.editLookups)) {
    catalogue.mark(false, true);
  } else {
    error(texts_.saveFailed, true);
  }
  // The dialog closes either way.
  return true;
}

bool LookupListPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == name_ && event->type() == QEvent::FocusOut) {
    // A pop-up menu or another window taking the focus is not leaving the field.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
      nameFieldLeft();
    }
  }
  return DialogPage::eventFilter(watched, event);
}

int LookupListPage::selectedRow() const {
  if (!ready_ || model_ == nullptr) {
    return -1;
  }
  const int row = list_->currentIndex().row();
  return row >= 0 && row < model_->rowCount() && row < working().count() ? row : -1;
}

void LookupListPage::selectRow(int row) {
  showingName_ = true;
  list_->setCurrentIndex(model_->index(row));
  showingName_ = false;
}

void LookupListPage::fill() {
  const int keep = list_->currentIndex().row();
  showingName_ = true;
  model_->fill();
  showingName_ = false;
  const int rows = model_->rowCount();
  if (rows > 0) {
    selectRow(std::clamp(keep, 0, rows - 1));
  }
}

void LookupListPage::showSelected() {
  const int row = selectedRow();
  showingName_ = true;
  if (row >= 0) {
    name_->setText(fromCp1250(working().entry(row).name));
  } else {
    name_->clear();
  }
  showingName_ = false;
  const int rows = model_ == nullptr ? 0 : model_->rowCount();
  up_->setEnabled(rows >= 2 && row != 0);
  down_->setEnabled(rows >= 2 && row != rows - 1);
}

void LookupListPage::rename(const QString& name) {
  const int row = selectedRow();
  if (showingName_ || row < 0) {
    return;
  }
  working().entry(row).name = toCp1250(name);
  model_->nameChanged(row);
}

void LookupListPage::nameFieldLeft() {
  const int row = selectedRow();
  if (row < 0 || !name_->text().isEmpty()) {
    return;
  }
  // Asked once the click that took the focus away has done its work: a deleted entry needs no
  // name, and a closed window asks for nothing.
  unnamedId_ = working().idAt(row);
  askForName_->start();
}

void LookupListPage::insistOnName() {
  const auto id = std::exchange(unnamedId_, std::nullopt);
  if (!id || !isVisible()) {
    return;
  }
  const int row = working().findById(*id);
  if (row < 0 || !working().entry(row).name.empty()) {
    return;
  }
  selectRow(row);
  showSelected();
  error(texts_.unnamed);
  name_->setFocus();
}

void LookupListPage::add() {
  if (!ready_) {
    return;
  }
  if (newName_->text().isEmpty()) {
    error(texts_.newUnnamed);
    newName_->setFocus();
    return;
  }
  if (working().add(toCp1250(newName_->text()).view()) < 0) {
    error(texts_.addFailed, true);
  }
  newName_->clear();
  fill();
  if (model_->rowCount() > 0) {
    selectRow(model_->rowCount() - 1);
  }
  showSelected();
  name_->setFocus();
}

void LookupListPage::remove() {
  const int row = selectedRow();
  if (row < 0) {
    return;
  }
  working().remove(row);
  fill();
  showSelected();
  name_->setFocus();
}

void LookupListPage::move(int step) {
  const int row = selectedRow();
  const int target = row + step;
  if (row < 0 || target < 0 || target >= working().count()) {
    return;
  }
  working().swap(row, target);
  selectRow(target);
  fill();
  showSelected();
  name_->setFocus();
}

void LookupListPage::sort() {
  if (!ready_) {
    return;
  }
  {
    const WaitCursor wait;
    working().sort(context().services.objects.common.collation());
  }
  fill();
  showSelected();
  name_->setFocus();
}

void LookupListPage::error(std::string_view text, bool shortOfMemory) {
  std::string message(text);
  if (shortOfMemory) {
    message += kShortOfMemory;
  }
  context().services.messages.error("Chyba", message);
}

}  // namespace velmora::ui
