#include "ui/dialogs/contacts/contactgroupspage.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <utility>

#include "core/app/appobjects.h"
#include "core/app/messageservice.h"
#include "core/contacts/addressbook.h"
#include "core/contacts/kontaktfields.h"
#include "ui/common/cp1250guard.h"
#include "ui/common/text.h"
#include "ui/dialogs/lookups/lookuprowdelegate.h"

namespace velmora::ui {
namespace {

constexpr std::string_view kCopyFailed = "Dočasné skupiny kontaktů se nepodařilo vytvořit!";
constexpr std::string_view kSaveFailed = "Skupiny kontaktů se nepodařilo uložit!";
constexpr std::string_view kAddFailed = "Novou skupinu se nepodařilo přidat!";
constexpr std::string_view kUnnamed = "Skupina musí být pojmenována!";
constexpr std::string_view kNewUnnamed = "Nová skupina musí být pojmenována!";

QPushButton* button(const char* name, const QString& caption) {
  auto* made = new QPushButton(caption);
  made->setObjectName(QString::fromLatin1(name));
  return made;
}

QLineEdit* field(const char* name) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMaxLength(kGroupTextInputLimit);
  Cp1250Guard::install(edit);
  return edit;
}

}  // namespace

ContactGroupsPage::ContactGroupsPage(const DialogContext& context)
    : DialogPage(context),
      askForName_(new QTimer(this)),
      list_(new QListWidget),
      name_(field("edit8Nazev")),
      description_(field("edit8Popis")),
      newName_(field("edit8NovaSkupina")),
      add_(button("btn8NovaSkupina", QStringLiteral("Přidat novou skupinu"))),
      delete_(button("btn8Smazat", QStringLiteral("Vymazat vybranou skupinu"))),
      up_(button("btn8Vys", QStringLiteral("Posunout o řádek výš"))),
      down_(button("btn8Niz", QStringLiteral("Posunout o řádek níž"))) {
  list_->setObjectName(QStringLiteral("list8Skupiny"));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setUniformItemSizes(true);
  list_->setItemDelegate(new LookupRowDelegate(list_));
  name_->installEventFilter(this);
  askForName_->setSingleShot(true);
  askForName_->setInterval(0);
  connect(askForName_, &QTimer::timeout, this, [this] { insistOnName(); });

  connect(list_, &QListWidget::currentRowChanged, this, [this] {
    if (!showing_) {
      showSelected();
    }
  });
  connect(name_, &QLineEdit::textChanged, this, [this](const QString& text) { rename(text); });
  connect(description_, &QLineEdit::textChanged, this,
          [this](const QString& text) { describe(text); });
  connect(add_, &QPushButton::clicked, this, [this] { add(); });
  connect(delete_, &QPushButton::clicked, this, [this] { remove(); });
  connect(up_, &QPushButton::clicked, this, [this] { move(-1); });
  connect(down_, &QPushButton::clicked, this, [this] { move(1); });

  auto* listColumn = new QVBoxLayout;
  listColumn->addWidget(new QLabel(QStringLiteral(" Seznam skupin:")));
  listColumn->addWidget(list_, 1);

  auto* fields = new QVBoxLayout;
  fields->addWidget(new QLabel(QStringLiteral("Název skupiny:")));
  fields->addWidget(name_);
  fields->addWidget(new QLabel(QStringLiteral("Popisek skupiny:")));
  fields->addWidget(description_);
  fields->addWidget(new QLabel(QStringLiteral("Nová skupina:")));
  fields->addWidget(newName_);
  fields->addSpacing(6);
  fields->addWidget(new QLabel(QStringLiteral("Další možnosti:")));
  for (QPushButton* command : {add_, delete_, up_, down_}) {
    fields->addWidget(command);
  }
  fields->addStretch(1);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(12, 10, 12, 8);
  layout->addLayout(listColumn, 0, 0);
  layout->addLayout(fields, 0, 1);
  layout->setColumnStretch(0, 1);
}

ContactGroupsPage::~ContactGroupsPage() {
  if (ready_ && !stored_) {
    // A cancelled edit leaves nothing behind.
    working().clear();
  }
}

TNSkupinyKontaktu& ContactGroupsPage::working() const {
  return context().services.objects.contacts.temporaryGroups;
}

bool ContactGroupsPage::prepare() {
  TNKontakty& contacts = context().services.objects.contacts;
  ready_ = contacts.temporaryGroups.copyFrom(contacts.groups);
  if (!ready_) {
    error(std::string(kCopyFailed) + std::string(addressbook::kShortOfMemory));
  }
  fill();
  return true;
}

void ContactGroupsPage::showing() {
  if (list_->count() > 0 && list_->currentRow() < 0) {
    selectRow(0);
  }
  showSelected();
  name_->setFocus();
}

