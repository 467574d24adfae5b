#pragma once

#include "ui/dialogs/dialogpage.h"

class QLabel;

namespace velmora::ui {

// Page "Narozeniny": the birthday reminder for the contact at the index. It cannot be shown for
// an index outside the address book.
class BirthdayPage final : public DialogPage {
  Q_OBJECT

 public:
  explicit BirthdayPage(const DialogContext& context);

  [[nodiscard]] bool prepare() override;

 private:
  // The contact's full name and today's date.
  void showContact();

  QLabel* name_;
  QLabel* date_;
};

}  // namespace velmora::ui
