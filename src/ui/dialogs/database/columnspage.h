#pragma once

#include "ui/dialogs/dialogpage.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace velmora::ui {

// Page "Sloupce": which columns the main list shows, and in which order, for the current view
// type. It works on the catalogue's working column set; confirm copies it back.
class ColumnsPage final : public DialogPage {
  Q_OBJECT

 public:
  explicit ColumnsPage(const DialogContext& context);

  [[nodiscard]] bool prepare() override;
  void showing() override;
  [[nodiscard]] bool store() override;

  // The view type whose set the page edits: the setting, or 0 when it names no view type.
  [[nodiscard]] static int viewType(const TNSetup& setup);

 private:
  // Fills the check list from the working copy; the selected row stays where it can.
  void fill();
  void showDescription();
  void takeCheckStates();
  void move(int step);

  int viewType_ = 0;
  QListWidget* columns_;
  QPlainTextEdit* description_;
  QPushButton* up_;
  QPushButton* down_;
};

}  // namespace velmora::ui
