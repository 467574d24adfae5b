#pragma once

#include <QListWidget>
#include <cstdint>
#include <vector>

namespace velmora {
class TNSkupinyKontaktu;
}

namespace velmora::ui {

// A check list of the contact groups, in group-list order, optionally followed by one more
// item (the address book's "Nezařazené"). Rows are 17 pixels high (more when the desktop's
// font needs it), the text 3 pixels from the left, the selected row beige.
class GroupCheckList final : public QListWidget {
  Q_OBJECT

 public:
  explicit GroupCheckList(const char* objectName, QWidget* parent = nullptr);

  // One unticked item per group, then `extra` when it is not empty; no item selected.
  void fill(const TNSkupinyKontaktu& groups, const QString& extra = {});
  [[nodiscard]] bool isTicked(int row) const;
  void setTicked(int row, bool ticked);
  void tickAll(bool ticked);

 signals:
  // The user ticked or unticked an item (not when the program did).
  void ticksChanged();

 private:
  bool filling_ = false;
};

}  // namespace velmora::ui
