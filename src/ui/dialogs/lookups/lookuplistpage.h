#pragma once

#include <cstdint>
#include <optional>

#include "ui/dialogs/dialogpage.h"

class QLineEdit;
class QListView;
class QPushButton;
class QTimer;

namespace velmora {
class TNLookupList;
}

namespace velmora::ui {

class LookupListModel;
struct LookupPageTexts;

// The editor of one of the catalogue's lookup lists (categories, keywords, regions, sound tracks,
// subtitles): rename, add, delete, move and sort its entries. It works on the catalogue's editing
// copy of the list, counter included; confirm copies it back, any other close drops it.
class LookupListPage final : public DialogPage {
  Q_OBJECT

 public:
  // texts: one of lookupPages(), which live as long as the program.
  LookupListPage(const DialogContext& context, const LookupPageTexts& texts);

  [[nodiscard]] bool prepare() override;
  void showing() override;
  [[nodiscard]] bool store() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  [[nodiscard]] TNLookupList& working() const;
  // The selected row when it is an entry of the working copy, or -1.
  [[nodiscard]] int selectedRow() const;
  void selectRow(int row);
  // Fills the list from the working copy; the selected row stays where it can.
  void fill();
  // Shows the selected entry's name and enables the moves that can be made.
  void showSelected();
  void rename(const QString& name);
  void nameFieldLeft();
  void insistOnName();
  void add();
  void remove();
  void move(int step);
  void sort();
  void error(std::string_view text, bool shortOfMemory = false);

  const LookupPageTexts& texts_;
  // False when the working copy could not be made: the page edits nothing and stores nothing.
  bool ready_ = false;
  bool showingName_ = false;
  // The entry whose name was left empty, to be asked for once the focus has settled.
  std::optional<std::int32_t> unnamedId_;
  QTimer* askForName_;
  LookupListModel* model_ = nullptr;
  QListView* list_;
  QLineEdit* name_;
  QLineEdit* newName_;
  QPushButton* add_;
  QPushButton* delete_;
  QPushButton* up_;
  QPushButton* down_;
  QPushButton* sort_;
};

}  // namespace velmora::ui
