/*
 * Builds a four-tab page for changing the password, the hint or the name of one account, or for
 * removing it, and carries out only the tab that is showing when the user confirms. Each tab has
 * its own current-password field. store first checks that the account still exists, then
 * dispatches on the tab index, and every branch passes its password checks before the account is
 * touched. Each successful change ends in done, which writes the users file and marks the contacts
 * and catalogue for saving unless the signed-in account has been closed.
 */
#include "ui/dialogs/accounts/accountsettingspage.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <initializer_list>
#include <utility>

#include "core/app/accountrules.h"
#include "core/app/appobjects.h"
#include "core/app/appshell.h"
#include "core/app/messageservice.h"
#include "ui/common/text.h"
#include "ui/dialogs/accounts/accountfields.h"
#include "ui/dialogs/pagefields.h"

namespace velmora::ui {
namespace {

constexpr std::string_view kWrongPassword = "Zadali jste špatné heslo!";
constexpr std::string_view kUnknownError =
    "V aplikaci došlo k neznámé chybě!\nUkončete program a spusťte jej znovu.";

// Makes one tab: a form page with a fixed object name and one labelled row per pair, in the given
// order. The page is appended to tabs after any earlier ones, and the tab widget then holds it as
// its child.
QWidget* tab(QTabWidget* tabs, const char* name, const QString& caption,
             std::initializer_list<std::pair<QString, QWidget*>> rows) {
  auto* page = new QWidget;
  page->setObjectName(QString::fromLatin1(name));
  auto* form = new QFormLayout(page);
  for (const auto& [label, field] : rows) {
    form->addRow(label, field);
  }
  tabs->addTab(page, caption);
  return page;
}

}  // namespace

using accountfields::refuse;

AccountSettingsPage::AccountSettingsPage(const DialogContext& context)
    : DialogPage(context),
      tabs_(new QTabWidget),
      passwordA_(accountfields::passwordField("edit29aHeslo")),
      newPassword_(accountfields::passwordField("edit29aNoveHeslo1")),
      repeated_(accountfields::passwordField("edit29aNoveHeslo2")),
      passwordB_(accountfields::passwordField("edit29bHeslo")),
      hint_(textField("edit29bNavodnyText", 255)),
      passwordC_(accountfields::passwordField("edit29cHeslo")),
      name_(textField("edit29cJmeno", 255)),
      passwordD_(accountfields::passwordField("edit29dHeslo")) {
  tabs_->setObjectName(QStringLiteral("pageControl29"));
  const QString current = QStringLiteral("Heslo:");
  // The tabs are added in the order of the Tab enum (password, hint, name, remove), so a tab's
  // index is the value store switches on. Any added or reordered tab must keep the two in step.
  tab(tabs_, "tab29aHeslo", QStringLiteral("Změnit heslo"),
      {{QStringLiteral("Původní heslo:"), passwordA_},
       {QStringLiteral("Nové heslo:"), newPassword_},
       {QStringLiteral("Nové heslo (znovu):"), repeated_}});
  tab(tabs_, "tab29bNavodnyText", QStringLiteral("Změnit návodný text"),
      {{current, passwordB_}, {QStringLiteral("Návodný text:"), hint_}});
  tab(tabs_, "tab29cJmeno", QStringLiteral("Změnit jméno"),
      {{current, passwordC_}, {QStringLiteral("Jméno nebo přezdívka:"), name_}});
  tab(tabs_, "tab29dVymazat", QStringLiteral("Vymazat uživatele"), {{current, passwordD_}});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(tabs_);

  // The hint and name fields start with the account's stored values, converted from CP1250. When
  // the index names no account they stay empty, and store refuses later.
  const TNUzivatele& users = context.services.objects.users;
  if (users.contains(context.index)) {
    hint_->setText(fromCp1250(users.account(context.index).hint));
    name_->setText(fromCp1250(users.account(context.index).name));
  }
}

// Each showing returns to the password tab and its first field, whichever tab was left open; text
// already typed in the fields stays.
void AccountSettingsPage::showing() {
  tabs_->setCurrentIndex(ChangePassword);
  passwordA_->setFocus();
}

// An empty entry skips the rule check and goes straight to the comparison, so the result for an
// empty field rests on passwordMatches alone. A non-empty entry that breaks the rules is refused
// with the rule's own message before any comparison. wrongMessage is used only for a well-formed
// password that does not match.
bool AccountSettingsPage::currentPasswordMatches(QLineEdit* field, std::string_view wrongMessage) {
  const TNString typed = toCp1250(field->text());
  if (!typed.empty()) {
    if (const auto check = accountrules::checkPassword(typed.view());
        check != accountrules::PasswordCheck::Ok) {
      refuse(context(), accountrules::currentPasswordMessage(check), field);
      return false;
    }
  }
  // The account is looked up by index without a contains check; store makes that check before any
  // tab action runs.
  if (!context().services.objects.users.account(context().index).passwordMatches(typed.view())) {
    refuse(context(), wrongMessage, field);
    return false;
  }
  return true;
}

// When the write fails, saveUsers has already told the user, so only the success message is left
// out; the marking below still runs.
void AccountSettingsPage::done(std::string_view text) {
  auto& services = context().services;
  if (accountfields::saveUsers(context())) {
    services.messages.show("Hotovo", text, MessageIcon::Information, MessageButtons::Ok);
  }
  // Nothing of a removed signed-in account is to be written again.
  if (!services.shell.accountClosed()) {
    services.objects.contacts.modified = true;
    services.objects.catalogue.mark(false, true);
  }
}

// The steps run in a fixed order: the current password's rules, then the new pair, then the
// comparison with the stored password, then the change. The first problem found is the one
// reported, and the account is altered only after every check has passed.
bool AccountSettingsPage::changePassword() {
  const TNString typed = toCp1250(passwordA_->text());
  if (!typed.empty()) {
    if (const auto check = accountrules::checkPassword(typed.view());
        check != accountrules::PasswordCheck::Ok) {
      refuse(context(), accountrules::currentPasswordMessage(check), passwordA_);
      return false;
    }
  }
  const TNString newPassword = toCp1250(newPassword_->text());
  const TNString repeated = toCp1250(repeated_->text());
  // The new password is checked only when both fields are filled. When either is empty, neither
  // the rules nor the comparison run, and the first field's text is what setPassword receives. Two
  // filled fields with different texts are refused, with the focus on the repeated field.
  if (!newPassword.empty() && !repeated.empty()) {
    if (const auto check = accountrules::checkPassword(newPassword.view());
        check != accountrules::PasswordCheck::Ok) {
      refuse(context(), accountrules::newPasswordMessage(check), newPassword_);
      return false;
    }
    if (newPassword != repeated) {
      refuse(context(), accountrules::kNewPasswordMismatch, repeated_);
      return false;
    }
  }
  TNUzivatel& account = context().services.objects.users.account(context().index);
  if (!account.passwordMatches(typed.view())) {
    refuse(context(), "Zadali jste špatné Původní heslo!", passwordA_);
    return false;
  }
  // When setPassword reports a failure, only the general error message is left to show, and the
  // focus goes to the new-password field.
  if (!account.setPassword(newPassword.view())) {
    refuse(context(), kUnknownError, newPassword_);
    return false;
  }
  done("Heslo bylo úspěšně změněno.");
  return true;
}

// The question comes first and the password is checked only after a Yes. Any other answer returns
// false with no further message and leaves the field untouched.
bool AccountSettingsPage::remove() {
  auto& services = context().services;
  const TNUzivatel& account = services.objects.users.account(context().index);
  // The name is copied while the account still exists. The success message after removeAccount
  // uses this copy, not the account.
  const std::string name = fromCp1250(account.name).toStdString();
  if (services.messages.show("Vymazání uživatelského účtu",
                             "Opravdu si přejete vymazat lokální uživatelský účet \"" + name +
                                 "\"?\nVeškeré nastavení a data ve složce tohoto uživatelského "
                                 "účtu budou ztracena!",
                             MessageIcon::Question, MessageButtons::YesNo) != MessageAnswer::Yes) {
    return false;
  }
  if (!currentPasswordMatches(passwordD_, kWrongPassword)) {
    return false;
  }
  if (!services.shell.removeAccount(context().index)) {
    refuse(context(),
           "Lokální uživatelský účet nemohl být vymazán, protože ID účtu nebylo nalezeno!\n",
           passwordD_);
    return false;
  }
  done("Lokální uživatelský účet \"" + name + "\" byl úspěšně vymazán.");
  return true;
}

// Every false return follows a message already shown, or an answer other than Yes to the removal
// question.
bool AccountSettingsPage::store() {
  auto& users = context().services.objects.users;
  // An index that names no account stops every tab before any field is read; the message is given
  // no field to focus.
  if (!users.contains(context().index)) {
    refuse(context(), kUnknownError, nullptr);
    return false;
  }
  // The account is fetched once for the hint and name branches; the password and removal branches
  // look it up again themselves.
  TNUzivatel& account = users.account(context().index);
  switch (tabs_->currentIndex()) {
    case ChangePassword:
      return changePassword();
    case ChangeHint:
      if (!currentPasswordMatches(passwordB_, kWrongPassword)) {
        return false;
      }
      account.hint = toCp1250(hint_->text());
      done("Návodný text byl úspěšně změněn.");
      return true;
    case ChangeName:
      if (!currentPasswordMatches(passwordC_, kWrongPassword)) {
        return false;
      }
      account.name = toCp1250(name_->text());
      done("Jméno bylo úspěšně změněno.");
      return true;
    case Remove:
      return remove();
    // Any index outside the four tabs, such as -1 when no tab is current, gets the general error.
    default:
      refuse(context(), kUnknownError, nullptr);
      return false;
  }
}

}  // namespace velmora::ui
