#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "support/testservice.h"
#include "ui/common/requestprogress.h"

namespace velmora::test {

// An answer of the test service that comes only when the test lets it go (or after a minute).
// Its end waits until every request it held has left the handler, so it may go before the
// service.
class HeldAnswer {
 public:
  HeldAnswer() = default;
  ~HeldAnswer() {
    release();
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return inside_ == 0; });
  }
  HeldAnswer(const HeldAnswer&) = delete;
  HeldAnswer& operator=(const HeldAnswer&) = delete;

  [[nodiscard]] TestService::Handler handler(std::string body) {
    return [this, body = std::move(body)](const TestService::Request&) {
      std::unique_lock lock(mutex_);
      ++inside_;
      ++held_;
      changed_.notify_all();
      changed_.wait_for(lock, std::chrono::minutes(1), [this] { return released_; });
      --inside_;
      changed_.notify_all();
      return TestService::Reply{200, body, {}};
    };
  }
  void release() {
    const std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  // Requests held so far, answered or not.
  [[nodiscard]] int held() {
    const std::lock_guard lock(mutex_);
    return held_;
  }
  // Requests waiting in the handler now.
  [[nodiscard]] int waiting() {
    const std::lock_guard lock(mutex_);
    return inside_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool released_ = false;
  int inside_ = 0;
  int held_ = 0;
};

// Watches for the progress dialog of a request (RequestProgress) and acts once it shows: presses
// "Zrušit", or lets a held answer go. Its timer counts its own ticks while the dialog is up, so a
// test sees that the windows' timers went on while the request ran.
class WhenRequestShows {
 public:
  enum class Act { Cancel, Release };

  WhenRequestShows(Act act, HeldAnswer* answer = nullptr) : act_(act), answer_(answer) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
    timer_.start();
  }

  [[nodiscard]] bool acted() const { return acted_; }
  // Ticks of the timer seen with the dialog up before it acted.
  [[nodiscard]] int ticksWhileShown() const { return ticksWhileShown_; }

 private:
  void look() {
    QWidget* dialog = shownDialog();
    if (acted_ || dialog == nullptr) {
      return;
    }
    // A few ticks with the dialog up: the event loop runs while the request waits.
    if (++ticksWhileShown_ < 3) {
      return;
    }
    acted_ = true;
    if (act_ == Act::Cancel) {
      dialog->findChild<QAbstractButton*>(QStringLiteral("btnZrusit"))->click();
    } else if (answer_ != nullptr) {
      answer_->release();
    }
  }

  static QWidget* shownDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == QLatin1String(ui::RequestProgress::kObjectName) &&
          widget->isVisible()) {
        return widget;
      }
    }
    return nullptr;
  }

  Act act_;
  HeldAnswer* answer_;
  QTimer timer_;
  bool acted_ = false;
  int ticksWhileShown_ = 0;
};

}  // namespace velmora::test
