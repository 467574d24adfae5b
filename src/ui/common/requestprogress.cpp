#include "ui/common/requestprogress.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <system_error>
#include <thread>

namespace velmora::ui {
namespace {

// What the user sees while a request runs: what it waits for, a busy bar and "Zrušit". Esc and
// the frame's close button cancel too (they reject the dialog).
class ProgressDialog final : public QDialog {
 public:
  ProgressDialog(QWidget* parent, const QString& text) : QDialog(parent) {
    setObjectName(QString::fromLatin1(RequestProgress::kObjectName));
    setWindowTitle(QStringLiteral("Komunikace se serverem"));
    setWindowModality(Qt::ApplicationModal);
    // Like the dialog window: no minimise or maximise; the frame's close button cancels.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setMinimumWidth(300);
    auto* bar = new QProgressBar;
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    auto* cancel = new QPushButton(QStringLiteral("Zrušit"));
    cancel->setObjectName(QStringLiteral("btnZrusit"));
    cancel->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(bar);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
  }
};

void waitCursor(bool on) {
  if (on) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

}  // namespace

bool RequestProgress::run(QWidget* parent, const QString& text, const Work& work) {
  std::atomic<bool> stop{false};
  QEventLoop loop;
  // Both are touched on this thread only: the worker's end arrives as a queued call.
  bool ended = false;
  bool cancelled = false;
  const auto finish = [&work, &stop, &loop, &ended] {
    // No exception crosses the thread: the caller then sees no answer.
    try {
      work(stop);
    } catch (...) {
    }
    QMetaObject::invokeMethod(
        &loop,
        [&loop, &ended] {
          ended = true;
          loop.quit();
        },
        Qt::QueuedConnection);
  };
  std::thread worker;
  try {
    worker = std::thread(finish);
  } catch (const std::system_error&) {
    // No thread to be had: the request runs here, as it always did, behind the wait cursor.
    waitCursor(true);
    finish();
    waitCursor(false);
    QCoreApplication::sendPostedEvents(&loop, QEvent::MetaCall);
  }

  ProgressDialog dialog(parent, text);
  QObject::connect(&dialog, &QDialog::rejected, &loop, [&] {
    cancelled = true;
    stop = true;
    loop.quit();
  });
  QTimer showLater;
  showLater.setSingleShot(true);
  QObject::connect(&showLater, &QTimer::timeout, &loop, [&loop] { loop.quit(); });

  // Until the dialog shows, the windows paint and their timers run, but what the user does
  // waits for the end of the request, as behind a wait cursor.
  waitCursor(true);
  showLater.start(kShowAfter);
  if (!ended) {
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  waitCursor(false);
  if (!ended) {
    dialog.show();
    loop.exec();
  }
  if (!ended) {
    // Zrušit: the stop flag ends the request within moments; nothing is taken in meanwhile.
    waitCursor(true);
    while (!ended) {
      loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    waitCursor(false);
  }
  dialog.hide();
  if (worker.joinable()) {
    worker.join();
  }
  return !cancelled;
}

}  // namespace velmora::ui
