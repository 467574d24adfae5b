#pragma once

#include <optional>

#include "ui/dialogs/dialogpage.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace velmora {
class TNSkupinyKontaktu;
}

namespace velmora::ui {

// Page "SkupinyKontaktu": the group editor. It works on the address book's temporary groups,
// copied from the groups when the page opens; confirm copies them back (the address book then
// shows every group again), any other close drops them. Removing a group leaves the contacts'
// memberships as they are.
class ContactGroupsPage final : public DialogPage {
  Q_OBJECT

 public:
  explicit ContactGroupsPage(const DialogContext& context);
  ~ContactGroupsPage() override;

  [[nodiscard]] bool prepare() override;
  void showing() override;
  [[nodiscard]] bool store() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  [[nodiscard]] TNSkupinyKontaktu& working() const;
  // The selected row when it is a group of the working copy, or -1.
  [[nodiscard]] int selectedRow() const;
  void selectRow(int row);
  // Fills the list from the working copy; the selected row stays where it can.
  void fill();
  void showSelected();
  void rename(const QString& name);
  void describe(const QString& description);
  void nameFieldLeft();
  void insistOnName();
  void add();
  void remove();
  void move(int step);
  void error(std::string_view text);

  // False when the working copy could not be made: the page edits and stores nothing.
  bool ready_ = false;
  bool showing_ = false;
  bool stored_ = false;
  // The group whose name was left empty, asked for once the focus has settled.
  std::optional<std::int32_t> unnamedId_;
  QTimer* askForName_;
  QListWidget* list_;
  QLineEdit* name_;
  QLineEdit* description_;
  QLineEdit* newName_;
  QPushButton* add_;
  QPushButton* delete_;
  QPushButton* up_;
  QPushButton* down_;
};

}  // namespace velmora::ui
