/*
 * Builds the contact editor: three tabs of line edits described by kontaktField keys, a gender
 * combo box, a birthday picker, a reminder check box, a memo and a group check list. prepare
 * copies the contact at the context's index into the address book's workingContact, or resets it
 * for a new contact. showContact fills the controls and remembers what each one showed. store
 * reads back only what differs from that into workingContact and hands it to
 * addressbook::storeWorkingContact with the index. texts_ pairs each field descriptor with its
 * edit, so showing and reading walk the same list.
 */
#include "ui/dialogs/contacts/contactpage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/app/appobjects.h"
#include "core/app/messageservice.h"
#include "core/contacts/addressbook.h"
#include "core/contacts/kontaktfields.h"
#include "ui/common/cp1250guard.h"
#include "ui/common/dates.h"
#include "ui/common/text.h"
#include "ui/dialogs/contacts/groupchecklist.h"
#include "ui/dialogs/dialogmanager.h"
#include "ui/dialogs/typedaddress.h"

namespace velmora::ui {
namespace {

constexpr std::string_view kEditCaption = "Upravit kontakt";
constexpr std::string_view kEditSubtitle = "Upravte údaje kontaktu, které chcete změnit";

// The labelled text fields of each column, by field key.
struct Labelled {
  const char* key;
  const char* label;
};

constexpr Labelled kNames[] = {
    {"TitulyPred", "Tituly před jménem:"}, {"KrestniJmeno", "Křestní jméno:"},
    {"DruheJmeno", "Druhé jméno:"},        {"Prijmeni", "Příjmení:"},
    {"TitulyZa", "Tituly za jménem:"},
};
constexpr Labelled kReach[] = {
    {"MobilniTelefon", "Mobilní telefon:"},
    {"MobilniTelefon2", "Mobilní telefon 2:"},
    {"MobilniTelefon3", "Mobilní telefon 3:"},
    {"Email", "E-mail:"},
    {"Email2", "E-mail 2:"},
    {"MobilniEmail", "Mobilní e-mail:"},
    {"ICQ", "ICQ:"},
    {"Skype", "Skype:"},
};
constexpr Labelled kAddress[] = {
    {"Ulice", "Ulice:"},
    {"PSC", "PSČ:"},
    {"Obec", "Obec:"},
    {"Okres", "Okres:"},
    {"Kraj", "Kraj:"},
    {"Stat", "Stát:"},
    {"PevnaLinka", "Pevná linka:"},
    {"CisloPrukazu", "Číslo průkazu:"},
    {"BankovniSpojeni", "Bankovní spojení:"},
};
constexpr Labelled kWork[] = {
    {"Firma", "Firma:"},        {"Pozice", "Pozice:"},
    {"Obor", "Obor:"},          {"TelefonFirmy", "Telefon firmy:"},
    {"Pomocne1", "Pomocné 1:"}, {"Pomocne2", "Pomocné 2:"},
    {"Pomocne3", "Pomocné 3:"},
};

constexpr int kFieldMinimumWidth = 120;

// Only column 1 stretches, so the fields take the spare width and the captions keep their own.
QGridLayout* grid(QWidget* parent) {
  auto* layout = new QGridLayout(parent);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setHorizontalSpacing(6);
  layout->setVerticalSpacing(3);
  layout->setColumnStretch(1, 1);
  return layout;
}

void addRow(QGridLayout* layout, const char* label, QWidget* field) {
  const int row = layout->rowCount();
  auto* caption = new QLabel(QString::fromUtf8(label));
  caption->setBuddy(field);
  layout->addWidget(caption, row, 0);
  layout->addWidget(field, row, 1);
}

QPushButton* button(const char* name, const QString& caption) {
  auto* made = new QPushButton(caption);
  made->setObjectName(QString::fromLatin1(name));
  return made;
}

}  // namespace

ContactPage::ContactPage(const DialogContext& context)
    : DialogPage(context),
      tabs_(new QTabWidget(this)),
      gender_(new QComboBox),
      birthday_(new DatePicker("date7DatumNarozeni")),
      reminder_(new QCheckBox(QStringLiteral("Upozorňovat na narozeniny"))),
      note_(new QPlainTextEdit),
      groups_(new GroupCheckList("checklist7Skupiny")) {
  tabs_->setObjectName(QStringLiteral("tabs7Kontakt"));
  gender_->setObjectName(QStringLiteral("combo7Pohlavi"));
  gender_->addItems({QStringLiteral("Vyberte"), QStringLiteral("Žena"), QStringLiteral("Muž")});
  reminder_->setObjectName(QStringLiteral("check7Upozornovat"));
  note_->setObjectName(QStringLiteral("memo7Poznamka"));
  // The memo has no setMaxLength. Its limit, Poznamka's input limit, is given to the CP1250 guard
  // instead.
  Cp1250Guard::install(note_, kontaktField("Poznamka")->inputLimit);

  // Obecné: the names and birthday, the ways to reach the contact, the groups.
  auto* general = new QWidget;
  auto* person = new QWidget;
  QGridLayout* personLayout = grid(person);
  // CeleJmeno is the first textField made, so texts_.front() is the full-name edit. showing and
  // store both rely on that order.
  addRow(personLayout, "Celé jméno:", textField("CeleJmeno"));
  for (const Labelled& item : kNames) {
    addRow(personLayout, item.label, textField(item.key));
  }
  addRow(personLayout, "Pohlaví:", gender_);
  addRow(personLayout, "Datum narození:", birthday_);
  // The reminder sits in the field column of its own row, with no caption.
  personLayout->addWidget(reminder_, personLayout->rowCount(), 1);
  // The stretch on the empty row below pushes all rows to the top.
  personLayout->setRowStretch(personLayout->rowCount(), 1);

  auto* reach = new QWidget;
  QGridLayout* reachLayout = grid(reach);
  for (const Labelled& item : kReach) {
    addRow(reachLayout, item.label, textField(item.key));
  }
  addRow(reachLayout, "WWW stránky:", webField("Internet", "btn7PrejitNaWWW"));
  reachLayout->setRowStretch(reachLayout->rowCount(), 1);

  auto* groupBox = new QGroupBox(QStringLiteral("Skupiny"));
  auto* groupLayout = new QVBoxLayout(groupBox);
  groupLayout->addWidget(groups_, 1);
  auto* all = button("btn7Vse", QStringLiteral("Vše"));
  auto* none = button("btn7Nic", QStringLiteral("Nic"));
  auto* edit = button("btn7UpravitSkupiny", QStringLiteral("Upravit skupiny"));
  auto* groupButtons = new QHBoxLayout;
  groupButtons->addWidget(all);
  groupButtons->addWidget(none);
  groupLayout->addLayout(groupButtons);
  groupLayout->addWidget(edit);
  connect(all, &QPushButton::clicked, this, [this] { groups_->tickAll(true); });
  connect(none, &QPushButton::clicked, this, [this] { groups_->tickAll(false); });
  connect(edit, &QPushButton::clicked, this, [this] { editGroups(); });

  auto* generalLayout = new QHBoxLayout(general);
  // The three columns share the width 3:3:2.
  generalLayout->addWidget(person, 3);
  generalLayout->addWidget(reach, 3);
  generalLayout->addWidget(groupBox, 2);

  // Poštovní adresy a ostatní informace.
  auto* other = new QWidget;
  auto* address = new QWidget;
  QGridLayout* addressLayout = grid(address);
  for (const Labelled& item : kAddress) {
    addRow(addressLayout, item.label, textField(item.key));
  }
  addressLayout->setRowStretch(addressLayout->rowCount(), 1);
  auto* work = new QWidget;
  QGridLayout* workLayout = grid(work);
  for (const Labelled& item : kWork) {
    addRow(workLayout, item.label, textField(item.key));
  }
  addRow(workLayout, "WWW firmy:", webField("InternetFirmy", "btn7PrejitNaWWWFirmy"));
  workLayout->setRowStretch(workLayout->rowCount(), 1);
  auto* otherLayout = new QHBoxLayout(other);
  otherLayout->addWidget(address, 1);
  otherLayout->addWidget(work, 1);

  // Poznámky.
  auto* notes = new QWidget;
  auto* notesLayout = new QVBoxLayout(notes);
  notesLayout->addWidget(note_);

  tabs_->addTab(general, QStringLiteral("Obecné"));
  tabs_->addTab(other, QStringLiteral("Poštovní adresy a ostatní informace"));
  tabs_->addTab(notes, QStringLiteral("Poznámky"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(tabs_);

  // Ctrl+Tab turns the tabs from any field, the combo box included.
  const auto turn = [this](int step) {
    // Adding count before the modulo keeps the index non-negative. For example, with 3 tabs at
    // index 0 and step -1: (0 - 1 + 3) % 3 = 2, the last tab.
    tabs_->setCurrentIndex((tabs_->currentIndex() + step + tabs_->count()) % tabs_->count());
  };
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this, nullptr, nullptr,
                        Qt::WidgetWithChildrenShortcut),
          &QShortcut::activated, this, [turn] { turn(1); });
  // Qt reports Shift+Tab as Key_Backtab, so both sequences are bound to step back.
  for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)}) {
    connect(new QShortcut(keys, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut),
            &QShortcut::activated, this, [turn] { turn(-1); });
  }
}

