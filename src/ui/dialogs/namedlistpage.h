#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

#include "ui/dialogs/dialogpage.h"

class QAbstractItemView;
class QLineEdit;
class QPushButton;
class QTimer;
class QWidget;

namespace velmora {
class TNString;
}

namespace velmora::ui {

// The controls every named-list editor has; the page makes them with its own names and texts.
struct NamedListControls {
  QAbstractItemView* list;
  QLineEdit* name;
  QLineEdit* newName;
  QPushButton* add;
  QPushButton* remove;
  QPushButton* up;
  QPushButton* down;
};

// The messages of a named-list editor (UTF-8); they must outlive the page.
struct NamedListMessages {
  std::string_view unnamed;     // the name field left empty
  std::string_view newUnnamed;  // add with an empty new name
  std::string_view addFailed;   // goes on with the page's short-of-memory text
};

// A page that edits a working copy of a list of named entries: select, rename, add, delete and
// move up and down, with the name asked for when it is left empty. The page says how its list is
// held (the entries and the view that shows them); the flow is the same for every such list.
class NamedListPage : public DialogPage {
  Q_OBJECT

 public:
  void showing() override;

 protected:
  NamedListPage(const DialogContext& context, const NamedListControls& controls,
                const NamedListMessages& messages);

  bool eventFilter(QObject* watched, QEvent* event) override;

  // The working copy's entries.
  [[nodiscard]] virtual int entryCount() const = 0;
  [[nodiscard]] virtual const TNString& entryName(int row) const = 0;
  [[nodiscard]] virtual std::int32_t entryId(int row) const = 0;
  // The row of the entry with that identifier, or -1.
  [[nodiscard]] virtual int findEntry(std::int32_t id) const = 0;
  // False when memory runs out (nothing is added then).
  [[nodiscard]] virtual bool addEntry(std::string_view name) = 0;
  virtual void removeEntry(int row) = 0;
  virtual void swapEntries(int a, int b) = 0;
  // Stores the typed name in the entry and shows it in the list.
  virtual void renameEntry(int row, const QString& name) = 0;

  // The view of the list.
  [[nodiscard]] virtual int viewRows() const = 0;
  [[nodiscard]] virtual int viewCurrentRow() const = 0;
  virtual void setViewCurrentRow(int row) = 0;
  virtual void refillView() = 0;

  // Shows what else the page has of the selected entry (row -1: none).
  virtual void showDetails(int /*row*/) {}
  virtual void error(std::string_view text, bool shortOfMemory) = 0;

  [[nodiscard]] bool ready() const { return ready_; }
  void setReady(bool ready) { ready_ = ready; }
  // True while the page itself puts texts into the fields and moves the selection.
  [[nodiscard]] bool showingSelection() const { return showing_; }
  [[nodiscard]] const NamedListControls& controls() const { return controls_; }

  // The selected row when it is an entry of the working copy, or -1.
  [[nodiscard]] int selectedRow() const;
  void selectRow(int row);
  // Fills the list from the working copy; the selected row stays where it can.
  void fill();
  // Shows the selected entry and enables the moves that can be made.
  void showSelected();
  // The view's current row changed.
  void selectionMoved();
  // Confirming with the selected entry's name empty asks for it: false then.
  [[nodiscard]] bool confirmNamed();
  // The list with its heading on the left; the labelled fields and the commands on the right.
  void layOut(const QString& listHeading,
              std::initializer_list<std::pair<QString, QWidget*>> fields,
              std::initializer_list<QPushButton*> commands);

 private:
  void rename(const QString& name);
  void nameFieldLeft();
  void insistOnName();
  void add();
  void remove();
  void move(int step);

  NamedListMessages messages_;
  // False when the working copy could not be made: the page edits nothing and stores nothing.
  bool ready_ = false;
  bool showing_ = false;
  // The entry whose name was left empty, to be asked for once the focus has settled.
  std::optional<std::int32_t> unnamedId_;
  QTimer* askForName_;
  NamedListControls controls_;
};

}  // namespace velmora::ui
