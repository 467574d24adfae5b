/*
 * Edits the catalogue's name, owner, note and password-protection flag, and shows facts about its
 * file. showing reads every value fresh from the catalogue and the setup, and store writes them
 * back. The text fields have length limits and Cp1250Guard, so their text can go through toCp1250
 * on store. "Pamatovat heslo" is kept in the setup, not in the catalogue. The password itself is
 * set on the nested page opened by the button; this page only switches the protected flag.
 */
#include "ui/dialogs/database/databasepropertiespage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/app/settingkeys.h"
#include "ui/common/cp1250guard.h"
#include "ui/common/text.h"
#include "ui/dialogs/dialogmanager.h"

namespace velmora::ui {
namespace {

// Length limit for the name and owner fields.
constexpr int kTextLength = 255;
// QPlainTextEdit has no setMaxLength, so the note's limit is given to the guard instead.
constexpr int kNoteLength = 1024;

}  // namespace

DatabasePropertiesPage::DatabasePropertiesPage(const DialogContext& context)
    : DialogPage(context),
      name_(new QLineEdit),
      owner_(new QLineEdit),
      protect_(new QCheckBox(QStringLiteral("Chránit přístup do databáze heslem"))),
      remember_(new QCheckBox(QStringLiteral("Pamatovat heslo"))),
      setPassword_(new QPushButton(QStringLiteral("Nastavit heslo"))),
      note_(new QPlainTextEdit),
      created_(new QLabel),
      application_(new QLabel),
      records_(new QLabel),
      path_(new QLineEdit) {
  name_->setObjectName(QStringLiteral("edit9Nazev"));
  name_->setMaxLength(kTextLength);
  Cp1250Guard::install(name_);
  owner_->setObjectName(QStringLiteral("edit9Jmeno"));
  owner_->setMaxLength(kTextLength);
  Cp1250Guard::install(owner_);
  protect_->setObjectName(QStringLiteral("check9ChranitHeslem"));
  remember_->setObjectName(QStringLiteral("check9PamatovatHeslo"));
  setPassword_->setObjectName(QStringLiteral("btn9NastavitHeslo"));
  note_->setObjectName(QStringLiteral("memo9Poznamka"));
  Cp1250Guard::install(note_, kNoteLength);
  created_->setObjectName(QStringLiteral("label9Vytvoreno"));
  application_->setObjectName(QStringLiteral("label9Aplikace"));
  records_->setObjectName(QStringLiteral("label9PocetZaznamu"));
  path_->setObjectName(QStringLiteral("edit9CestaSouboru"));
  // Shown for reading and copying only.
  path_->setReadOnly(true);

  // Toggled covers the click, the space key and the shortcut alike.
  connect(protect_, &QCheckBox::toggled, this, [this] { applyProtectionRule(); });
  connect(setPassword_, &QPushButton::clicked, this,
          [this] { this->context().dialogs.open("NastavitHesloDatabaze", 0, 0); });

  // "Pamatovat heslo" and the button share one row under the protection checkbox.
  auto* password = new QHBoxLayout;
  password->addWidget(remember_);
  password->addStretch(1);
  password->addWidget(setPassword_);
  auto* protection = new QVBoxLayout;
  protection->addWidget(protect_);
  protection->addLayout(password);

  auto* form = new QFormLayout(this);
  form->setContentsMargins(12, 10, 12, 8);
  form->addRow(QStringLiteral("Název databáze:"), name_);
  form->addRow(QStringLiteral("Jméno vlastníka:"), owner_);
  form->addRow(QStringLiteral("Ochrana heslem:"), protection);
  form->addRow(QStringLiteral("Poznámka:"), note_);
  form->addRow(QStringLiteral("Vytvořeno:"), created_);
  form->addRow(QStringLiteral("Aplikací:"), application_);
  form->addRow(QStringLiteral("Počet záznamů:"), records_);
  form->addRow(QStringLiteral("Cesta souboru:"), path_);
}

void DatabasePropertiesPage::showing() {
  const auto& catalogue = context().services.objects.catalogue;
  name_->setText(fromCp1250(catalogue.name));
  owner_->setText(fromCp1250(catalogue.owner));
  protect_->setChecked(catalogue.isProtected);
  remember_->setChecked(context().setup().getYesNo(keys::PamatovatHesloDB));
  // Notes are stored with CR LF, as the catalogue files hold them.
  note_->setPlainText(memoForEditing(catalogue.note).text);
  const TNDatumCas& created = catalogue.created;
  // Day and month are unpadded, the year is zero-padded to 4 digits, and hour, minute and second
  // to 2.
  created_->setText(QStringLiteral("%1.%2.%3 %4:%5:%6")
                        .arg(created.day)
                        .arg(created.month)
                        .arg(created.year, 4, 10, QLatin1Char('0'))
                        .arg(created.hour, 2, 10, QLatin1Char('0'))
                        .arg(created.minute, 2, 10, QLatin1Char('0'))
                        .arg(created.second, 2, 10, QLatin1Char('0')));
  application_->setText(fromCp1250(catalogue.appName));
  records_->setText(QString::number(catalogue.count()));
  path_->setText(fromUtf8(catalogue.fileName.view()));
  // setChecked emits toggled only when the state changes, so the enabled states are set explicitly
  // here.
  applyProtectionRule();
  name_->setFocus();
}

void DatabasePropertiesPage::applyProtectionRule() {
  const bool on = protect_->isChecked();
  setPassword_->setEnabled(on);
  remember_->setEnabled(on);
}

bool DatabasePropertiesPage::store() {
  auto& catalogue = context().services.objects.catalogue;
  catalogue.name = toCp1250(name_->text());
  catalogue.owner = toCp1250(owner_->text());
  catalogue.isProtected = protect_->isChecked();
  catalogue.note = memoForStoring(note_->toPlainText(), true);
  // The remember choice goes to the setup as a yes/no number, 1 or 0.
  context().setup().setNumber(keys::PamatovatHesloDB, remember_->isChecked() ? 1 : 0,
                              TNSetup::YesNo);
  // Marks the catalogue after the fields are written.
  catalogue.mark(false, true);
  return true;
}

}  // namespace velmora::ui