QLineEdit* ContactPage::textField(const char* key) {
  const KontaktField* field = kontaktField(key);
  auto* edit = new QLineEdit;
  edit->setObjectName(fromUtf8(field->control));
  // This starts at the field's input limit; showContact may raise it for a longer stored text.
  edit->setMaxLength(field->inputLimit);
  // Every field keeps room for a phone number or an address; the columns share the rest.
  edit->setMinimumWidth(kFieldMinimumWidth);
  Cp1250Guard::install(edit);
  // Registers the descriptor and the edit with an empty shown text. The order of texts_ is the
  // order of creation.
  texts_.push_back({field, edit, {}});
  return edit;
}

QWidget* ContactPage::webField(const char* key, const char* buttonName) {
  QLineEdit* edit = textField(key);
  auto* go = button(buttonName, QStringLiteral(">>>"));
  go->setToolTip(QStringLiteral("Přejít na zadanou www stránku"));
  // A narrow button, so the address keeps the room of the row.
  go->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // The button is as wide as its ">>>" text plus 16 pixels.
  go->setFixedWidth(go->fontMetrics().horizontalAdvance(go->text()) + 16);
  connect(go, &QPushButton::clicked, this, [this, edit] {
    // The callback given to openTypedAddress brings the address field back into view through
    // focusField, switching tabs when needed.
    openTypedAddress(context().services.messages, context().services.desktop, edit->text(),
                     [this, edit] { focusField(edit); });
  });
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(3);
  layout->addWidget(edit, 1);
  layout->addWidget(go);
  return row;
}

