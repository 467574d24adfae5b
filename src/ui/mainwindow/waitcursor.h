#pragma once

#include <QApplication>

namespace velmora::ui {

// Shows the wait cursor while `on`; for the documents' busy callbacks, which come in pairs.
inline void showWaitCursor(bool on) {
  if (on) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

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
