/*
 * Edits one loan through the working loan that the loans collection holds. The constructor turns
 * the index into a position (-1 for a new loan) and builds two group boxes whose text, date and
 * flag controls are bound to the loan's fields through fields_. prepare copies an existing loan
 * into the working loan, showing resets a new one and fills it from the catalogue record named by
 * kind, and showLoan puts the working loan into the controls. store checks the title and the
 * borrower, reads the controls back into the working loan and hands it to editing::storeLoan.
 */
#include "ui/dialogs/loans/loaneditorpage.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "core/app/appobjects.h"
#include "core/app/desktop.h"
#include "core/app/messageservice.h"
#include "core/base/money.h"
#include "core/contacts/kontakt.h"
#include "core/editing/fieldrules.h"
#include "core/editing/loanstate.h"
#include "core/editing/loanstore.h"
#include "core/online/weblinks.h"
#include "ui/common/cp1250guard.h"
#include "ui/common/dates.h"
#include "ui/common/text.h"
#include "ui/dialogs/contacts/choosecontact.h"
#include "ui/dialogs/record/moneyfields.h"
#include "ui/dialogs/record/numberfields.h"

namespace velmora::ui {
namespace {

// What the length prefixes of the file hold, and the postcode's form.
constexpr int kText = 255;
constexpr int kPostcode = 6;
constexpr int kYearLength = 4;
// The borrower's full name has a 2-byte length in the file.
constexpr int kLongestStoredText = 65535;

constexpr std::string_view kEditCaption = "Upravit půjčku";
constexpr std::string_view kEditSubtitle = "Upravte údaje půjčky, které chcete změnit";
constexpr std::string_view kNoEmail = "Zadejte e-mailovou adresu!";
constexpr std::string_view kMailNotOpened =
    "E-mailový program se nepodařilo otevřít!\nZkontrolujte, zda je v systému nastaven výchozí "
    "poštovní program.";

// Maroon and green colour the conduct text (late, on time); lime and red fill the badge (returned,
// lent).
const QColor kMaroon(0x80, 0x00, 0x00);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kLime(0x00, 0xFF, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);

// A year of 0 shows as an empty field; 1987 shows as "1987".
QString yearText(std::int64_t year) {
  return year == 0 ? QString() : QString::number(year);
}

QLabel* label(QWidget* parent, const char* name, const QString& text = {}) {
  auto* made = new QLabel(text, parent);
  made->setObjectName(QString::fromLatin1(name));
  return made;
}

QFormLayout* form() {
  auto* layout = new QFormLayout;
  // Fields take the full width of the box; rows sit 3 pixels apart.
  layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  layout->setVerticalSpacing(3);
  return layout;
}

}  // namespace

LoanEditorPage::LoanEditorPage(const DialogContext& context) : DialogPage(context) {
  // The index names a loan by its identifier; -1 (or any unknown identifier) is a new loan.
  const TNMediaPujcky& loans = context.services.objects.loans;
  // position_ is a place in the collection, not the identifier; it decides the texts, prepare and
  // showing, and store replaces it with the position the loan was stored at.
  position_ = context.index >= 0 ? loans.findById(context.index) : -1;

  auto* medium = new QGroupBox(this);
  medium->setObjectName(QStringLiteral("group21Medium"));
  auto* borrower = new QGroupBox(QStringLiteral(" Půjčující:"), this);
  borrower->setObjectName(QStringLiteral("group21Pujcujici"));
  buildMediumBox(medium);
  buildBorrowerBox(borrower);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(medium, 1);
  layout->addWidget(borrower, 1);
}

// Each text field is limited, gets a Cp1250Guard, is bound to its loan field through fields_ and
// is listed in limits_ with its limit, so showLoan and findInAddressBook can widen it for a longer
// text and narrow it again.
QLineEdit* LoanEditorPage::textField(QWidget* parent, const char* name,
                                     TNString TNMediaPujcka::*field, int limit) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMaxLength(limit);
  Cp1250Guard::install(edit);
  fields_.text(edit, field);
  limits_.emplace_back(edit, limit);
  return edit;
}

