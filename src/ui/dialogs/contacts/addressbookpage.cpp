/*
 * Shows the address book as a filter of contact groups on the left and a drawn list of the
 * contacts in those groups on the right. Menus, a popup and buttons add, edit, delete and choose a
 * contact. The group selection and the contact index live in the shared application objects: the
 * ticks are copied into the selection, the index is built from it, and the list is filled from the
 * index. While widgets are refilled, the loading_ flag keeps their change signals from feeding
 * back into that chain. Confirming stores the selected contact as the chosen one.
 */
#include "ui/dialogs/contacts/addressbookpage.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <string>

#include "core/app/appobjects.h"
#include "core/app/desktop.h"
#include "core/app/messageservice.h"
#include "core/app/productinfo.h"
#include "core/app/settingkeys.h"
#include "core/contacts/addressbook.h"
#include "core/online/weblinks.h"
#include "ui/common/shadowedlabel.h"
#include "ui/common/text.h"
#include "ui/dialogs/contacts/groupchecklist.h"
#include "ui/dialogs/dialoghost.h"
#include "ui/dialogs/dialogmanager.h"
#include "ui/dialogs/record/drawnlist.h"

namespace velmora::ui {
namespace {

// Leaves room for two drawn lines per row: the name at 12 points, with the mobile number at 10
// points below it.
constexpr int kRowHeight = 48;
// Used both as a combo entry and as the label of the last check in the group list.
const QString kUnassigned = QStringLiteral("Nezařazené");

QPushButton* button(const char* name, const QString& caption) {
  auto* made = new QPushButton(caption);
  made->setObjectName(QString::fromLatin1(name));
  return made;
}

// Arial, or the desktop's sans-serif where it is missing.
QFont listFont(int points) {
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(points);
  return font;
}

}  // namespace

AddressBookPage::AddressBookPage(const DialogContext& context)
    : DialogPage(context),
      textCommands_(context.services.messages, context.services.desktop),
      groupCombo_(new QComboBox),
      groupHeading_(new QLabel),
      groupChecks_(new GroupCheckList("chlist30Skupiny")),
      heading_(new ShadowedLabel(QStringLiteral("label30Nadpis"))),
      list_(new DrawnList(kRowHeight, 2, true,
                          [this](const DrawnList::Row& row) {
                            paintRow(row.painter, row.rect, row.row, row.text);
                          })),
      new_(button("btn30NovyKontakt", QStringLiteral("Nový kontakt"))),
      edit_(button("btn30UpravitKontakt", QStringLiteral("Upravit / Detail"))),
      delete_(button("btn30VymazatKontakt", QStringLiteral("Vymazat"))),
      popup_(new QMenu(this)) {
  groupCombo_->setObjectName(QStringLiteral("combo30Skupiny"));
  groupHeading_->setObjectName(QStringLiteral("nav30SkupinyNadpis"));
  list_->setObjectName(QStringLiteral("list30Kontakty"));
  // Mouse events arrive on the viewport and key events on the list itself, so both objects are
  // filtered.
  list_->viewport()->installEventFilter(this);
  list_->installEventFilter(this);
  QFont headingFont = heading_->label()->font();
  headingFont.setBold(true);
  headingFont.setPointSize(headingFont.pointSize() + 2);
  heading_->setTextFont(headingFont);
  heading_->setColours(QColor(0x20, 0x40, 0x80), QColor(0xC8, 0xC8, 0xC8));

  auto* all = button("btn30VybratVsechnySkupiny", QStringLiteral("Vše"));
  auto* none = button("btn30NevybratZadnouSkupinu", QStringLiteral("Nic"));
  auto* groups = button("btn30UpravitSkupiny", QStringLiteral("Upravit"));
  groups->setToolTip(QStringLiteral("Upravit skupiny kontaktů"));

  popup_->setObjectName(QStringLiteral("popupAdresar"));
  auto* popupNew =
      action(popup_, "pmnuPridatNovyKontakt", QStringLiteral("Přidat nový kontakt..."));
  popupEdit_ = action(popup_, "pmnuUpravitKontakt", QStringLiteral("Upravit kontakt / Detail..."));
  popupDelete_ = action(popup_, "pmnuVymazatKontakt", QStringLiteral("Vymazat kontakt"));
  popup_->addAction(popupNew);
  popup_->addAction(popupEdit_);
  popup_->addAction(popupDelete_);
  connect(popupNew, &QAction::triggered, this, &AddressBookPage::addContact);
  connect(popupEdit_, &QAction::triggered, this, &AddressBookPage::editContact);
  connect(popupDelete_, &QAction::triggered, this, &AddressBookPage::deleteContact);

  connect(new_, &QPushButton::clicked, this, &AddressBookPage::addContact);
  connect(edit_, &QPushButton::clicked, this, &AddressBookPage::editContact);
  connect(delete_, &QPushButton::clicked, this, &AddressBookPage::deleteContact);
  // Ticking all or none changes only the check list; applyTicks then copies the ticks into the
  // selection and refills the list.
  connect(all, &QPushButton::clicked, this, [this] {
    groupChecks_->tickAll(true);
    applyTicks();
  });
  connect(none, &QPushButton::clicked, this, [this] {
    groupChecks_->tickAll(false);
    applyTicks();
  });
  // Everything is rebuilt after the groups page returns, since the combo, the checks and the
  // selection are all read again from the groups.
  connect(groups, &QPushButton::clicked, this, [this] {
    this->context().dialogs.open("SkupinyKontaktu", 0, 0);
    reload();
  });
  // Tick changes while loading_ is set come from refilling rather than from the user, and are
  // ignored.
  connect(groupChecks_, &GroupCheckList::ticksChanged, this, [this] {
    if (!loading_) {
      applyTicks();
    }
  });
  // activated fires only for a choice made by the user, not for setCurrentIndex, so showSelection
  // can set the combo without re-entering here.
  connect(groupCombo_, &QComboBox::activated, this, [this](int item) { chooseComboItem(item); });
  // The selected row counts, not the current one: the list makes its first row current when it
  // takes the focus, without the user choosing it.
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
    if (!loading_) {
      const QList<QListWidgetItem*> selected = list_->selectedItems();
      rowChosen(selected.isEmpty() ? -1 : list_->row(selected.front()));
    }
  });

  auto* filter = new QVBoxLayout;
  filter->addWidget(new QLabel(QStringLiteral("Skupiny:")));
  filter->addWidget(groupCombo_);
  filter->addWidget(groupHeading_);
  filter->addWidget(groupChecks_, 1);
  auto* filterButtons = new QHBoxLayout;
  filterButtons->addWidget(all);
  filterButtons->addWidget(none);
  filterButtons->addWidget(groups);
  filter->addLayout(filterButtons);

  auto* contacts = new QVBoxLayout;
  contacts->addWidget(heading_);
  contacts->addWidget(list_, 1);
  auto* contactButtons = new QHBoxLayout;
  contactButtons->addWidget(new_);
  contactButtons->addWidget(edit_);
  contactButtons->addWidget(delete_);
  contactButtons->addStretch(1);
  contacts->addLayout(contactButtons);

  auto* body = new QHBoxLayout;
  body->setContentsMargins(8, 6, 8, 6);
  body->addLayout(filter, 2);
  body->addLayout(contacts, 5);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(createMenuBar());
  layout->addLayout(body, 1);
}