bool ContactPage::editsContact() const {
  // A valid index means editing an existing contact; any other index, such as -1, means a new one.
  return context().services.objects.contacts.validPosition(context().index);
}

PageTexts ContactPage::texts() const {
  if (!editsContact()) {
    return DialogPage::texts();
  }
  return {fromUtf8(kEditCaption), fromUtf8(kEditCaption), fromUtf8(kEditSubtitle)};
}

bool ContactPage::prepare() {
  TNKontakty& contacts = context().services.objects.contacts;
  if (editsContact()) {
    // The stored contact is copied, so it stays unchanged until storeWorkingContact runs.
    contacts.workingContact = contacts.contact(context().index);
  } else {
    contacts.workingContact.reset();
  }
  showContact();
  return true;
}

void ContactPage::showing() {
  tabs_->setCurrentIndex(0);
  // Focus goes to the full-name edit, the front of texts_.
  texts_.front().edit->setFocus();
}

void ContactPage::showContact() {
  const TNKontakt& working = context().services.objects.contacts.workingContact;
  for (TextControl& text : texts_) {
    // shown keeps the text as displayed, so readContact can tell whether the user changed it.
    text.shown = fromCp1250(text.field->text(working));
    // A longer text from the file is shown whole, for the user to shorten it.
    text.edit->setMaxLength(
        std::max(text.field->inputLimit, static_cast<std::int32_t>(text.shown.size())));
    text.edit->setText(text.shown);
  }
  shownNote_ = memoForEditing(working.Poznamka).text;
  note_->setPlainText(shownNote_);
  // A Pohlavi outside the combo's rows, for example 5 with 3 rows, leaves the combo box empty
  // (index -1). readContact then keeps the stored 5 unless the user picks an item.
  gender_->setCurrentIndex(
      working.Pohlavi >= 0 && working.Pohlavi < gender_->count() ? working.Pohlavi : -1);
  TNDatumCas birthday = working.DatumNarozeni;
  // The date is checked on a copy, so workingContact's date is untouched unless the user changes
  // the picker.
  birthday.checkDate();
  showDate(birthday_, birthday);
  // The remembered date is taken from the picker after showDate, so readContact compares against
  // what the picker really displayed.
  shownBirthday_ = birthday_->date();
  reminder_->setChecked(working.Upozornovat);
  showGroups();
}

