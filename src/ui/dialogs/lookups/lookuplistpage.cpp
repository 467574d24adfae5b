/*
 * Builds and drives one lookup list editor page. makeControls creates the list view, the two name
 * fields and the buttons, and NamedListPage does the editing through the overrides here. Every
 * override works on the catalogue's editing copy, which texts_.list picks out. prepare copies the
 * stored list into that copy and wires the selection; store copies it back and marks the
 * catalogue. The model keeps a row count that only refillView renews, so changes in the number of
 * entries reach the view through fill.
 */
#include "ui/dialogs/lookups/lookuplistpage.h"

#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <string>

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

// Example: number 26 and stem "Vys" give btn26Vys.
QString numbered(int number, const char* stem) {
  return QStringLiteral("btn%1%2").arg(number).arg(QLatin1String(stem));
}

QLineEdit* field(std::string_view name) {
  auto* edit = new QLineEdit;
  // Names are stored with a 1-byte length.
  edit->setMaxLength(TNLookupList::kMaxStoredName);
  Cp1250Guard::install(edit);
  edit->setObjectName(fromUtf8(name));
  return edit;
}

NamedListControls makeControls(const DialogContext& context, const LookupPageTexts& texts) {
  auto* list = new QListView;
  list->setObjectName(fromUtf8(texts.listName));
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setUniformItemSizes(true);
  list->setItemDelegate(new LookupRowDelegate(list));
  // The page's number goes into the generated button names.
  const int number = context.row.number;
  return {list,
          field(texts.nameField),
          field(texts.newNameField),
          button(texts.addCaption, fromUtf8(texts.addButton)),
          button(texts.deleteCaption, numbered(number, "Smazat")),
          button("Posunout o řádek výš", numbered(number, "Vys")),
          button("Posunout o řádek níž", numbered(number, "Niz"))};
}

}  // namespace

// The controls exist before NamedListPage's constructor connects them. The static_cast holds
// because makeControls puts a QListView in the list slot.
LookupListPage::LookupListPage(const DialogContext& context, const LookupPageTexts& texts)
    : NamedListPage(context, makeControls(context, texts),
                    {texts.unnamed, texts.newUnnamed, texts.addFailed}),
      texts_(texts),
      list_(static_cast<QListView*>(controls().list)),
      sort_(button("Seřadit podle abecedy", numbered(context.row.number, "PodleAbecedy"))) {
  // Sorting is the one command the base class does not connect.
  connect(sort_, &QPushButton::clicked, this, [this] { sort(); });
  const NamedListControls& shown = controls();
  layOut(fromUtf8(texts.listHeading),
         {{fromUtf8(texts.nameLabel), shown.name}, {fromUtf8(texts.newNameLabel), shown.newName}},
         {shown.add, shown.remove, shown.up, shown.down, sort_});
}

// Looks the page's list up in the editing copies on each call, so every edit lands in the copy and
// never in catalogue.lookups.
TNLookupList& LookupListPage::working() const {
  return texts_.list(context().services.objects.catalogue.editLookups);
}

bool LookupListPage::prepare() {
  auto& catalogue = context().services.objects.catalogue;
  setReady(texts_.copy(catalogue.editLookups, catalogue.lookups));
  if (!ready()) {
    // The copy still holds what an earlier opening left; it must neither show nor be stored.
    error(texts_.copyFailed, true);
  }
  // With a failed copy the model gets nullptr and shows no rows.
  model_ = new LookupListModel(ready() ? &working() : nullptr, list_);
  list_->setModel(model_);
  // Each move of the current row goes to selectionMoved, which ignores moves the page makes
  // itself.
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { selectionMoved(); });
  // Selects the first row when there are any, so the name field has an entry to show.
  fill();
  // True even after a failed copy: the page still opens, empty.
  return true;
}

bool LookupListPage::store() {
  // An empty name on the selected row keeps the dialog open, with the focus back in the name
  // field.
  if (!confirmNamed()) {
    return false;
  }
  auto& catalogue = context().services.objects.catalogue;
  if (ready() && texts_.copy(catalogue.lookups, catalogue.editLookups)) {
    // Only a successful copy marks the catalogue.
    catalogue.mark(false, true);
  } else {
    error(texts_.saveFailed, true);
  }
  // The dialog closes either way.
  return true;
}

int LookupListPage::entryCount() const {
  return working().count();
}

const TNString& LookupListPage::entryName(int row) const {
  return working().entry(row).name;
}

std::int32_t LookupListPage::entryId(int row) const {
  return working().idAt(row);
}

int LookupListPage::findEntry(std::int32_t id) const {
  return working().findById(id);
}

bool LookupListPage::addEntry(std::string_view name) {
  return working().add(name) >= 0;
}

void LookupListPage::removeEntry(int row) {
  working().remove(row);
}

void LookupListPage::swapEntries(int a, int b) {
  working().swap(a, b);
}

void LookupListPage::renameEntry(int row, const QString& name) {
  // The list changes at once, so the model needs only this row repainted, not a reset.
  working().entry(row).name = toCp1250(name);
  model_->nameChanged(row);
}

int LookupListPage::viewRows() const {
  // model_ is nullptr until prepare runs.
  return model_ == nullptr ? 0 : model_->rowCount();
}

int LookupListPage::viewCurrentRow() const {
  return list_->currentIndex().row();
}

void LookupListPage::setViewCurrentRow(int row) {
  list_->setCurrentIndex(model_->index(row));
}

void LookupListPage::refillView() {
  model_->fill();
}

void LookupListPage::sort() {
  if (!ready()) {
    return;
  }
  {
    const WaitCursor wait;
    // The wait cursor lasts only for the sort; its scope ends before the view is refilled.
    working().sort(context().services.objects.common.collation());
  }
  // Sorting changes the order but not the count. fill keeps the current row index, so a different
  // entry may sit there now; showSelected puts that entry's name in the field.
  fill();
  showSelected();
  controls().name->setFocus();
}

void LookupListPage::error(std::string_view text, bool shortOfMemory) {
  std::string message(text);
  // Only the memory-related messages get the kShortOfMemory advice appended.
  if (shortOfMemory) {
    message += kShortOfMemory;
  }
  context().services.messages.error("Chyba", message);
}

}  // namespace velmora::ui
