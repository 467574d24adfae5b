/*
 * Edits two settings of the automatic backup, whether it is on and which folder it uses, for
 * either the contacts or the catalogue, chosen once in the constructor. showing loads both values
 * from the setup each time the page appears. chooseFolder lets the user pick the folder through
 * the file-dialog service. store checks the folder and writes both values back.
 */
#include "ui/dialogs/backups/automaticbackuppage.h"

#include <QCheckBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <system_error>

#include "core/app/filedialogs.h"
#include "core/app/messageservice.h"
#include "core/app/settingkeys.h"

namespace velmora::ui {

AutomaticBackupPage::AutomaticBackupPage(const DialogContext& context)
    : DialogPage(context),
      contacts_(context.index == 1 || context.kind == 1),
      enabled_(new QCheckBox(
          contacts_ ? QStringLiteral("Povolit automatické zálohování Adresáře kontaktů")
                    : QStringLiteral("Povolit automatické zálohování databáze Velmora"))),
      folder_(new QLineEdit),
      browse_(new QPushButton(QStringLiteral("..."))) {
  enabled_->setObjectName(QStringLiteral("check16Povolit"));
  folder_->setObjectName(QStringLiteral("diredit16Slozka"));
  browse_->setObjectName(QStringLiteral("btn16Slozka"));
  browse_->setToolTip(QStringLiteral("Vybrat složku"));
  connect(browse_, &QPushButton::clicked, this, &AutomaticBackupPage::chooseFolder);

  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(folder_, 1);
  folderRow->addWidget(browse_);

  auto* form = new QFormLayout(this);
  form->setContentsMargins(12, 10, 12, 8);
  form->addRow(enabled_);
  // The label's mnemonic (Alt+S) takes the user to the folder field.
  auto* folderLabel = new QLabel(QStringLiteral("Do &složky:"));
  folderLabel->setBuddy(folder_);
  form->addRow(folderLabel, folderRow);
}

void AutomaticBackupPage::showing() {
  const TNSetup& setup = context().setup();
  // The settings are read afresh on every showing, so edits left unconfirmed at an earlier showing
  // are replaced.
  enabled_->setChecked(setup.getYesNo(contacts_ ? keys::PovolitZalohovaniKontaktu
                                                : keys::PovolitZalohovaniMediaListu));
  // QFile::decodeName turns the stored 8-bit path into a QString using the local file-name
  // encoding; store uses encodeName for the way back.
  folder_->setText(QFile::decodeName(
      setup.getText(contacts_ ? keys::SlozkaZalohovaniKontaktu : keys::SlozkaZalohovaniMediaListu)
          .str()
          .c_str()));
  enabled_->setFocus();
}

void AutomaticBackupPage::chooseFolder() {
  FileDialogRequest request;
  request.mode = FileDialogMode::Folder;
  request.title = "Vyberte složku pro zálohování";
  // The field's current text is the starting folder, so the browser opens where the field already
  // points.
  request.initialFolder = QFile::encodeName(folder_->text()).toStdString();
  // A cancelled dialog gives no value and leaves the field as it was; the focus returns to the
  // field either way.
  if (const auto chosen = context().services.fileDialogs.ask(request)) {
    folder_->setText(QFile::decodeName(chosen->path.c_str()));
  }
  folder_->setFocus();
}

bool AutomaticBackupPage::store() {
  const std::string folder = QFile::encodeName(folder_->text()).toStdString();
  std::error_code error;
  // The error_code overload does not throw: a missing or unreadable path simply counts as not a
  // directory and is refused. Both settings are written only after this check passes.
  if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
    context().services.messages.error("Chyba", "Zadaná složka neexistuje!");
    folder_->setFocus();
    return false;
  }
  TNSetup& setup = context().setup();
  setup.setNumber(contacts_ ? keys::PovolitZalohovaniKontaktu : keys::PovolitZalohovaniMediaListu,
                  enabled_->isChecked() ? 1 : 0, TNSetup::YesNo);
  setup.setText(contacts_ ? keys::SlozkaZalohovaniKontaktu : keys::SlozkaZalohovaniMediaListu,
                folder, TNSetup::Text);
  return true;
}

}  // namespace velmora::ui