QAction* AddressBookPage::action(QObject* parent, const char* name, const QString& caption) {
  auto* made = new QAction(caption, parent);
  made->setObjectName(QString::fromLatin1(name));
  return made;
}

QMenuBar* AddressBookPage::createMenuBar() {
  auto* bar = new QMenuBar(this);
  bar->setObjectName(QStringLiteral("menu30Adresar"));
  // The menu bar must not be the desktop's global one: the window is a dialog.
  bar->setNativeMenuBar(false);

  QMenu* file = bar->addMenu(QStringLiteral("&Soubor"));
  file->setObjectName(QStringLiteral("mnuSoubor"));
  QAction* close = action(file, "mnuKonec", QStringLiteral("Zavřít toto okno"));
  file->addAction(close);
  connect(close, &QAction::triggered, this, [this] { closeDialog(); });

  QMenu* edit = bar->addMenu(QStringLiteral("&Úpravy"));
  edit->setObjectName(QStringLiteral("mnuUpravy"));
  // The Edit menu's actions come from the text-command helper, which was built with the message
  // and desktop services.
  for (QAction* made : textCommands_.makeEditActions(edit)) {
    edit->addAction(made);
  }

  QMenu* contacts = bar->addMenu(QStringLiteral("&Kontakty"));
  contacts->setObjectName(QStringLiteral("mnuKontakty"));
  choose_ = action(contacts, "mnuPotvrditKontakt", QStringLiteral("Vybrat tento kontakt"));
  QAction* add = action(contacts, "mnuPridatNovyKontakt", QStringLiteral("Přidat nový kontakt..."));
  menuEdit_ = action(contacts, "mnuUpravitKontakt", QStringLiteral("Upravit kontakt / Detail..."));
  menuDelete_ = action(contacts, "mnuVymazatKontakt", QStringLiteral("Vymazat kontakt"));
  // The choose, edit and delete actions are kept as members so that updateAvailability can enable
  // them only while a contact is selected.
  for (QAction* item : {choose_, add, menuEdit_, menuDelete_}) {
    contacts->addAction(item);
  }
  connect(choose_, &QAction::triggered, this, &AddressBookPage::confirmChoice);
  connect(add, &QAction::triggered, this, &AddressBookPage::addContact);
  connect(menuEdit_, &QAction::triggered, this, &AddressBookPage::editContact);
  connect(menuDelete_, &QAction::triggered, this, &AddressBookPage::deleteContact);

  QMenu* help = bar->addMenu(QStringLiteral("&Nápověda"));
  help->setObjectName(QStringLiteral("mnuNapoveda"));
  QAction* about = action(help, "mnuOProgramu", QStringLiteral("O programu..."));
  about->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1));
  QAction* maker =
      action(help, "mnuKontaktNaVyrobce", QStringLiteral("Kontakt na výrobce programu..."));
  maker->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1));
  QAction* homepage = action(help, "mnuHomepage", QStringLiteral("Domovská www stránka..."));
  QAction* forum = action(help, "mnuDiskusniForum", QStringLiteral("Diskusní fórum..."));
  for (QAction* item : {about, maker, homepage, forum}) {
    help->addAction(item);
  }
  connect(about, &QAction::triggered, this, [this] { context().dialogs.open("OProgramu", 0, 0); });
  connect(maker, &QAction::triggered, this,
          [this] { context().dialogs.open("KontaktNaVyrobce", 0, 0); });
  // The homepage address is read from the setup with the program's referrer code; whether opening
  // it succeeds is ignored.
  connect(homepage, &QAction::triggered, this, [this] {
    const AppObjects& objects = context().services.objects;
    (void)context().services.desktop.openAddress(
        online::storedAddress(objects.setup, keys::Homepage, objects.program.referrerCode));
  });
  connect(forum, &QAction::triggered, this, [this] {
    (void)context().services.desktop.openAddress(
        online::withReferrer(product::kForum, context().services.objects.program.referrerCode));
  });
  return bar;
}

