#include "ui/mainwindow/onlinesession.h"

#include <QTimer>

#include "core/app/appobjects.h"
#include "core/app/settingkeys.h"
#include "core/base/clock.h"
#include "core/online/proxy.h"
#include "core/online/sessionproxystore.h"
#include "core/online/upload.h"
#include "protocol/cp1250.h"
#include "ui/common/text.h"
#include "ui/mainwindow/informationbar.h"
#include "ui/mainwindow/statuspanels.h"

namespace velmora::ui {
namespace {

// The second picture of the action list stands beside the login's text.
constexpr int kLoginPicture = 1;

}  // namespace

OnlineSession::OnlineSession(Services services, StatusPanels& status, InformationBar& bar,
                             std::function<void()> remindBirthdays, QObject* parent)
    : QObject(parent),
      services_(services),
      status_(status),
      bar_(bar),
      remindBirthdays_(std::move(remindBirthdays)),
      loginTimer_(new QTimer(this)) {
  loginTimer_->setObjectName(QStringLiteral("timerLogin"));
  loginTimer_->setSingleShot(true);
  loginTimer_->setInterval(online::kLoginRetryMs);
  // The thread's calls run here, in order; once this object is gone they are dropped.
  thread_ = std::make_unique<online::TOnline>(
      services_.objects.session, *this, [this](std::function<void()> call) {
        QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
      });
  connect(loginTimer_, &QTimer::timeout, this, [this] { thread_->requestLogin(); });
}

OnlineSession::~OnlineSession() {
  close();
}

void OnlineSession::setProxyDetection(std::function<int()> detect) {
  thread_->detectProxy = std::move(detect);
}

void OnlineSession::useProxyDetection(const online::SystemProxy& system) {
  proxyStore_ = std::make_unique<online::SessionProxyStore>(
      *thread_, [this](std::function<void(TNSetup&)> change) {
        QMetaObject::invokeMethod(
            this, [this, change = std::move(change)] { change(services_.objects.setup); },
            Qt::QueuedConnection);
      });
  setProxyDetection([this, &system] {
    online::ProxyTest probe(online::proxyTestAddress(thread_->settings().baseAddress));
    probe.stop = &thread_->stopFlag();
    return online::detectProxy(probe, true, true, system, *proxyStore_);
  });
}

void OnlineSession::start() {
  if (closed_) {
    return;
  }
  thread_->setSettings(online::sessionSettingsFrom(services_.objects.setup));
  thread_->start();
}

void OnlineSession::settingsChanged() {
  thread_->setSettings(online::sessionSettingsFrom(services_.objects.setup));
}

void OnlineSession::clockTick() {
  if (!closed_) {
    thread_->clockTick();
  }
}

void OnlineSession::close() {
  closed_ = true;
  loginTimer_->stop();
  thread_->stop();
}

void OnlineSession::showLoggingIn(bool visible) {
  status_.setAction(fromUtf8(online::kLoggingInText), kLoginPicture, visible);
}

void OnlineSession::showOnline(bool connected) {
  services_.objects.global.online = connected;
  status_.setOnline(connected);
}

void OnlineSession::startLoginRetry() {
  if (!closed_) {
    loginTimer_->start();
  }
}

void OnlineSession::installationIdChanged(std::int32_t id) {
  if (storeInstallationId) {
    storeInstallationId(id);
  }
}

void OnlineSession::storeHomepage(const TNString& address) {
  services_.objects.setup.setText(keys::Homepage, address.view(), TNSetup::LongText);
}

void OnlineSession::newsArrived(const online::NewsItems& news) {
  online::storeNews(services_.objects.setup, news);
  if (news.complete()) {
    (void)bar_.queueNews(cp1250::toUtf8(news.title->view()), cp1250::toUtf8(news.text->view()));
  }
}

void OnlineSession::startAutomaticUpdate(std::int32_t version) {
  if (startUpdate) {
    startUpdate(version);
  }
}

void OnlineSession::showNewVersionNotice() {
  (void)bar_.queueNewVersion();
}

void OnlineSession::proxyDetected() {
  services_.objects.setup.setNumber(keys::Proxy_AutomatickyZjisteno, 1, TNSetup::YesNo);
}

std::optional<online::UploadJob> OnlineSession::nextUpload() {
  std::optional<online::UploadJob> job = online::nextUpload(services_.objects.catalogue);
  uploadStillValid_ = job.has_value();
  return job;
}

void OnlineSession::uploadAnswered(std::int32_t recordId, std::int32_t idZaznamu) {
  if (!uploadStillValid_) {
    return;
  }
  uploadStillValid_ = false;
  (void)online::applyUploadAnswer(services_.objects.catalogue, recordId, idZaznamu,
                                  secondsSince1970(services_.clock.now()));
}

void OnlineSession::remindBirthdays() {
  if (remindBirthdays_) {
    remindBirthdays_();
  }
}

}  // namespace velmora::ui