QDateEdit* LoanEditorPage::dateField(QWidget* parent, const char* name,
                                     TNDatumCas TNMediaPujcka::*field) {
  auto* picker = new DatePicker(name, parent);
  fields_.date(picker, field);
  // Every date picker reports changes to datePicked, which marks the dates as changed when the
  // page is not filling its controls.
  connect(picker, &QDateEdit::dateChanged, this, &LoanEditorPage::datePicked);
  return picker;
}

void LoanEditorPage::buildMediumBox(QWidget* box) {
  auto* layout = new QVBoxLayout(box);
  // The heading's text depends on the loan's type and is set in showLoan.
  heading_ = label(box, "nav21Typ");
  QFont bold = heading_->font();
  bold.setBold(true);
  heading_->setFont(bold);
  layout->addWidget(heading_);
  QFormLayout* rows = form();
  layout->addLayout(rows);
  layout->addStretch(1);

  rows->addRow(QStringLiteral("Kód:"), textField(box, "edit21Kod", &TNMediaPujcka::Kod, kText));
  title_ = textField(box, "edit21Nazev", &TNMediaPujcka::Nazev, kText);
  rows->addRow(QStringLiteral("Název:"), title_);
  auto* originalLabel = new QLabel(QStringLiteral("Originální:"), box);
  QLineEdit* original = textField(box, "edit21PuvodniNazev", &TNMediaPujcka::PuvodniNazev, kText);
  for (QWidget* hinted : {static_cast<QWidget*>(originalLabel), static_cast<QWidget*>(original)}) {
    hinted->setToolTip(QStringLiteral("Originální název / Původní název"));
  }
  rows->addRow(originalLabel, original);
  // Its text, like the heading's, is replaced in showLoan by the loan type's performer caption.
  performerLabel_ = label(box, "label21Interpret", QStringLiteral("Interpret:"));
  rows->addRow(performerLabel_,
               textField(box, "edit21Interpret", &TNMediaPujcka::Interpret, kText));
  // The year is not bound through fields_ or listed in limits_: showLoan and readControls handle
  // it on their own. Its width fits six zeros, enough for its four digits.
  year_ = new QLineEdit(box);
  year_->setObjectName(QStringLiteral("edit21RokVydani"));
  year_->setMaxLength(kYearLength);
  year_->setFixedWidth(year_->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
  yearDigits_ = DigitsOnly::install(year_);
  rows->addRow(QStringLiteral("Rok vydání:"), year_);

  lentOn_ = dateField(box, "date21PujcenoDne", &TNMediaPujcka::PujcenoDne);
  rows->addRow(QStringLiteral("Půjčeno dne:"), lentOn_);
  due_ = dateField(box, "date21MaVratitDne", &TNMediaPujcka::MaVratitDne);
  rows->addRow(QStringLiteral("Má vrátit dne:"), due_);
  returned_ = new QCheckBox(QStringLiteral("Vráceno"), box);
  returned_->setObjectName(QStringLiteral("check21Vraceno"));
  fields_.flag(returned_, &TNMediaPujcka::Vraceno);
  // While showLoan fills the controls the handler does nothing; showLoan calls applyReturnedState
  // itself once all controls hold the loan.
  connect(returned_, &QCheckBox::toggled, this, [this] {
    if (!showing_) {
      applyReturnedState();
    }
  });
  badge_ = label(box, "label21Pujceno");
  // The badge paints its own background, so the Window colour set in applyReturnedState shows.
  badge_->setAutoFillBackground(true);
  badge_->setFont(bold);
  badge_->setAlignment(Qt::AlignCenter);
  badge_->setContentsMargins(6, 1, 6, 1);
  auto* returnedRow = new QHBoxLayout;
  returnedRow->addWidget(returned_);
  returnedRow->addStretch(1);
  returnedRow->addWidget(badge_);
  rows->addRow(QString(), returnedRow);
  returnedOn_ = dateField(box, "date21VracenoDne", &TNMediaPujcka::VracenoDne);
  rows->addRow(QStringLiteral("Vráceno dne:"), returnedOn_);
  conductCaption_ = label(box, "label21PujcovniMoralka2", QStringLiteral("Půjčovní morálka:"));
  conduct_ = label(box, "label21PujcovniMoralka");
  conduct_->setFont(bold);
  rows->addRow(conductCaption_, conduct_);

  MessageService& messages = context().services.messages;
  // moneyRow hands back the two edits of a row through these pointers; each MoneyFields takes its
  // pair before the next moneyRow call overwrites them.
  QLineEdit* crowns = nullptr;
  QLineEdit* hundredths = nullptr;
  rows->addRow(QStringLiteral("Půjčovné:"),
               moneyRow(box, "edit21Pujcovne", "edit21PujcovneHalere", &crowns, &hundredths));
  fee_ = new MoneyFields(crowns, hundredths, "Půjčovné", messages, this);
  QHBoxLayout* paidRow =
      moneyRow(box, "edit21Splaceno", "edit21SplacenoHalere", &crowns, &hundredths);
  paid_ = new MoneyFields(crowns, hundredths, "Splaceno", messages, this);
  auto* payAll = new QPushButton(QStringLiteral("Splaceno vše"), box);
  payAll->setObjectName(QStringLiteral("btn21SplacenoVse"));
  payAll->setToolTip(QStringLiteral("Nastaví položku Splaceno shodně s položkou Půjčovné"));
  paidRow->addWidget(payAll);
  rows->addRow(QStringLiteral("Splaceno:"), paidRow);
  connect(payAll, &QPushButton::clicked, this, &LoanEditorPage::payAll);
}

void LoanEditorPage::buildBorrowerBox(QWidget* box) {
  auto* layout = new QVBoxLayout(box);
  QFormLayout* rows = form();
  layout->addLayout(rows);

  borrower_ = textField(box, "edit21CeleJmeno", &TNMediaPujcka::CeleJmeno, kText);
  rows->addRow(QStringLiteral("Celé jméno:"), borrower_);
  // Every field here keeps the 255 limit except the postcode, limited to kPostcode, 6.
  const struct {
    const char* caption;
    const char* name;
    TNString TNMediaPujcka::*field;
    int limit;
  } texts[] = {
      {"Ulice:", "edit21Ulice", &TNMediaPujcka::Ulice, kText},
      {"PSČ:", "edit21PSC", &TNMediaPujcka::PSC, kPostcode},
      {"Místo:", "edit21Obec", &TNMediaPujcka::Obec, kText},
      {"Okres:", "edit21Okres", &TNMediaPujcka::Okres, kText},
      {"Kraj:", "edit21Kraj", &TNMediaPujcka::Kraj, kText},
      {"Stát:", "edit21Stat", &TNMediaPujcka::Stat, kText},
      {"Pevná linka:", "edit21PevnaLinka", &TNMediaPujcka::PevnaLinka, kText},
  };
  for (const auto& text : texts) {
    rows->addRow(QString::fromUtf8(text.caption),
                 textField(box, text.name, text.field, text.limit));
  }
  auto* cardLabel = new QLabel(QStringLiteral("Průkaz:"), box);
  QLineEdit* card = textField(box, "edit21CisloPrukazu", &TNMediaPujcka::CisloPrukazu, kText);
  for (QWidget* hinted : {static_cast<QWidget*>(cardLabel), static_cast<QWidget*>(card)}) {
    hinted->setToolTip(QStringLiteral("Číslo průkazu"));
  }
  rows->addRow(cardLabel, card);
  rows->addRow(QStringLiteral("Telefon:"),
               textField(box, "edit21Telefon", &TNMediaPujcka::Telefon, kText));
  email_ = textField(box, "edit21Email", &TNMediaPujcka::Email, kText);
  auto* writeEmail = new QPushButton(QStringLiteral(">>"), box);
  writeEmail->setObjectName(QStringLiteral("btn21Email"));
  writeEmail->setToolTip(QStringLiteral("Napsat e-mail na tuto adresu"));
  auto* emailRow = new QHBoxLayout;
  emailRow->setSpacing(2);
  emailRow->addWidget(email_, 1);
  emailRow->addWidget(writeEmail);
  rows->addRow(QStringLiteral("E-mail:"), emailRow);
  connect(writeEmail, &QPushButton::clicked, this, &LoanEditorPage::writeEmail);

  note_ = new QPlainTextEdit(box);
  note_->setObjectName(QStringLiteral("memo21Poznamka"));
  // Tab moves to the next control instead of being typed into the note.
  note_->setTabChangesFocus(true);
  // The note keeps the line ends typed (LF), so its limit in characters is its limit in bytes.
  Cp1250Guard::install(note_, kText);
  rows->addRow(QStringLiteral("Poznámka:"), note_);

  auto* find = new QPushButton(QStringLiteral("Najít v adresáři kontaktů"), box);
  find->setObjectName(QStringLiteral("btn21NajitVAdresariKontaktu"));
  layout->addWidget(find, 0, Qt::AlignRight);
  connect(find, &QPushButton::clicked, this, &LoanEditorPage::findInAddressBook);
}

void LoanEditorPage::findInAddressBook() {
  // chooseContact opens a nested dialog; nullptr leaves every field as it was.
  const TNKontakt* contact = chooseContact(context().dialogs, context().services.objects);
  if (contact == nullptr) {
    return;
  }
  // The note is the loan's own and stays as it is.
  const std::pair<const char*, const TNString*> borrower[] = {
      {"edit21CeleJmeno", &contact->CeleJmeno},
      {"edit21Ulice", &contact->Ulice},
      {"edit21PSC", &contact->PSC},
      {"edit21Obec", &contact->Obec},
      {"edit21Okres", &contact->Okres},
      {"edit21Kraj", &contact->Kraj},
      {"edit21Stat", &contact->Stat},
      {"edit21PevnaLinka", &contact->PevnaLinka},
      {"edit21CisloPrukazu", &contact->CisloPrukazu},
      {"edit21Telefon", &contact->MobilniTelefon},
      {"edit21Email", &contact->Email},
  };
  for (const auto& [name, text] : borrower) {
    // Fields are found by object name; one missing or not listed in limits_ is skipped.
    auto* edit = findChild<QLineEdit*>(QString::fromLatin1(name));
    const auto limit = std::find_if(limits_.begin(), limits_.end(),
                                    [edit](const auto& entry) { return entry.first == edit; });
    if (edit == nullptr || limit == limits_.end()) {
      continue;
    }
    // The loan's field holds as much as the contact's (a full name of either has a 2-byte
    // length), so nothing is cut.
    const QString value = fromCp1250(*text);
    // setText cuts text at the maximum length, so the limit first grows to the value's length:
    // limit 255 and a 300-character name give 300.
    edit->setMaxLength(std::max(limit->second, static_cast<int>(value.size())));
    edit->setText(value);
  }
}

// The loan edited here lives in the loans collection; the controls read from and write to it, and
// storeLoan stores it.
TNMediaPujcka& LoanEditorPage::working() const {
  return context().services.objects.loans.workingLoan();
}

const TNMediaItem* LoanEditorPage::record() const {
  const TNMediaList& catalogue = context().services.objects.catalogue;
  // kind names the catalogue record the loan is for; nullptr when the catalogue has no such
  // record.
  return catalogue.contains(context().kind) ? &catalogue.record(context().kind) : nullptr;
}

PageTexts LoanEditorPage::texts() const {
  // The host asks for texts before prepare, so they rest on position_ alone, set in the
  // constructor.
  if (position_ >= 0) {
    return {fromUtf8(kEditCaption), fromUtf8(kEditCaption), fromUtf8(kEditSubtitle)};
  }
  return DialogPage::texts();
}

bool LoanEditorPage::prepare() {
  // A new loan has nothing to copy; showing resets the working loan instead. A failed copy makes
  // the host report that the page cannot be shown.
  if (position_ < 0) {
    return true;
  }
  const TNMediaPujcky& loans = context().services.objects.loans;
  return working().copyFrom(loans.loan(position_), true);
}

void LoanEditorPage::showing() {
  if (position_ < 0) {
    // A new loan starts from the clock's current time and takes its item's details from the
    // catalogue record when there is one.
    TNMediaPujcka& loan = working();
    loan.reset(context().services.clock.now());
    if (const TNMediaItem* lent = record()) {
      editing::fillLoanFromRecord(loan, *lent);
    }
  }
  showLoan();
  borrower_->setFocus(Qt::OtherFocusReason);
  // Set after showLoan, so the badge starts from unchanged dates; only dates picked by the user
  // set it again.
  datesChanged_ = false;
}

void LoanEditorPage::showLoan() {
  const TNMediaPujcka& loan = working();
  // showing_ keeps the picker and check-box handlers from recomputing the state while the controls
  // change one by one.
  showing_ = true;
  const editing::LoanKindTexts& kind = editing::loanKindTexts(loan.Typ);
  heading_->setText(fromUtf8(kind.heading));
  performerLabel_->setText(fromUtf8(kind.performer));
  // A longer text from a file is shown (and kept) whole.
  for (const auto& [edit, limit] : limits_) {
    edit->setMaxLength(kLongestStoredText);
  }
  fields_.show(loan);
  // Each limit returns to the larger of its own and the text's length: with limit 255, a
  // 300-character text leaves 300, so the text stays whole but cannot grow.
  for (const auto& [edit, limit] : limits_) {
    edit->setMaxLength(std::max(limit, static_cast<int>(edit->text().size())));
  }
  yearDigits_->show(yearText(loan.DatumVydani.year), loan.DatumVydani.year);
  fee_->show(loan.Pujcovne);
  paid_->show(loan.Splaceno);
  // shownNote_ is what the field started with; readControls writes the note back only when it
  // differs, so an untouched note keeps its stored bytes.
  shownNote_ = memoForEditing(loan.Poznamka).text;
  note_->setPlainText(shownNote_);
  showing_ = false;
  // Run once here, after showing_ is cleared, for the final state of all controls.
  applyReturnedState();
}

TNDatumCas LoanEditorPage::shownDate(const QDateEdit* picker, const TNDatumCas& stored) const {
  // The picker gives the date; the stored value keeps everything else.
  TNDatumCas shown = stored;
  setDatePart(shown, picker->date());
  return shown;
}

void LoanEditorPage::datePicked() {
  if (showing_) {
    return;
  }
  datesChanged_ = true;
  applyReturnedState();
}

void LoanEditorPage::applyReturnedState() {
  const TNMediaPujcka& loan = working();
  const TNDatumCas lent = shownDate(lentOn_, loan.PujcenoDne);
  const TNDatumCas due = shownDate(due_, loan.MaVratitDne);
  const TNDatumCas back = shownDate(returnedOn_, loan.VracenoDne);
  const bool returned = returned_->isChecked();

  // Conduct compares the due date with the return date; it is set even when hidden, and shown only
  // while the returned box is checked.
  const bool late = editing::loanConduct(due, back) == editing::LoanConduct::Late;
  conduct_->setText(fromUtf8(late ? editing::kConductLate : editing::kConductGood));
  QPalette conductColours = conduct_->palette();
  conductColours.setColor(QPalette::WindowText, late ? kMaroon : kGreen);
  conduct_->setPalette(conductColours);
  conduct_->setVisible(returned);
  conductCaption_->setVisible(returned);
  // The return date can be edited only for a returned loan.
  returnedOn_->setEnabled(returned);

  // datesChanged_ tells loanBadge whether the user has picked a date since the loan was shown.
  const editing::LoanBadge badge = editing::loanBadge(lent, due, returned, datesChanged_);
  // A hidden badge keeps its old text and colours.
  if (badge == editing::LoanBadge::Hidden) {
    badge_->hide();
    return;
  }
  const bool isReturned = badge == editing::LoanBadge::Returned;
  badge_->setText(fromUtf8(isReturned ? editing::kBadgeReturned : editing::kBadgeLent));
  QPalette badgeColours = badge_->palette();
  badgeColours.setColor(QPalette::Window, isReturned ? kLime : kRed);
  badgeColours.setColor(QPalette::WindowText, Qt::white);
  badge_->setPalette(badgeColours);
  badge_->show();
}

void LoanEditorPage::payAll() {
  // Copies the text of both fields, not a checked amount; the paid amount is read from its fields
  // on store.
  paid_->crowns()->setText(fee_->crowns()->text());
  paid_->hundredths()->setText(fee_->hundredths()->text());
}

void LoanEditorPage::writeEmail() {
  MessageService& messages = context().services.messages;
  // mailtoAddress yields no value for an address it cannot use; the user is told and the focus
  // goes to the field.
  const std::optional<std::string> address = online::mailtoAddress(email_->text().toStdString());
  if (!address) {
    messages.error(editing::kErrorTitle, kNoEmail);
    focusField(email_);
    return;
  }
  // A refused open gets its own message; the focus stays where it is.
  if (!context().services.desktop.openAddress(*address)) {
    messages.error(editing::kErrorTitle, kMailNotOpened);
  }
}

void LoanEditorPage::focusField(QWidget* field) {
  field->setFocus(Qt::OtherFocusReason);
}

bool LoanEditorPage::store() {
  // A money field still holding the focus has not been checked yet.
  if (!LeaveCheck::runOnFocused(this)) {
    return false;
  }
  MessageService& messages = context().services.messages;
  // Both texts are checked as CP1250 bytes.
  switch (editing::checkLoan(toCp1250(title_->text()).view(), toCp1250(borrower_->text()).view())) {
    case editing::LoanCheck::NoTitle:
      messages.error(editing::kErrorTitle, editing::kNoLoanTitle);
      // A missing title is refilled from the catalogue record, when there is one, before the focus
      // goes to it.
      if (const TNMediaItem* lent = record()) {
        title_->setText(fromCp1250(lent->Nazev));
      }
      focusField(title_);
      return false;
    case editing::LoanCheck::NoBorrower:
      messages.error(editing::kErrorTitle, editing::kNoBorrower);
      focusField(borrower_);
      return false;
    case editing::LoanCheck::Ok:
      break;
  }
  // Controls are read only after both checks pass, so a refused check leaves the working loan as
  // it was.
  readControls();
  AppObjects& objects = context().services.objects;
  const std::int32_t stored =
      editing::storeLoan(objects.loans, position_, objects.catalogue, context().kind);
  // A negative result means the loan was not stored; the window stays open.
  if (stored < 0) {
    messages.error(editing::kErrorTitle, editing::kLoanNotStored);
    return false;
  }
  // From here the page names the stored loan's position.
  position_ = stored;
  return true;
}

void LoanEditorPage::readControls() {
  TNMediaPujcka& loan = working();
  // fields_ reads back every text, date and flag control bound in textField, dateField and
  // buildMediumBox.
  fields_.read(loan);
  // The field takes four digits; only the year of the release date changes.
  loan.DatumVydani.year = static_cast<std::uint16_t>(digitsToNumber(year_->text().toStdString()));
  loan.Pujcovne = fee_->amount();
  loan.Splaceno = paid_->amount();
  if (note_->toPlainText() != shownNote_) {
    loan.Poznamka = toCp1250(note_->toPlainText());
  }
}

}  // namespace velmora::ui
