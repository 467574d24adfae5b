#pragma once

#include "ui/dialogs/dialogpage.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velmora::ui {

// Page "VlastnostiDatabaze": the catalogue's name, owner, note and password protection, with the
// facts about its file. Confirm always succeeds; the password itself is changed on the nested
// page "NastavitHesloDatabaze", which acts at once.
class DatabasePropertiesPage final : public DialogPage {
  Q_OBJECT

 public:
  explicit DatabasePropertiesPage(const DialogContext& context);

  void showing() override;
  [[nodiscard]] bool store() override;

 private:
  // "Nastavit heslo" and "Pamatovat heslo" only while the catalogue is to be protected.
  void applyProtectionRule();

  QLineEdit* name_;
  QLineEdit* owner_;
  QCheckBox* protect_;
  QCheckBox* remember_;
  QPushButton* setPassword_;
  QPlainTextEdit* note_;
  QLabel* created_;
  QLabel* application_;
  QLabel* records_;
  QLineEdit* path_;
};

}  // namespace velmora::ui
