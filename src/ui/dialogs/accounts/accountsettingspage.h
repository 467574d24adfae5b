#pragma once

#include <string_view>

#include "ui/dialogs/dialogpage.h"

class QLineEdit;
class QTabWidget;

namespace velmora::ui {

// Page "NastaveniUzivatele": changes the password, the hint or the name of the account at the
// context's index, or removes it. Confirming acts on the tab that is showing; every tab asks for
// the account's current password.
class AccountSettingsPage final : public DialogPage {
  Q_OBJECT

 public:
  explicit AccountSettingsPage(const DialogContext& context);

  void showing() override;
  [[nodiscard]] bool store() override;

  enum Tab { ChangePassword, ChangeHint, ChangeName, Remove };

 private:
  // The current password of the tab: checked as a password when given, then against the
  // account's. False, with the message, when it is wrong.
  [[nodiscard]] bool currentPasswordMatches(QLineEdit* field, std::string_view wrongMessage);
  [[nodiscard]] bool changePassword();
  [[nodiscard]] bool remove();
  void done(std::string_view text);

  QTabWidget* tabs_;
  QLineEdit* passwordA_;
  QLineEdit* newPassword_;
  QLineEdit* repeated_;
  QLineEdit* passwordB_;
  QLineEdit* hint_;
  QLineEdit* passwordC_;
  QLineEdit* name_;
  QLineEdit* passwordD_;
};

}  // namespace velmora::ui
