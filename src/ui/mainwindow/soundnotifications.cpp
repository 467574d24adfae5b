/*
 * Owns the sound worker and the "Povolit zvuk" menu item, and keeps both in step with PovolitZvuk.
 * start creates the worker once and close stops it; after close nothing is created or played. A
 * request that arrives before start is remembered as one pending sound, and start plays it.
 */
#include "ui/mainwindow/soundnotifications.h"

#include <QAction>

#include "core/app/appobjects.h"
#include "core/app/settingkeys.h"
#include "core/sound/zvuk.h"

namespace velmora::ui {

SoundNotifications::SoundNotifications(Services services, QObject* parent)
    : QObject(parent),
      services_(services),
      enable_(new QAction(QStringLiteral("Povolit zvuk"), this)) {
  enable_->setObjectName(QStringLiteral("mnuPovolitZvuk"));
  enable_->setCheckable(true);
  connect(enable_, &QAction::triggered, this, &SoundNotifications::toggleEnabled);
}

SoundNotifications::~SoundNotifications() {
  // Runs in the destructor body, so the worker is stopped before worker_ destroys it.
  close();
}

void SoundNotifications::start() {
  if (worker_ || closed_) {
    return;
  }
  worker_ = std::make_unique<TZvuk>(services_.objects.folders.programFolder(), services_.sound);
  applySettings();
  // An item may be shown before the window is idle for the first time (a birthday at start-up).
  if (informationBeforeStart_) {
    informationBeforeStart_ = false;
    worker_->request(TZvuk::kInfoSlot);
  }
}

void SoundNotifications::applySettings() {
  const bool enabled = services_.objects.setup.getYesNo(keys::PovolitZvuk);
  enable_->setChecked(enabled);
  if (worker_) {
    worker_->setEnabled(enabled);
  }
}

void SoundNotifications::close() {
  closed_ = true;
  if (worker_) {
    worker_->stop();
  }
}

void SoundNotifications::requestInformationSound() {
  if (closed_) {
    return;
  }
  if (worker_) {
    worker_->request(TZvuk::kInfoSlot);
  } else {
    // A flag rather than a count: several early requests give one sound.
    informationBeforeStart_ = true;
  }
}

void SoundNotifications::toggleEnabled() {
  TNSetup& setup = services_.objects.setup;
  // Stores the inverse; applySettings then sets the check mark and the worker from the stored
  // value.
  setup.setNumber(keys::PovolitZvuk, setup.getYesNo(keys::PovolitZvuk) ? 0 : 1, TNSetup::YesNo);
  applySettings();
}

}  // namespace velmora::ui
