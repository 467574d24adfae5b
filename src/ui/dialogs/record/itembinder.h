#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "core/base/tnstring.h"
#include "core/editing/sublists.h"
#include "ui/common/text.h"
#include "ui/dialogs/record/sublistpage.h"

namespace velmora::ui {

// Ties the fields of a tab to the item the tab shows: showing an item fills the fields from it,
// and every change the user makes is written into the item at once. Without an item the fields
// are cleared (texts empty, numbers 0, drop-downs at their first entry) and disabled, so nothing
// typed can go astray.
template <class Item>
class ItemBinder {
 public:
  // How a number field shows its number.
  using NumberForm = QString (*)(std::int64_t);

  // edited runs after every change the user made to the item.
  explicit ItemBinder(std::function<void()> edited) : edited_(std::move(edited)) {}
  ItemBinder(const ItemBinder&) = delete;
  ItemBinder& operator=(const ItemBinder&) = delete;

  void text(QLineEdit* edit, TNString Item::*field) {
    add(edit, [edit, field](const Item* item) {
      edit->setText(item != nullptr ? fromCp1250(item->*field) : QString());
    });
    QObject::connect(edit, &QLineEdit::textChanged, &context_, [this, field](const QString& text) {
      write([&](Item& item) { item.*field = toCp1250(text); });
    });
  }

  void memo(QPlainTextEdit* memo, TNString Item::*field) {
    add(memo, [memo, field](const Item* item) {
      memo->setPlainText(item != nullptr ? memoForEditing(item->*field).text : QString());
    });
    QObject::connect(memo, &QPlainTextEdit::textChanged, &context_, [this, memo, field] {
      write([&](Item& item) { item.*field = toCp1250(memo->toPlainText()); });
    });
  }

  void number(QLineEdit* edit, std::int32_t Item::*field, NumberForm form) {
    add(edit, [edit, field, form](const Item* item) {
      edit->setText(form(item != nullptr ? item->*field : 0));
    });
    QObject::connect(edit, &QLineEdit::textChanged, &context_, [this, field](const QString& text) {
      write([&](Item& item) { item.*field = editing::fieldNumber(text.toStdString()); });
    });
  }

  void choice(QComboBox* combo, std::int32_t Item::*field) {
    add(combo, [combo, field](const Item* item) {
      const std::int32_t value = item != nullptr ? item->*field : 0;
      // A stored number outside the list shows no entry.
      combo->setCurrentIndex(value >= 0 && value < combo->count() ? value : -1);
    });
    QObject::connect(combo, &QComboBox::currentIndexChanged, &context_, [this, field](int index) {
      if (index >= 0) {
        write([&](Item& item) { item.*field = index; });
      }
    });
  }

  void flag(QCheckBox* box, std::uint8_t Item::*field) {
    add(box,
        [box, field](const Item* item) { box->setChecked(item != nullptr && item->*field != 0); });
    QObject::connect(box, &QCheckBox::toggled, &context_, [this, field](bool checked) {
      write([&](Item& item) { item.*field = checked ? 1 : 0; });
    });
  }

  // Shows an item, or clears the fields for none.
  void show(Item* item) {
    item_ = item;
    showing_ = true;
    for (const Binding& binding : bindings_) {
      binding.show(item);
      binding.widget->setEnabled(item != nullptr);
    }
    showing_ = false;
  }

  [[nodiscard]] Item* item() const { return item_; }

 private:
  struct Binding {
    QWidget* widget;
    std::function<void(const Item*)> show;
  };

  void add(QWidget* widget, std::function<void(const Item*)> show) {
    bindings_.push_back({widget, std::move(show)});
    widget->setEnabled(false);
  }

  template <class Change>
  void write(Change change) {
    if (showing_ || item_ == nullptr) {
      return;
    }
    change(*item_);
    if (edited_) {
      edited_();
    }
  }

  // The connections end with the binder, before its tab deletes the fields.
  QObject context_;
  std::vector<Binding> bindings_;
  std::function<void()> edited_;
  Item* item_ = nullptr;
  bool showing_ = false;
};

}  // namespace velmora::ui
