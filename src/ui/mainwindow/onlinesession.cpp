/*
 * Connects the online thread (online::TOnline) to the main window. The thread reports events
 * through the online::SessionEvents overrides, and each report is posted back to this object as a
 * queued call, so the overrides run on the user-interface thread. From these reports the object
 * updates the status bar, the information bar and the settings, and it drives the login retry
 * timer. nextUpload hands out records to send one at a time and keeps the one on its way in
 * pending_ until uploadAnswered matches the reply. closed_ blocks any restart, tick or retry after
 * close, and the destructor calls close.
 */
#include "ui/mainwindow/onlinesession.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <utility>

#include "core/app/appobjects.h"
#include "core/app/messageservice.h"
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

// askForUploadConsent shows these in a yes/no question box, and the answer is stored in
// PovolitOdesilaniZaznamu.
constexpr std::string_view kConsentTitle = "Odesílání záznamů";
constexpr std::string_view kConsentQuestion =
    "Velmora může Vaše záznamy odesílat do internetové databáze titulů na serveru výrobce "
    "programu. Po kontrole je tam uvidí ostatní uživatelé a pomohou jim při automatickém "
    "vyplňování.\n\nZ každého záznamu, u kterého je zaškrtnuto \"Povolit odeslání\", by se "
    "odeslalo: název a původní název, osoby (interpret, režie či autor, producent, námět, scénář, "
    "kamera, hudba, překladatel, ilustrátor a další), data vydání a narození autora, jazyk a "
    "země původu, popis a poznámka, kategorie a klíčová slova, vydavatel, www stránky a další "
    "údaje o titulu.\n\nPřejete si své záznamy odesílat?\nSvé rozhodnutí můžete kdykoli "
    "změnit v menu Nastavení.";

}  // namespace

OnlineSession::OnlineSession(Services services, StatusPanels& status, InformationBar& bar,
                             std::function<void()> remindBirthdays, QObject* parent)
    : QObject(parent),
      services_(services),
      status_(status),
      bar_(bar),
      remindBirthdays_(std::move(remindBirthdays)),
      loginTimer_(new QTimer(this)),
      consentAction_(
          new QAction(QStringLiteral("Povolit odesílání záznamů do internetové databáze"), this)) {
  consentAction_->setObjectName(QStringLiteral("mnuPovolitOdesilaniZaznamu"));
  consentAction_->setCheckable(true);
  connect(consentAction_, &QAction::triggered, this, &OnlineSession::setUploadConsent);
  loginTimer_->setObjectName(QStringLiteral("timerLogin"));
  // The timer is single-shot, and startLoginRetry sets a new interval before each start. The
  // interval set here therefore only holds until the first failed login.
  loginTimer_->setSingleShot(true);
  loginTimer_->setInterval(online::kLoginRetryMs);
  // The thread's calls run here, in order; once this object is gone they are dropped.
  thread_ = std::make_unique<online::TOnline>(
      services_.objects.session, *this, [this](std::function<void()> call) {
        QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
      });
  // Each timeout asks the thread for a single login attempt. Because the timer does not repeat, a
  // further attempt needs another startLoginRetry.
  connect(loginTimer_, &QTimer::timeout, this, [this] { thread_->requestLogin(); });
}

OnlineSession::~OnlineSession() {
  // Stops the thread while the objects it reports into (status_, bar_, the settings) are still
  // alive. Members are destroyed only after this body has run.
  close();
}

void OnlineSession::setProxyDetection(std::function<int()> detect) {
  thread_->detectProxy = std::move(detect);
}

