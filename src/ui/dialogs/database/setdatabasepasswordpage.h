#pragma once

#include "ui/dialogs/dialogpage.h"

class QLineEdit;
class QPushButton;

namespace velmora::ui {

// Page "NastavitHesloDatabaze": sets, changes or clears the catalogue's password. Both buttons act
// on the catalogue at once; the page has no confirm button.
class SetDatabasePasswordPage final : public DialogPage {
  Q_OBJECT

 public:
  explicit SetDatabasePasswordPage(const DialogContext& context);

  void showing() override;

 private:
  void changePassword();
  void clearPassword();
  // The old password matches the catalogue's; otherwise the user is told.
  [[nodiscard]] bool oldPasswordMatches();
  void refuse(std::string_view title, std::string_view text, QLineEdit* field);

  QLineEdit* oldPassword_;
  QLineEdit* newPassword_;
  QLineEdit* repeated_;
  QPushButton* change_;
  QPushButton* clear_;
};

}  // namespace velmora::ui