bool ContactGroupsPage::store() {
  unnamedId_.reset();
  const int row = selectedRow();
  if (row >= 0 && working().group(row).Nazev.empty()) {
    error(kUnnamed);
    name_->setFocus();
    return false;
  }
  AppObjects& objects = context().services.objects;
  TNKontakty& contacts = objects.contacts;
  if (ready_ && contacts.groups.copyFrom(working())) {
    objects.contactGroupSelection.rebuildNeeded = true;
    contacts.changed = true;
    contacts.modified = true;
  } else {
    error(std::string(kSaveFailed) + std::string(addressbook::kShortOfMemory));
  }
  stored_ = true;
  working().clear();
  // The dialog closes either way.
  return true;
}

bool ContactGroupsPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == name_ && event->type() == QEvent::FocusOut) {
    // A pop-up menu or another window taking the focus is not leaving the field.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
      nameFieldLeft();
    }
  }
  return DialogPage::eventFilter(watched, event);
}

int ContactGroupsPage::selectedRow() const {
  if (!ready_) {
    return -1;
  }
  const int row = list_->currentRow();
  return row >= 0 && row < working().count() ? row : -1;
}

void ContactGroupsPage::selectRow(int row) {
  showing_ = true;
  list_->setCurrentRow(row);
  showing_ = false;
}

void ContactGroupsPage::fill() {
  const int keep = list_->currentRow();
  showing_ = true;
  list_->clear();
  if (ready_) {
    for (const TNSkupinaKontaktu& group : working().groups()) {
      list_->addItem(fromCp1250(group.Nazev));
    }
  }
  showing_ = false;
  if (list_->count() > 0) {
    selectRow(std::clamp(keep, 0, list_->count() - 1));
  }
}

void ContactGroupsPage::showSelected() {
  const int row = selectedRow();
  showing_ = true;
  if (row >= 0) {
    name_->setText(fromCp1250(working().group(row).Nazev));
    description_->setText(fromCp1250(working().group(row).Popis));
  } else {
    name_->clear();
    description_->clear();
  }
  showing_ = false;
  const int rows = list_->count();
  up_->setEnabled(rows >= 2 && row > 0);
  down_->setEnabled(rows >= 2 && row >= 0 && row < rows - 1);
}

void ContactGroupsPage::rename(const QString& name) {
  const int row = selectedRow();
  if (showing_ || row < 0) {
    return;
  }
  working().group(row).Nazev = toCp1250(name);
  list_->item(row)->setText(name);
}

void ContactGroupsPage::describe(const QString& description) {
  const int row = selectedRow();
  if (showing_ || row < 0) {
    return;
  }
  working().group(row).Popis = toCp1250(description);
}

void ContactGroupsPage::nameFieldLeft() {
  const int row = selectedRow();
  if (row < 0 || !name_->text().isEmpty()) {
    return;
  }
  // Asked once the click that took the focus away has done its work: a deleted group needs no
  // name, and a closed window asks for nothing.
  unnamedId_ = working().group(row).ID;
  askForName_->start();
}

void ContactGroupsPage::insistOnName() {
  const auto id = std::exchange(unnamedId_, std::nullopt);
  if (!id || !isVisible()) {
    return;
  }
  const int row = working().find(*id);
  if (row < 0 || !working().group(row).Nazev.empty()) {
    return;
  }
  selectRow(row);
  showSelected();
  error(kUnnamed);
  name_->setFocus();
}

void ContactGroupsPage::add() {
  if (!ready_) {
    return;
  }
  if (newName_->text().isEmpty()) {
    error(kNewUnnamed);
    newName_->setFocus();
    return;
  }
  if (working().add(toCp1250(newName_->text()).view(), {}) < 0) {
    error(std::string(kAddFailed) + std::string(addressbook::kShortOfMemory));
  }
  newName_->clear();
  fill();
  if (list_->count() > 0) {
    selectRow(list_->count() - 1);
  }
  showSelected();
  name_->setFocus();
}

void ContactGroupsPage::remove() {
  const int row = selectedRow();
  if (row < 0) {
    return;
  }
  working().remove(row);
  fill();
  showSelected();
  name_->setFocus();
}

void ContactGroupsPage::move(int step) {
  const int row = selectedRow();
  const int target = row + step;
  if (row < 0 || target < 0 || target >= working().count()) {
    return;
  }
  working().swap(row, target);
  fill();
  selectRow(target);
  showSelected();
  name_->setFocus();
}

void ContactGroupsPage::error(std::string_view text) {
  context().services.messages.error(addressbook::kErrorTitle, text);
}

}  // namespace velmora::ui
