#pragma once

#include <QApplication>

namespace velmora::ui {

// Shows the wait cursor for its lifetime when `needed`.
class WaitCursor {
 public:
  explicit WaitCursor(bool needed = true) : shown_(needed) {
    if (shown_) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
    }
  }
  ~WaitCursor() {
    if (shown_) {
      QApplication::restoreOverrideCursor();
    }
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  bool shown_;
};

}  // namespace velmora::ui
