/*
 * Asks for the password of a protected catalogue file being opened. prepare empties the
 * VlozeneHesloDB setting, and showing loads the remember choice from the setup. store gives the
 * typed password, converted to CP1250, and the remember choice to the document's enterPassword. A
 * wrong password shows an error and reports failure. mayCancel asks for confirmation, and its
 * wording depends on whether cancelling starts a new catalogue.
 */
#include "ui/dialogs/database/enterdatabasepasswordpage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/app/cataloguedocument.h"
#include "core/app/messageservice.h"
#include "core/app/settingkeys.h"
#include "core/catalogue/passwordrules.h"
#include "ui/common/cp1250guard.h"
#include "ui/common/text.h"

namespace velmora::ui {

EnterDatabasePasswordPage::EnterDatabasePasswordPage(const DialogContext& context)
    : DialogPage(context),
      password_(new QLineEdit),
      remember_(new QCheckBox(QStringLiteral("Pamatovat heslo"))) {
  password_->setObjectName(QStringLiteral("edit12Heslo"));
  password_->setEchoMode(QLineEdit::Password);
  // Uses the same length limit as the password rules.
  password_->setMaxLength(passwordrules::kMaxLength);
  Cp1250Guard::install(password_);
  remember_->setObjectName(QStringLiteral("check12PamatovatHeslo"));

  auto* text = new QLabel(QStringLiteral(
      "Přístup do tohoto databázového souboru je chráněn heslem.\nPro otevření souboru zadejte "
      "heslo."));
  text->setObjectName(QStringLiteral("label12Text"));
  text->setWordWrap(true);
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Heslo:"), password_);
  fields->addRow(QString(), remember_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 8, 12, 6);
  layout->addWidget(text);
  layout->addLayout(fields);
}

bool EnterDatabasePasswordPage::prepare() {
  // Empties the setting each time the page opens, so no earlier entry is left in it.
  context().setup().setText(keys::VlozeneHesloDB, "", TNSetup::ShortText);
  return true;
}

void EnterDatabasePasswordPage::showing() {
  remember_->setChecked(context().setup().getYesNo(keys::PamatovatHesloDB));
  password_->setFocus();
}

bool EnterDatabasePasswordPage::store() {
  // Cp1250Guard limits the field to characters that toCp1250 can hold.
  if (context().services.document.enterPassword(toCp1250(password_->text()).view(),
                                                remember_->isChecked())) {
    return true;
  }
  // Returns false after the error, with focus back in the field, so the user can type again.
  context().services.messages.error("Chybné heslo", "Zadali jste nesprávné heslo!");
  password_->setFocus();
  return false;
}

bool EnterDatabasePasswordPage::mayCancel() {
  // The question says what follows: a new catalogue only at start-up; later the one that was
  // open stays.
  const std::string_view then = context().services.document.passwordCancelStartsNew()
                                    ? "automaticky bude vytvořena nová databáze"
                                    : "zůstane otevřena dosavadní databáze";
  // Only a Yes answer allows closing; any other answer puts focus back in the field and returns
  // false.
  if (context().services.messages.show(
          "Heslo nezadáno",
          "Zavřením tohoto okna bez zadání hesla zrušíte otevírání vybraného souboru a " +
              std::string(then) +
              ".\nPříkazem v menu Soubor - Otevřít budete moci také otevřít jinou databázi.\n"
              "Opravdu si přejete zavřít toto okno?",
          MessageIcon::Question, MessageButtons::YesNo) == MessageAnswer::Yes) {
    return true;
  }
  password_->setFocus();
  return false;
}

}  // namespace velmora::ui