// Runs before the page is shown and always reports success; the index is invalidated first so that
// reload builds it from the current contacts.
bool AddressBookPage::prepare() {
  // The address book may have changed in any way since the index was last built.
  context().services.objects.contactIndex.invalidate();
  reload();
  return true;
}

void AddressBookPage::showing() {
  updateAvailability();
  list_->setFocus();
}

// Copies the selected position into the global state without checking it; updateAvailability
// enables the confirm button only while that position is valid.
bool AddressBookPage::store() {
  context().global().chosenContact = context().services.objects.contacts.selectedContact;
  return true;
}

void AddressBookPage::reload() {
  AppObjects& objects = context().services.objects;
  TNIndexySkupin& selection = objects.contactGroupSelection;
  const TNSkupinyKontaktu& groups = objects.contacts.groups;
  // A selection whose entry count differs from the group count no longer lines up with the groups,
  // so a rebuild is forced.
  if (selection.count() != groups.count()) {
    selection.rebuildNeeded = true;
  }
  (void)selection.rebuildIfNeeded(groups);

  // loading_ covers refilling the combo and the check list and showing the selection. It is
  // cleared before applyTicks so that this step acts normally.
  loading_ = true;
  {
    const QSignalBlocker quiet(groupCombo_);
    groupCombo_->clear();
    groupCombo_->addItem(QStringLiteral("Všechny skupiny"));
    for (const TNSkupinaKontaktu& group : groups.groups()) {
      groupCombo_->addItem(fromCp1250(group.Nazev));
    }
    // The combo lists all groups, then one entry per group, then unassigned, then selected groups;
    // addressbook::comboItem and chooseComboItem translate between these items and the selection.
    groupCombo_->addItem(kUnassigned);
    groupCombo_->addItem(QStringLiteral("Vybrané skupiny"));
  }
  groupChecks_->fill(groups, kUnassigned);
  showSelection();
  loading_ = false;
  applyTicks();
}

