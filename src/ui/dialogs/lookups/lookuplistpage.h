#pragma once

#include <cstdint>

#include "ui/dialogs/namedlistpage.h"

class QListView;
class QPushButton;

namespace velmora {
class TNLookupList;
}

namespace velmora::ui {

class LookupListModel;
struct LookupPageTexts;

// The editor of one of the catalogue's lookup lists (categories, keywords, regions, sound tracks,
// subtitles): rename, add, delete, move and sort its entries. It works on the catalogue's editing
// copy of the list, counter included; confirm copies it back, any other close drops it.
class LookupListPage final : public NamedListPage {
  Q_OBJECT

 public:
  // texts: one of lookupPages(), which live as long as the program.
  LookupListPage(const DialogContext& context, const LookupPageTexts& texts);

  [[nodiscard]] bool prepare() override;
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
  void error(std::string_view text, bool shortOfMemory) override;

 private:
  [[nodiscard]] TNLookupList& working() const;
  void sort();

  const LookupPageTexts& texts_;
  LookupListModel* model_ = nullptr;
  QListView* list_;
  QPushButton* sort_;
};

}  // namespace velmora::ui
