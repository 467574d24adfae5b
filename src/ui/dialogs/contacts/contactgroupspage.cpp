/*
 * Edits the contact groups on top of NamedListPage. The base class drives the list, the name
 * fields and the add, remove and move buttons, and this class answers its hooks against the
 * address book's temporaryGroups. prepare copies the groups into temporaryGroups. store copies
 * them back and flags the address book as changed, and the destructor empties the copy when the
 * page closes without store. The description field is the only column the base class does not
 * know: showDetails fills it and describe writes it into the selected group.
 */
#include "ui/dialogs/contacts/contactgroupspage.h"
#include "ui/dialogs/pagefields.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <string>

#include "core/app/appobjects.h"
#include "core/app/messageservice.h"
#include "core/contacts/addressbook.h"
#include "core/contacts/kontaktfields.h"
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

// Each text field is limited to kGroupTextInputLimit characters.
QLineEdit* field(const char* name) {
  return textField(name, kGroupTextInputLimit);
}

// The widgets are made before the base class is built and handed to it. So the base class owns the
// list, the two name fields and the four buttons, and this class keeps only the description field
// of its own.
NamedListControls makeControls() {
  auto* list = new QListWidget;
  list->setObjectName(QStringLiteral("list8Skupiny"));
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setUniformItemSizes(true);
  list->setItemDelegate(new LookupRowDelegate(list));
  return {list,
          field("edit8Nazev"),
          field("edit8NovaSkupina"),
          button("btn8NovaSkupina", QStringLiteral("Přidat novou skupinu")),
          button("btn8Smazat", QStringLiteral("Vymazat vybranou skupinu")),
          button("btn8Vys", QStringLiteral("Posunout o řádek výš")),
          button("btn8Niz", QStringLiteral("Posunout o řádek níž"))};
}

}  // namespace

ContactGroupsPage::ContactGroupsPage(const DialogContext& context)
    : NamedListPage(context, makeControls(), {kUnnamed, kNewUnnamed, kAddFailed}),
      list_(static_cast<QListWidget*>(controls().list)),
      description_(field("edit8Popis")) {
  connect(list_, &QListWidget::currentRowChanged, this, [this] { selectionMoved(); });
  connect(description_, &QLineEdit::textChanged, this,
          [this](const QString& text) { describe(text); });

  const NamedListControls& shown = controls();
  layOut(QStringLiteral(" Seznam skupin:"),
         {{QStringLiteral("Název skupiny:"), shown.name},
          {QStringLiteral("Popisek skupiny:"), description_},
          {QStringLiteral("Nová skupina:"), shown.newName}},
         {shown.add, shown.remove, shown.up, shown.down});
}

ContactGroupsPage::~ContactGroupsPage() {
  // ready() is false when the copy failed, and then there is nothing to clear. stored_ is set by
  // store, which has already emptied the copy itself.
  if (ready() && !stored_) {
    // A cancelled edit leaves nothing behind.
    working().clear();
  }
}

TNSkupinyKontaktu& ContactGroupsPage::working() const {
  return context().services.objects.contacts.temporaryGroups;
}

bool ContactGroupsPage::prepare() {
  TNKontakty& contacts = context().services.objects.contacts;
  // When the copy fails, the page still opens (prepare returns true) after an out-of-memory error.
  // refillView then shows an empty list because ready() is false.
  setReady(contacts.temporaryGroups.copyFrom(contacts.groups));
  if (!ready()) {
    error(kCopyFailed, true);
  }
  fill();
  return true;
}

void ContactGroupsPage::showing() {
  // Selects the first group when rows exist and none is selected, before the base class does its
  // own showing.
  if (list_->count() > 0 && list_->currentRow() < 0) {
    selectRow(0);
  }
  NamedListPage::showing();
}

bool ContactGroupsPage::store() {
  // When the base class's name check fails, store returns false and the dialog stays open.
  if (!confirmNamed()) {
    return false;
  }
  AppObjects& objects = context().services.objects;
  TNKontakty& contacts = objects.contacts;
  // If the page is not ready, no copy back is tried and the save error is shown instead.
  if (ready() && contacts.groups.copyFrom(working())) {
    // The group selection is marked for rebuilding because the set of groups may have changed.
    objects.contactGroupSelection.rebuildNeeded = true;
    contacts.changed = true;
    contacts.modified = true;
  } else {
    error(kSaveFailed, true);
  }
  // Marks the edit as stored so the destructor does not clear the copy again.
  stored_ = true;
  working().clear();
  // The dialog closes either way.
  return true;
}

int ContactGroupsPage::entryCount() const {
  return working().count();
}

const TNString& ContactGroupsPage::entryName(int row) const {
  return working().group(row).Nazev;
}

std::int32_t ContactGroupsPage::entryId(int row) const {
  return working().group(row).ID;
}

int ContactGroupsPage::findEntry(std::int32_t id) const {
  return working().find(id);
}

bool ContactGroupsPage::addEntry(std::string_view name) {
  // add returns the new group's index, or a negative value on failure. The group starts with an
  // empty description.
  return working().add(name, {}) >= 0;
}

void ContactGroupsPage::removeEntry(int row) {
  working().remove(row);
}

void ContactGroupsPage::swapEntries(int a, int b) {
  working().swap(a, b);
}

void ContactGroupsPage::renameEntry(int row, const QString& name) {
  // The model and the list item are both renamed, so they stay in step without a full refill.
  working().group(row).Nazev = toCp1250(name);
  list_->item(row)->setText(name);
}

int ContactGroupsPage::viewRows() const {
  return list_->count();
}

int ContactGroupsPage::viewCurrentRow() const {
  return list_->currentRow();
}

void ContactGroupsPage::setViewCurrentRow(int row) {
  list_->setCurrentRow(row);
}

void ContactGroupsPage::refillView() {
  list_->clear();
  if (ready()) {
    for (const TNSkupinaKontaktu& group : working().groups()) {
      list_->addItem(fromCp1250(group.Nazev));
    }
  }
}

void ContactGroupsPage::showDetails(int row) {
  if (row >= 0) {
    description_->setText(fromCp1250(working().group(row).Popis));
  } else {
    description_->clear();
  }
}

void ContactGroupsPage::describe(const QString& description) {
  const int row = selectedRow();
  // Text put into the field by showDetails also fires textChanged. While the base class is showing
  // a selection, that text is not taken as an edit. Nothing is written either when no row is
  // selected.
  if (showingSelection() || row < 0) {
    return;
  }
  working().group(row).Popis = toCp1250(description);
}

void ContactGroupsPage::error(std::string_view text, bool shortOfMemory) {
  std::string message(text);
  // For allocation failures, the memory-shortage text is appended to the message.
  if (shortOfMemory) {
    message += addressbook::kShortOfMemory;
  }
  context().services.messages.error(addressbook::kErrorTitle, message);
}

}  // namespace velmora::ui