void AddressBookPage::showSelection() {
  const TNIndexySkupin& selection = context().services.objects.contactGroupSelection;
  // std::exchange keeps the caller's loading_ value: a call from reload leaves it set, and a call
  // from applyTicks or chooseComboItem leaves it clear again.
  const bool wasLoading = std::exchange(loading_, true);
  {
    const QSignalBlocker quiet(groupCombo_);
    groupCombo_->setCurrentIndex(addressbook::comboItem(selection.summaryCode(), selection));
  }
  // Check i mirrors group i; the check after the last group, at index count, is the unassigned
  // one.
  for (std::int32_t i = 0; i < selection.count(); ++i) {
    groupChecks_->setTicked(static_cast<int>(i), selection.entry(i).selected);
  }
  groupChecks_->setTicked(static_cast<int>(selection.count()), selection.unassigned);
  loading_ = wasLoading;
}

void AddressBookPage::chooseComboItem(int item) {
  addressbook::chooseComboItem(item, context().services.objects.contactGroupSelection);
  showSelection();
  applyTicks();
}

// This is the path from every filter change to the list. The ticks go into the selection, the
// combo is shown again to match them, the shown groups are counted, the contact index is rebuilt
// from the selection, and the list is refilled.
void AddressBookPage::applyTicks() {
  AppObjects& objects = context().services.objects;
  TNIndexySkupin& selection = objects.contactGroupSelection;
  for (std::int32_t i = 0; i < selection.count(); ++i) {
    selection.entry(i).selected = groupChecks_->isTicked(static_cast<int>(i));
  }
  selection.unassigned = groupChecks_->isTicked(static_cast<int>(selection.count()));
  showSelection();
  groupHeading_->setText(QStringLiteral(" Zobrazené skupiny (%1):").arg(selection.selectedCount()));
  (void)objects.contactIndex.build(objects.contacts, selection);
  fillList();
}

// Index entries that no longer name a valid contact are skipped. If the selected contact is
// listed, its row becomes current; because loading_ is set, this does not call rowChosen. The
// heading shows listed against all contacts, for example Kontakty (3 / 10) for 3 of 10.
void AddressBookPage::fillList() {
  AppObjects& objects = context().services.objects;
  TNKontakty& contacts = objects.contacts;
  const TNIndexyKontaktu& index = objects.contactIndex;
  const bool wasLoading = std::exchange(loading_, true);
  list_->clear();
  int keep = -1;
  for (std::int32_t row = 0; row < index.count(); ++row) {
    const std::int32_t position = index.contactAt(row);
    if (!contacts.validPosition(position)) {
      continue;
    }
    list_->addItem(fromCp1250(contacts.contact(position).CeleJmeno));
    if (position == contacts.selectedContact) {
      keep = static_cast<int>(row);
    }
  }
  if (keep >= 0) {
    list_->setCurrentRow(keep);
  } else {
    // The selected contact is not listed: nothing is selected.
    contacts.selectedContact = -1;
  }
  loading_ = wasLoading;
  heading_->setText(QStringLiteral("Kontakty (%1 / %2)").arg(index.count()).arg(contacts.count()));
  updateAvailability();
}

// Records the row and maps it through the contact index to a contact position; the index must be
// the one fillList last used.
void AddressBookPage::rowChosen(int row) {
  AppObjects& objects = context().services.objects;
  objects.contacts.lastClickedRow = row;
  objects.contacts.selectedContact = objects.contactIndex.contactAt(row);
  updateAvailability();
}

// One validity check decides all five actions, both buttons and the host's confirm button. When
// host() gives none, only the page's own controls change.
void AddressBookPage::updateAvailability() {
  const bool chosen = context().services.objects.contacts.validPosition(
      context().services.objects.contacts.selectedContact);
  for (QAction* item : {choose_, menuEdit_, menuDelete_, popupEdit_, popupDelete_}) {
    item->setEnabled(chosen);
  }
  edit_->setEnabled(chosen);
  delete_->setEnabled(chosen);
  if (DialogHost* window = host()) {
    window->confirmButton()->setEnabled(chosen);
  }
}

void AddressBookPage::confirmChoice() {
  if (DialogHost* window = host()) {
    window->confirm();
  }
}

