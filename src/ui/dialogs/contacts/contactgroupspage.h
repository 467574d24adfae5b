#pragma once

#include "ui/dialogs/namedlistpage.h"

class QLineEdit;
class QListWidget;

namespace velmora {
class TNSkupinyKontaktu;
}

namespace velmora::ui {

// Page "SkupinyKontaktu": the group editor. It works on the address book's temporary groups,
// copied from the groups when the page opens; confirm copies them back (the address book then
// shows every group again), any other close drops them. Removing a group leaves the contacts'
// memberships as they are.
class ContactGroupsPage final : public NamedListPage {
  Q_OBJECT

 public:
  explicit ContactGroupsPage(const DialogContext& context);
  ~ContactGroupsPage() override;

  [[nodiscard]] bool prepare() override;
  void showing() override;
  [[nodiscard]] bool store() override;

 protected:
  [[nodiscard]] int entryCount() const override;
  [[nodiscard]] const TNString& entryName(int row) const override;
  [[nodiscard]] std::int32_t entryId(int row) const override;
  [[nodiscard]] int findEntry(std::int32_t id) const override;
  [[nodiscard]] bool addEntry(std::string_view name) override;
  void removeEntry(int row) override;
  void swapEntries(int a, int b) override;
  void renameEntry(int row, const QString& name) override;
  [[nodiscard]] int viewRows() const override;
  [[nodiscard]] int viewCurrentRow() const override;
  void setViewCurrentRow(int row) override;
  void refillView() override;
  void showDetails(int row) override;
  void error(std::string_view text, bool shortOfMemory = false) override;

 private:
  [[nodiscard]] TNSkupinyKontaktu& working() const;
  void describe(const QString& description);

  bool stored_ = false;
  QListWidget* list_;
  QLineEdit* description_;
};

}  // namespace velmora::ui
