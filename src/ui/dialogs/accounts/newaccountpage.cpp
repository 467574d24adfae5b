/*
 * Collects a login, a name, a password typed twice and a hint for a new local account. On
 * confirmation it validates them, adds the account to the users list and writes the users file.
 * The login rules are checked first, then the password pair, then the add itself, whose result
 * separates a taken login from other failures.
 */
#include "ui/dialogs/accounts/newaccountpage.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/app/accountrules.h"
#include "core/app/appobjects.h"
#include "core/app/appshell.h"
#include "core/app/messageservice.h"
#include "ui/common/text.h"
#include "ui/dialogs/accounts/accountfields.h"
#include "ui/dialogs/pagefields.h"

namespace velmora::ui {

using accountfields::refuse;

NewAccountPage::NewAccountPage(const DialogContext& context)
    : DialogPage(context),
      // The rules say what is too long, so the field takes a little more.
      login_(textField("edit28Uzivatel", accountrules::kMaxLoginLength + 1)),
      name_(textField("edit28Jmeno", 255)),
      password_(accountfields::passwordField("edit28Heslo1")),
      repeated_(accountfields::passwordField("edit28Heslo2")),
      hint_(textField("edit28NavodnyText", 255)) {
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Uživatelské jméno:"), login_);
  fields->addRow(QStringLiteral("Jméno nebo přezdívka:"), name_);
  fields->addRow(QStringLiteral("Nové heslo:"), password_);
  fields->addRow(QStringLiteral("Heslo (znovu):"), repeated_);
  fields->addRow(QStringLiteral("Návodný text:"), hint_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 10, 12, 8);
  layout->addLayout(fields);
  layout->addStretch(1);
}

void NewAccountPage::showing() {
  login_->setFocus();
}

// The login is converted to CP1250 for the rules and the users list, while the typed QString is
// kept for the messages shown to the user.
bool NewAccountPage::store() {
  const QString typedLogin = login_->text();
  const TNString login = toCp1250(typedLogin);
  if (const auto check = accountrules::checkLogin(login.view());
      check != accountrules::LoginCheck::Ok) {
    refuse(context(), accountrules::loginMessage(check), login_);
    return false;
  }
  TNString password = toCp1250(password_->text());
  const TNString repeated = toCp1250(repeated_->text());
  // Only when both fields are filled is the password checked; otherwise the first one counts.
  if (!password.empty() && !repeated.empty()) {
    if (const auto check = accountrules::checkPassword(password.view());
        check != accountrules::PasswordCheck::Ok) {
      refuse(context(), accountrules::newAccountPasswordMessage(check), password_);
      return false;
    }
    if (password != repeated) {
      refuse(context(), accountrules::kPasswordMismatch, repeated_);
      return false;
    }
  }
  auto& objects = context().services.objects;
  auto& messages = context().services.messages;
  // add gives kNameTaken for a login already in use, another negative value for other failures,
  // and a non-negative value otherwise. The name and the hint are converted as they go in. When
  // the password check was skipped, the first field's text is stored.
  const int added = objects.users.add(login.view(), toCp1250(name_->text()).view(), password.view(),
                                      toCp1250(hint_->text()).view(), false, true);
  const std::string shownLogin = typedLogin.toStdString();
  // A taken login gets its own error box and puts the focus back on the login field rather than
  // going through refuse.
  if (added == TNUzivatele::kNameTaken) {
    messages.show("Uživatel již existuje",
                  "Uživatelské jméno " + shownLogin +
                      " již existuje!\nZadejte jiné uživatelské jméno.\nPoznámka: Na velikosti "
                      "písmen nezáleží!",
                  MessageIcon::Error, MessageButtons::Ok);
    login_->setFocus();
    return false;
  }
  // Any other negative result is reported as a general failure, with the focus on the login field.
  if (added < 0) {
    refuse(context(),
           "Došlo k chybě při přidávání uživatele!\nProgram nemá pravděpodobně dostatek paměti pro "
           "svou práci.\nUkončete některé programy a opakujte akci. Případně restartujte počítač.",
           login_);
    return false;
  }
  // From here the account exists in memory, so true is returned even when the file write fails;
  // saveUsers has then told the user, and the success message is left out.
  if (accountfields::saveUsers(context())) {
    messages.show("Dokončeno",
                  "Nový lokální uživatelský účet " + shownLogin +
                      " byl úspěšně vytvořen.\nNyní se můžete přihlásit.",
                  MessageIcon::Information, MessageButtons::Ok);
  }
  // Saved at the next save; not while the signed-in account was just removed (nothing of it is
  // written again).
  if (!context().services.shell.accountClosed()) {
    objects.contacts.modified = true;
    objects.catalogue.mark(false, true);
  }
  return true;
}

}  // namespace velmora::ui
