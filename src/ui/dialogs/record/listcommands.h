#pragma once

#include <QAbstractButton>
#include <QListWidget>
#include <QObject>
#include <QSignalBlocker>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <utility>

#include "core/app/messageservice.h"
#include "core/catalogue/sublist.h"
#include "core/editing/sublists.h"
#include "ui/dialogs/record/sublistpage.h"

namespace velmora::ui {

// The commands every list of the sub-list tabs has: filling the list from the working copy,
// showing the selected item, add, delete, up and down. Every change of the list is followed by a
// fill, which shows the items anew, so no field keeps pointing into a list that moved.
template <class Item>
class ListCommands {
 public:
  using List = SubList<Item>;

  struct Controls {
    QListWidget* list;
    QAbstractButton* add;
    QAbstractButton* remove;
    QAbstractButton* up;
    QAbstractButton* down;
  };

  struct Hooks {
    // The row's text.
    std::function<QString(const Item&)> text;
    // Appends a new item with its starting texts.
    std::function<editing::AddResult(List&)> add;
    // Shows the selected item in the fields; nullptr clears them.
    std::function<void(Item*)> show;
    // Optional: whether an add may go ahead, telling the user why not.
    std::function<bool()> mayAdd;
    // Optional: after an add, delete or move, with the first position whose item changed.
    std::function<void(int)> changed;
    // Optional: after an add, with the new item's position.
    std::function<void(int)> added;
  };

  ListCommands(MessageService& messages, editing::SubListKind kind, Controls controls, Hooks hooks)
      : messages_(messages), kind_(kind), controls_(controls), hooks_(std::move(hooks)) {
    QObject::connect(controls_.list, &QListWidget::currentRowChanged, &context_,
                     [this] { show(); });
    QObject::connect(controls_.add, &QAbstractButton::clicked, &context_, [this] { add(); });
    QObject::connect(controls_.remove, &QAbstractButton::clicked, &context_, [this] { remove(); });
    QObject::connect(controls_.up, &QAbstractButton::clicked, &context_, [this] { move(-1); });
    QObject::connect(controls_.down, &QAbstractButton::clicked, &context_, [this] { move(1); });
  }
  ListCommands(const ListCommands&) = delete;
  ListCommands& operator=(const ListCommands&) = delete;

  // Works on this list from now on (nullptr: none) and fills the control from it.
  void attach(List* list) {
    list_ = list;
    fill();
  }
  [[nodiscard]] List* list() const { return list_; }
  [[nodiscard]] int count() const { return list_ != nullptr ? list_->count() : 0; }
  // The selected position, or -1.
  [[nodiscard]] int selected() const {
    const int row = controls_.list->currentRow();
    return row >= 0 && row < count() && row < controls_.list->count() ? row : -1;
  }

  // Fills the control, keeping the selected position inside the list, and shows the item.
  void fill() { fillAt(controls_.list->currentRow()); }

  // Selects a position and fills the control.
  void select(int position) { fillAt(position); }

  // A field of the selected item changed: its row follows.
  void refreshSelected() {
    const int row = selected();
    if (row >= 0) {
      controls_.list->item(row)->setText(hooks_.text((*list_)[row]));
    }
    controls_.list->viewport()->update();
  }

  // Sorts the items (the caller's order) and selects the first.
  template <class Sort>
  void reorder(Sort sort) {
    if (list_ == nullptr) {
      return;
    }
    sort(*list_);
    select(0);
    if (hooks_.changed) {
      hooks_.changed(0);
    }
  }

 private:
  void fillAt(int wanted) {
    QStringList texts;
    for (int i = 0; i < count(); ++i) {
      texts.append(hooks_.text((*list_)[i]));
    }
    const int row = editing::clampedSelection(wanted, count());
    {
      const QSignalBlocker quiet(controls_.list);
      controls_.list->clear();
      controls_.list->addItems(texts);
      controls_.list->setCurrentRow(row);
    }
    controls_.list->viewport()->update();
    show();
  }

  void show() {
    const int row = selected();
    hooks_.show(row >= 0 ? &(*list_)[row] : nullptr);
    sublist::showItemCommands(editing::itemCommands(row, count()), controls_.remove, controls_.up,
                              controls_.down);
  }

  void add() {
    if (hooks_.mayAdd && !hooks_.mayAdd()) {
      return;
    }
    if (list_ == nullptr) {
      return;
    }
    const editing::AddResult added = hooks_.add(*list_);
    if (!sublist::reportAdd(messages_, added, kind_)) {
      return;
    }
    select(added.position);
    if (hooks_.changed) {
      hooks_.changed(added.position);
    }
    if (hooks_.added) {
      hooks_.added(added.position);
    }
  }

  void remove() {
    const int row = selected();
    if (row < 0) {
      return;
    }
    list_->remove(row);
    fill();
    if (hooks_.changed) {
      hooks_.changed(row);
    }
  }

  void move(int step) {
    const int row = selected();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= count()) {
      return;
    }
    list_->swap(row, target);
    select(target);
    if (hooks_.changed) {
      hooks_.changed(std::min(row, target));
    }
  }

  MessageService& messages_;
  editing::SubListKind kind_;
  Controls controls_;
  Hooks hooks_;
  List* list_ = nullptr;
  // The connections end with this object.
  QObject context_;
};

}  // namespace velmora::ui
