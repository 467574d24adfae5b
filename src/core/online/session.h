#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "core/base/tnstring.h"
#include "core/online/sessionstate.h"
#include "core/online/tnweb.h"
#include "core/online/upload.h"

namespace velmora {
class TNSetup;
}  // namespace velmora

// The online session: a background thread that keeps the program signed in at the maker's web
// service, fetches the news, notices a newer version, sends the records to the internet
// database and asks for the birthday check once signed in.
namespace velmora::online {

inline constexpr std::string_view kLoggingInText = "Přihlašuji se k serveru...";
// The retry of a failed login (timerLogin): 15 seconds after the first failure, then twice as
// long after each further one, never more than 5 minutes. Offline, each attempt costs a name
// lookup and a request or two; a program left running for days must not keep knocking.
inline constexpr int kLoginRetryMs = 15000;
inline constexpr int kLongestLoginRetryMs = 300000;
// The pause before the next login after failures logins failed in a row (1 or more).
int loginRetryDelayMs(int failures);

// A whole number of an answer item: its text is 1 to 10 digits and fits a signed 32-bit
// number. Anything else (no digits, a sign, a number the parser saturated) is no number.
std::optional<std::int32_t> wholeNumber(const TNWebDataItem& item);

// What the session reads of the settings. The user-interface thread copies it out of the
// settings and hands it over; the thread never reads the settings itself.
struct SessionSettings {
  ProxySettings proxy;
  std::string baseAddress;
  std::int32_t newsId = 0;       // Novinky_ID
  std::int32_t newsTime = 0;     // Novinky_Cas
  bool proxyDetected = false;    // Proxy_AutomatickyZjisteno
  bool automaticUpdate = false;  // PovolitAutomatickouAktualizaci
};

// The copy, taken on the thread that owns the settings.
SessionSettings sessionSettingsFrom(const TNSetup& setup);

// The items of a news answer; each one is stored when present, the news shown only when all
// five came.
struct NewsItems {
  std::optional<std::int32_t> id;
  std::optional<std::int32_t> time;
  std::optional<TNString> title;
  std::optional<TNString> text;
  std::optional<TNString> link;

  [[nodiscard]] bool any() const { return id || time || title || text || link; }
  [[nodiscard]] bool complete() const { return id && time && title && text && link; }
};

// Stores the news items that came into the settings (Novinky_ID and Novinky_Cas as numbers,
// Novinky_Nadpis a short text, Novinky_Text and Novinky_Odkaz texts).
void storeNews(TNSetup& setup, const NewsItems& news);

// What the session asks of the user interface. Every call arrives on the user-interface thread
// (the session posts it there), so the implementation may touch widgets, the settings and the
// catalogue.
class SessionEvents {
 public:
  virtual ~SessionEvents() = default;
  // The action text kLoggingInText while a login runs.
  virtual void showLoggingIn(bool visible) = 0;
  virtual void showOnline(bool connected) = 0;
  // A login failed: the login is to be asked for again in kLoginRetryMs (requestLogin).
  virtual void startLoginRetry() = 0;
  // The service gave the installation an identifier (already in the session state).
  virtual void installationIdChanged(std::int32_t id) = 0;
  // The program's home page, for the setting Homepage.
  virtual void storeHomepage(const TNString& address) = 0;
  // News items came; when complete they are to be shown.
  virtual void newsArrived(const NewsItems& news) = 0;
  // A newer version with automatic updates switched on: start the update.
  virtual void startAutomaticUpdate(std::int32_t version) = 0;
  // A newer version otherwise, once per run: the notice of the information bar.
  virtual void showNewVersionNotice() = 0;
  // The proxy detection found a working connection: Proxy_AutomatickyZjisteno is to be set.
  virtual void proxyDetected() = 0;
  // The next record to send, or nothing when none waits.
  virtual std::optional<UploadJob> nextUpload() = 0;
  // The service took the record and answered with IDZaznamu.
  virtual void uploadAnswered(std::int32_t recordId, std::int32_t idZaznamu) = 0;
  // Signed in: today's birthdays, once.
  virtual void remindBirthdays() = 0;
};

// The online thread (TOnline). It loops with pauses of 100 ms until stopped; each pass logs in
// while a login is asked for (detecting the proxy first while the settings say it was never
// found, so offline the test page is asked once per login attempt, not ten times a second),
// sends one record when the pacing allows and asks for the birthday check once. Everything it
// changes is handed to the user-interface thread through post.
class TOnline {
 public:
  using Post = std::function<void(std::function<void()>)>;
  static constexpr std::chrono::milliseconds kPause{100};

  // post runs a call on the user-interface thread, later; events and state must outlive this
  // object.
  TOnline(SessionState& state, SessionEvents& events, Post post);
  ~TOnline();
  TOnline(const TOnline&) = delete;
  TOnline& operator=(const TOnline&) = delete;

  // The proxy detection of the connection settings: 3 the direct connection works, 2 a proxy
  // was found and works, 0 or 1 nothing works. Called on the online thread; set it before
  // start. Until the detection is connected the direct connection is taken as working.
  std::function<int()> detectProxy = [] { return 3; };

  // The settings the thread works with; the user-interface thread hands over a new copy
  // whenever they change.
  void setSettings(SessionSettings settings);
  void setProxy(ProxySettings proxy);
  [[nodiscard]] SessionSettings settings() const;
  void setRequestLimits(const RequestLimits& limits);

  // Starts the thread unless it runs.
  void start();
  // Ends the thread: a request in progress is cut short, the pass ends, the thread is joined.
  void stop();
  [[nodiscard]] bool running() const { return thread_.joinable() && !finished_.load(); }
  // Set while the thread is asked to end; requests made for it (the proxy detection's) watch it.
  [[nodiscard]] const std::atomic<bool>& stopFlag() const { return stop_; }

  // The one-second clock (timerHodiny): advances the upload pacing and starts a new thread when
  // the last one ended after a failure.
  void clockTick();
  // The login retry timer fired.
  void requestLogin() { state_.loginRequest.store(true); }
  // How many passes the thread has made (tests wait for passes instead of for time).
  [[nodiscard]] std::uint64_t passes() const { return passes_.load(); }

 private:
  void run();
  void pass();
  void login(const SessionSettings& settings);
  void fetchNews(const SessionSettings& settings);
  void newerVersion(std::int32_t version, const SessionSettings& settings);
  void uploadStep(const SessionSettings& settings);
  std::string send(const std::string& address, const SessionSettings& settings, TNWebData& parsed);
  // Runs call on the user-interface thread.
  void toUi(std::function<void(SessionEvents&)> call);
  // Sleeps for the pause; false when stopped meanwhile.
  bool pause();

  SessionState& state_;
  SessionEvents& events_;
  Post post_;

  mutable std::mutex mutex_;  // the settings, the handed-over job and the pause
  std::condition_variable wake_;
  SessionSettings settings_;
  RequestLimits limits_;
  std::optional<UploadJob> job_;
  bool jobAsked_ = false;

  std::atomic<bool> stop_{false};
  std::atomic<bool> finished_{false};
  std::atomic<std::uint64_t> passes_{0};
  std::thread thread_;
};

}  // namespace velmora::online