// A full address book gets a message instead of the new-contact page. If the count grew, the new
// contact is selected. changed is set and everything is reloaded even when the page added nothing.
void AddressBookPage::addContact() {
  TNKontakty& contacts = context().services.objects.contacts;
  if (contacts.isFull()) {
    context().services.messages.show(addressbook::kFullTitle, addressbook::fullMessage(),
                                     MessageIcon::Information, MessageButtons::Ok);
    return;
  }
  const std::int32_t before = contacts.count();
  context().dialogs.open("NovyKontakt", -1, 0);
  if (contacts.count() > before) {
    contacts.selectedContact = contacts.count() - 1;  // the new contact, last until a sort
  }
  contacts.changed = true;
  reload();
}

// The edit page is opened with the selected position, and the page reloads afterwards to show any
// change to the contact.
void AddressBookPage::editContact() {
  TNKontakty& contacts = context().services.objects.contacts;
  if (!contacts.validPosition(contacts.selectedContact)) {
    context().services.messages.show(addressbook::kChooseTitle, addressbook::kNothingToEdit,
                                     MessageIcon::None, MessageButtons::Ok);
    return;
  }
  context().dialogs.open("NovyKontakt", contacts.selectedContact, 0);
  contacts.changed = true;
  reload();
}

// Deletion needs a Yes, after which the selection is cleared and the book is marked modified.
// changed is set and the page is reloaded whatever the answer.
void AddressBookPage::deleteContact() {
  TNKontakty& contacts = context().services.objects.contacts;
  MessageService& messages = context().services.messages;
  const std::int32_t position = contacts.selectedContact;
  if (!contacts.validPosition(position)) {
    messages.show(addressbook::kChooseTitle, addressbook::kNothingToDelete, MessageIcon::None,
                  MessageButtons::Ok);
    return;
  }
  const std::string question =
      addressbook::deleteQuestion(fromCp1250(contacts.contact(position).CeleJmeno).toStdString());
  if (messages.show(addressbook::kDeleteTitle, question, MessageIcon::Question,
                    MessageButtons::YesNo) == MessageAnswer::Yes) {
    contacts.deleteContact(position);
    contacts.selectedContact = -1;
    contacts.modified = true;
  }
  contacts.changed = true;
  reload();
}

bool AddressBookPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const int row = list_->indexAt(mouse->position().toPoint()).row();
      // A press below the last row clears both the current row and the selection, and reports that
      // no contact is chosen.
      if (row < 0) {
        // Below the rows: no contact.
        list_->setCurrentRow(-1);
        list_->clearSelection();
        rowChosen(-1);
      } else if (mouse->button() != Qt::LeftButton) {
        list_->setCurrentRow(row);
      }
      // A right press updates the actions, opens the popup at the pointer and is consumed, so the
      // list does not handle it further.
      if (mouse->button() == Qt::RightButton) {
        updateAvailability();
        popup_->popup(mouse->globalPosition().toPoint());
        return true;
      }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // A double click on empty space adds a contact, and one on a row confirms the choice; the
      // event is consumed either way.
      if (list_->indexAt(mouse->position().toPoint()).row() < 0) {
        addContact();
      } else {
        confirmChoice();
      }
      return true;
    }
  } else if (watched == list_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only plain keys and keypad keys are taken: Return or Enter confirms and Delete deletes.
    // Anything else, including a modified key, goes on to the list.
    if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
      switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
          confirmChoice();
          return true;
        case Qt::Key_Delete:
          deleteContact();
          return true;
        default:
          break;
      }
    }
  }
  return DialogPage::eventFilter(watched, event);
}

// Draws the full name in 12-point type, 6 pixels from the left and 4 from the top of the row. The
// mobile number follows in 10-point type, 8 from the left and 25 down. Both are single lines in
// the colour the list passes; a row without a valid contact stays blank.
void AddressBookPage::paintRow(QPainter& painter, const QRect& rect, int row,
                               const QColor& text) const {
  const AppObjects& objects = context().services.objects;
  const std::int32_t position = objects.contactIndex.contactAt(row);
  if (!objects.contacts.validPosition(position)) {
    return;
  }
  const TNKontakt& contact = objects.contacts.contact(position);
  painter.setPen(text);
  const QFont name = listFont(12);
  painter.setFont(name);
  painter.drawText(rect.adjusted(6, 4, -4, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   fromCp1250(contact.CeleJmeno));
  painter.setFont(listFont(10));
  painter.drawText(rect.adjusted(8, 25, -4, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   fromCp1250(contact.MobilniTelefon));
}

}  // namespace velmora::ui
