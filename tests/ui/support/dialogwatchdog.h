#pragma once

#include <gtest/gtest.h>

#include <QPointer>
#include <QTimer>
#include <functional>

#include "ui/dialogs/dialoghost.h"
#include "ui/dialogs/dialogmanager.h"

namespace velmora::test {

// Hides any dialog that stays open from one look to the next (5 seconds), so that a test whose
// step failed to close its dialog ends with a failure instead of waiting for ever. A dialog that
// merely happens to be open at a look, in a test that opens many one after another on a slow
// machine, is left alone.
class DialogWatchdog {
 public:
  explicit DialogWatchdog(std::function<ui::DialogManager*()> dialogs)
      : dialogs_(std::move(dialogs)) {
    timer_.setInterval(5000);
    QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
    timer_.start();
  }

 private:
  void look() {
    ui::DialogManager* dialogs = dialogs_();
    ui::DialogHost* top = dialogs == nullptr || dialogs->count() == 0
                              ? nullptr
                              : dialogs->window(dialogs->count() - 1);
    if (top == nullptr || top != seen_) {
      seen_ = top;
      return;
    }
    ADD_FAILURE() << "a dialog was left open";
    for (int slot = dialogs->count() - 1; slot >= 0; --slot) {
      if (ui::DialogHost* host = dialogs->window(slot)) {
        host->hide();
      }
    }
  }

  std::function<ui::DialogManager*()> dialogs_;
  QTimer timer_;
  // The topmost dialog at the last look; null once it is gone.
  QPointer<ui::DialogHost> seen_;
};

}  // namespace velmora::test
