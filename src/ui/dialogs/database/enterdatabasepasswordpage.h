#pragma once

#include "ui/dialogs/dialogpage.h"

class QCheckBox;
class QLineEdit;

namespace velmora::ui {

// Page "ZadatHesloDatabaze": asks for the password of the protected catalogue file being opened.
// A right password opens the file again and sets the application state's accepted flag; closing
// without it (after a question) leaves the caller to start a new catalogue.
class EnterDatabasePasswordPage final : public DialogPage {
  Q_OBJECT

 public:
  explicit EnterDatabasePasswordPage(const DialogContext& context);

  [[nodiscard]] bool prepare() override;
  void showing() override;
  [[nodiscard]] bool store() override;
  [[nodiscard]] bool mayCancel() override;

 private:
  QLineEdit* password_;
  QCheckBox* remember_;
};

}  // namespace velmora::ui
