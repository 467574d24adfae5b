#pragma once

#include <array>

#include "ui/dialogs/dialogpage.h"

class QPushButton;

namespace velmora::ui {

// Page "PridatZaznam": the kind of a new record. A button stores its kind in the application
// state's chosen record kind and closes the dialog; closing it any other way leaves the kind
// as the caller set it (none).
class AddRecordPage final : public DialogPage {
  Q_OBJECT

 public:
  explicit AddRecordPage(const DialogContext& context);

  void showing() override;

 private:
  void choose(int kind);

  std::array<QPushButton*, 3> buttons_{};
};

}  // namespace velmora::ui
