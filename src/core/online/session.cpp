/*
 * Runs the online session's background thread, together with a login back-off, a strict digit
 * parser for answer items, and the copying of settings and news to and from the setup. The thread
 * loops through pause and pass. A pass logs in while asked to, sends at most one upload, and then
 * posts the birthday check. Settings, request limits and the handed-over upload job are shared
 * with the user-interface thread under mutex_, and the request flags live in the shared
 * SessionState. Every effect on the interface goes through toUi and is never made on the thread
 * itself.
 */
#include "core/online/session.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "core/app/productinfo.h"
#include "core/app/settingkeys.h"
#include "core/app/tnsetup.h"
#include "core/online/httpsend.h"
#include "core/online/service.h"
#include "protocol/urlencoding.h"

namespace velmora::online {

// The delay starts at 15000 and doubles once for each failure after the first, stopping as soon as
// it reaches the ceiling so it cannot overflow. For example, 1 failure gives 15000, 3 give 60000,
// and 6 reach 480000 and are capped to 300000. Zero or negative counts also give 15000.
int loginRetryDelayMs(int failures) {
  int delay = kLoginRetryMs;
  for (int i = 1; i < failures && delay < kLongestLoginRetryMs; ++i) {
    delay *= 2;
  }
  return std::min(delay, kLongestLoginRetryMs);
}

std::optional<std::int32_t> wholeNumber(const TNWebDataItem& item) {
  const std::string_view text = item.text.view();
  // At most 10 digits keeps the sum below 10^10, well inside int64, so the test after the loop is
  // exact: "2147483647" is kept and "2147483648" is rejected.
  if (text.empty() || text.size() > 10 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::int64_t value = 0;
  for (const char c : text) {
    value = value * 10 + (c - '0');
  }
  if (value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

// Runs on the calling thread. The address goes through serviceBaseAddress, so the environment
// variable can override the stored setting.
SessionSettings sessionSettingsFrom(const TNSetup& setup) {
  SessionSettings settings;
  settings.proxy = proxyFromSettings(setup);
  settings.baseAddress = serviceBaseAddress(setup);
  settings.newsId = setup.getNumber(keys::Novinky_ID);
  settings.newsTime = setup.getNumber(keys::Novinky_Cas);
  settings.proxyDetected = setup.getYesNo(keys::Proxy_AutomatickyZjisteno);
  settings.automaticUpdate = setup.getYesNo(keys::PovolitAutomatickouAktualizaci);
  return settings;
}

// Only items the answer carried are written, so a partial answer leaves the other stored news
// values as they were.
void storeNews(TNSetup& setup, const NewsItems& news) {
  if (news.id) {
    setup.setNumber(keys::Novinky_ID, *news.id, TNSetup::Integer);
  }
  if (news.time) {
    setup.setNumber(keys::Novinky_Cas, *news.time, TNSetup::Integer);
  }
  if (news.title) {
    setup.setText(keys::Novinky_Nadpis, news.title->view(), TNSetup::ShortText);
  }
  if (news.text) {
    setup.setText(keys::Novinky_Text, news.text->view(), TNSetup::Text);
  }
  if (news.link) {
    setup.setText(keys::Novinky_Odkaz, news.link->view(), TNSetup::Text);
  }
}

TOnline::TOnline(SessionState& state, SessionEvents& events, Post post)
    : state_(state), events_(events), post_(std::move(post)) {}

TOnline::~TOnline() {
  stop();
}

void TOnline::setSettings(SessionSettings settings) {
  const std::lock_guard lock(mutex_);
  settings_ = std::move(settings);
}

void TOnline::setProxy(ProxySettings proxy) {
  const std::lock_guard lock(mutex_);
  settings_.proxy = std::move(proxy);
}

SessionSettings TOnline::settings() const {
  const std::lock_guard lock(mutex_);
  return settings_;
}

void TOnline::setRequestLimits(const RequestLimits& limits) {
  const std::lock_guard lock(mutex_);
  limits_ = limits;
}

// A live thread is left alone. A finished one is joined first, because assigning over a joinable
// std::thread would terminate the program.
void TOnline::start() {
  if (thread_.joinable()) {
    if (!finished_.load()) {
      return;
    }
    thread_.join();
  }
  // The flags are reset before the new thread exists, otherwise it would see the old stop_ and
  // quit at its first pause.
  stop_.store(false);
  finished_.store(false);
  {
    // A job asked of the previous thread may never come back.
    const std::lock_guard lock(mutex_);
    job_.reset();
    jobAsked_ = false;
  }
  thread_ = std::thread([this] { run(); });
}

void TOnline::stop() {
  {
    // Setting stop_ under the mutex means a thread about to wait in pause either sees it before
    // waiting or is already waiting and receives the notification, so the wake-up is not lost.
    const std::lock_guard lock(mutex_);
    stop_.store(true);
  }
  wake_.notify_all();
  if (thread_.joinable()) {
    thread_.join();
  }
}

void TOnline::clockTick() {
  state_.pacing.tick();
  // exchange consumes the restart flag, so one failure restarts the thread once; a stop in
  // progress prevents the restart.
  if (!stop_.load() && state_.restart.exchange(false)) {
    start();
  }
}

bool TOnline::pause() {
  std::unique_lock lock(mutex_);
  // Waits up to kPause but wakes early once stop_ is set and notified; the result tells run
  // whether to carry on.
  wake_.wait_for(lock, kPause, [this] { return stop_.load(); });
  return !stop_.load();
}

void TOnline::run() {
  bool failed = false;
  try {
    while (pause()) {
      pass();
      // Only passes that complete are counted; a pass that throws is not.
      passes_.fetch_add(1);
    }
  } catch (...) {
    // Nothing may leave the thread; the clock starts a new one.
    failed = true;
  }
  // finished_ lets start tell a dead thread from a live one, and the restart flag lets clockTick
  // start a replacement.
  finished_.store(true);
  if (failed) {
    state_.restart.store(true);
  }
}

void TOnline::toUi(std::function<void(SessionEvents&)> call) {
  post_([this, call = std::move(call)] { call(events_); });
}

std::string TOnline::send(const std::string& address, const SessionSettings& settings,
                          TNWebData& parsed) {
  RequestLimits limits;
  {
    const std::lock_guard lock(mutex_);
    // The limits are copied under the lock so the request itself runs without holding it; stop_
    // goes along with the request.
    limits = limits_;
  }
  return httpSend(settings.proxy, address, &parsed, &stop_, limits);
}

void TOnline::pass() {
  if (state_.loginRequest.load()) {
    // The proxy is looked for once per login attempt: between attempts nothing is asked.
    if (!settings().proxyDetected) {
      // Without a detector the direct connection counts as working (3). Results 0 or 1 leave
      // proxyDetected unset, so the next login attempt detects again.
      const int found = detectProxy ? detectProxy() : 3;
      if (found == 2 || found == 3) {
        {
          const std::lock_guard lock(mutex_);
          settings_.proxyDetected = true;
        }
        toUi([](SessionEvents& events) { events.proxyDetected(); });
      }
    }
    if (stop_.load()) {
      return;
    }
    // settings() is read again after the detection, so the login sees proxyDetected and any
    // settings handed over meanwhile.
    login(settings());
  }
  if (stop_.load()) {
    return;
  }
  if (state_.uploadRequest.load()) {
    uploadStep(settings());
  }
  // exchange makes the birthday check fire once for each request set by a successful login.
  if (state_.birthdayRequest.exchange(false)) {
    toUi([](SessionEvents& events) { events.remindBirthdays(); });
  }
}

void TOnline::login(const SessionSettings& settings) {
  toUi([](SessionEvents& events) { events.showLoggingIn(true); });
  std::string address = settings.baseAddress;
  address += "login.php?appid=" + std::to_string(product::kApplicationId);
  address += "&appprefix=" + std::string(product::kFilePrefix);
  address += "&idinst=" + std::to_string(state_.installationId());
  address += "&verze=" + std::to_string(kVersionNumber);
  TNWebData answer;
  // An empty answer counts as no connection. A Login item of 1 clears the login request and asks
  // for uploads and the birthday check; any other value marks the session offline and leaves the
  // request set.
  if (send(address, settings, answer).empty()) {
    state_.connected.store(false);
    toUi([](SessionEvents& events) { events.showOnline(false); });
  } else {
    if (const TNWebDataItem* login = answer.item("Login")) {
      const bool connected = login->number == 1;
      state_.connected.store(connected);
      if (connected) {
        state_.loginRequest.store(false);
        state_.uploadRequest.store(true);
        state_.birthdayRequest.store(true);
      }
      toUi([connected](SessionEvents& events) { events.showOnline(connected); });
    }
    // Only a real identifier is kept: a broken answer must not replace the one the
    // accounts hold (or -1) by 0.
    if (const TNWebDataItem* id = answer.item("IDInstalace")) {
      if (const std::optional<std::int32_t> value = wholeNumber(*id); value && *value > 0) {
        state_.setInstallationId(*value);
        toUi([value = *value](SessionEvents& events) { events.installationIdChanged(value); });
      }
    }
    if (const TNWebDataItem* version = answer.item("Verze")) {
      if (const std::optional<std::int32_t> number = wholeNumber(*version);
          number && *number > kVersionNumber) {
        newerVersion(*number, settings);
      }
    }
    if (const TNWebDataItem* homepage = answer.item("Homepage")) {
      toUi([text = homepage->text](SessionEvents& events) { events.storeHomepage(text); });
    }
    if (!stop_.load()) {
      fetchNews(settings);
    }
  }
  toUi([](SessionEvents& events) { events.showLoggingIn(false); });
  // The request is still set only when the login did not succeed. Clearing it here stops pass from
  // logging in on every pass and asks the interface to schedule the retry, which sets it again
  // through requestLogin.
  if (state_.loginRequest.exchange(false)) {
    toUi([](SessionEvents& events) { events.startLoginRetry(); });
  }
}

void TOnline::newerVersion(std::int32_t version, const SessionSettings& settings) {
  // updateStarted and noticeShown are each claimed with exchange, so at most one update start and
  // one notice are posted. With automatic updates on and an update already started, the notice is
  // shown instead, once.
  if (settings.automaticUpdate && !state_.updateStarted.exchange(true)) {
    toUi([version](SessionEvents& events) { events.startAutomaticUpdate(version); });
  } else if (!state_.noticeShown.exchange(true)) {
    toUi([](SessionEvents& events) { events.showNewVersionNotice(); });
  }
}

void TOnline::fetchNews(const SessionSettings& settings) {
  std::string address = settings.baseAddress;
  address += "novinky.php?appid=" + std::to_string(product::kApplicationId);
  address += "&idinst=" + std::to_string(state_.installationId());
  address += "&verze=" + urlEncode(std::to_string(kVersionNumber));
  {
    // The news stored by the last answer, which the settings may not show yet.
    const std::lock_guard lock(mutex_);
    address += "&cas=" + std::to_string(settings_.newsTime);
    address += "&id=" + std::to_string(settings_.newsId);
  }
  TNWebData answer;
  if (send(address, settings, answer).empty()) {
    return;
  }
  NewsItems news;
  if (const TNWebDataItem* item = answer.item("Novinky_ID")) {
    news.id = item->number;
  }
  if (const TNWebDataItem* item = answer.item("Novinky_Cas")) {
    news.time = item->number;
  }
  if (const TNWebDataItem* item = answer.item("Novinky_Nadpis")) {
    news.title = item->text;
  }
  if (const TNWebDataItem* item = answer.item("Novinky_Text")) {
    news.text = item->text;
  }
  if (const TNWebDataItem* item = answer.item("Novinky_Odkaz")) {
    news.link = item->text;
  }
  // An answer holding none of the five items changes nothing and posts nothing.
  if (!news.any()) {
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    // An item missing from the answer keeps the stored value, so the next request still names the
    // last known news.
    settings_.newsId = news.id.value_or(settings_.newsId);
    settings_.newsTime = news.time.value_or(settings_.newsTime);
  }
  toUi([news = std::move(news)](SessionEvents& events) { events.newsArrived(news); });
}

void TOnline::uploadStep(const SessionSettings& settings) {
  std::optional<UploadJob> job;
  {
    const std::lock_guard lock(mutex_);
    // The upload works as a handshake with the interface thread. With no job in hand, it asks for
    // the next one, only when the pacing allows and not again until answered. The posted call then
    // stores the job or restarts the pacing, and a later pass sends the stored job.
    if (jobAsked_) {
      // The user-interface thread has not answered yet.
      return;
    }
    // swap takes the job out, so it is sent at most once even when the request fails.
    job.swap(job_);
  }
  if (!job) {
    if (state_.pacing.take()) {
      {
        const std::lock_guard lock(mutex_);
        jobAsked_ = true;
      }
      // The call runs on the interface thread and takes the mutex only after nextUpload returns,
      // so the session thread is never blocked while a record is chosen.
      post_([this] {
        std::optional<UploadJob> next = events_.nextUpload();
        const std::lock_guard lock(mutex_);
        jobAsked_ = false;
        if (next) {
          job_ = std::move(next);
        } else {
          state_.pacing.restart();
        }
      });
    }
    return;
  }
  TNWebData answer;
  if (!send(uploadAddress(settings.baseAddress, state_.installationId(), job->query), settings,
            answer)
           .empty()) {
    // Nothing is reported without a connection or without an IDZaznamu item.
    if (const TNWebDataItem* id = answer.item("IDZaznamu")) {
      toUi([recordId = job->recordId, value = id->number](SessionEvents& events) {
        events.uploadAnswered(recordId, value);
      });
    }
  }
  // The pacing restarts after every send attempt, whatever its answer, so the next record waits
  // for the clock again.
  state_.pacing.restart();
}

}  // namespace velmora::online
