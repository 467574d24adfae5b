#pragma once

#include "ui/dialogs/dialogpage.h"

class QPlainTextEdit;

namespace velmora::ui {

// Page "AutomatickyZaznam": what the automatic fill found in the internet database of titles,
// as a text the user reads before "Použít" copies it into the record being edited.
class FoundRecordPage final : public DialogPage {
  Q_OBJECT

 public:
  explicit FoundRecordPage(const DialogContext& context);

  void showing() override;
  // "Použít": the caller takes the record found.
  [[nodiscard]] bool store() override;

 private:
  QPlainTextEdit* text_;
};

}  // namespace velmora::ui
