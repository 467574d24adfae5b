/*
 * Lists the accounts that can be signed in, shows the stored password and the two options of the
 * chosen one, and on confirmation checks the password and hands the sign-in to the shell. Unusable
 * accounts are left out of the combo, so combo rows and account indexes differ. Each row therefore
 * carries its account index as item data, and chosenAccount reads it back. Adding or changing an
 * account opens another page and then refills the combo, which reselects by index or by login.
 */
#include "ui/dialogs/accounts/loginpage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "core/app/accountrules.h"
#include "core/app/appobjects.h"
#include "core/app/appshell.h"
#include "ui/common/linklabel.h"
#include "ui/common/text.h"
#include "ui/dialogs/accounts/accountfields.h"
#include "ui/dialogs/dialogmanager.h"

namespace velmora::ui {

using accountfields::refuse;

LoginPage::LoginPage(const DialogContext& context)
    : DialogPage(context),
      accounts_(new QComboBox),
      password_(accountfields::passwordField("edit27Heslo")),
      remember_(new QCheckBox(QStringLiteral("Pamatovat heslo"))),
      automatic_(new QCheckBox(QStringLiteral("Přihlašovat automaticky"))) {
  accounts_->setObjectName(QStringLiteral("combo27Uzivatel"));
  remember_->setObjectName(QStringLiteral("check27PamatovatHeslo"));
  automatic_->setObjectName(QStringLiteral("check27Autologin"));
  // Each change of the combo row refills the password and the options from that account. fill
  // blocks this while it rebuilds, then calls showChosen itself.
  connect(accounts_, &QComboBox::currentIndexChanged, this, &LoginPage::showChosen);

  auto* add = new LinkLabel(QStringLiteral("Přidat nového uživatele"));
  add->setObjectName(QStringLiteral("label27PridatUzivatele"));
  connect(add, &LinkLabel::clicked, this, &LoginPage::addAccount);
  auto* change = new LinkLabel(QStringLiteral("Změnit nastavení vybraného uživatele"));
  change->setObjectName(QStringLiteral("label27ZmenitNastaveni"));
  connect(change, &LinkLabel::clicked, this, &LoginPage::changeAccount);
  auto* warning = new QLabel(
      QStringLiteral("POZOR! Pamatování hesla nemusí být bezpečné!\r\nZejména, pokud je počítač "
                     "na veřejně přístupném místě!"));
  warning->setObjectName(QStringLiteral("label27Pozor"));
  warning->setWordWrap(true);

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Uživatel:"), accounts_);
  fields->addRow(QStringLiteral("Heslo:"), password_);
  fields->addRow(QString(), remember_);
  fields->addRow(QString(), automatic_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 10, 12, 8);
  layout->addLayout(fields);
  layout->addWidget(warning);
  layout->addWidget(add);
  layout->addWidget(change);
  layout->addStretch(1);

  fill(context.services.objects.users.current());
}

// Example: take accounts 0, 1 and 2, where 1 cannot name a folder. They give rows 0 and 1, holding
// indexes 0 and 2. Asking for account 2 selects row 1; asking for account 1 or an unknown index
// leaves row 0. With no accounts listed, the combo has no current row.
void LoginPage::fill(int accountToSelect) {
  const TNUzivatele& users = context().services.objects.users;
  // Signals are blocked so that clearing and refilling the combo does not call showChosen for
  // every intermediate row.
  const QSignalBlocker blocker(accounts_);
  accounts_->clear();
  int selected = users.count() > 0 ? 0 : -1;
  for (int i = 0; i < users.count(); ++i) {
    // An account whose name cannot name a folder cannot be signed in: it is not offered.
    if (!accountrules::usableAsFolder(users.account(i).login.view())) {
      continue;
    }
    if (i == accountToSelect) {
      selected = accounts_->count();
    }
    accounts_->addItem(fromCp1250(users.account(i).login), i);
  }
  accounts_->setCurrentIndex(accounts_->count() > 0 ? std::max(selected, 0) : -1);
  // Called directly because the blocked signals did not report the final selection.
  showChosen();
}

int LoginPage::chosenAccount() const {
  const int row = accounts_->currentIndex();
  // The result is the account index that fill stored as item data, not the row.
  return row < 0 ? -1 : accounts_->itemData(row).toInt();
}

void LoginPage::showChosen() {
  const TNUzivatele& users = context().services.objects.users;
  const int index = chosenAccount();
  // With no account chosen, only the password is cleared; the option boxes keep whatever they
  // showed.
  if (!users.contains(index)) {
    password_->clear();
    return;
  }
  const TNUzivatel& account = users.account(index);
  password_->setText(fromCp1250(account.passwordToFill()));
  remember_->setChecked(account.remember);
  automatic_->setChecked(account.automatic);
}

void LoginPage::showing() {
  password_->setFocus();
}

void LoginPage::addAccount() {
  const TNUzivatele& users = context().services.objects.users;
  const int before = users.count();
  // The new-account page is opened with index -1. Comparing the account count before and after
  // tells whether an account was made.
  context().dialogs.open("NovyUzivatel", -1, 0);
  // The account just made is the one to log in with.
  fill(users.count() > before ? users.count() - 1 : chosenAccount());
}

void LoginPage::changeAccount() {
  const TNUzivatele& users = context().services.objects.users;
  const int chosen = chosenAccount();
  // The login is kept before the settings page opens, because a removal there can shift the
  // indexes; afterwards the account is found again by its login.
  const std::string login = users.contains(chosen) ? users.account(chosen).login.str() : "";
  context().dialogs.open("NastaveniUzivatele", chosen, 0);
  // A removed account leaves the current one selected.
  const int still = users.find(login);
  fill(still >= 0 ? still : users.current());
}

// The password is compared here first, so that a wrong one gets its own message. Only a match
// reaches logIn, which receives the typed password and the state of both options.
bool LoginPage::store() {
  auto& users = context().services.objects.users;
  const int index = chosenAccount();
  if (!users.contains(index)) {
    refuse(context(), "Není vybrán žádný uživatel!", accounts_);
    return false;
  }
  const TNString typed = toCp1250(password_->text());
  if (!users.account(index).passwordMatches(typed.view())) {
    refuse(context(), "Zadali jste špatné heslo!", password_);
    return false;
  }
  if (!context().services.shell.logIn(index, typed.view(), remember_->isChecked(),
                                      automatic_->isChecked())) {
    refuse(context(), "Není vybrán žádný uživatel!", accounts_);
    return false;
  }
  return true;
}

}  // namespace velmora::ui
