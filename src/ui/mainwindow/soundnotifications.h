#pragma once

#include <QObject>
#include <cstdint>
#include <memory>

#include "ui/common/services.h"

class QAction;

namespace velmora {
class TZvuk;
}

namespace velmora::ui {

// The information sound: the sound worker, which the start timer creates, and the menu item
// "Povolit zvuk" (mnuPovolitZvuk), which switches the setting PovolitZvuk.
class SoundNotifications final : public QObject {
  Q_OBJECT

 public:
  explicit SoundNotifications(Services services, QObject* parent = nullptr);
  // Ends the worker first.
  ~SoundNotifications() override;

  [[nodiscard]] QAction* enableAction() const { return enable_; }
  // The worker, once the start timer has created it.
  [[nodiscard]] TZvuk* worker() const { return worker_.get(); }

  // The start timer: creates the worker unless it exists and passes it PovolitZvuk. A sound
  // asked for before is played now.
  void start();
  // Start-up and a change of the settings: the menu item and the worker follow PovolitZvuk.
  void applySettings();
  // The main window closes: the worker ends; later requests are dropped.
  void close();

 public slots:
  // An information-bar item was shown.
  void requestInformationSound();

 private:
  // mnuPovolitZvuk: inverts PovolitZvuk.
  void toggleEnabled();

  Services services_;
  QAction* enable_;
  std::unique_ptr<TZvuk> worker_;
  bool informationBeforeStart_ = false;
  bool closed_ = false;
};

}  // namespace velmora::ui