void OnlineSession::useProxyDetection(const online::SystemProxy& system) {
  // The store's setting changes are applied to the setup through a queued call on this object's
  // thread. This matters because detection runs on the thread's side, not here.
  proxyStore_ = std::make_unique<online::SessionProxyStore>(
      *thread_, [this](std::function<void(TNSetup&)> change) {
        QMetaObject::invokeMethod(
            this, [this, change = std::move(change)] { change(services_.objects.setup); },
            Qt::QueuedConnection);
      });
  setProxyDetection([this, &system] {
    // Each detection run builds a fresh probe aimed at the test address derived from the current
    // base address. The probe shares the thread's stop flag, so stopping the thread can cut the
    // probe short.
    online::ProxyTest probe(online::proxyTestAddress(thread_->settings().baseAddress));
    probe.stop = &thread_->stopFlag();
    return online::detectProxy(probe, true, true, system, *proxyStore_);
  });
}

void OnlineSession::start() {
  // After close the thread is never started again, for example when the start timer fires during
  // shutdown.
  if (closed_) {
    return;
  }
  // The thread gets a snapshot of the settings as they are now. Later changes reach it only
  // through settingsChanged.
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
  // The flag is set first, so retries and ticks that arrive while the thread stops are ignored.
  // The timer is stopped next, and the thread last.
  closed_ = true;
  loginTimer_->stop();
  thread_->stop();
}

void OnlineSession::showLoggingIn(bool visible) {
  status_.setAction(fromUtf8(online::kLoggingInText), kLoginPicture, visible);
}

void OnlineSession::showOnline(bool connected) {
  // The state is also recorded in the global objects. A successful connection resets the failure
  // count, so the next retry delay starts again from the first step.
  services_.objects.global.online = connected;
  status_.setOnline(connected);
  if (connected) {
    failedLogins_ = 0;
  }
}

void OnlineSession::startLoginRetry() {
  if (!closed_) {
    // The count is raised before the delay is looked up: the first failure asks for delay 1, the
    // second for delay 2, and so on, until showOnline(true) resets the count.
    loginTimer_->setInterval(online::loginRetryDelayMs(++failedLogins_));
    loginTimer_->start();
  }
}

void OnlineSession::installationIdChanged(std::int32_t id) {
  // The callbacks are public members set by the owner. When one is unset, the event does nothing.
  if (storeInstallationId) {
    storeInstallationId(id);
  }
}

void OnlineSession::storeHomepage(const TNString& address) {
  services_.objects.setup.setText(keys::Homepage, address.view(), TNSetup::LongText);
}

