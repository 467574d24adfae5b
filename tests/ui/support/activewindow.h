#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace velmora::test {

// Makes a shown window the active one and waits until one of its widgets holds the focus, as it
// would on the desktop. Keys reach a window, and fields are left, only once both hold.
[[nodiscard]] inline bool activateAndAwaitFocus(QWidget* window) {
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window)) {
    return false;
  }
  return QTest::qWaitFor([window] {
    const QWidget* focused = QApplication::focusWidget();
    return focused != nullptr && focused->window() == window;
  });
}

}  // namespace velmora::test
