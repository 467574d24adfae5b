#pragma once

#include "ui/dialogs/dialogpage.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace velmora::ui {

// Page "AutomatickeZalohovani": whether the automatic backup is on and the folder it copies to,
// for the contacts (index or kind 1) or the catalogue (anything else). Nothing is stored until
// confirmed; a folder that does not exist is refused, an empty one is accepted (the next
// automatic backup then reports it and switches itself off).
class AutomaticBackupPage final : public DialogPage {
  Q_OBJECT

 public:
  explicit AutomaticBackupPage(const DialogContext& context);

  void showing() override;
  [[nodiscard]] bool store() override;

 private:
  // The folder browser: the chosen folder goes into the field.
  void chooseFolder();

  bool contacts_;
  QCheckBox* enabled_;
  QLineEdit* folder_;
  QPushButton* browse_;
};

}  // namespace velmora::ui