void OnlineSession::newsArrived(const online::NewsItems& news) {
  online::storeNews(services_.objects.setup, news);
  // The news is always stored in the settings. The information bar receives it only when
  // complete() holds, with its title and text converted from CP1250 to UTF-8.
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

void OnlineSession::applySettings() {
  consentAction_->setChecked(services_.objects.setup.getYesNo(keys::PovolitOdesilaniZaznamu));
}

void OnlineSession::catalogueReplaced() {
  // Raising the count means an upload still on its way, whose pending_ carries the old count,
  // cannot mark records of the new catalogue in uploadAnswered. restore then writes answers
  // already remembered for this file back into its records.
  ++catalogueCount_;
  (void)ledger_.restore(services_.objects.catalogue);
}

bool OnlineSession::uploadsAllowed() const {
  // A page may be about to change the account or the catalogue; the handed-over file waits
  // for the same.
  return !closed_ && QApplication::activeModalWidget() == nullptr &&
         QApplication::activePopupWidget() == nullptr;
}

std::optional<online::UploadJob> OnlineSession::nextUpload() {
  if (!uploadsAllowed()) {
    return std::nullopt;
  }
  const TNMediaList& catalogue = services_.objects.catalogue;
  // The ledger is consulted, so records already answered in this run are skipped. A negative
  // position means there is nothing to send.
  const std::int32_t position = online::nextUploadPosition(catalogue, &ledger_);
  if (position < 0) {
    return std::nullopt;
  }
  // Without consent nothing is sent. If the question is still unanswered and not yet queued, it is
  // queued once.
  if (!services_.objects.setup.getYesNo(keys::PovolitOdesilaniZaznamu)) {
    if (!services_.objects.setup.getYesNo(keys::OdesilaniZaznamuZodpovezeno) &&
        !consentQuestionQueued_) {
      // Asked on its own turn of the event loop: the thread's request returns at once.
      consentQuestionQueued_ = true;
      QMetaObject::invokeMethod(this, &OnlineSession::askForUploadConsent, Qt::QueuedConnection);
    }
    return std::nullopt;
  }
  const TNMediaItem& record = catalogue.record(position);
  // Only the latest record handed out is kept. Its file name, its change time and the catalogue
  // count are saved so that the answer can be matched to the same catalogue and the same version
  // of the record.
  pending_ = PendingUpload{.file = std::string(catalogue.fileName.view()),
                           .recordId = record.ID,
                           .changed = record.Zmeneno,
                           .catalogue = catalogueCount_};
  return online::UploadJob{.recordId = record.ID,
                           .query = online::uploadQuery(record, catalogue.lookups)};
}

void OnlineSession::askForUploadConsent() {
  // Cleared first, so that if this turn returns early, a later nextUpload can queue the question
  // again.
  consentQuestionQueued_ = false;
  TNSetup& setup = services_.objects.setup;
  if (!uploadsAllowed() || setup.getYesNo(keys::OdesilaniZaznamuZodpovezeno)) {
    // Asked at a later step, once nothing else is open.
    return;
  }
  // Answered before the box shows, so that nothing asks again while it is open.
  setup.setNumber(keys::OdesilaniZaznamuZodpovezeno, 1, TNSetup::YesNo);
  const MessageAnswer answer = services_.messages.show(
      kConsentTitle, kConsentQuestion, MessageIcon::Question, MessageButtons::YesNo);
  // A No is also stored as answered, so the question is not asked again. The menu item can change
  // the choice later.
  setUploadConsent(answer == MessageAnswer::Yes);
}

void OnlineSession::setUploadConsent(bool allowed) {
  TNSetup& setup = services_.objects.setup;
  // Both the menu item and the question box end here. The choice is stored, and the question
  // counts as answered either way.
  setup.setNumber(keys::PovolitOdesilaniZaznamu, allowed ? 1 : 0, TNSetup::YesNo);
  setup.setNumber(keys::OdesilaniZaznamuZodpovezeno, 1, TNSetup::YesNo);
  consentAction_->setChecked(allowed);
}

void OnlineSession::uploadAnswered(std::int32_t recordId, std::int32_t idZaznamu) {
  // An answer for any other record, or one arriving when nothing is pending, is dropped.
  if (!pending_ || pending_->recordId != recordId) {
    return;
  }
  // exchange clears pending_ before the work below, so the same answer cannot be applied twice.
  const PendingUpload sent = *std::exchange(pending_, std::nullopt);
  const std::int64_t sentAt = secondsSince1970(services_.clock.now());
  // The ledger keeps the answer for the whole run, whichever catalogue is open, so restore can
  // reapply it when the same file is read again.
  ledger_.remember({.file = sent.file,
                    .recordId = recordId,
                    .changed = sent.changed,
                    .idZaznamu = idZaznamu,
                    .sentAt = sentAt});
  TNMediaList& catalogue = services_.objects.catalogue;
  // Example: a record is handed out while catalogueCount_ is 3, and another catalogue is opened
  // before the answer arrives (count 4). The answer is then not written into the open catalogue
  // directly; only restore can carry it over.
  if (sent.catalogue == catalogueCount_) {
    (void)online::applyUploadAnswer(catalogue, recordId, idZaznamu, sentAt, &sent.changed);
  } else {
    // The catalogue was replaced meanwhile; if by its own file read again, the answer belongs.
    (void)ledger_.restore(catalogue);
  }
}

void OnlineSession::remindBirthdays() {
  if (remindBirthdays_) {
    remindBirthdays_();
  }
}

}  // namespace velmora::ui
