#pragma once

#include <QWidget>
#include <cstdint>
#include <string_view>

#include "core/listview/frontainformaci.h"
#include "ui/common/services.h"

class QLabel;
class QTimer;
class QToolButton;

namespace velmora::ui {

// The information bar at the top of the main window (pInfo): it shows the queued messages one
// at a time, newest first, sliding open to 29 pixels. Clicking the text (labelInfo) does what
// the item asks and dismisses it; the close button (btnInfoZavrit) dismisses it without that.
// After the last item the bar is collapsed and empty.
//
// The queue lives on the user-interface thread: a worker posts its item here (a queued call),
// never calls these functions itself.
class InformationBar final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kOpenHeight = 29;
  // The slide-in (timerAnimace): six ticks of 30 ms, each 5 pixels higher, up to kOpenHeight.
  static constexpr int kSlideSteps = 6;
  static constexpr int kSlideStepMs = 30;
  static constexpr int kSlideStepPixels = 5;

  explicit InformationBar(Services services, QWidget* parent = nullptr);

  [[nodiscard]] const TNFrontaInformaci& queue() const { return queue_; }
  [[nodiscard]] int barHeight() const { return barHeight_; }

  // The producers' entry points (texts UTF-8). Each returns the item's index in the queue, or
  // -1 when it could not be queued; the bar then shows the newest item.
  int queueNewVersion();
  int queueBirthday(std::string_view contactName, std::int32_t contactPosition);
  int queueNews(std::string_view title, std::string_view text);
  int queueUpdateDownloaded(std::string_view hint);
  int queueUpdateBySystem();

 public slots:
  // Shows the item (TNFrontaInformaci::kNewest for the newest); an index outside the queue
  // does nothing.
  void showItem(int index);
  // Clicking the text: the item's action, then it is dismissed.
  void activateShown();
  // The close button: dismissed without its action.
  void closeShown();

 signals:
  // The item shown asks for the information sound.
  void soundRequested();
  // A birthday item was clicked: the page "Narozeniny" for the contact at that position.
  void birthdayRequested(int contactPosition);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void presentNewest();
  void dismiss(int index);
  void collapse();
  void setBarHeight(int height);
  void slideStep();
  void setTextHovered(bool hovered);

  Services services_;
  TNFrontaInformaci queue_;
  QLabel* text_;
  QToolButton* close_;
  QTimer* slide_;
  int slideStep_ = 0;  // 1 to kSlideSteps while sliding in, 0 otherwise
  int barHeight_ = 0;
};

}  // namespace velmora::ui
