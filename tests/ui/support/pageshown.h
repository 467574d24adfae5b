#pragma once

#include <QTimer>
#include <functional>
#include <string_view>
#include <utility>

#include "ui/dialogs/dialoghost.h"
#include "ui/dialogs/dialogmanager.h"
#include "ui/mainwindow/mainwindow.h"

namespace velmora::test {

// Runs the step once the page shows in a dialog of the window, however it was opened.
inline void whenPageShows(ui::MainWindow& window, std::string_view page,
                          std::function<void(ui::DialogHost&)> step) {
  auto* poll = new QTimer(&window);
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, poll, [&window, poll, page, step = std::move(step)] {
    for (int slot = window.dialogs().count() - 1; slot >= 0; --slot) {
      ui::DialogHost* host = window.dialogs().window(slot);
      if (host != nullptr && host->isVisible() && host->pageName() == page) {
        poll->stop();
        poll->deleteLater();
        step(*host);
        return;
      }
    }
  });
  poll->start();
}

}  // namespace velmora::test
