/*
 * Checks RequestProgress::run, which runs a job that can be stopped while the given window keeps
 * getting timer and paint events, and which shows its dialog only for a slow job. The fixture
 * holds the answer of a TestService page, keeps a 10 ms timer repainting the window and counts the
 * window's paint events. WhenRequestShows acts once the dialog appears, either pressing Zrušit or
 * releasing the held answer, so each test chooses how the request ends.
 */
#include "ui/common/requestprogress.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "core/online/httpsend.h"
#include "support/testservice.h"
#include "ui/support/slowrequest.h"

namespace velmora::ui {
namespace {

using test::HeldAnswer;
using test::TestService;
using test::WhenRequestShows;

// Counts the paint events of a widget.
class PaintCounter final : public QObject {
 public:
  // These are the paint events seen since the filter was installed; the tests compare the count
  // before and after a request.
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
    }
    // Every event is passed on, so counting never keeps a paint from reaching the window.
    return QObject::eventFilter(watched, event);
  }
};

class RequestProgressTest : public testing::Test {
 protected:
  RequestProgressTest() {
    window.resize(300, 200);
    window.show();
    window.installEventFilter(&painted);
    // The window's own timer asks for a repaint all the time.
    repaint.setInterval(10);
    // Each tick both counts and asks for a repaint, so ticks and paints show whether the window's
    // event loop ran during the request.
    QObject::connect(&repaint, &QTimer::timeout, [this] {
      ++ticks;
      window.update();
    });
    repaint.start();
    // Requests for pomala.php wait in the HeldAnswer handler; the tests expect "[A:1:]" as the
    // answer once held is released.
    service.on("pomala.php", held.handler("[A:1:]"));
  }

  // The request as the windows run it: the answer and whether it ran to its end.
  bool request(std::string& answer) {
    const std::string address = service.baseAddress() + "pomala.php";
    // This returns run's result: true when the job ran to its end, false when it was cut short.
    // The job hands run's stop flag to httpSend so that Zrušit can end the wait.
    return RequestProgress::run(&window, QStringLiteral("Čekám na odpověď..."),
                                [&](const std::atomic<bool>& stop) {
                                  online::TNWebData data;
                                  answer = online::httpSend({}, address, &data, &stop);
                                });
  }

  TestService service;
  HeldAnswer held;  // goes before the service, waiting for its handler
  QWidget window;
  PaintCounter painted;
  QTimer repaint;
  int ticks = 0;
};

TEST_F(RequestProgressTest, TheWindowGoesOnAndZrusitCutsTheRequestShort) {
  // This presses Zrušit as soon as the dialog shows and records the ticks seen while it is up.
  const WhenRequestShows cancel(WhenRequestShows::Act::Cancel);
  const int paintsBefore = painted.paints;
  std::string answer = "?";
  EXPECT_FALSE(request(answer));
  EXPECT_TRUE(cancel.acted());
  // Three or more 10 ms ticks while the dialog shows mean the window's timer kept firing during
  // the wait.
  EXPECT_GE(cancel.ticksWhileShown(), 3);
  EXPECT_GT(ticks, 3) << "the window's timer fired while the request waited";
  EXPECT_GT(painted.paints, paintsBefore) << "and the window was painted";
  EXPECT_TRUE(answer.empty()) << "no answer came";
  EXPECT_EQ(held.waiting(), 1) << "the answer was never let go: the stop flag ended it";
  // No override cursor is left behind, even after a cancelled request.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(RequestProgressTest, AnAnswerThatComesIsTakenAndShowsTheDialogOnlyWhenItIsLate) {
  // In time: no dialog at all.
  bool shown = false;
  QTimer look;
  look.setInterval(5);
  // Polls every 5 ms for a visible top-level widget named kObjectName; once seen, shown stays
  // true.
  QObject::connect(&look, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      shown = shown || (widget->objectName() == QLatin1String(RequestProgress::kObjectName) &&
                        widget->isVisible());
    }
  });
  look.start();
  int ran = 0;
  // This job returns at once, so it runs exactly once and the poll never sees the dialog.
  EXPECT_TRUE(RequestProgress::run(&window, QStringLiteral("Hned"),
                                   [&ran](const std::atomic<bool>&) { ++ran; }));
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(shown);

  // Late: the dialog says what it waits for and offers Zrušit; the answer is taken.
  const WhenRequestShows release(WhenRequestShows::Act::Release, &held);
  QString said;
  QString button;
  // This second slot on the same timer reads the dialog's label and its btnZrusit button while the
  // dialog is visible; the last values seen are checked after the request.
  QObject::connect(&look, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == QLatin1String(RequestProgress::kObjectName) &&
          widget->isVisible()) {
        said = widget->findChild<QLabel*>()->text();
        button = widget->findChild<QPushButton*>(QStringLiteral("btnZrusit"))->text();
      }
    }
  });
  std::string answer;
  EXPECT_TRUE(request(answer));
  EXPECT_TRUE(release.acted());
  EXPECT_EQ(answer, "[A:1:]");
  EXPECT_EQ(said, QStringLiteral("Čekám na odpověď..."));
  EXPECT_EQ(button, QStringLiteral("Zrušit"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace velmora::ui
