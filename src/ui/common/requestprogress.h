#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <functional>

class QWidget;

namespace velmora::ui {

// Runs a request to the web service off the window's thread. Meanwhile the windows paint and
// their timers run; after a short moment a small modal dialog says what is being waited for and
// offers "Zrušit", which sets the request's stop flag (TNWeb::setStopFlag) so that it ends at
// once. What the user does before the dialog shows waits until the request is over, as it
// would behind a wait cursor, so nothing starts a second request meanwhile.
class RequestProgress {
 public:
  // The work runs on a thread of its own: it touches no widget and none of the program's
  // objects, only what the caller handed it, and hands stop on to its request.
  using Work = std::function<void(const std::atomic<bool>& stop)>;

  // Most requests answer sooner: no dialog flashes up for them.
  static constexpr std::chrono::milliseconds kShowAfter{400};
  // The dialog's objectName; its cancel button is "btnZrusit".
  static constexpr const char* kObjectName = "dlgPozadavek";

  // True when the work ran to its end; false when the user cancelled it. Either way the work has
  // ended when this returns, so what it wrote may be read (after a cancel, ignore it).
  static bool run(QWidget* parent, const QString& text, const Work& work);
};

}  // namespace velmora::ui