void ContactPage::showGroups() {
  const TNKontakty& contacts = context().services.objects.contacts;
  groups_->fill(contacts.groups);
  shownTicks_.clear();
  for (std::int32_t row = 0; row < contacts.groups.count(); ++row) {
    const std::int32_t id = contacts.groups.group(row).ID;
    if (contacts.workingContact.belongsTo(id)) {
      groups_->setTicked(row, true);
      // shownTicks_ lists the ticked ids in group-list order, the same order readGroups builds
      // them in.
      shownTicks_.push_back(id);
    }
  }
}

void ContactPage::readContact() {
  TNKontakt& working = context().services.objects.contacts.workingContact;
  for (const TextControl& text : texts_) {
    // Only changed texts are written back, so an untouched field keeps its stored bytes exactly,
    // even when it is longer than the limit or would not survive the conversion both ways.
    if (text.edit->text() != text.shown) {
      text.field->text(working) = toCp1250(text.edit->text());
    }
  }
  // A memo keeps the line ends typed (LF): its limit in characters is its limit in bytes.
  if (note_->toPlainText() != shownNote_) {
    working.Poznamka = toCp1250(note_->toPlainText());
  }
  // An index of -1 leaves Pohlavi as stored.
  if (gender_->currentIndex() >= 0) {
    working.Pohlavi = gender_->currentIndex();
  }
  if (birthday_->date() != shownBirthday_) {
    setDatePart(working.DatumNarozeni, birthday_->date());
  }
  // The reminder is always written back, whether it changed or not.
  working.Upozornovat = reminder_->isChecked();
  readGroups();
}

void ContactPage::readGroups() {
  const TNKontakty& contacts = context().services.objects.contacts;
  std::vector<std::int32_t> ticked;
  for (std::int32_t row = 0; row < contacts.groups.count(); ++row) {
    // Rows of the check list match rows of contacts.groups because showGroups filled it from that
    // list, and editGroups fills it again after the group editor.
    if (groups_->isTicked(static_cast<int>(row))) {
      ticked.push_back(contacts.groups.group(row).ID);
    }
  }
  TNKontakt& working = context().services.objects.contacts.workingContact;
  if (ticked == shownTicks_) {
    return;  // the memberships stay as stored, in their order
  }
  // Memberships of groups no longer in the list cannot be shown, so the page keeps them.
  for (const std::int32_t id : working.Skupiny) {
    if (contacts.groups.find(id) < 0) {
      ticked.push_back(id);
    }
  }
  // The new memberships are the ticked groups in list order, followed by the ids the list no
  // longer has.
  working.Skupiny.swap(ticked);
}

void ContactPage::editGroups() {
  // The group editor works on temporaryGroups and copies them into contacts.groups only when it is
  // confirmed. Once open returns, the list is drawn from whatever is now in contacts.groups.
  context().dialogs.open("SkupinyKontaktu", 0, 0);
  // Ticks made before are not kept: the list shows the contact's groups as the editor left them.
  showGroups();
}

bool ContactPage::store() {
  // The edits are read into workingContact before it is handed over for storing.
  readContact();
  TNKontakty& contacts = context().services.objects.contacts;
  MessageService& messages = context().services.messages;
  switch (addressbook::storeWorkingContact(contacts, context().index)) {
    // With no full name, the dialog stays open, and focusField switches to the tab holding the
    // full-name edit.
    case addressbook::StoreResult::NoFullName:
      messages.show(addressbook::kErrorTitle, addressbook::kNoFullName, MessageIcon::None,
                    MessageButtons::Ok);
      focusField(texts_.front().edit);
      return false;
    // On a memory failure the message is shown but true is returned, so the dialog closes.
    case addressbook::StoreResult::NoMemory:
      messages.show(addressbook::kErrorTitle, addressbook::kAddFailed, MessageIcon::None,
                    MessageButtons::Ok);
      return true;
    case addressbook::StoreResult::Stored:
      break;
  }
  return true;
}

void ContactPage::focusField(QWidget* field) {
  for (int tab = 0; tab < tabs_->count(); ++tab) {
    // Finds the tab whose page contains the field, so focus is not set on a hidden widget.
    if (tabs_->widget(tab)->isAncestorOf(field)) {
      tabs_->setCurrentIndex(tab);
      break;
    }
  }
  field->setFocus();
}

}  // namespace velmora::ui
