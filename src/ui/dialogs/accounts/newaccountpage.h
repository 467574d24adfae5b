#pragma once

#include "ui/dialogs/dialogpage.h"

class QLineEdit;

namespace velmora::ui {

// Page "NovyUzivatel": a new local account. The Login page selects it afterwards.
class NewAccountPage final : public DialogPage {
  Q_OBJECT

 public:
  explicit NewAccountPage(const DialogContext& context);

  void showing() override;
  [[nodiscard]] bool store() override;

 private:
  QLineEdit* login_;
  QLineEdit* name_;
  QLineEdit* password_;
  QLineEdit* repeated_;
  QLineEdit* hint_;
};

}  // namespace velmora::ui
