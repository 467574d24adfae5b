#pragma once

#include "ui/dialogs/dialogpage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace velmora::ui {

// Page "Login": chooses the account to sign in with. A confirmed login leaves the new account
// signed in (AppShell::logIn); the caller reloads everything for it.
class LoginPage final : public DialogPage {
  Q_OBJECT

 public:
  explicit LoginPage(const DialogContext& context);

  void showing() override;
  [[nodiscard]] bool store() override;

 private:
  // The accounts that can be signed in, in their order; selects the account at that index
  // (or the first).
  void fill(int accountToSelect);
  // The account chosen in the combo box; -1 for none.
  [[nodiscard]] int chosenAccount() const;
  void showChosen();
  void addAccount();
  void changeAccount();

  QComboBox* accounts_;
  QLineEdit* password_;
  QCheckBox* remember_;
  QCheckBox* automatic_;
};

}  // namespace velmora::ui
