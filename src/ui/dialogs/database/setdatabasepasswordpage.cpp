/*
 * Changes or clears the catalogue password. Each action has its own button and acts on the
 * catalogue at once, not through store. A change runs the old, new and repeated fields through
 * passwordrules::checkChange. The first rule that fails gets a message, and focus moves to the
 * field at fault. Only then is the password set, confirmed, the catalogue marked and the dialog
 * closed. Clearing asks only that the old password match. The helpers build the three password
 * fields and the wrapping labels the same way.
 */
#include "ui/dialogs/database/setdatabasepasswordpage.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/appobjects.h"
#include "core/app/messageservice.h"
#include "core/catalogue/passwordrules.h"
#include "ui/common/cp1250guard.h"
#include "ui/common/text.h"

namespace velmora::ui {
namespace {

// Each password field is masked, limited to the rules' maximum length and guarded to characters
// that toCp1250 can hold.
QLineEdit* passwordField(const char* name) {
  auto* field = new QLineEdit;
  field->setObjectName(QString::fromLatin1(name));
  field->setEchoMode(QLineEdit::Password);
  field->setMaxLength(passwordrules::kMaxLength);
  Cp1250Guard::install(field);
  return field;
}

// Word-wrapped label with the given object name.
QLabel* note(const QString& text, const char* name) {
  auto* label = new QLabel(text);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  return label;
}

}  // namespace

SetDatabasePasswordPage::SetDatabasePasswordPage(const DialogContext& context)
    : DialogPage(context),
      oldPassword_(passwordField("edit11StareHeslo")),
      newPassword_(passwordField("edit11NoveHeslo")),
      repeated_(passwordField("edit11NoveHesloZnovu")),
      change_(new QPushButton(QStringLiteral("Nastavit nové heslo"))),
      clear_(new QPushButton(QStringLiteral("Vymazat heslo"))) {
  change_->setObjectName(QStringLiteral("btn11ZmenitHeslo"));
  clear_->setObjectName(QStringLiteral("btn11VymazatHeslo"));
  connect(change_, &QPushButton::clicked, this, &SetDatabasePasswordPage::changePassword);
  connect(clear_, &QPushButton::clicked, this, &SetDatabasePasswordPage::clearPassword);

  auto* heading = new QLabel(QStringLiteral("Změna hesla"));
  heading->setObjectName(QStringLiteral("label11Nadpis"));
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Staré heslo:"), oldPassword_);
  fields->addRow(QStringLiteral("Nové heslo:"), newPassword_);
  fields->addRow(QStringLiteral("Nové heslo (znovu):"), repeated_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(change_);
  buttons->addWidget(clear_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 10, 12, 8);
  layout->addWidget(heading);
  layout->addWidget(note(
      QStringLiteral("Pokud jste dosud nikdy heslo neměnili, nechte pole \"Staré heslo\" prázdné."),
      "label11Poznamka"));
  layout->addLayout(fields);
  // The TooShort and ForbiddenCharacters results of checkChange report breaches of the rules these
  // labels state.
  layout->addWidget(note(QStringLiteral("Minimální délka hesla je 3 znaky."), "label11Delka"));
  layout->addWidget(
      note(QStringLiteral("Povolené znaky: Velká a malá písmena bez diakritiky, čísla."),
           "label11Znaky"));
  layout->addLayout(buttons);
  layout->addWidget(
      note(QStringLiteral("POZOR! Heslo nezapomeňte! Není možné vygenerovat zapomenuté heslo.\n"
                          "Zaheslovanou databázi není možné bez hesla otevřít!\n"
                          "POZNÁMKA: V hesle na velikosti písmen záleží!"),
           "label11Pozor"));
  layout->addStretch(1);
}

void SetDatabasePasswordPage::showing() {
  oldPassword_->setFocus();
}

// Shows the error, then puts focus on the field the user must correct.
void SetDatabasePasswordPage::refuse(std::string_view title, std::string_view text,
                                     QLineEdit* field) {
  context().services.messages.error(title, text);
  field->setFocus();
}

bool SetDatabasePasswordPage::oldPasswordMatches() {
  // The typed old password is converted to CP1250 and checked by the catalogue.
  if (context().services.objects.catalogue.checkPassword(toCp1250(oldPassword_->text()).view())) {
    return true;
  }
  refuse("Špatné heslo", "Zadali jste špatné Staré heslo!", oldPassword_);
  return false;
}

void SetDatabasePasswordPage::changePassword() {
  auto& catalogue = context().services.objects.catalogue;
  // Converted once, because the same bytes are both checked and stored.
  const TNString newPassword = toCp1250(newPassword_->text());
  using passwordrules::ChangeCheck;
  // Each failing result has its own message and field and returns before the catalogue changes.
  switch (passwordrules::checkChange(catalogue, toCp1250(oldPassword_->text()).view(),
                                     newPassword.view(), toCp1250(repeated_->text()).view())) {
    case ChangeCheck::WrongOldPassword:
      refuse("Špatné heslo", "Zadali jste špatné Staré heslo!", oldPassword_);
      return;
    case ChangeCheck::TooShort:
      refuse("Chyba", "Délka nového hesla musí být nejméně 3 znaky!", newPassword_);
      return;
    case ChangeCheck::ForbiddenCharacters:
      refuse("Chyba",
             "Nové heslo obsahuje nepovolené znaky!\nPovolené znaky jsou pouze malá a VELKÁ "
             "písmena bez háčků a čárek a čísla.",
             newPassword_);
      return;
    case ChangeCheck::Mismatch:
      refuse("Chyba", "Nové heslo a Nové heslo (znovu) nejsou stejná!", repeated_);
      return;
    case ChangeCheck::Ok:
      break;
  }
  // If setting fails, the user is told and the page stays open with focus on the new password.
  if (!catalogue.setPassword(newPassword.view())) {
    refuse("Chyba",
           "Nové heslo se nepodařilo nastavit!\nPravděpodobně se jedná o nedostatek paměti, "
           "který může být vyřešen tím, že ukončíte některé programy nebo restartujete počítač.",
           newPassword_);
    return;
  }
  context().services.messages.show(
      "Nastavení hesla",
      "Nové heslo bylo úspěšně nastaveno.\nPři načítání databáze budete nyní dotazováni na toto "
      "heslo.",
      MessageIcon::Information, MessageButtons::Ok);
  // The catalogue is marked and the dialog closed only after a successful change.
  catalogue.mark(false, true);
  closeDialog();
}

void SetDatabasePasswordPage::clearPassword() {
  // Clearing skips checkChange; a matching old password is all it needs.
  if (!oldPasswordMatches()) {
    return;
  }
  auto& catalogue = context().services.objects.catalogue;
  catalogue.clearPassword();
  context().services.messages.information(
      "Vymazání hesla",
      "Heslo bylo úspěšně vymazáno.\nKlikněte na Uložit a můžete pokračovat v používání "
      "programu.");
  // Unlike a change, clearing marks the catalogue but leaves the dialog open.
  catalogue.mark(false, true);
}

}  // namespace velmora::ui
